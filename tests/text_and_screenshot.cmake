# Number formatting, the text display and help box, and the screenshot writer.
corvelle_test(format_number_test SOURCES format_number_test.cpp LIBS corvelle_effect corvelle_platform_fake)
corvelle_test(screenshot_file_test SOURCES screenshot_file_test.cpp LIBS corvelle_effect corvelle_platform_fake)
corvelle_test(text_display_calls_test SOURCES text_display_calls_test.cpp
              LIBS corvelle_effect corvelle_gl_test_support GL)
corvelle_test(screenshot_gl_test SOURCES screenshot_gl_test.cpp LIBS corvelle_effect corvelle_gl_test_support GL)
corvelle_test(text_display_gl_test SOURCES text_display_gl_test.cpp LIBS corvelle_effect corvelle_gl_test_support GL)

# End to end: the built program under an Xvfb of its own, S pressed with xdotool (exit 77: skipped).
foreach(case two_presses help_english help_slovak)
  add_test(NAME e2e.screenshot.${case}
           COMMAND python3 ${CMAKE_CURRENT_SOURCE_DIR}/e2e/screenshot_e2e.py ${case}
                   --binary $<TARGET_FILE:corvelle> --data ${CORVELLE_ROOT}/data)
  set_tests_properties(e2e.screenshot.${case} PROPERTIES LABELS e2e SKIP_RETURN_CODE 77 TIMEOUT 180)
endforeach()
