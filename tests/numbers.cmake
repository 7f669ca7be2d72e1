# The decimal conversions (the DXF and settings reader's, the status rows' digits) against the C++
# library's own.
corvelle_test(numbers_exact_decimal_test SOURCES numbers_exact_decimal_test.cpp LIBS corvelle_effect_parts
              DECIMAL_COMMA)

# The status rows' digits without malloc: glibc only (the program replaces glibc's allocator), and
# not under the sanitizers, whose own allocator that would bypass.
if(CORVELLE_PLATFORM STREQUAL "sdl" AND NOT CORVELLE_SANITIZE)
  corvelle_test(numbers_malloc_test SOURCES numbers_malloc_test.cpp LIBS corvelle_effect_parts)
endif()
