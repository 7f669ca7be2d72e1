# The Windows icon's generator. `cmake --build <dir> --target windows_icon` rewrites the committed
# platform/corvelle.ico (resource 103 of the Windows programs) from the picture in
# platform/app_icon.cpp; a cross build cannot run a tool of its own, so the file is kept.
add_executable(make_windows_icon make_windows_icon.cpp ${CORVELLE_ROOT}/platform/app_icon.cpp)
target_include_directories(make_windows_icon PRIVATE ${CORVELLE_ROOT})
add_custom_target(windows_icon
  COMMAND make_windows_icon ${CORVELLE_ROOT}/platform/corvelle.ico
  DEPENDS make_windows_icon
  COMMENT "Writing platform/corvelle.ico")
