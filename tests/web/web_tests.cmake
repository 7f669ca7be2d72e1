# The pages in headless Chromium (label "web"), every test in both software renderers: Mesa's
# llvmpipe through ANGLE on EGL, and SwiftShader. They run node's own test runner on the scripts
# here, with playwright-core from tests/web/node_modules ("npm ci" there; scripts/test.sh does it)
# and Debian's chromium (or CORVELLE_CHROMIUM).
foreach(renderer llvmpipe swiftshader)
  foreach(script harness fill_page page_shell)
    add_test(NAME web_${script}_${renderer}
             COMMAND ${CORVELLE_NODE} ${CMAKE_CURRENT_LIST_DIR}/${script}.test.js ${renderer})
    set_tests_properties(web_${script}_${renderer} PROPERTIES LABELS web TIMEOUT 600)
  endforeach()
endforeach()

# The harness's own failures (no browser, the wrong renderer), once.
add_test(NAME web_harness_setup COMMAND ${CORVELLE_NODE} ${CMAKE_CURRENT_LIST_DIR}/harness_setup.test.js)
set_tests_properties(web_harness_setup PROPERTIES LABELS web TIMEOUT 600)
