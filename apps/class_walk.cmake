# The class walk: every class the apps can create by name (each vn_component and the
# framework), created, its published properties read, written back and compared.
get_property(_vn_class_names GLOBAL PROPERTY VN_CLASS_NAMES)
list(TRANSFORM _vn_class_names REPLACE "(.+)" "\"\\1\"," OUTPUT_VARIABLE _vn_class_list)
list(JOIN _vn_class_list "\n" _vn_class_list)
file(CONFIGURE OUTPUT ${VN_BUILD}/generated/class_names.inc CONTENT "${_vn_class_list}\n")
vn_test(class_walk_test SOURCES ${VN_ROOT}/tests/apps/class_walk_test.cpp LIBS vn_testing)
if(TARGET class_walk_test)
  target_include_directories(class_walk_test PRIVATE ${VN_BUILD}/generated)
endif()
vn_link_classes(class_walk_test)
