# The Windows zip: `cpack -G ZIP` in the build folder writes corvelle-<version>-win64.zip, one
# folder holding the programs beside their data/ (read from the working folder, else from beside
# the program; data/font-licence.txt is the font's notice), the README with the docs/ it links,
# the licence, named LICENSE.txt so that a double click opens it, and THIRD-PARTY-NOTICES.txt. The
# programs link their runtimes statically (mingw-w64's C runtime and winpthreads, GCC's libstdc++
# and libgcc), so nothing else is needed; the notices are those runtimes', as Debian's mingw-w64
# packages on the build machine give them.
include(${CMAKE_CURRENT_LIST_DIR}/windows_version.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/third_party_notices.cmake)

install(TARGETS corvelle RUNTIME DESTINATION ${CORVELLE_INSTALL_BINDIR})
if(TARGET corvelle-bench)
  install(TARGETS corvelle-bench RUNTIME DESTINATION ${CORVELLE_INSTALL_BINDIR})
endif()
install(DIRECTORY ${CORVELLE_ROOT}/data/ DESTINATION ${CORVELLE_INSTALL_DATADIR})
install(FILES ${CORVELLE_ROOT}/README.md DESTINATION ${CORVELLE_INSTALL_BINDIR})
install(DIRECTORY ${CORVELLE_ROOT}/docs DESTINATION ${CORVELLE_INSTALL_BINDIR})
install(FILES ${CORVELLE_ROOT}/LICENSE DESTINATION ${CORVELLE_INSTALL_BINDIR} RENAME LICENSE.txt)

# The runtimes' notices, from the copyright files of the Debian packages that hold them.
set(CORVELLE_MINGW_COPYRIGHT /usr/share/doc/mingw-w64-x86-64-dev/copyright CACHE FILEPATH
    "Debian's copyright file of mingw-w64's runtime and winpthreads (package mingw-w64-x86-64-dev)")
set(CORVELLE_GCC_COPYRIGHT /usr/share/doc/gcc-mingw-w64-base/copyright CACHE FILEPATH
    "Debian's copyright file of mingw-w64's GCC and its runtime libraries (package gcc-mingw-w64-base)")
set(notices "Third-party notices of the Windows programs
==========================================

corvelle.exe and corvelle-bench.exe are Corvelle's own work, under the MIT licence
(LICENSE.txt); the font's notice is data/font-licence.txt. Each program is linked statically
with the runtime libraries of its compiler, mingw-w64's GCC, so that it needs no library beside
it, and holds the code of the header-only fast_float: these are the notices of those libraries.
")
corvelle_notice_from_dep5(text FILE ${CORVELLE_MINGW_COPYRIGHT} FILES *)
corvelle_notice_section(notices TITLE "mingw-w64 runtime"
  ABOUT "The C runtime's start-up code and its libraries (libmingw32, libmingwex, libmsvcrt's import\nlibrary), linked into each program."
  FROM "${CORVELLE_MINGW_COPYRIGHT}, the stanza of the files *" BODY "${text}")
corvelle_notice_from_dep5(text FILE ${CORVELLE_MINGW_COPYRIGHT} FILES mingw-w64-libraries/winpthreads/*)
corvelle_notice_from_dep5(header FILE ${CORVELLE_MINGW_COPYRIGHT} FILES mingw-w64-libraries/winpthreads/include/pthread.h)
corvelle_notice_section(notices TITLE "winpthreads"
  ABOUT "mingw-w64's POSIX threads library (libwinpthread), linked into each program: the C++\nruntime's threads, mutexes and clocks."
  FROM "${CORVELLE_MINGW_COPYRIGHT}, the stanzas of the files mingw-w64-libraries/winpthreads/*\nand of its headers pthread.h and pthread_compat.h"
  BODY "${text}\n\n${header}")
corvelle_notice_between(runtimes FILE ${CORVELLE_GCC_COPYRIGHT}
  FROM "The following runtime libraries are licensed" TO "The libbacktrace library")
corvelle_notice_between(exception FILE ${CORVELLE_GCC_COPYRIGHT}
  FROM "GCC RUNTIME LIBRARY EXCEPTION" TO "libquadmath/")
corvelle_notice_section(notices TITLE "GCC runtime libraries: libstdc++ and libgcc"
  ABOUT "The C++ standard library (libstdc++) and GCC's support library (libgcc, with its unwinder),\nlinked into each program. They are under the GNU General Public License, version 3 or later,\nwith the GCC Runtime Library Exception, version 3.1: a program that GCC compiled may be\nconveyed with them under terms of its own choice, so they ask for no notice; the exception is\ngiven here so that it is plain what applies."
  FROM "${CORVELLE_GCC_COPYRIGHT}" BODY "${runtimes}\n\n${exception}")
corvelle_fast_float_notice(notices)
corvelle_install_notices(notices NAME THIRD-PARTY-NOTICES.txt DESTINATION ${CORVELLE_INSTALL_BINDIR})

set(CPACK_PACKAGE_NAME corvelle)
set(CPACK_PACKAGE_VENDOR "Corvelle")
set(CPACK_PACKAGE_FILE_NAME corvelle-${PROJECT_VERSION}-win64)
set(CPACK_GENERATOR ZIP)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
set(CPACK_STRIP_FILES ON)
include(CPack)
