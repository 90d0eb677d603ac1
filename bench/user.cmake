# Message throughput against a bare locked queue; a full-window update sent to Xvfb
# against memcpy of the same bytes.
if(VN_BENCH)
  find_package(benchmark QUIET)
  if(benchmark_FOUND)
    add_executable(user_bench ${CMAKE_CURRENT_LIST_DIR}/user_bench.cpp)
    target_include_directories(user_bench PRIVATE ${VN_ROOT})
    target_link_libraries(user_bench PRIVATE vn_user benchmark::benchmark Threads::Threads)
  else()
    vn_missing("google benchmark not found: user_bench is not built")
  endif()
endif()
