# The notices of what the toolchains link into a package, read at configure time from the files
# that came with the toolchain on this machine (the Debian packages' copyright files, the
# toolchain's own licence files), never pasted by hand, so that the package says what the
# libraries it carries say of themselves:
#   corvelle_notice_from_dep5(OUT FILE F FILES ENTRY [LICENSE NAME])
#       the stanza of the machine-readable copyright file F whose Files field names ENTRY: its
#       copyright lines and its licence's text (its own, or the file's stand-alone licence
#       paragraph of that name); LICENSE picks one licence of a choice ("Expat or NCSA").
#   corvelle_notice_between(OUT FILE F FROM TEXT TO TEXT)
#       the text of F from the first FROM up to the next TO (not included), for the copyright
#       files that are not machine-readable.
#   corvelle_notice_file(OUT FILE F)
#       the whole of F.
#   corvelle_notice_section(VAR TITLE T ABOUT A FROM F BODY B)
#       appends to VAR one section of a notices file: its title, what the package holds of it and
#       where the text below was taken from, then the text.
#   corvelle_install_notices(VAR NAME N DESTINATION D)
#       writes VAR to the file N in the build folder's packaging/ and installs it into D.
#   corvelle_refuse_incomplete_notices(N)
#       makes the install, and so cpack, stop with N's name when a notice could not be read.
#   corvelle_fast_float_notice(VAR)
#       appends to VAR the section of fast_float, header-only and so compiled into the programs.
# A file that is missing, or that no longer holds what is looked for, is said at configure time
# and makes the install, and so cpack, stop with its name: the programs still build, but no
# package is made without its notices.

# Why the notices are incomplete, a list; empty when they are whole.
set_property(GLOBAL PROPERTY CORVELLE_NOTICE_FAULTS "")

function(corvelle_notice_fault text)
  message(WARNING "Third-party notices: ${text}")
  set_property(GLOBAL APPEND PROPERTY CORVELLE_NOTICE_FAULTS "${text}")
endfunction()

function(corvelle_notice_read file out)
  set(${out} "" PARENT_SCOPE)
  if(NOT EXISTS "${file}")
    corvelle_notice_fault("${file} is missing (scripts/install-deps.sh installs its package)")
    return()
  endif()
  file(READ "${file}" text)
  set_property(DIRECTORY ${CMAKE_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${file}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# The text as a CMake list of its paragraphs: semicolons and square brackets, which a list would
# read as its own, are kept as stand-ins until corvelle_notice_unescape.
function(corvelle_notice_paragraphs text out)
  string(REPLACE ";" "<corvelle-semicolon>" text "${text}")
  string(REPLACE "[" "<corvelle-open>" text "${text}")
  string(REPLACE "]" "<corvelle-close>" text "${text}")
  string(REGEX REPLACE "\n[ \t]*\n" ";" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

function(corvelle_notice_unescape text out)
  string(REPLACE "<corvelle-semicolon>" ";" text "${text}")
  string(REPLACE "<corvelle-open>" "[" text "${text}")
  string(REPLACE "<corvelle-close>" "]" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# A field of a DEP-5 paragraph: `first` its first line, `rest` its continuation lines, each
# without its one leading space, and "." lines as blank ones; both "" when the field is absent.
function(corvelle_dep5_field paragraph name first rest)
  set(${first} "" PARENT_SCOPE)
  set(${rest} "" PARENT_SCOPE)
  if(NOT "\n${paragraph}" MATCHES "\n${name}:([^\n]*)((\n[ \t][^\n]*)*)")
    return()
  endif()
  string(STRIP "${CMAKE_MATCH_1}" head)
  set(tail "${CMAKE_MATCH_2}")
  # Twice: a "." line right after another shares its line feed with it.
  foreach(pass 1 2)
    string(REGEX REPLACE "\n[ \t]\\.[ \t]*(\n|$)" "\n\\1" tail "${tail}")
  endforeach()
  string(REGEX REPLACE "\n[ \t]" "\n" tail "${tail}")
  string(REGEX REPLACE "^\n" "" tail "${tail}")
  set(${first} "${head}" PARENT_SCOPE)
  set(${rest} "${tail}" PARENT_SCOPE)
endfunction()

function(corvelle_notice_from_dep5 out)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "FILE;FILES;LICENSE" "")
  set(${out} "" PARENT_SCOPE)
  corvelle_notice_read("${arg_FILE}" text)
  if(text STREQUAL "")
    return()
  endif()
  corvelle_notice_paragraphs("${text}" paragraphs)
  set(stanza "")
  foreach(paragraph IN LISTS paragraphs)
    corvelle_dep5_field("${paragraph}" Files head tail)
    string(REGEX REPLACE "[ \t\n]+" ";" entries "${head} ${tail}")
    if(arg_FILES IN_LIST entries)
      set(stanza "${paragraph}")
      break()
    endif()
  endforeach()
  if(stanza STREQUAL "")
    corvelle_notice_fault("${arg_FILE} has no stanza for the files ${arg_FILES}")
    return()
  endif()

  corvelle_dep5_field("${stanza}" Copyright copyright more)
  if(NOT more STREQUAL "")
    string(REGEX REPLACE "(^|\n)[ \t]+" "\\1" more "${more}")
    set(copyright "${copyright}\n${more}")
  endif()
  string(STRIP "${copyright}" copyright)
  corvelle_dep5_field("${stanza}" License licence licence_text)
  if(arg_LICENSE)
    if(NOT " ${licence} " MATCHES " ${arg_LICENSE} ")
      corvelle_notice_fault("${arg_FILE}: the files ${arg_FILES} are not under ${arg_LICENSE} but ${licence}")
      return()
    endif()
    set(licence "${arg_LICENSE}")
    set(licence_text "")
  endif()
  # A licence named without its text stands in a paragraph of its own.
  if(licence_text STREQUAL "")
    foreach(paragraph IN LISTS paragraphs)
      corvelle_dep5_field("${paragraph}" Files files_head files_tail)
      corvelle_dep5_field("${paragraph}" License name body)
      if(files_head STREQUAL "" AND name STREQUAL licence AND NOT body STREQUAL "")
        set(licence_text "${body}")
        break()
      endif()
    endforeach()
  endif()
  if(licence_text STREQUAL "")
    corvelle_notice_fault("${arg_FILE}: no text of the licence '${licence}' of the files ${arg_FILES}")
    return()
  endif()
  corvelle_notice_unescape("Copyright: ${copyright}\nLicense: ${licence}\n\n${licence_text}" notice)
  set(${out} "${notice}" PARENT_SCOPE)
endfunction()

function(corvelle_notice_between out)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "FILE;FROM;TO" "")
  set(${out} "" PARENT_SCOPE)
  corvelle_notice_read("${arg_FILE}" text)
  if(text STREQUAL "")
    return()
  endif()
  string(FIND "${text}" "${arg_FROM}" start)
  if(start LESS 0)
    corvelle_notice_fault("${arg_FILE} no longer holds '${arg_FROM}'")
    return()
  endif()
  string(SUBSTRING "${text}" ${start} -1 text)
  string(FIND "${text}" "${arg_TO}" end)
  if(end LESS 0)
    corvelle_notice_fault("${arg_FILE} no longer holds '${arg_TO}' after '${arg_FROM}'")
    return()
  endif()
  string(SUBSTRING "${text}" 0 ${end} text)
  string(STRIP "${text}" text)
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

function(corvelle_notice_file out)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "FILE" "")
  corvelle_notice_read("${arg_FILE}" text)
  string(STRIP "${text}" text)
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# Appends to the notices in `var` one section: its title, what the package holds of it and where
# the text below was taken from, then the text, after a line of dashes.
function(corvelle_notice_section var)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "TITLE;ABOUT;FROM;BODY" "")
  string(LENGTH "${arg_TITLE}" length)
  string(REPEAT "=" ${length} rule)
  string(REPEAT "-" 70 dashes)
  set(${var} "${${var}}\n${dashes}\n\n${arg_TITLE}\n${rule}\n\n${arg_ABOUT}\nThe text below is taken from ${arg_FROM}.\n\n${arg_BODY}\n"
      PARENT_SCOPE)
endfunction()

function(corvelle_install_notices var)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "NAME;DESTINATION" "")
  set(file ${CMAKE_BINARY_DIR}/packaging/${arg_NAME})
  file(WRITE ${file} "${${var}}")
  install(FILES ${file} DESTINATION ${arg_DESTINATION})
  corvelle_refuse_incomplete_notices(${arg_NAME})
endfunction()

function(corvelle_refuse_incomplete_notices name)
  get_property(faults GLOBAL PROPERTY CORVELLE_NOTICE_FAULTS)
  if(faults)
    list(JOIN faults "; " faults)
    string(REPLACE "\"" "'" faults "${faults}")
    install(CODE "message(FATAL_ERROR \"${name} is incomplete, so no package is made: ${faults}\")")
  endif()
endfunction()

# fast_float, the decimal reader of the DXF and settings values: header-only, so its code is
# compiled into every program that reads them, in every package.
set(CORVELLE_FAST_FLOAT_COPYRIGHT /usr/share/doc/libfast-float-dev/copyright CACHE FILEPATH
    "Debian's copyright file of fast_float (package libfast-float-dev)")
function(corvelle_fast_float_notice var)
  corvelle_notice_from_dep5(text FILE ${CORVELLE_FAST_FLOAT_COPYRIGHT} FILES * LICENSE Expat)
  set(notices "${${var}}")
  corvelle_notice_section(notices TITLE "fast_float"
    ABOUT "The exact decimal number reader (header-only), compiled into the program's model and\nsettings readers. It is offered under the MIT (Expat) licence or the Apache License 2.0; this\npackage takes the MIT licence."
    FROM "${CORVELLE_FAST_FLOAT_COPYRIGHT}, the stanza of the files *" BODY "${text}")
  set(${var} "${notices}" PARENT_SCOPE)
endfunction()
