# Application and system information: TvShowApp, the system information functions and
# the one-copy-per-user lock.
vn_component(NAME showapp CLASSES TvShowApp SOURCES showapp.cpp sysinfo.cpp instance.cpp
  LIBS vn_findform vn_vcl_controls TESTS showapp_test.cpp showapp_instance_test.cpp)
vn_sample_form(showapp)
