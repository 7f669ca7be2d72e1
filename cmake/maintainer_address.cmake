# Whether "Name <user@host.domain>" may stand as a Debian package's maintainer and sign its
# changelog: read at configure time (cmake/package_maintainer.cmake) and again by cpack, which
# may be handed another maintainer (cmake/deb_changelog.cmake). Refused, as Debian refuses them:
# anything not of that form; an address on a host without a domain; the top-level domains kept
# for documentation, tests and local networks (example, invalid, test, localhost, local) and
# example.com, example.net and example.org with their subdomains; and addresses that take no
# mail (no-reply and the like, as a mailbox or as a part of the host's name).
#
# Judge a list of addresses without a build: cmake -DADDRESSES="a;b" -P cmake/maintainer_address.cmake
# prints a line for each on standard error, "accepted<TAB>a" or "refused<TAB>b<TAB>the reason".

# cpack and `cmake -P` read this file with no project's policies.
cmake_policy(VERSION 3.25)

set(CORVELLE_RESERVED_TOP_LEVEL_DOMAINS example invalid test localhost local)
set(CORVELLE_RESERVED_DOMAINS example.com example.net example.org)
# Mailboxes and host labels that say no mail is read there.
set(CORVELLE_NO_REPLY_PATTERN "^(no|do-?not)[-_.]?reply$")

# `reason` receives why `maintainer` is refused, or "" when it is accepted.
function(corvelle_maintainer_refusal maintainer reason)
  if(NOT maintainer MATCHES "^[^<>@]*[^<>@ ] <([^<>@ ]+)@([^<>@ ]+)>$")
    set(${reason} "it is not 'Name <user@host.domain>'" PARENT_SCOPE)
    return()
  endif()
  string(TOLOWER "${CMAKE_MATCH_1}" mailbox)
  string(TOLOWER "${CMAKE_MATCH_2}" host)
  if(NOT host MATCHES "^[^.]+(\\.[^.]+)+$")
    set(${reason} "its host '${host}' has no domain" PARENT_SCOPE)
    return()
  endif()
  string(REGEX MATCH "[^.]+$" top "${host}")
  if(top IN_LIST CORVELLE_RESERVED_TOP_LEVEL_DOMAINS)
    set(${reason} "its domain '${host}' is under .${top}, which is reserved and never delivers mail"
        PARENT_SCOPE)
    return()
  endif()
  foreach(domain ${CORVELLE_RESERVED_DOMAINS})
    if(host STREQUAL domain OR host MATCHES "\\.${domain}$")
      set(${reason} "its domain '${host}' is ${domain}, which is reserved for documentation" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  # The mailbox without a "+tag", and each label of the host.
  string(REGEX REPLACE "\\+.*" "" plain "${mailbox}")
  string(REPLACE "." ";" labels "${host}")
  foreach(word "${plain}" ${labels})
    if(word MATCHES "${CORVELLE_NO_REPLY_PATTERN}")
      set(${reason} "'${mailbox}@${host}' is a no-reply address" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${reason} "" PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE AND DEFINED ADDRESSES)
  foreach(address IN LISTS ADDRESSES)
    corvelle_maintainer_refusal("${address}" why)
    if(why STREQUAL "")
      message("accepted\t${address}")
    else()
      message("refused\t${address}\t${why}")
    endif()
  endforeach()
endif()
