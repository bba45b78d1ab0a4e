# The main of every test program, which lets it serve as a reader's helper
# process too.
if(NOT TARGET pcmac_test_main)
  add_library(pcmac_test_main STATIC ${CMAKE_SOURCE_DIR}/tests/support/TestMain.cpp)
  target_link_libraries(pcmac_test_main PUBLIC pcmac_core GTest::gtest)
endif()

# pcmac_test(NAME src...): one GoogleTest program, run by ctest with the
# fixtures folder and the built pcmac at hand.
function(pcmac_test name)
  add_executable(${name} ${ARGN})
  target_link_libraries(${name} PRIVATE pcmac_core GTest::gtest pcmac_test_main)
  target_compile_definitions(${name} PRIVATE
    PCMAC_FIXTURES="${CMAKE_SOURCE_DIR}/tests/fixtures"
    PCMAC_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    PCMAC_BINARY="$<TARGET_FILE:pcmac>")
  add_dependencies(${name} pcmac)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
endfunction()
