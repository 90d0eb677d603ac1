# The title-bar switch: the owning form's caption off and on, moving by the client area.
vn_component(NAME titlebar CLASSES TvTitleBar SOURCES titlebar.cpp LIBS vn_vcl_controls vn_findform TESTS titlebar_test.cpp)
vn_sample_form(titlebar)
