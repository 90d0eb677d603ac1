# The light switch: a rocker with a lamp, in three sizes.
vn_component(NAME lightonoff CLASSES TvnLightOnOff SOURCES lightonoff.cpp LIBS vn_onoff TESTS lightonoff_test.cpp)
vn_sample_form(lightonoff)
