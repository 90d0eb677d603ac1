/*
 * Implements the shared probe's message map and its painting, which counts and logs each paint
 * before drawing with Fill.
 */
#include "tests/foundation/vcl/controls/controls_test_util.h"

namespace vcltest {

VCL_IMPLEMENT_CLASS(TProbe);

VN_BEGIN_MESSAGES(TProbe)
VN_MESSAGE(vcl::CM_MOUSEENTER, CMMouseEnter)
VN_MESSAGE(vcl::CM_MOUSELEAVE, CMMouseLeave)
VN_MESSAGE(vcl::CM_HITTEST, CMHitTest)
VN_END_MESSAGES(TProbe)

void TProbe::Paint()
{
    ++paints;
    Note("Paint");
    vcl::TCanvas* c = GetCanvas();
    c->GetBrush()->SetColor(Fill);
    c->GetBrush()->SetStyle(vcl::bsSolid);
    RECT r = GetClientRect();
    if (FillAll) {
        c->FillRect(r);
        return;
    }
    // Four 2-pixel strips: in a 30x30 probe, pixels 2 to 27 each way stay untouched.
    c->FillRect(RECT{0, 0, r.right, 2});
    c->FillRect(RECT{0, r.bottom - 2, r.right, r.bottom});
    c->FillRect(RECT{0, 0, 2, r.bottom});
    c->FillRect(RECT{r.right - 2, 0, r.right, r.bottom});
}

}  // namespace vcltest
