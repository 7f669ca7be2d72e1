# The frame timer against the fake layer's clocks.
corvelle_test(timer_frame_timer_test SOURCES timer_frame_timer_test.cpp
              LIBS corvelle_effect corvelle_platform_fake)
