# The Win32 layer on Wine's desktop, and the Windows program end to end under Wine on Xvfb servers
# of its own, driven with xdotool (tests/e2e/win32_e2e.py).
if(NOT CORVELLE_PLATFORM STREQUAL "win32")
  return()
endif()

corvelle_test(platform_win32_test GL SOURCES platform_layer_test.cpp platform_win32_test.cpp
              LIBS corvelle_gl_test_support)

find_package(Python3 COMPONENTS Interpreter)
if(CORVELLE_WINE_TESTS AND Python3_Interpreter_FOUND)
  foreach(name window_escape close_window question_return_yes refused_mode_yes screenshot f1_switch
               ctrl_l max_shift_held a_then_d ctrl_l_then_l screenshot_per_key_down help_through_f1
               font_beyond_texture_limit zip_from_empty_folder)
    add_test(NAME e2e_win32_${name}
             COMMAND ${CMAKE_COMMAND} -E env CORVELLE_CMAKE=${CMAKE_COMMAND}
                     ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/e2e/win32_e2e.py ${name}
                     --binary $<TARGET_FILE:corvelle> --data ${CORVELLE_ROOT}/data --build ${CMAKE_BINARY_DIR}
                     --wine-prefix ${CORVELLE_WINE_STATE})
    set_tests_properties(e2e_win32_${name} PROPERTIES LABELS e2e SKIP_RETURN_CODE 77
                         ${CORVELLE_WINE_TEST_PROPERTIES})
  endforeach()
  # The slow-frame tests first, beside the short ones rather than alone at the end of a fresh run.
  set_tests_properties(e2e_win32_max_shift_held e2e_win32_ctrl_l e2e_win32_a_then_d PROPERTIES COST 15)
  # Where --version and --help go: a redirected output, the starting console, a box; the
  # launcher starts the program without standard handles, as the desktop does.
  add_executable(answer_launcher win32_answer_launcher.cpp)
  target_link_options(answer_launcher PRIVATE -municode)
  add_test(NAME e2e_win32_answers_reach_their_reader
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/e2e/win32_e2e.py answers_reach_their_reader
                   --binary $<TARGET_FILE:corvelle> --data ${CORVELLE_ROOT}/data --wine-prefix ${CORVELLE_WINE_STATE}
                   --launcher $<TARGET_FILE:answer_launcher>)
  set_tests_properties(e2e_win32_answers_reach_their_reader PROPERTIES LABELS e2e SKIP_RETURN_CODE 77
                       ${CORVELLE_WINE_TEST_PROPERTIES})
  # A window on a screen of the settings' size, whose client area the desktop makes lower.
  add_test(NAME e2e_win32_screen_of_the_settings_size
           COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/e2e/client_size_e2e.py
                   win32_screen_of_the_settings_size --binary $<TARGET_FILE:corvelle> --data ${CORVELLE_ROOT}/data
                   --wine-prefix ${CORVELLE_WINE_STATE})
  set_tests_properties(e2e_win32_screen_of_the_settings_size PROPERTIES LABELS e2e SKIP_RETURN_CODE 77
                       ${CORVELLE_WINE_TEST_PROPERTIES})
endif()
