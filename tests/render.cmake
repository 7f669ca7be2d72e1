# The program's own view matrices and mipmaps against GLU's, in a real GL context (GLU is needed
# only here, as the reference).
corvelle_test(render_glu_reference_gl_test
  SOURCES render_view_matrices_gl_test.cpp render_mipmaps_gl_test.cpp
  LIBS corvelle_render corvelle_media corvelle_gl_test_support OpenGL::GL OpenGL::GLU GL)
target_compile_definitions(render_glu_reference_gl_test PRIVATE CORVELLE_DATA_DIR="${CORVELLE_RUN_ROOT}/data")
# The rescale and the halving without GL, on pictures whose answers are worked out by hand.
corvelle_test(render_mipmap_levels_test SOURCES render_mipmap_levels_test.cpp LIBS corvelle_render)
