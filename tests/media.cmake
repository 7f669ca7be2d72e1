# Images and the bitmap font. The decoder, the shipped font's pixels and the failure paths need no
# GL (the fake layer records the failures' message boxes); uploads and drawing use a real context
# through the SDL layer.
corvelle_test(media_dib_decoder_test
  SOURCES media_dib_decoder_test.cpp
  LIBS corvelle_media)
corvelle_test(media_image_loading_test
  SOURCES media_image_loading_test.cpp
  LIBS corvelle_media corvelle_effect_parts corvelle_platform_fake)
corvelle_test(media_image_texture_gl_test
  SOURCES media_image_texture_gl_test.cpp
  LIBS corvelle_media corvelle_gl_test_support OpenGL::GL GL)
corvelle_test(media_bitmap_font_gl_test
  SOURCES media_bitmap_font_gl_test.cpp
  LIBS corvelle_media corvelle_gl_test_support OpenGL::GL GL)
# A font picture beyond the driver's largest texture side, with SDL's offscreen driver and no X
# display: the layer then prints the box it cannot show, which the test reads. One process, its
# own environment; the SDL layer's only (the Windows layer would show the box).
if(CORVELLE_PLATFORM STREQUAL "sdl")
  add_executable(media_texture_limit_gl_test media_texture_limit_gl_test.cpp)
  target_link_libraries(media_texture_limit_gl_test PRIVATE corvelle_media corvelle_effect_parts corvelle_gl_test_support
                        ${CORVELLE_PLATFORM_LIB} OpenGL::GL GL GTest::gtest GTest::gtest_main)
  target_include_directories(media_texture_limit_gl_test PRIVATE ${CORVELLE_ROOT})
  add_test(NAME media_texture_limit_gl_test COMMAND media_texture_limit_gl_test
           WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  set_tests_properties(media_texture_limit_gl_test PROPERTIES LABELS gl
                       ENVIRONMENT "SDL_VIDEODRIVER=offscreen"
                       ENVIRONMENT_MODIFICATION "DISPLAY=unset:;WAYLAND_DISPLAY=unset:")
endif()
corvelle_test(media_font_data_test
  SOURCES media_font_data_test.cpp
  LIBS corvelle_media)
target_compile_definitions(media_font_data_test PRIVATE CORVELLE_DATA_DIR="${CORVELLE_RUN_ROOT}/data")

# The font's load failures on the built program.
corvelle_e2e_tests(SCRIPT media_e2e.py TESTS missing_font empty_font font_beyond_texture_limit)
