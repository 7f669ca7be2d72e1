# Memory over the F1 switch, with the real window-system layer, shell and Scene on an Xvfb of its
# own (labels "memory" and "gl"); Linux only, as it reads /proc.
if(WIN32)
  return()
endif()
add_executable(memory_f1_test memory_f1_test.cpp memory_xvfb.cpp ${CORVELLE_ROOT}/bench/process_memory.cpp
                              support/unanswered_boxes.cpp)
target_include_directories(memory_f1_test PRIVATE ${CORVELLE_ROOT})
target_compile_definitions(memory_f1_test PRIVATE CORVELLE_SOURCE_DIR="${CORVELLE_ROOT}")
target_link_libraries(memory_f1_test PRIVATE corvelle_shell corvelle_effect corvelle_platform_sdl
                      GTest::gtest GTest::gtest_main)
if(CORVELLE_SANITIZE)
  # Four switches, which the leak check watches (memory_f1_test.cpp); resident memory is not
  # judged, since the sanitizer's shadow memory and its quarantine of freed blocks are part of it.
  target_compile_definitions(memory_f1_test PRIVATE CORVELLE_SANITIZED=1)
endif()
# One test for the program (it holds one case): discovered tests would get their properties
# through a list that flattens "memory;gl", losing the second label and the time-out.
add_test(NAME memory_f1_test COMMAND memory_f1_test WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
set_tests_properties(memory_f1_test PROPERTIES LABELS "memory;gl" TIMEOUT 300
                     SKIP_REGULAR_EXPRESSION "\\[  SKIPPED \\]")

# A million faces read from a 137 MB DXF file in a temporary folder.
corvelle_test(model_million_faces_test
  SOURCES model_million_faces_test.cpp model_mipmap_recorder.cpp
  LIBS corvelle_model corvelle_platform_fake
  MEMORY)
