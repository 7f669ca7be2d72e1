# Number formatting, the text display and help box, and the screenshot writer.
corvelle_test(format_number_test SOURCES format_number_test.cpp LIBS corvelle_effect_parts DECIMAL_COMMA)
corvelle_test(screenshot_file_test SOURCES screenshot_file_test.cpp screenshot_rows_test.cpp
              LIBS corvelle_effect_parts)
corvelle_test(screenshot_temporaries_test SOURCES screenshot_temporaries_test.cpp LIBS corvelle_effect_parts)
corvelle_test(text_display_calls_test SOURCES text_display_calls_test.cpp controls_table_test.cpp
              LIBS corvelle_effect_parts corvelle_gl_test_support OpenGL::GL GL)
# The table of controls against the README's key tables.
target_compile_definitions(text_display_calls_test PRIVATE CORVELLE_SOURCE_DIR="${CORVELLE_RUN_ROOT}")
corvelle_test(screenshot_gl_test SOURCES screenshot_gl_test.cpp
              LIBS corvelle_effect_parts corvelle_gl_test_support OpenGL::GL GL)
corvelle_test(text_display_gl_test SOURCES text_display_gl_test.cpp
              LIBS corvelle_effect_parts corvelle_media corvelle_gl_test_support OpenGL::GL GL)

# End to end: the built program under an Xvfb of its own, S pressed with xdotool; skipped (77)
# where no Xvfb or no complete data/ is there. Named as the other end-to-end tests.
if(CORVELLE_PLATFORM STREQUAL "sdl")
  foreach(name screenshot_two_presses screenshot_help_english screenshot_help_slovak screenshot_killed_while_writing
               screenshot_temporaries_at_start)
    string(REPLACE "screenshot_" "" case ${name})
    add_test(NAME e2e_${name}
             COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/e2e/screenshot_e2e.py ${case}
                     --binary $<TARGET_FILE:corvelle> --data ${CORVELLE_ROOT}/data)
    set_tests_properties(e2e_${name} PROPERTIES LABELS e2e SKIP_RETURN_CODE 77 TIMEOUT 300)
  endforeach()
endif()

# The text display with the shipped font against pictures recorded from the display-list drawing.
corvelle_test(text_reference_gl_test SOURCES text_reference_gl_test.cpp
              LIBS corvelle_effect corvelle_gl_test_support corvelle_png_test_support GL)
target_compile_definitions(text_reference_gl_test PRIVATE CORVELLE_SOURCE_DIR="${CORVELLE_RUN_ROOT}")
