# The program's window-system layer against a real display and GL driver.
if(CORVELLE_PLATFORM STREQUAL "sdl")
  corvelle_test(platform_sdl_test GL SOURCES platform_layer_test.cpp platform_sdl_test.cpp
                LIBS corvelle_gl_test_support OpenGL::GL)
endif()
