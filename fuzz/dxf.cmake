# The DXF reader on arbitrary bytes; seeds are small model files of the subset.
corvelle_fuzzer(dxf_reader
  SOURCE ${CMAKE_CURRENT_SOURCE_DIR}/dxf_reader.cpp
  LIBS corvelle_model corvelle_platform_fake
  CORPUS ${CMAKE_CURRENT_SOURCE_DIR}/corpus/dxf)
