# The tab list box: tabbed items at pixel stops, a horizontal extent that follows the widest item.
vn_component(NAME tablistbox CLASSES TvTabListbox SOURCES tablistbox.cpp LIBS vn_vcl_listctrls vn_vcl_headerctrls TESTS tablistbox_test.cpp)
vn_sample_form(tablistbox)
