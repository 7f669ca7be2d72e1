# Number formatting, the text display and help box, and the screenshot writer.
corvelle_test(format_number_test SOURCES format_number_test.cpp LIBS corvelle_effect corvelle_platform_fake)
corvelle_test(screenshot_file_test SOURCES screenshot_file_test.cpp LIBS corvelle_effect corvelle_platform_fake)
corvelle_test(text_display_calls_test SOURCES text_display_calls_test.cpp
              LIBS corvelle_effect corvelle_gl_test_support GL)
corvelle_test(screenshot_gl_test SOURCES screenshot_gl_test.cpp LIBS corvelle_effect corvelle_gl_test_support GL)
corvelle_test(text_display_gl_test SOURCES text_display_gl_test.cpp LIBS corvelle_effect corvelle_gl_test_support GL)
