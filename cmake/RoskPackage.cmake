# What an installation holds besides the program (cli/ installs rosk, its
# manual page and its completion), and the Debian package made of it:
#   cmake --install build/linux --prefix /usr/local
#   scripts/package.sh --deb
include(GNUInstallDirs)
set(ROSK_DOC_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/rosk)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${ROSK_DOC_DIR})
install(DIRECTORY ${PROJECT_SOURCE_DIR}/examples/ DESTINATION ${ROSK_DOC_DIR}/examples
        PATTERN .gitattributes EXCLUDE PATTERN *.sh PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
        GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
install(PROGRAMS ${PROJECT_SOURCE_DIR}/tools/dask/rosk_dask_dump.py DESTINATION ${CMAKE_INSTALL_DATAROOTDIR}/rosk)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME rosk)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Rosk64 project")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "COBOL record layout analyser and data file reader (command line)")
string(CONCAT CPACK_PACKAGE_DESCRIPTION
       "rosk analyses COBOL copybooks and FORM definitions (Shift_JIS) into item sizes,\n"
       "offsets and findings, and reads data files against the layout: CP932 or host\n"
       "EBCDIC code pages (IBM, Fujitsu, Hitachi, NEC), fixed or variable records,\n"
       "as text, CSV or JSON. A driver runs rosk dump in slices on a Dask cluster.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
# The C++ runtime and the C library, as dpkg-shlibdeps finds them in the program.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_SUGGESTS "python3-distributed, bash-completion")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_OUTPUT_FILE_PREFIX "")
include(CPack)
