# Tests of the Windows build under Wine. A fixture makes one Wine prefix per test run, in a fresh
# temporary folder whose path is kept in wine-prefix.txt in the build tree; every Windows test runs
# in it (the end-to-end tests in copies of it), and the cleanup ends its wineserver and removes it.
find_program(CORVELLE_WINE wine)
if(NOT CORVELLE_WINE)
  message(WARNING "wine not found: the Windows build's tests are not registered")
  return()
endif()

set(CORVELLE_WINE_TESTS ON)
set(CORVELLE_WINE_STATE ${CMAKE_BINARY_DIR}/wine-prefix.txt)
set(wine_prefix_script ${CMAKE_CURRENT_SOURCE_DIR}/wine/wine_prefix.sh)
# Test programs run as `wine_prefix.sh run STATE program args...`.
set(CMAKE_CROSSCOMPILING_EMULATOR bash ${wine_prefix_script} run ${CORVELLE_WINE_STATE})

add_test(NAME wine_prefix_create COMMAND bash ${wine_prefix_script} create ${CORVELLE_WINE_STATE})
add_test(NAME wine_prefix_remove COMMAND bash ${wine_prefix_script} remove ${CORVELLE_WINE_STATE})
set_tests_properties(wine_prefix_create PROPERTIES FIXTURES_SETUP wine_prefix LABELS wine TIMEOUT 180)
set_tests_properties(wine_prefix_remove PROPERTIES FIXTURES_CLEANUP wine_prefix LABELS wine TIMEOUT 60)
set(CORVELLE_WINE_TEST_PROPERTIES FIXTURES_REQUIRED wine_prefix TIMEOUT 300)
# Wine's drive Z: is the build machine's root; a bare /path would be taken on the current drive,
# which is C: once a test enters a temporary folder.
set(CORVELLE_RUN_ROOT Z:${CORVELLE_ROOT})
