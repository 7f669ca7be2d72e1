# The fly camera with the fake window-system layer (cursor scripted, setCursorPos recorded).
corvelle_test(camera_test
  SOURCES camera_pose_test.cpp camera_update_test.cpp
  LIBS corvelle_camera corvelle_platform_fake)

# The blur layers with a real GL context: the emitted layer data through GL feedback, and the
# composite read back against a software model of the same sum.
corvelle_test(blur_layers_gl_test
  SOURCES blur_layers_feedback_test.cpp blur_layers_composite_test.cpp blur_layers_model.cpp
  LIBS corvelle_effect_parts corvelle_gl_test_support OpenGL::GL
  GL)

# The view matrix the camera loads, with a real GL context.
corvelle_test(camera_look_at_gl_test
  SOURCES camera_look_at_gl_test.cpp
  LIBS corvelle_camera corvelle_gl_test_support OpenGL::GL
  GL)
