# Period jitter of the multimedia timer against a bare clock_nanosleep loop.
if(VN_BENCH)
  add_executable(mmtimer_bench ${CMAKE_CURRENT_LIST_DIR}/mmtimer_bench.cpp)
  target_link_libraries(mmtimer_bench PRIVATE vn_mmtimer)
endif()
