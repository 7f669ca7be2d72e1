# The settings reader (data/init.txt) on arbitrary bytes; seeds are small settings files.
corvelle_fuzzer(settings_fuzzer
  SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/settings_fuzzer.cpp
  LIBS corvelle_shell
  CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/corpus/settings)
