# The Windows icon's generator. `cmake --build <dir> --target windows_icon` rewrites the committed
# platform/win32/corvelle.ico (resource 103 of the Windows programs) from the picture in
# platform/app_icon.cpp; a cross build cannot run a tool of its own, so the file is kept, and a
# test of the Linux build (windows_icon_file_test) fails when it no longer matches the picture.
find_package(ZLIB REQUIRED)
add_executable(make_windows_icon make_windows_icon.cpp windows_icon_file.cpp png_file.cpp
                                 ${CORVELLE_ROOT}/platform/app_icon.cpp)
target_include_directories(make_windows_icon PRIVATE ${CORVELLE_ROOT})
target_link_libraries(make_windows_icon PRIVATE ZLIB::ZLIB)
add_custom_target(windows_icon
  COMMAND make_windows_icon ${CORVELLE_ROOT}/platform/win32/corvelle.ico
  DEPENDS make_windows_icon
  COMMENT "Writing platform/win32/corvelle.ico")

# The page's icons, web/icons/corvelle-<size>.png (favicon, web app manifest), from the same
# picture: `cmake --build <dir> --target page_icons` rewrites them; page_icons_test of the Linux
# build fails when they no longer match it. They are drawn by make_icon, the installed icons' tool
# (cmake/packaging.cmake); the web build has no zlib to write them itself.
set(CORVELLE_PAGE_ICON_SIZES 32 192 512)
add_custom_target(page_icons
  COMMAND make_icon --page ${CORVELLE_ROOT}/web/icons ${CORVELLE_PAGE_ICON_SIZES}
  DEPENDS make_icon
  COMMENT "Writing web/icons/corvelle-<size>.png")
