# The push switch: a plate with an on and an off push button and a lamp, in three sizes.
vn_component(NAME pushonoff CLASSES TvnPushOnOff SOURCES pushonoff.cpp LIBS vn_onoff TESTS pushonoff_test.cpp)
vn_sample_form(pushonoff)
