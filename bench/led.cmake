# LED painting and a gallery page repaint, against a blit and a memset.
if(VN_BENCH)
  find_package(benchmark QUIET)
  if(benchmark_FOUND)
    add_executable(led_bench ${CMAKE_CURRENT_LIST_DIR}/led_bench.cpp
      ${VN_GALLERY_SOURCES})
    vn_link_classes(led_bench)
    target_link_libraries(led_bench PRIVATE benchmark::benchmark)
    target_include_directories(led_bench PRIVATE ${VN_ROOT})
  else()
    vn_missing("google benchmark not found: led_bench is not built")
  endif()
endif()
