# The package's maintainer, "Name <user@host.domain>": CORVELLE_MAINTAINER when it is given
# (-DCORVELLE_MAINTAINER="Jane Doe <jane@example.org>"); else the packager Debian's own tools name
# (DEBFULLNAME and DEBEMAIL, as dch and dh_make read them); else the author of the commit built,
# who made the source it packs. Read at every configure, so a new commit or packager is taken up.
# A CORVELLE_MAINTAINER that is no such address stops the configuration. When the others give
# none, CORVELLE_MAINTAINER_FOUND is off and `cpack -G DEB` stops for want of a maintainer,
# rather than naming an address nobody reads.
set(CORVELLE_MAINTAINER "" CACHE STRING
    "Maintainer of the .deb, 'Name <address>'; empty: DEBFULLNAME <DEBEMAIL>, else the commit's author")

set(maintainer "${CORVELLE_MAINTAINER}")
set(maintainer_from "CORVELLE_MAINTAINER")
if(maintainer STREQUAL "" AND NOT "$ENV{DEBEMAIL}" STREQUAL "")
  # DEBEMAIL may hold the whole "Name <address>" itself.
  if("$ENV{DEBEMAIL}" MATCHES "<")
    set(maintainer "$ENV{DEBEMAIL}")
  else()
    set(maintainer "$ENV{DEBFULLNAME} <$ENV{DEBEMAIL}>")
  endif()
  set(maintainer_from "DEBFULLNAME and DEBEMAIL")
endif()
if(maintainer STREQUAL "")
  find_package(Git QUIET)
  if(GIT_FOUND AND EXISTS "${CORVELLE_ROOT}/.git")
    execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${CORVELLE_ROOT}" log -1 "--format=%an <%ae>"
                    OUTPUT_VARIABLE maintainer OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    set(maintainer_from "the author of the commit built")
  endif()
endif()
string(STRIP "${maintainer}" maintainer)

# A name, and an address whose host has a domain (so neither localhost nor a bare host name).
if(maintainer MATCHES "^[^<>@]*[^<>@ ] <[^<>@ ]+@[^<>@ .]+(\\.[^<>@ .]+)+>$")
  set(CORVELLE_MAINTAINER_FOUND ON)
  set(CORVELLE_PACKAGE_MAINTAINER "${maintainer}")
else()
  set(CORVELLE_MAINTAINER_FOUND OFF)
  set(CORVELLE_PACKAGE_MAINTAINER "")
  if(NOT CORVELLE_MAINTAINER STREQUAL "")
    message(FATAL_ERROR "CORVELLE_MAINTAINER '${CORVELLE_MAINTAINER}' is not 'Name <user@host.domain>'")
  elseif(maintainer STREQUAL "")
    message(WARNING "No maintainer for the .deb: set CORVELLE_MAINTAINER, or DEBFULLNAME and DEBEMAIL")
  else()
    message(WARNING "No maintainer for the .deb: '${maintainer}' (from ${maintainer_from}) is not "
                    "'Name <user@host.domain>'; set CORVELLE_MAINTAINER")
  endif()
endif()
