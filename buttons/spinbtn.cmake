# The spin buttons: up and down (and centre) parts with an auto-repeat.
vn_component(NAME spinbtn CLASSES TvnSpinBtn TvnCenterSpinBtn SOURCES spinbtn.cpp LIBS vn_vcl_controls TESTS spinbtn_test.cpp)
