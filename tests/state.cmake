# The shared state's own types: the key table's held keys and per-frame presses.
corvelle_test(key_table_test SOURCES key_table_test.cpp LIBS corvelle_state)
