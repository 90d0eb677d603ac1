# Blend paint: gradient and steel areas, windowed and not, and the shared gradient.
vn_component(NAME blend CLASSES TvBlendPaint TvNWBlendPaint SOURCES blend.cpp LIBS vn_vcl_controls TESTS blend_test.cpp)
vn_sample_form(blend)
