# The component canvas: drawing on another control's window outside its painting.
vn_component(NAME compcanvas CLASSES TvCompCanvas SOURCES compcanvas.cpp LIBS vn_vcl_controls TESTS compcanvas_test.cpp)
vn_sample_form(compcanvas)
