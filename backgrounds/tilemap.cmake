# The tile maps: a bitmap repeated as wallpaper, windowed and not.
vn_component(NAME tilemap CLASSES TvTileMap TvNWTileMap SOURCES tilemap.cpp
  LIBS vn_vcl_controls TESTS tilemap_test.cpp TEST_LIBS vn_bitmapfx)
vn_sample_form(tilemap)
