# The frame timer against the fake layer's clocks.
corvelle_test(timer_frame_timer_test SOURCES timer_frame_timer_test.cpp
              LIBS corvelle_effect_parts corvelle_platform_fake)

# The Scene with a real GL context; it loads small data files that the tests write.
corvelle_test(scene_gl_test SOURCES scene_gl_test.cpp
              LIBS corvelle_effect corvelle_gl_test_support OpenGL::GL GL)

# A Scene whose member allocation fails (a replaced non-throwing operator new fails on request).
corvelle_test(scene_alloc_failure_test SOURCES scene_alloc_failure_test.cpp
              LIBS corvelle_effect corvelle_camera corvelle_media corvelle_model corvelle_gl_test_support OpenGL::GL
              GL)

# The boxes of the Scene's members' failures, on the fake layer.
corvelle_test(load_reports_test SOURCES load_reports_test.cpp model_mipmap_recorder.cpp
              LIBS corvelle_effect_parts corvelle_platform_fake)
