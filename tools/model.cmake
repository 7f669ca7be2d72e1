# Generators of data/6kriz.dxf and its layer textures. `cmake --build <dir> --target model_data`
# rewrites the committed files in data/.
add_executable(make_model_dxf make_model_dxf.cpp)
add_executable(make_model_textures make_model_textures.cpp)
target_include_directories(make_model_textures PRIVATE ${CORVELLE_ROOT})
add_custom_target(model_data
  COMMAND make_model_dxf ${CORVELLE_ROOT}/data/6kriz.dxf
  COMMAND make_model_textures ${CORVELLE_ROOT}/data
  DEPENDS make_model_dxf make_model_textures
  COMMENT "Writing data/6kriz.dxf and its layer textures")
