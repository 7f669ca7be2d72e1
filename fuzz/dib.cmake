# The BMP decoder under libFuzzer; no GL and no display needed (the recording layer stands in).
corvelle_fuzzer(dib_fuzzer
  SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/dib_fuzzer.cpp
  LIBS corvelle_media corvelle_platform_fake
  CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/corpus/dib)
