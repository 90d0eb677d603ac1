# The tray icon component and its tests: headless through the tray stand-in, and
# against a real tray host under Xvfb.
vn_component(NAME trayicon CLASSES TvTrayIcon SOURCES trayicon.cpp LIBS vn_findform vn_vcl_controls
  TESTS trayicon_test.cpp)
vn_sample_form(trayicon)
if(VN_X11)
  vn_test(trayicon_x11_test SOURCES ${VN_ROOT}/tests/services/trayicon_x11_test.cpp
    LIBS vn_trayicon vn_backend PkgConfig::X11 LABELS x11)
endif()
