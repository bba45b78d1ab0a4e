# pcmac_layer(NAME SOURCES file... DEPENDS target...): one layer of the
# program as a static library that may use only the layers it names.
#
# A static library alone lets any symbol through until the final link, so each
# layer also gets a tiny program that links all of the layer's objects with
# nothing but its declared dependencies: a call that runs the wrong way
# (say, from the text layer into the spreadsheet engine) fails that link.
function(pcmac_layer name)
  cmake_parse_arguments(LAYER "" "" "SOURCES;DEPENDS" ${ARGN})
  add_library(${name} STATIC ${LAYER_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${LAYER_DEPENDS})
  add_executable(${name}_layer_check ${CMAKE_SOURCE_DIR}/cmake/layer_check.cpp)
  target_link_libraries(${name}_layer_check PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${name}>")
endfunction()
