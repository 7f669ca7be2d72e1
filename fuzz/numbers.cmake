# The decimal conversions (the DXF and settings reader's, the status rows' digits) against the C++
# library's, on arbitrary bytes; seeds are numbers at the edges of the doubles.
corvelle_fuzzer(numbers_fuzzer
  SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/numbers_fuzzer.cpp
  LIBS corvelle_effect_parts
  CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/corpus/numbers)
