# The splitters: a container split by a draggable bar, moving its children with it.
vn_component(NAME splitter CLASSES TvVerSplit TvHorSplit TvSplit SOURCES splitter.cpp LIBS vn_vcl_controls vn_findform TESTS splitter_test.cpp)
vn_sample_form(splitter)
