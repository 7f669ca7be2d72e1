# The shared state's own types: the key table's held keys and per-frame presses.
corvelle_test(key_table_test SOURCES key_table_test.cpp LIBS corvelle_state)
# Every control through the key table, judged by what it does (the effect, the camera, what the
# frame and the main loop read), against a kind and a key per control written in the test.
corvelle_test(controls_behaviour_test SOURCES controls_behaviour_test.cpp
              LIBS corvelle_effect_parts corvelle_camera corvelle_platform_fake)
