# The Debian package, made by `cpack` from the install rules.
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME pcmac)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${PCMAC_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_SECTION misc)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# Depends: what dpkg-shlibdeps finds the program linked against.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# The desktop program's forms are laid out for this face at a fixed pixel
# size; without it another face may not fit the boxes. The command line does
# not need it, hence not a Depends.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS fonts-liberation2)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "statistics of a telephone exchange's PCM link alarm counters")
# CPack puts the summary first, indents the lines and turns the empty one
# into " .".
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "A tool for the engineers of a digital telephone exchange. It writes the MML
command file that makes the exchange print the alarm counters of every PCM
link in the cross-connection journal, and turns that printout into a
statistics workbook: one row per link, one column per counter, every
non-zero counter in red bold, the direction names taken from the journal.

It has a desktop program with a Russian user interface and a command line
(pcmac commands, pcmac convert, pcmac missing, pcmac compare).")
include(CPack)
