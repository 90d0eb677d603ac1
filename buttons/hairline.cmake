# The hair line and the arrow head: drawing primitives for diagrams on forms.
vn_component(NAME hairline CLASSES TvnHairLine TvnArrowHead SOURCES hairline.cpp LIBS vn_vcl_controls TESTS hairline_test.cpp)
vn_sample_form(hairline)
