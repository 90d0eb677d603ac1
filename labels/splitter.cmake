# The splitters: a container split by a draggable bar, moving its children with it.
vn_component(NAME splitter CLASSES TvVerSplit TvHorSplit TvSplit SOURCES splitter.cpp LIBS vn_vcl_controls vn_findform TESTS splitter_test.cpp)
vn_sample_form(splitter)
if(VN_X11)
  vn_test(splitter_x11_test SOURCES ${VN_ROOT}/tests/labels/splitter_x11_test.cpp
    LIBS vn_splitter vn_movepanel vn_backend PkgConfig::X11 LABELS x11)
endif()
