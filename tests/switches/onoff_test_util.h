// The switch tests' fixture: the buttons' headless form with a focus target, and the
// golden comparison under tests/golden/switches.
#pragma once

#include <string>

#include "tests/buttons/button_test_util.h"

namespace switchtest {

class SwitchTest : public buttontest::ButtonTest {
protected:
    static bool MatchesSwitch(vcl::TWinControl* c, const std::string& name, std::string* why)
    {
        auto bmp = Render(c);
        return gdi::CompareWithGolden(*gdi::BitmapSurface(bmp->Handle),
                                      std::string(VN_GOLDEN_DIR) + "/switches/" + name + ".png",
                                      VN_TEST_OUT_DIR, why);
    }
};

}  // namespace switchtest
