# The fly camera with the fake window-system layer (cursor scripted, setCursorPos recorded).
corvelle_test(camera_test
  SOURCES camera_pose_test.cpp camera_update_test.cpp
  LIBS corvelle_camera corvelle_platform_fake)
