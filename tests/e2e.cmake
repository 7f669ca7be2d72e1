# End-to-end tests: the built program in a temporary folder with a copy of data/, under an Xvfb of
# its own, driven with xdotool (tests/e2e/corvelle_e2e.py holds the helpers). Label "e2e"; a test
# that cannot run here (no Xvfb, or data/ not yet complete) reports itself skipped.

# corvelle_e2e_tests(SCRIPT file.py TESTS name...): one ctest test per name, e2e_<name>.
function(corvelle_e2e_tests)
  cmake_parse_arguments(E "" "SCRIPT" "TESTS" ${ARGN})
  # The Windows build has end-to-end tests of its own, under Wine (win32.cmake).
  if(WIN32)
    return()
  endif()
  foreach(name ${E_TESTS})
    add_test(NAME e2e_${name}
             COMMAND ${Python3_EXECUTABLE} ${CMAKE_CURRENT_SOURCE_DIR}/e2e/${E_SCRIPT} ${name}
                     --binary $<TARGET_FILE:corvelle> --data ${CORVELLE_ROOT}/data)
    set_tests_properties(e2e_${name} PROPERTIES LABELS e2e SKIP_RETURN_CODE 77 TIMEOUT 300)
    if(CORVELLE_SANITIZE AND name STREQUAL "f1_twenty_times")
      # It measures memory: without the sanitizer's quarantine, which holds up to 256 MiB of
      # freed memory before it is used again.
      set_tests_properties(e2e_${name} PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1:quarantine_size_mb=0")
    endif()
  endforeach()
endfunction()

corvelle_e2e_tests(SCRIPT shell_e2e.py
  TESTS window_escape close_window question_english question_slovak f1_twenty_times f1_refused_mode
        refused_mode_no refused_mode_yes absurd_size absurd_colour_bits interrupt hang_up signal_during_boxes
        kill_during_boxes no_display box_not_shown_reported)
corvelle_e2e_tests(SCRIPT files_e2e.py TESTS pipes_in_data oversized_files)
