# The thread timer: ticks timed by a worker thread and run in the main thread.
if(TARGET vn_vcl_controls)
  vn_library(vn_timer SOURCES ${CMAKE_CURRENT_LIST_DIR}/timer.cpp
    LIBS vn_vcl vn_user vn_vcl_controls Threads::Threads)
  vn_test(timer_test SOURCES ${VN_ROOT}/tests/foundation/timer/timer_test.cpp LIBS vn_timer)
endif()
