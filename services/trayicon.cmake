# The tray icon component and its tests: headless through the tray stand-in, and
# against a real tray host under Xvfb.
vn_component(NAME trayicon CLASSES TvTrayIcon SOURCES trayicon.cpp LIBS vn_findform vn_vcl_controls
  TESTS trayicon_test.cpp)
vn_sample_form(trayicon)
