# The frame timer against the fake layer's clocks.
corvelle_test(timer_frame_timer_test SOURCES timer_frame_timer_test.cpp
              LIBS corvelle_effect corvelle_platform_fake)

# The Scene with a real GL context; it loads small data files that the tests write.
corvelle_test(scene_gl_test SOURCES scene_gl_test.cpp
              LIBS corvelle_effect corvelle_gl_test_support GL)
