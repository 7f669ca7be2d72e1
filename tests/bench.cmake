# The benchmarks' own parts: corvelle-bench's options and figures, and the loader benchmarks'
# generated inputs checked against SDL's and stb_image's decoders.
if(CORVELLE_BENCH)
  corvelle_test(bench_options_test SOURCES bench_options_test.cpp bench_figures_test.cpp
                LIBS corvelle_bench_core)
  corvelle_test(bench_interval_test SOURCES bench_interval_test.cpp LIBS corvelle_bench_core)
  corvelle_test(bench_floor_gl_test SOURCES bench_floor_gl_test.cpp ${CORVELLE_ROOT}/bench/layer_quads.cpp
                ${CORVELLE_ROOT}/bench/minimal_floor.cpp ${CORVELLE_ROOT}/bench/ideal_frame.cpp
                LIBS corvelle_effect corvelle_gl_test_support GL)
endif()
# Against SDL's decoder, so only where SDL is.
if(CORVELLE_BENCH AND CORVELLE_PLATFORM STREQUAL "sdl")
  corvelle_test(bench_fixtures_test SOURCES bench_fixtures_test.cpp ${CORVELLE_ROOT}/bench/bmp_fixtures.cpp
                ${CORVELLE_ROOT}/bench/dxf_fixture.cpp ${CORVELLE_ROOT}/bench/stb_image_impl.cpp
                LIBS corvelle_media corvelle_model corvelle_state corvelle_sdl_bmp_reference corvelle_platform_sdl)
endif()

# corvelle-bench itself, a few frames in each mode, on the X display and with the offscreen driver.
# Linux only: the script runs the program itself, and its offscreen run is SDL's.
if(CORVELLE_BENCH AND NOT WIN32)
  foreach(video display offscreen)
    set(flag "")
    if(video STREQUAL offscreen)
      set(flag --offscreen)
    endif()
    add_test(NAME bench_smoke_${video}
             COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/bench_smoke.py
                     --binary $<TARGET_FILE:corvelle-bench> --data ${CORVELLE_ROOT} ${flag})
    set_tests_properties(bench_smoke_${video} PROPERTIES LABELS "e2e;gl" SKIP_RETURN_CODE 77 TIMEOUT 300)
  endforeach()
  # On the X display it moves the shared pointer like the GL tests do.
  set_tests_properties(bench_smoke_display PROPERTIES RESOURCE_LOCK shared_display)
endif()

# The results side by side (tools/compare_results.py) and the fill-rate plot, both drawn with
# matplotlib, on the fixture results files of tests/bench_results.
if(CORVELLE_BENCH AND NOT WIN32)
  add_test(NAME bench_compare_results COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/bench_compare_test.py)
  set_tests_properties(bench_compare_results PROPERTIES LABELS unit TIMEOUT 300)
endif()
