# The DXF reader on arbitrary bytes; seeds are small model files of the subset.
corvelle_fuzzer(dxf_fuzzer
  SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/dxf_fuzzer.cpp
  LIBS corvelle_model corvelle_platform_fake
  CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/corpus/dxf)
