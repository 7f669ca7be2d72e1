# The shell: settings parsing on its own, and the window, window procedure, main loop and
# start-up on the fake window-system layer with the recording Scene in place of the real one (its
# two stopwatches are the real ones, on the fake clock).
corvelle_test(shell_settings_test
  SOURCES shell_settings_test.cpp
  LIBS corvelle_shell)

corvelle_test(shell_window_test
  SOURCES shell_window_test.cpp shell_program_input_test.cpp shell_main_loop_test.cpp shell_program_test.cpp
  LIBS corvelle_shell corvelle_scene_recorder corvelle_platform_fake)
