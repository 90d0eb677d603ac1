# The thread timer: ticks timed by a worker thread and run in the main thread.
vn_component(NAME timer CLASSES TvnTimer SOURCES timer.cpp
  LIBS vn_vcl vn_user vn_vcl_controls Threads::Threads TESTS timer_test.cpp)
