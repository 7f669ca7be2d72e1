# The shell: settings parsing on its own, and the window, window procedure, main loop and
# start-up on the fake window-system layer, with a recording WindowScene handed in place of the
# program's (support/scene_recorder.h).
corvelle_test(shell_settings_test
  SOURCES shell_settings_test.cpp
  LIBS corvelle_shell)

corvelle_test(shell_window_test
  SOURCES shell_window_test.cpp shell_program_input_test.cpp shell_main_loop_test.cpp shell_program_test.cpp
  LIBS corvelle_shell corvelle_scene_recorder corvelle_platform_fake)
