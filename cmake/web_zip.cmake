# The page's zip: `cpack -G ZIP` in build-web/ writes corvelle-<version>-web.zip, one folder that
# any static server can serve as it is: the page (index.html with its scripts, style, control table,
# web app manifest, icons/ and service worker; bench.html, the meter; fill.html, the fill page) and
# the program (corvelle.js, corvelle.wasm, and corvelle.data, which holds data/),
# with the README, the licence and the font's notice (its bitmap is inside corvelle.data).
foreach(name ${CORVELLE_PAGE_FILES})
  get_filename_component(folder ${name} DIRECTORY)
  if(NOT folder)
    set(folder .)
  endif()
  install(FILES ${CORVELLE_PAGE_DIR}/${name} DESTINATION ${folder})
endforeach()
install(FILES ${CORVELLE_ROOT}/README.md DESTINATION .)
install(FILES ${CORVELLE_ROOT}/LICENSE DESTINATION . RENAME LICENSE.txt)
install(FILES ${CORVELLE_ROOT}/data/font-licence.txt DESTINATION .)

set(CPACK_PACKAGE_NAME corvelle)
set(CPACK_PACKAGE_VENDOR "Corvelle")
set(CPACK_PACKAGE_FILE_NAME corvelle-${PROJECT_VERSION}-web)
set(CPACK_GENERATOR ZIP)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
include(CPack)
