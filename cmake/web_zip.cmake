# The page's zip: `cpack -G ZIP` in build-web/ writes corvelle-<version>-web.zip, one folder that
# any static server can serve as it is: the page (index.html with its scripts, style, control table,
# web app manifest, icons/ and service worker; bench.html, the meter; fill.html, the fill page) and
# the program (corvelle.js, corvelle.wasm, and corvelle.data, which holds data/), with the README
# and the docs/ it links, the licence, the font's notice (its bitmap is inside corvelle.data) and
# THIRD-PARTY-NOTICES.txt: corvelle.js and corvelle.wasm hold emscripten's runtime, its C library
# (musl's, with emscripten's own malloc, dlmalloc), LLVM's libc++, libc++abi and compiler-rt; the
# notices are theirs, as the emscripten package on the build machine gives them.
include(${CMAKE_CURRENT_LIST_DIR}/third_party_notices.cmake)

foreach(name ${CORVELLE_PAGE_FILES})
  get_filename_component(folder ${name} DIRECTORY)
  if(NOT folder)
    set(folder .)
  endif()
  install(FILES ${CORVELLE_PAGE_DIR}/${name} DESTINATION ${folder})
endforeach()
install(FILES ${CORVELLE_ROOT}/README.md DESTINATION .)
install(DIRECTORY ${CORVELLE_ROOT}/docs DESTINATION .)
install(FILES ${CORVELLE_ROOT}/LICENSE DESTINATION . RENAME LICENSE.txt)
install(FILES ${CORVELLE_ROOT}/data/font-licence.txt DESTINATION .)

set(CORVELLE_EMSCRIPTEN_COPYRIGHT /usr/share/doc/emscripten/copyright CACHE FILEPATH
    "Debian's copyright file of emscripten and the libraries it links (package emscripten)")
set(CORVELLE_MUSL_COPYRIGHT /usr/share/emscripten/system/lib/libc/musl/COPYRIGHT CACHE FILEPATH
    "musl's own licence file, as emscripten carries it")
set(CORVELLE_APACHE_LICENCE /usr/share/common-licenses/Apache-2.0 CACHE FILEPATH
    "The Apache License 2.0, as Debian's base-files holds it")
set(notices "Third-party notices of the page
==============================

The page and its program are Corvelle's own work, under the MIT licence (LICENSE.txt); the
font's notice is font-licence.txt. The program, corvelle.js and corvelle.wasm, was compiled by
emscripten, which linked into it its runtime and the libraries below, with the header-only
fast_float compiled in: these are their notices.
")
corvelle_notice_from_dep5(text FILE ${CORVELLE_EMSCRIPTEN_COPYRIGHT} FILES * LICENSE Expat)
corvelle_notice_section(notices TITLE "emscripten runtime"
  ABOUT "emscripten's JavaScript runtime and its libraries (the GL emulation, GLFW, html5, the file\nsystem) in corvelle.js, and its system code in corvelle.wasm. It is offered under the MIT\n(Expat) licence or the University of Illinois/NCSA licence; this page takes the MIT licence."
  FROM "${CORVELLE_EMSCRIPTEN_COPYRIGHT}, the stanza of the files *" BODY "${text}")
corvelle_notice_file(text FILE ${CORVELLE_MUSL_COPYRIGHT})
corvelle_notice_section(notices TITLE "musl"
  ABOUT "The C library in corvelle.wasm."
  FROM "${CORVELLE_MUSL_COPYRIGHT}, musl's own licence file" BODY "${text}")
corvelle_notice_from_dep5(text FILE ${CORVELLE_EMSCRIPTEN_COPYRIGHT} FILES system/lib/dlmalloc.c)
corvelle_notice_section(notices TITLE "dlmalloc"
  ABOUT "The memory allocator in corvelle.wasm, in the public domain."
  FROM "${CORVELLE_EMSCRIPTEN_COPYRIGHT}, the stanza of the file system/lib/dlmalloc.c" BODY "${text}")
foreach(library libcxx libcxxabi compiler-rt)
  corvelle_notice_from_dep5(text_${library} FILE ${CORVELLE_EMSCRIPTEN_COPYRIGHT} FILES system/lib/${library}/*)
endforeach()
corvelle_notice_file(apache FILE ${CORVELLE_APACHE_LICENCE})
corvelle_notice_section(notices TITLE "libc++, libc++abi and compiler-rt (LLVM)"
  ABOUT "The C++ standard library (libc++), its ABI library (libc++abi) and the compiler's run-time\nbuilt-ins (compiler-rt) in corvelle.wasm, under the Apache License 2.0 with LLVM Exceptions:\nthe exception lets portions embedded in a compiled program go without the notices of sections\n4(a), 4(b) and 4(d); the copyright lines, the exception and the licence are given here all the\nsame."
  FROM "${CORVELLE_EMSCRIPTEN_COPYRIGHT}, the stanzas of the files system/lib/libcxx/*,\nsystem/lib/libcxxabi/* and system/lib/compiler-rt/*, and ${CORVELLE_APACHE_LICENCE}"
  BODY "libc++\n------\n\n${text_libcxx}\n\nlibc++abi\n---------\n\n${text_libcxxabi}\n\ncompiler-rt\n-----------\n\n${text_compiler-rt}\n\nApache License 2.0\n------------------\n\n${apache}")
corvelle_fast_float_notice(notices)
corvelle_install_notices(notices NAME THIRD-PARTY-NOTICES.txt DESTINATION .)

set(CPACK_PACKAGE_NAME corvelle)
set(CPACK_PACKAGE_VENDOR "Corvelle")
set(CPACK_PACKAGE_FILE_NAME corvelle-${PROJECT_VERSION}-web)
set(CPACK_GENERATOR ZIP)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
include(CPack)
