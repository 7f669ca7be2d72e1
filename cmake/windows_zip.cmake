# The Windows zip: `cpack -G ZIP` in the build folder writes corvelle-<version>-win64.zip, one
# folder holding the programs beside the data/ they read from the folder they run in, and the
# README. The programs link their runtimes statically, so nothing else is needed.
install(TARGETS corvelle RUNTIME DESTINATION .)
if(TARGET corvelle-bench)
  install(TARGETS corvelle-bench RUNTIME DESTINATION .)
endif()
install(DIRECTORY ${CORVELLE_ROOT}/data/ DESTINATION data)
install(FILES ${CORVELLE_ROOT}/README.md DESTINATION .)

set(CPACK_PACKAGE_NAME corvelle)
set(CPACK_PACKAGE_VENDOR "Corvelle")
set(CPACK_PACKAGE_FILE_NAME corvelle-${PROJECT_VERSION}-win64)
set(CPACK_GENERATOR ZIP)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
