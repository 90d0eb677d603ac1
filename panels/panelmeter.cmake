# The panel meter: a needle instrument in a classic arc style and two edgewise styles.
vn_component(NAME panelmeter CLASSES TvPanelMeter SOURCES panelmeter.cpp LIBS vn_vcl_controls TESTS panelmeter_test.cpp)
vn_sample_form(panelmeter)
