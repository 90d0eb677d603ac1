# The gradient button: the colour button with a banded gradient face.
vn_component(NAME gradbtn CLASSES TvGradBtn SOURCES gradbtn.cpp LIBS vn_colorbtn vn_blend TESTS gradbtn_test.cpp)
vn_sample_form(gradbtn)
