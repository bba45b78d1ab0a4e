# What `cmake --install` puts in place: the program, its menu entry and icon,
# its manual pages, shell completion, AppStream metadata and the documents a
# Debian package carries.
include(GNUInstallDirs)

set(PCMAC_MAINTAINER "pcmac maintainers <maintainers@users.noreply.c-seed-dcb0d240.example>"
  CACHE STRING "The package's maintainer, \"Name <address>\"")

# The date of the sources being built, for the manual pages, the metadata and
# the changelog: SOURCE_DATE_EPOCH when the build sets it, else the last
# commit's date, else today. One date keeps rebuilds of one commit identical.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  find_package(Git QUIET)
  if(GIT_FOUND)
    execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct
      WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} OUTPUT_VARIABLE PCMAC_EPOCH
      OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE PCMAC_GIT_STATUS)
    if(PCMAC_GIT_STATUS EQUAL 0 AND PCMAC_EPOCH MATCHES "^[0-9]+$")
      set(ENV{SOURCE_DATE_EPOCH} ${PCMAC_EPOCH})
    endif()
  endif()
endif()
string(TIMESTAMP PCMAC_RELEASE_DATE "%Y-%m-%d" UTC)
string(TIMESTAMP PCMAC_RELEASE_TIME "%a, %d %b %Y %H:%M:%S +0000" UTC)

find_program(RSVG_CONVERT rsvg-convert REQUIRED)
find_program(GZIP gzip REQUIRED)

set(PCMAC_DATA ${CMAKE_SOURCE_DIR}/data)
set(PCMAC_DATA_OUT ${CMAKE_BINARY_DIR}/data)
set(PCMAC_METAINFO org.example.pcmac.metainfo.xml)
# The pages without their --columns list stay out of the build tree's man
# folders, where they would be taken for the pages.
set(PCMAC_MAN_PARTS ${CMAKE_BINARY_DIR}/CMakeFiles/pcmac_man_parts)
configure_file(${PCMAC_DATA}/man/pcmac.1.in ${PCMAC_MAN_PARTS}/en/pcmac.1.configured @ONLY)
configure_file(${PCMAC_DATA}/man/pcmac.ru.1.in ${PCMAC_MAN_PARTS}/ru/pcmac.1.configured @ONLY)

# The --columns list comes from the table's layout, written by a small
# program built from it.
add_executable(pcmac_column_titles cmake/ColumnTitlesRoff.cpp)
target_link_libraries(pcmac_column_titles PRIVATE pcmac_model)
set(PCMAC_COLUMN_TITLES ${PCMAC_DATA_OUT}/man/column-titles.roff)
add_custom_command(OUTPUT ${PCMAC_COLUMN_TITLES}
  COMMAND pcmac_column_titles > ${PCMAC_COLUMN_TITLES}
  DEPENDS pcmac_column_titles
  COMMENT "Listing the --columns titles for the manual pages")
set(PCMAC_MAN_PAGES)
foreach(language en ru)
  set(page ${PCMAC_DATA_OUT}/man/${language}/pcmac.1)
  set(part ${PCMAC_MAN_PARTS}/${language}/pcmac.1.configured)
  add_custom_command(OUTPUT ${page}
    COMMAND ${CMAKE_COMMAND} -DIN=${part} -DTITLES=${PCMAC_COLUMN_TITLES} -DOUT=${page}
            -P ${CMAKE_SOURCE_DIR}/cmake/InsertColumnTitles.cmake
    DEPENDS ${part} ${PCMAC_COLUMN_TITLES} ${CMAKE_SOURCE_DIR}/cmake/InsertColumnTitles.cmake
    COMMENT "Writing the ${language} manual page" VERBATIM)
  list(APPEND PCMAC_MAN_PAGES ${page})
endforeach()
# Whoever builds pcmac has its pages beside it, whole.
add_custom_target(pcmac_manual_pages ALL DEPENDS ${PCMAC_MAN_PAGES})
add_dependencies(pcmac pcmac_manual_pages)
configure_file(${PCMAC_DATA}/changelog.in ${PCMAC_DATA_OUT}/changelog @ONLY)
configure_file(${PCMAC_DATA}/${PCMAC_METAINFO}.in ${PCMAC_DATA_OUT}/${PCMAC_METAINFO} @ONLY)

# Debian keeps manual pages and changelogs compressed; -n leaves out the time
# stamp, so the same sources give the same bytes.
set(PCMAC_DATA_FILES)
foreach(file man/en/pcmac.1 man/ru/pcmac.1 changelog)
  add_custom_command(OUTPUT ${PCMAC_DATA_OUT}/${file}.gz
    COMMAND ${GZIP} -9nkf ${PCMAC_DATA_OUT}/${file}
    DEPENDS ${PCMAC_DATA_OUT}/${file}
    COMMENT "Compressing ${file}" VERBATIM)
  list(APPEND PCMAC_DATA_FILES ${PCMAC_DATA_OUT}/${file}.gz)
endforeach()

foreach(size 48 256)
  set(png ${PCMAC_DATA_OUT}/icons/${size}x${size}/pcmac.png)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${PCMAC_DATA_OUT}/icons/${size}x${size}
    COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${PCMAC_DATA}/pcmac.svg
    DEPENDS ${PCMAC_DATA}/pcmac.svg
    COMMENT "Rendering the ${size} pixel icon" VERBATIM)
  list(APPEND PCMAC_DATA_FILES ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
add_custom_target(pcmac_data ALL DEPENDS ${PCMAC_DATA_FILES})

install(TARGETS pcmac pcmac_desktop RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The compilers' names are no use at run time; Debian's own packages drop them.
foreach(file ${CMAKE_INSTALL_BINDIR}/pcmac ${CMAKE_INSTALL_BINDIR}/pcmac-desktop)
  install(CODE "execute_process(COMMAND \"${CMAKE_OBJCOPY}\" --remove-section=.comment
    \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${file}\" COMMAND_ERROR_IS_FATAL ANY)")
endforeach()
install(FILES ${PCMAC_DATA}/pcmac.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PCMAC_DATA}/pcmac.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
# One page tells of both programs: pcmac-desktop's is a link to it.
foreach(language en ru)
  file(MAKE_DIRECTORY ${PCMAC_DATA_OUT}/man/${language})
  file(CREATE_LINK pcmac.1.gz ${PCMAC_DATA_OUT}/man/${language}/pcmac-desktop.1.gz SYMBOLIC)
endforeach()
install(FILES ${PCMAC_DATA_OUT}/man/en/pcmac.1.gz ${PCMAC_DATA_OUT}/man/en/pcmac-desktop.1.gz
  DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
install(FILES ${PCMAC_DATA_OUT}/man/ru/pcmac.1.gz ${PCMAC_DATA_OUT}/man/ru/pcmac-desktop.1.gz
  DESTINATION ${CMAKE_INSTALL_MANDIR}/ru/man1)
# bash-completion finds a command's completion by its name.
foreach(program pcmac pcmac-desktop)
  install(FILES ${PCMAC_DATA}/pcmac.bash-completion DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions
    RENAME ${program})
endforeach()
install(FILES ${PCMAC_DATA_OUT}/${PCMAC_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${PCMAC_DATA}/copyright ${PCMAC_DATA_OUT}/changelog.gz DESTINATION ${CMAKE_INSTALL_DOCDIR})
install(FILES ${CMAKE_SOURCE_DIR}/samples/printout.txt ${CMAKE_SOURCE_DIR}/samples/journal.xlsx
  DESTINATION ${CMAKE_INSTALL_DOCDIR}/examples)
