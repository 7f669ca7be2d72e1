# The model: DXF reader, layer textures, drawing and the shipped model.

# Without GL: the model's textures come from a recording texture source.
corvelle_test(model_reader_test
  SOURCES model_reader_test.cpp model_texture_name_test.cpp model_hostile_file_test.cpp model_text_stream_test.cpp
          model_leading_number_test.cpp
          model_mipmap_recorder.cpp
  LIBS corvelle_model corvelle_effect_parts corvelle_platform_fake
  DECIMAL_COMMA)

# The shipped data/6kriz.dxf and its textures, checked through the decoder.
corvelle_test(model_shipped_data_test
  SOURCES model_shipped_data_test.cpp model_mipmap_recorder.cpp
  LIBS corvelle_model corvelle_media corvelle_effect_parts corvelle_platform_fake)
target_compile_definitions(model_shipped_data_test PRIVATE CORVELLE_SOURCE_DIR="${CORVELLE_RUN_ROOT}")

# Drawing, textures and the shipped model in a real GL context.
corvelle_test(model_gl_test
  SOURCES model_draw_gl_test.cpp model_shipped_gl_test.cpp
  LIBS corvelle_model corvelle_media corvelle_gl_test_support corvelle_png_test_support OpenGL::GL OpenGL::GLU GL)
target_compile_definitions(model_gl_test PRIVATE CORVELLE_SOURCE_DIR="${CORVELLE_RUN_ROOT}")

# The loaders once a quit signal has come (a real SIGTERM at the program's own handler): the model
# file, however large, its textures, pictures and whole files stop at their next block.
corvelle_test(loading_interrupt_test SOURCES loading_interrupt_test.cpp
              LIBS corvelle_model corvelle_effect_parts corvelle_platform_fake)

# The running program under its own Xvfb, a terminate signal while it reads a model file of 16 GiB
# (sparse): it ends promptly, as a quit does.
corvelle_e2e_tests(SCRIPT loading_e2e.py TESTS sigterm_during_model_read)
