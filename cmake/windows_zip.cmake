# The Windows zip: `cpack -G ZIP` in the build folder writes corvelle-<version>-win64.zip, one
# folder holding the programs beside their data/ (read from the working folder, else from beside
# the program; data/font-licence.txt is the font's notice), the README and the licence, named
# LICENSE.txt so that a double click opens it. The programs link their runtimes statically, so
# nothing else is needed.
include(${CMAKE_CURRENT_LIST_DIR}/windows_version.cmake)

install(TARGETS corvelle RUNTIME DESTINATION ${CORVELLE_INSTALL_BINDIR})
if(TARGET corvelle-bench)
  install(TARGETS corvelle-bench RUNTIME DESTINATION ${CORVELLE_INSTALL_BINDIR})
endif()
install(DIRECTORY ${CORVELLE_ROOT}/data/ DESTINATION ${CORVELLE_INSTALL_DATADIR})
install(FILES ${CORVELLE_ROOT}/README.md DESTINATION ${CORVELLE_INSTALL_BINDIR})
install(FILES ${CORVELLE_ROOT}/LICENSE DESTINATION ${CORVELLE_INSTALL_BINDIR} RENAME LICENSE.txt)

set(CPACK_PACKAGE_NAME corvelle)
set(CPACK_PACKAGE_VENDOR "Corvelle")
set(CPACK_PACKAGE_FILE_NAME corvelle-${PROJECT_VERSION}-win64)
set(CPACK_GENERATOR ZIP)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
