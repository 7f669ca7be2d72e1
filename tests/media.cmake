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
corvelle_test(media_font_data_test
  SOURCES media_font_data_test.cpp
  LIBS corvelle_media)
target_compile_definitions(media_font_data_test PRIVATE CORVELLE_DATA_DIR="${CORVELLE_RUN_ROOT}/data")

# The font's load failures on the built program.
corvelle_e2e_tests(SCRIPT media_e2e.py TESTS missing_font empty_font)
