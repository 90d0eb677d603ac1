# The design-time layer: the designer's registration interfaces, the package's editors
# and its registration, the settings store, the property dialogs and the search path
# dialog. Component classes are found by name in the class registry, so the library links
# only the components its own dialogs show; a program that registers links the components
# (vn_link_classes).
set(_vn_dt ${CMAKE_CURRENT_LIST_DIR})
vn_library(vn_designtime
  SOURCES ${_vn_dt}/designintf.cpp ${_vn_dt}/editors.cpp ${_vn_dt}/help.cpp ${_vn_dt}/register.cpp
    ${_vn_dt}/dlgutil.cpp ${_vn_dt}/hintedit.cpp ${_vn_dt}/btnedit.cpp ${_vn_dt}/baredit.cpp
    ${_vn_dt}/angedit.cpp ${_vn_dt}/bitedit.cpp ${_vn_dt}/searchpath.cpp ${_vn_dt}/pathform.cpp
  LIBS vn_vcl_controls vn_vcl_comctrls vn_vcl_stdctl vn_vcl_filectrl vn_vcl_scrollbox vn_colorbtn
    vn_glyphbtn vn_shapebtn vn_gauge vn_anglelabel vn_divider)
# The help set is found at run time (designtime::HelpDirectory): $VN_HELP_DIR, the
# installed data folder, the build tree's set (tools/helpgen.cmake).
target_compile_definitions(vn_designtime PRIVATE
  VN_HELP_DIR_BUILD="${VN_BUILD}/help"
  VN_HELP_DIR_INSTALLED="${CMAKE_INSTALL_FULL_DATADIR}/velmont/help")
vn_test(designtime_test
  SOURCES ${VN_ROOT}/tests/designtime/designintf_test.cpp ${VN_ROOT}/tests/designtime/register_test.cpp
    ${VN_ROOT}/tests/designtime/help_test.cpp
    ${VN_ROOT}/tests/designtime/dialogs_test.cpp ${VN_ROOT}/tests/designtime/bitedit_test.cpp
    ${VN_ROOT}/tests/designtime/searchpath_test.cpp ${VN_ROOT}/tests/designtime/pathform_test.cpp
  LIBS vn_designtime vn_testing)
vn_link_classes(designtime_test)
