# The licence texts as the packages quote them, read from LICENSE and data/font-licence.txt, so
# that every copy (the Debian copyright file, the Windows version resource) says what they say:
#   CORVELLE_COPYRIGHT          LICENSE's notice, "Copyright (c) <year> Corvelle developers"
#   CORVELLE_LICENCE_TEXT       LICENSE's permission text, after the notice
#   CORVELLE_FONT_COPYRIGHT     the font's copyright and trademark lines
#   CORVELLE_FONT_LICENCE_TEXT  the font's licence, after those lines
# Both files are paragraphs separated by one blank line: LICENSE a title, the notice and the
# permission text; the font's notice a note on where the font comes from, its copyright lines
# and its licence.

# `text` split at its first blank line into `first` and `rest`.
function(corvelle_split_paragraph text first rest)
  string(FIND "${text}" "\n\n" at)
  if(at LESS 0)
    message(FATAL_ERROR "licence text without the paragraphs it should have: ${text}")
  endif()
  string(SUBSTRING "${text}" 0 ${at} head)
  math(EXPR at "${at} + 2")
  string(SUBSTRING "${text}" ${at} -1 tail)
  set(${first} "${head}" PARENT_SCOPE)
  set(${rest} "${tail}" PARENT_SCOPE)
endfunction()

set(licence_file ${CORVELLE_ROOT}/LICENSE)
set(font_notice_file ${CORVELLE_ROOT}/data/font-licence.txt)
set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${licence_file} ${font_notice_file})

file(READ ${licence_file} licence)
corvelle_split_paragraph("${licence}" title licence)
corvelle_split_paragraph("${licence}" CORVELLE_COPYRIGHT licence)
string(STRIP "${licence}" CORVELLE_LICENCE_TEXT)
if(NOT CORVELLE_COPYRIGHT MATCHES "^Copyright \\(c\\) [0-9-]+ Corvelle developers$")
  message(FATAL_ERROR "LICENSE: no notice 'Copyright (c) <year> Corvelle developers' as its second paragraph")
endif()

file(READ ${font_notice_file} font_notice)
corvelle_split_paragraph("${font_notice}" intro font_notice)
corvelle_split_paragraph("${font_notice}" CORVELLE_FONT_COPYRIGHT font_notice)
string(STRIP "${font_notice}" CORVELLE_FONT_LICENCE_TEXT)
if(NOT CORVELLE_FONT_COPYRIGHT MATCHES "^Copyright ")
  message(FATAL_ERROR "data/font-licence.txt: no copyright lines as its second paragraph")
endif()
