# The package's maintainer, "Name <user@host.domain>": CORVELLE_MAINTAINER when it is given
# (-DCORVELLE_MAINTAINER="Jane Doe <jane@corvelle.org>"); else the packager Debian's own tools
# name (DEBFULLNAME and DEBEMAIL, as dch and dh_make read them); else the author of the commit
# built, who made the source it packs. Read at every configure, so a new commit or packager is
# taken up. Debian's rules for the address are cmake/maintainer_address.cmake's.
#
# A CORVELLE_MAINTAINER that is refused stops the configuration. One found elsewhere that is
# refused (a commit author at users.noreply.<host> or at a .example domain, say) only warns here:
# it is kept in CORVELLE_PACKAGE_MAINTAINER, with CORVELLE_MAINTAINER_FROM saying where it came
# from, and `cpack -G DEB` stops on it with the reason and the variable to set
# (cmake/deb_changelog.cmake), rather than naming an address nobody reads.
include(${CMAKE_CURRENT_LIST_DIR}/maintainer_address.cmake)

set(CORVELLE_MAINTAINER "" CACHE STRING
    "Maintainer of the .deb, 'Name <address>'; empty: DEBFULLNAME <DEBEMAIL>, else the commit's author")

set(maintainer "${CORVELLE_MAINTAINER}")
set(CORVELLE_MAINTAINER_FROM "CORVELLE_MAINTAINER")
if(maintainer STREQUAL "" AND NOT "$ENV{DEBEMAIL}" STREQUAL "")
  # DEBEMAIL may hold the whole "Name <address>" itself.
  if("$ENV{DEBEMAIL}" MATCHES "<")
    set(maintainer "$ENV{DEBEMAIL}")
  else()
    set(maintainer "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
  endif()
  set(CORVELLE_MAINTAINER_FROM "DEBFULLNAME and DEBEMAIL")
endif()
if(maintainer STREQUAL "")
  find_package(Git QUIET)
  if(GIT_FOUND AND EXISTS "${CORVELLE_ROOT}/.git")
    execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${CORVELLE_ROOT}" log -1 "--format=%an <%ae>"
                    OUTPUT_VARIABLE maintainer OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    set(CORVELLE_MAINTAINER_FROM "the author of the commit built")
  endif()
endif()
string(STRIP "${maintainer}" CORVELLE_PACKAGE_MAINTAINER)

if(CORVELLE_PACKAGE_MAINTAINER STREQUAL "")
  set(CORVELLE_MAINTAINER_FROM "")
  message(WARNING "No maintainer for the .deb: set CORVELLE_MAINTAINER, or DEBFULLNAME and DEBEMAIL")
else()
  corvelle_maintainer_refusal("${CORVELLE_PACKAGE_MAINTAINER}" refusal)
  if(NOT refusal STREQUAL "" AND NOT CORVELLE_MAINTAINER STREQUAL "")
    message(FATAL_ERROR "CORVELLE_MAINTAINER '${CORVELLE_MAINTAINER}' cannot maintain a Debian package: ${refusal}")
  elseif(NOT refusal STREQUAL "")
    message(WARNING "No maintainer for the .deb: '${CORVELLE_PACKAGE_MAINTAINER}' (${CORVELLE_MAINTAINER_FROM}) "
                    "cannot maintain a Debian package: ${refusal}; set CORVELLE_MAINTAINER")
  endif()
endif()
