# The big, 3D and URL labels; the URL label starts the desktop opener off the UI thread.
vn_component(NAME biglabel CLASSES TvBigLabel Tv3DLabel TvnURLLabel SOURCES biglabel.cpp urlopener.cpp LIBS vn_vcl_controls Threads::Threads TESTS biglabel_test.cpp)
vn_sample_form(biglabel)
if(VN_X11)
  vn_test(urllabel_x11_test SOURCES ${VN_ROOT}/tests/labels/urllabel_x11_test.cpp
    LIBS vn_biglabel vn_backend PkgConfig::X11 LABELS x11)
endif()
