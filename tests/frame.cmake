# The effect controls and the frame-rate averaging, without a GL context.
corvelle_test(frame_controls_test SOURCES frame_controls_test.cpp frame_rate_test.cpp
              LIBS corvelle_effect_parts)

# Whole frames with a real GL context and the shipped data/ (linked into a temporary working
# folder by the test, which also receives the screenshot files).
corvelle_test(frame_gl_test SOURCES frame_gl_test.cpp
              LIBS corvelle_effect corvelle_camera corvelle_gl_test_support OpenGL::GL GL)
target_compile_definitions(frame_gl_test PRIVATE CORVELLE_DATA_DIR="${CORVELLE_RUN_ROOT}/data")

# The frame's hand-overs to the blur layers and the text display, recorded through the Scene's
# drawers.
corvelle_test(frame_sequence_test SOURCES frame_sequence_test.cpp
              LIBS corvelle_effect corvelle_gl_test_support OpenGL::GL GL)

# Counts heap allocations across frames with a replaced global operator new.
corvelle_test(frame_alloc_test SOURCES frame_alloc_test.cpp ${CORVELLE_ROOT}/bench/allocation_counter.cpp
              LIBS corvelle_effect corvelle_gl_test_support OpenGL::GL GL)
target_compile_definitions(frame_alloc_test PRIVATE CORVELLE_DATA_DIR="${CORVELLE_RUN_ROOT}/data")

# The running program under its own Xvfb: Space, keypad + and F change what the X server shows.
corvelle_e2e_tests(SCRIPT frame_e2e.py TESTS keys_change_the_picture)

# The running program as a user drives it: taps shorter than a frame, S, M and W+S held through
# the X server's auto-repeat, keys let go between two slow frames, H held through F1, the mouse
# buttons in a moved window, a window resized by the window system.
corvelle_e2e_tests(SCRIPT keys_e2e.py
  TESTS escape_tap space_tap screenshot_per_key_down w_and_s_stop_x ctrl_l ctrl_l_slow_frames ctrl_l_then_l
        a_then_d max_shift_held help_through_f1 mouse_in_moved_window window_resizes)

# Whole frames in each mode against pictures recorded from the immediate-mode drawing.
corvelle_test(effect_reference_gl_test SOURCES effect_reference_gl_test.cpp
              LIBS corvelle_effect corvelle_camera corvelle_gl_test_support corvelle_png_test_support OpenGL::GL GL)
target_compile_definitions(effect_reference_gl_test PRIVATE CORVELLE_SOURCE_DIR="${CORVELLE_RUN_ROOT}")

# The picture in client areas of other sizes than the Settings': where it stands, what the
# screenshot reads.
corvelle_test(frame_layout_test SOURCES frame_layout_test.cpp LIBS corvelle_effect_parts)
corvelle_test(frame_layout_gl_test SOURCES frame_layout_gl_test.cpp
              LIBS corvelle_effect corvelle_camera corvelle_gl_test_support OpenGL::GL GL)
target_compile_definitions(frame_layout_gl_test PRIVATE CORVELLE_DATA_DIR="${CORVELLE_RUN_ROOT}/data")

# The running program in a window lower, then taller, than the settings.
corvelle_e2e_tests(SCRIPT client_size_e2e.py TESTS sdl_window_resized)
