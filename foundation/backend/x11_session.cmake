# The session-management client of the X11 backend, against a small manager of its own.
if(VN_X11)
  vn_test(x11_session_test SOURCES ${VN_ROOT}/tests/foundation/backend/x11_session_test.cpp
    LIBS vn_user vn_backend PkgConfig::XSM PkgConfig::X11 LABELS x11)
endif()
