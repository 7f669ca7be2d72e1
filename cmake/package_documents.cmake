# The package's documents, made at configure time in <build>/packaging/ from packaging/:
#   copyright                machine-readable (DEP-5), LICENSE and data/font-licence.txt quoted whole,
#                            with the copyright of fast_float, which the programs hold
#   corvelle.6.gz, corvelle-bench.6.gz   the manual pages, with the version and the install layout
#   org.example.corvelle.metainfo.xml   AppStream, with screenshots where the README's pictures
#                            are published
# The .gz files as Debian installs them (gzip -9n: the most compression, no name or time stamp),
# so that the same sources make the same package.
include(${CMAKE_CURRENT_LIST_DIR}/licence_texts.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/package_maintainer.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/third_party_notices.cmake)

set(CORVELLE_PACKAGE_DOCS ${CMAKE_BINARY_DIR}/packaging)
set(packaging_sources ${CORVELLE_ROOT}/packaging)
find_program(CORVELLE_GZIP gzip REQUIRED)

# `text` as the continuation lines of a field: each line indented by one space, a blank one as ".".
function(corvelle_dep5_lines text out)
  if(text MATCHES "\n\n\n")
    message(FATAL_ERROR "two blank lines in a row cannot be written in the copyright file: ${text}")
  endif()
  string(REPLACE "\n\n" "\n.\n" text "${text}")
  string(REPLACE "\n" "\n " text "${text}")
  set(${out} " ${text}" PARENT_SCOPE)
endfunction()

function(corvelle_gzip input output)
  execute_process(COMMAND ${CORVELLE_GZIP} -9n -c ${input} OUTPUT_FILE ${output} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "gzip ${input}: ${failed}")
  endif()
endfunction()

# The copyright file.
string(REPLACE "\n" "\n " DEP5_FONT_COPYRIGHT "${CORVELLE_FONT_COPYRIGHT}")
corvelle_dep5_lines("${CORVELLE_LICENCE_TEXT}" DEP5_LICENCE_TEXT)
corvelle_dep5_lines("${CORVELLE_FONT_LICENCE_TEXT}" DEP5_FONT_LICENCE_TEXT)
# fast_float is compiled into the programs from its headers, under the Expat licence quoted below
# for Corvelle: its copyright lines, as its Debian package gives them, in the header's comment.
corvelle_notice_from_dep5(fast_float_notice FILE ${CORVELLE_FAST_FLOAT_COPYRIGHT} FILES * LICENSE Expat)
string(FIND "${fast_float_notice}" "\nLicense: " licence_at)
string(SUBSTRING "${fast_float_notice}" 0 ${licence_at} fast_float_copyright)
string(REGEX REPLACE "^Copyright: " "" fast_float_copyright "${fast_float_copyright}")
string(REPLACE "\n" "\n  " DEP5_FAST_FLOAT_COPYRIGHT "  ${fast_float_copyright}")
corvelle_refuse_incomplete_notices(copyright)
configure_file(${packaging_sources}/copyright.in ${CORVELLE_PACKAGE_DOCS}/copyright @ONLY)

# The changelog: its newest entry must be this version's, as Debian's tools expect. cpack signs it
# with the package's maintainer (cmake/deb_changelog.cmake).
file(STRINGS ${packaging_sources}/changelog.in newest LIMIT_COUNT 1)
if(NOT newest MATCHES "^corvelle \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog.in: its first entry is not of version ${PROJECT_VERSION}: ${newest}")
endif()

# The manual pages.
foreach(page corvelle corvelle-bench)
  configure_file(${packaging_sources}/man/${page}.6.in ${CORVELLE_PACKAGE_DOCS}/${page}.6 @ONLY)
  corvelle_gzip(${CORVELLE_PACKAGE_DOCS}/${page}.6 ${CORVELLE_PACKAGE_DOCS}/${page}.6.gz)
endforeach()

# The AppStream metadata, installed as <id>.metainfo.xml, the name AppStream wants for it. The
# project has no web address of its own yet: the identifier stands in the documentation domain
# example.org until it has one. Screenshots only where the README's pictures are published.
set(CORVELLE_APPSTREAM_ID org.example.corvelle)
set(CORVELLE_APPSTREAM_FILE ${CORVELLE_APPSTREAM_ID}.metainfo.xml)
set(CORVELLE_PICTURES_URL "" CACHE STRING
    "Web folder where the README's pictures (docs/pictures/) are published, for the AppStream screenshots; empty: none")
set(CORVELLE_APPSTREAM_SCREENSHOTS "")
if(NOT CORVELLE_PICTURES_URL STREQUAL "")
  if(NOT CORVELLE_PICTURES_URL MATCHES "^https://[^/]+/(.+/)?$")
    message(FATAL_ERROR "CORVELLE_PICTURES_URL '${CORVELLE_PICTURES_URL}' is not an https:// folder ending in /")
  endif()
  # Each picture of docs/pictures/ with its caption.
  set(screenshots "blur_radial.png|Radial streaks over the six-cross model" "help_english.png|The help box")
  set(type " type=\"default\"")
  string(APPEND CORVELLE_APPSTREAM_SCREENSHOTS "  <screenshots>\n")
  foreach(entry ${screenshots})
    string(REPLACE "|" ";" entry "${entry}")
    list(GET entry 0 picture)
    list(GET entry 1 caption)
    if(NOT EXISTS ${CORVELLE_ROOT}/docs/pictures/${picture})
      message(FATAL_ERROR "docs/pictures/${picture}, an AppStream screenshot, is missing")
    endif()
    string(APPEND CORVELLE_APPSTREAM_SCREENSHOTS "    <screenshot${type}>\n      <caption>${caption}</caption>\n"
           "      <image>${CORVELLE_PICTURES_URL}${picture}</image>\n    </screenshot>\n")
    set(type "")
  endforeach()
  string(APPEND CORVELLE_APPSTREAM_SCREENSHOTS "  </screenshots>\n")
endif()
configure_file(${packaging_sources}/corvelle.metainfo.xml.in ${CORVELLE_PACKAGE_DOCS}/${CORVELLE_APPSTREAM_FILE} @ONLY)
