# The multimedia timer: ticks in a thread of its own, on absolute monotonic deadlines.
vn_component(NAME mmtimer CLASSES TvnMMTimer SOURCES mmtimer.cpp LIBS vn_vcl Threads::Threads TESTS mmtimer_test.cpp)
vn_sample_form(mmtimer)
