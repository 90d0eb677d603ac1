# Fonts and text: fontconfig look-up through the shipped fonts.conf, FreeType
# rendering, DrawText layout; their tests and the DrawText benchmark target.
set(_vn_txt ${CMAKE_CURRENT_LIST_DIR})
set(_vn_txt_tests ${VN_ROOT}/tests/foundation/winapi/text)

vn_library(vn_text
  SOURCES ${_vn_txt}/font_match.cpp ${_vn_txt}/font_face.cpp ${_vn_txt}/text_font.cpp
    ${_vn_txt}/text_paint.cpp ${_vn_txt}/text_out.cpp ${_vn_txt}/text_draw.cpp
    ${_vn_txt}/text_enum.cpp
  LIBS vn_gdi PkgConfig::FREETYPE PkgConfig::FONTCONFIG)
# The configuration is found at run time (gdi::FontConfigPath): $VN_FONTS_CONF, the
# installed data folder, else the source tree's copy.
target_compile_definitions(vn_text PRIVATE
  VN_FONTS_CONF_DEFAULT="${_vn_txt}/fonts/fonts.conf"
  VN_FONTS_CONF_INSTALLED="${CMAKE_INSTALL_FULL_DATADIR}/velmont/fonts.conf")

vn_test(text_metrics_test SOURCES ${_vn_txt_tests}/text_metrics_test.cpp LIBS vn_text)
vn_test(text_render_test SOURCES ${_vn_txt_tests}/text_render_test.cpp LIBS vn_text vn_image_testing)
vn_test(text_drawtext_test SOURCES ${_vn_txt_tests}/text_drawtext_test.cpp LIBS vn_text)
vn_test(text_rotation_test SOURCES ${_vn_txt_tests}/text_rotation_test.cpp LIBS vn_text)
