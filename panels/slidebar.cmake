# The slide bar.
vn_component(NAME slidebar CLASSES TvSlideBar SOURCES slidebar.cpp slidebar_thumbs.cpp LIBS vn_vcl_controls TESTS slidebar_test.cpp)
