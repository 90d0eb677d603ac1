# The angle label: a caption turned by a rotated TrueType font.
vn_component(NAME anglelabel CLASSES TvAngleLabel SOURCES anglelabel.cpp LIBS vn_biglabel TESTS anglelabel_test.cpp)
vn_sample_form(anglelabel)
