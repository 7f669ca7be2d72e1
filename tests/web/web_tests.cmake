# The pages in headless Chromium (label "web"), every test in both software renderers: Mesa's
# llvmpipe through ANGLE on EGL, and SwiftShader. They run node's own test runner on the scripts
# here, with playwright-core from tests/web/node_modules ("npm ci" there; scripts/test.sh does it)
# and Debian's chromium (or CORVELLE_CHROMIUM). The program's page is the web build's page/.
#
# parity compares the page's frames with the native program's of the same state, made in the same
# run by the desktop build's corvelle (CORVELLE_NATIVE_PROGRAM; scripts/test.sh gives build/corvelle)
# under an Xvfb of its own; without it the parity test is skipped.
set(CORVELLE_NATIVE_PROGRAM "" CACHE FILEPATH
    "The desktop build's corvelle, whose frames the page's are compared with (scripts/test.sh: build/corvelle)")
set(page_environment CORVELLE_PAGE_DIR=${CORVELLE_PAGE_DIR})
set(native_frames ${CMAKE_BINARY_DIR}/native-frames)
if(CORVELLE_NATIVE_PROGRAM)
  add_test(NAME web_native_frames
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_LIST_DIR}/native_frames.py --binary ${CORVELLE_NATIVE_PROGRAM}
                   --data ${CORVELLE_ROOT}/data --out ${native_frames})
  set_tests_properties(web_native_frames PROPERTIES LABELS web TIMEOUT 300 FIXTURES_SETUP native_frames)
endif()

foreach(renderer llvmpipe swiftshader)
  foreach(script harness fill_page page_shell start controls full_screen screenshots parity bench_page)
    add_test(NAME web_${script}_${renderer}
             COMMAND ${CORVELLE_NODE} ${CMAKE_CURRENT_LIST_DIR}/${script}.test.js ${renderer})
    set_tests_properties(web_${script}_${renderer} PROPERTIES LABELS web TIMEOUT 600
                         ENVIRONMENT "${page_environment}")
  endforeach()
  if(CORVELLE_NATIVE_PROGRAM)
    set_tests_properties(web_parity_${renderer} PROPERTIES FIXTURES_REQUIRED native_frames
                         ENVIRONMENT "${page_environment};CORVELLE_NATIVE_FRAMES=${native_frames}")
  endif()
endforeach()

# What the renderer does not decide, once, in llvmpipe: a hidden page idles, the page's notes (file://,
# no WebGL, the pointer lock), a phone's touch screen, and the page offline and rebuilt.
foreach(script hidden_page page_notices touch offline)
  add_test(NAME web_${script}_llvmpipe COMMAND ${CORVELLE_NODE} ${CMAKE_CURRENT_LIST_DIR}/${script}.test.js llvmpipe)
  set_tests_properties(web_${script}_llvmpipe PROPERTIES LABELS web TIMEOUT 600 ENVIRONMENT "${page_environment}")
endforeach()

# The zip that cpack makes (without building anything), served and started (once: it is the same
# page in either renderer).
add_test(NAME web_zip_llvmpipe COMMAND ${CORVELLE_NODE} ${CMAKE_CURRENT_LIST_DIR}/zip.test.js llvmpipe)
set_tests_properties(web_zip_llvmpipe PROPERTIES LABELS "web;package" TIMEOUT 600
                     ENVIRONMENT "CORVELLE_BUILD=${CMAKE_BINARY_DIR};CORVELLE_CMAKE=${CMAKE_COMMAND};CORVELLE_VERSION=${PROJECT_VERSION}")

# The harness's own failures (no browser, the wrong renderer), once.
add_test(NAME web_harness_setup COMMAND ${CORVELLE_NODE} ${CMAKE_CURRENT_LIST_DIR}/harness_setup.test.js)
set_tests_properties(web_harness_setup PROPERTIES LABELS web TIMEOUT 600)

# The longest page tests first, so that they run beside the many short ones rather than alone at
# the end of a run that knows no times of its own yet (a fresh build folder); seconds on two cores.
set_tests_properties(web_touch_llvmpipe PROPERTIES COST 130)
set_tests_properties(web_controls_llvmpipe web_controls_swiftshader PROPERTIES COST 20)
set_tests_properties(web_bench_page_llvmpipe web_bench_page_swiftshader PROPERTIES COST 15)
