# Gallery start-up to its first painted frame against the same program leaving at once.
if(VN_BENCH)
  add_executable(startup_bench ${CMAKE_CURRENT_LIST_DIR}/startup_bench.cpp)
  add_dependencies(startup_bench gallery)
endif()
