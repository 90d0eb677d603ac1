# The colour and font combo boxes: named colours with swatches, installed fonts with filters.
vn_component(NAME combos CLASSES TvnColorComboBox TvnFontComboBox SOURCES combos.cpp LIBS vn_vcl_listctrls TESTS combos_test.cpp)
vn_sample_form(combos)
