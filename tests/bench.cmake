# The benchmarks' own parts: corvelle-bench's options and figures, and the loader benchmarks'
# generated inputs checked against SDL's and stb_image's decoders.
if(CORVELLE_BENCH)
  corvelle_test(bench_options_test SOURCES bench_options_test.cpp bench_figures_test.cpp
                LIBS corvelle_bench_core)
  corvelle_test(bench_fixtures_test SOURCES bench_fixtures_test.cpp ${CORVELLE_ROOT}/bench/bmp_fixtures.cpp
                ${CORVELLE_ROOT}/bench/dxf_fixture.cpp ${CORVELLE_ROOT}/bench/stb_image_impl.cpp
                LIBS corvelle_media corvelle_model corvelle_state corvelle_sdl_bmp_reference corvelle_platform_sdl)
endif()
