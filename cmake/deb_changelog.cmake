# Run by `cpack -G DEB` before it installs the project (CPACK_INSTALL_SCRIPTS, in cpack's own
# variables): the package's maintainer is checked as Debian checks it
# (cmake/maintainer_address.cmake) and signs the changelog, share/doc/corvelle/changelog.gz, which
# only the package carries. The maintainer is the build folder's (cmake/package_maintainer.cmake),
# or the one given to cpack itself: cpack -G DEB -D "CPACK_DEBIAN_PACKAGE_MAINTAINER=Name <address>".
cmake_policy(VERSION 3.25)
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
include(${CPACK_CORVELLE_ROOT}/cmake/maintainer_address.cmake)

set(maintainer "${CPACK_DEBIAN_PACKAGE_MAINTAINER}")
set(from "${CPACK_CORVELLE_MAINTAINER_FROM}")
if(NOT maintainer STREQUAL CPACK_CORVELLE_MAINTAINER)
  set(from "CPACK_DEBIAN_PACKAGE_MAINTAINER")
endif()
set(remedy "configure the build folder with -DCORVELLE_MAINTAINER=\"Name <address>\" (or set DEBFULLNAME and DEBEMAIL)")
if(maintainer STREQUAL "")
  message(FATAL_ERROR "No maintainer for the .deb: ${remedy}")
endif()
corvelle_maintainer_refusal("${maintainer}" refusal)
if(NOT refusal STREQUAL "")
  message(FATAL_ERROR "No maintainer for the .deb: '${maintainer}' (${from}) cannot maintain a Debian "
                      "package: ${refusal}; ${remedy}")
endif()

# The package's own tree, which cpack fills next; never the system's.
if("$ENV{DESTDIR}" STREQUAL "")
  message(FATAL_ERROR "cpack gave no DESTDIR to install the changelog into")
endif()
set(docs "$ENV{DESTDIR}${CPACK_PACKAGING_INSTALL_PREFIX}/${CPACK_CORVELLE_DOCDIR}")
set(CORVELLE_PACKAGE_MAINTAINER "${maintainer}")
configure_file(${CPACK_CORVELLE_ROOT}/packaging/changelog.in ${docs}/changelog @ONLY)
# As Debian installs it: gzip -9n, the most compression and no name or time stamp, so that the
# same sources make the same package.
execute_process(COMMAND ${CPACK_CORVELLE_GZIP} -9n ${docs}/changelog RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "gzip ${docs}/changelog: ${failed}")
endif()
file(CHMOD ${docs}/changelog.gz PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
