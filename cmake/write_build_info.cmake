# Writes build_info.h with the project version and the source commit, at every build but only
# when the text changes, so a new commit reaches --version without re-running CMake and an
# unchanged one rebuilds nothing.
#   cmake -DVERSION=1.0.0 -DSOURCE_DIR=... -DOUTPUT=.../build_info.h -P write_build_info.cmake
set(commit "")
find_package(Git QUIET)
if(GIT_FOUND AND EXISTS "${SOURCE_DIR}/.git")
  execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${SOURCE_DIR}" rev-parse --short=12 HEAD
                  OUTPUT_VARIABLE commit OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET RESULT_VARIABLE failed)
  if(failed)
    set(commit "")
  else()
    execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${SOURCE_DIR}" status --porcelain --untracked-files=no
                    OUTPUT_VARIABLE dirty OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(dirty)
      string(APPEND commit "-dirty")
    endif()
  endif()
endif()
set(text "// Generated at build time by cmake/write_build_info.cmake; not in the source tree.
#pragma once
#define CORVELLE_VERSION \"${VERSION}\"
// The source commit, empty when the tree was built outside a git checkout.
#define CORVELLE_COMMIT \"${commit}\"
")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUTPUT}" "${text}")
endif()
