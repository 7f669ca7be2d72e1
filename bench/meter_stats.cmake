# The page's meter_stats.js (for web/bench.js): corvelle-bench's interval and stopping rule built
# for the browser, one script with its module inside, so that the meter and the desktop bench
# state their precision and end their runs alike.
include(${CORVELLE_ROOT}/bench/boost_math.cmake)
add_executable(corvelle_meter_stats ${CORVELLE_ROOT}/bench/meter_stats_web.cpp ${CORVELLE_ROOT}/bench/round_interval.cpp
                                    ${CORVELLE_ROOT}/bench/stopping_rule.cpp ${CORVELLE_ROOT}/bench/frame_stats.cpp)
target_include_directories(corvelle_meter_stats PRIVATE ${CORVELLE_ROOT})
# Small before fast: the page fetches it, and it runs once a round.
target_compile_options(corvelle_meter_stats PRIVATE -Oz)
target_link_libraries(corvelle_meter_stats PRIVATE corvelle_boost_math)
target_link_options(corvelle_meter_stats PRIVATE -Oz -sMODULARIZE=1 -sEXPORT_NAME=CorvelleMeterStats -sSINGLE_FILE=1
                    "-sEXPORTED_FUNCTIONS=_corvelle_median_interval,_corvelle_next_step,_malloc,_free")
set_target_properties(corvelle_meter_stats PROPERTIES OUTPUT_NAME meter_stats
                      RUNTIME_OUTPUT_DIRECTORY ${CORVELLE_PAGE_DIR})
