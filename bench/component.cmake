# Every registered component painted at its default size against a BitBlt of its size,
# and a blinking LED panel against a memset of its window.
if(VN_BENCH)
  find_package(benchmark QUIET)
  if(benchmark_FOUND)
    add_executable(component_bench ${CMAKE_CURRENT_LIST_DIR}/component_bench.cpp)
    vn_link_classes(component_bench)
    target_link_libraries(component_bench PRIVATE benchmark::benchmark)
    target_include_directories(component_bench PRIVATE ${VN_ROOT})
  else()
    vn_missing("google benchmark not found: component_bench is not built")
  endif()
endif()
