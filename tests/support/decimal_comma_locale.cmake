# The German locale that the tests of conversions that must ignore the locale switch to
# (support/decimal_comma_locale.h), compiled once per test run into OUTPUT, which ctest gives those
# tests as LOCPATH: a fresh Debian has the locale's sources (package locales), not the compiled
# locale. Without the sources there is nothing to make, and those tests skip.
#   cmake -DOUTPUT=<folder> -P decimal_comma_locale.cmake
if(NOT OUTPUT)
  message(FATAL_ERROR "decimal_comma_locale.cmake: give -DOUTPUT=<folder>")
endif()
find_program(LOCALEDEF localedef)
if(NOT LOCALEDEF OR NOT EXISTS /usr/share/i18n/locales/de_DE)
  message(STATUS "no localedef or no de_DE sources: the tests that need a decimal comma skip")
  return()
endif()
file(MAKE_DIRECTORY ${OUTPUT})
execute_process(COMMAND ${LOCALEDEF} -i de_DE -f UTF-8 ${OUTPUT}/de_DE.UTF-8 RESULT_VARIABLE failed
                OUTPUT_VARIABLE output ERROR_VARIABLE output)
if(failed)
  message(FATAL_ERROR "localedef -i de_DE -f UTF-8 ${OUTPUT}/de_DE.UTF-8 failed (${failed}):\n${output}")
endif()
