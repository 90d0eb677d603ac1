# Period error of the thread timer against the message timer, idle and under load.
if(VN_BENCH)
  add_executable(timer_bench ${CMAKE_CURRENT_LIST_DIR}/timer_bench.cpp)
  target_link_libraries(timer_bench PRIVATE vn_timer vn_vcl_controls)
endif()
