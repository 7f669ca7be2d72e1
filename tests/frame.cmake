# The effect controls and the frame-rate averaging, without a GL context.
corvelle_test(frame_controls_test SOURCES frame_controls_test.cpp frame_rate_test.cpp
              LIBS corvelle_effect corvelle_platform_fake)
