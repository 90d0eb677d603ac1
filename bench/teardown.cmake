# Building and freeing a form of many labels, at three counts, against the same build
# alone: freeing must grow as building does.
if(VN_BENCH)
  find_package(benchmark QUIET)
  if(benchmark_FOUND)
    add_executable(teardown_bench ${CMAKE_CURRENT_LIST_DIR}/teardown_bench.cpp)
    target_include_directories(teardown_bench PRIVATE ${VN_ROOT})
    target_link_libraries(teardown_bench PRIVATE vn_vcl_controls benchmark::benchmark)
  else()
    message(STATUS "google benchmark not found: teardown_bench is not built")
  endif()
endif()
