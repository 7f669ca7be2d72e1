# The font bitmap's generator. `cmake --build . --target font_bmp` rewrites data/font.bmp from
# DejaVu Sans Mono (Debian fonts-dejavu-core) through FreeType (libfreetype-dev).
find_package(Freetype REQUIRED)
add_executable(make_font ${CMAKE_CURRENT_SOURCE_DIR}/make_font.cpp)
target_link_libraries(make_font PRIVATE Freetype::Freetype)

set(CORVELLE_FONT_DIR /usr/share/fonts/truetype/dejavu CACHE PATH "Folder of DejaVuSansMono.ttf and DejaVuSansMono-Bold.ttf")
add_custom_target(font_bmp
  COMMAND make_font ${CORVELLE_FONT_DIR}/DejaVuSansMono.ttf ${CORVELLE_FONT_DIR}/DejaVuSansMono-Bold.ttf
          ${CORVELLE_ROOT}/data/font.bmp
  DEPENDS make_font
  COMMENT "Writing data/font.bmp"
  VERBATIM)
