# The exact decimal conversions, against the C++ library's own.
corvelle_test(numbers_exact_decimal_test SOURCES numbers_exact_decimal_test.cpp LIBS corvelle_numbers DECIMAL_COMMA)
