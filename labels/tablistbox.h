// TvTabListbox, a list box whose items expand tabs at stops given in pixels, that keeps
// its horizontal extent as wide as its widest item, tells a change with the previous
// index, reports scrolling, and can take the focus when the mouse enters.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/vcl/controls/headerctrls.h"
#include "foundation/vcl/controls/listctrls.h"
#include "foundation/vcl/core/exceptions.h"

// Raised with "TabError" when the list refuses tab stops.
class EvTabListboxError : public vcl::Exception {
public:
    explicit EvTabListboxError(const std::string& Message) : vcl::Exception(Message) {}
};

VCL_ENUM(ScrollDirection, vScrollHor, vScrollVer);
using TChangeEvent = std::function<void(vcl::TObject* Sender, int PrevItemIndex)>;
using TScrollEvent = std::function<void(vcl::TObject* Sender, short Position, short ScrollCode,
                                        ScrollDirection ScrollDir)>;

class TvTabListbox : public vcl::TListBox {
    VCL_CLASS(TvTabListbox, vcl::TListBox)
    VN_MESSAGE_MAP(TvTabListbox, vcl::TListBox)
public:
    explicit TvTabListbox(vcl::TComponent* AOwner);
    ~TvTabListbox() override;

    // Tab stops at these pixel positions, every one of them; nothing happens while the
    // list has no items. Raises EvTabListboxError when the list refuses them.
    void SetTabStops(const std::vector<int>& Tabs);
    // Tab stops at the running sums of the header's section widths, each sum held in 16
    // bits (so sums past 65535 wrap).
    void SetFromHeader(vcl::THeader* Header);
    // Tab stops at the right edge of each section of the header control.
    void SetfromHeaderControl(vcl::THeaderControl* HeaderControl);
    const std::vector<int>& GetTabStops() const { return FTabs; }
    // The widest item measured so far (16 bits), the extent last sent.
    std::uint16_t GetWidest() const { return FWidest; }

    VCL_PROPERTY(bool, AutoFocus, FAutoFocus, FAutoFocus, vcl::Default(false));
    VCL_PROPERTY(bool, SizeAfterDel, FSizeAfterDel, FSizeAfterDel, vcl::Default(true));
    VCL_EVENT(TChangeEvent, OnChange);
    VCL_EVENT(vcl::TNotifyEvent, OnMouseEnter);
    VCL_EVENT(vcl::TNotifyEvent, OnMouseLeave);
    VCL_EVENT(TScrollEvent, OnScroll);

protected:
    void CreateParams(vcl::TCreateParams& Params) override;
    void Loaded() override;
    void Click() override;

private:
    void LBAddString(vcl::TMessage& Message);
    void LBInsertString(vcl::TMessage& Message);
    void LBDeleteString(vcl::TMessage& Message);
    void LBSetCurSel(vcl::TMessage& Message);
    void WMHScroll(vcl::TMessage& Message);
    void WMVScroll(vcl::TMessage& Message);
    void CMMouseEnter(vcl::TMessage& Message);
    void CMMouseLeave(vcl::TMessage& Message);
    void CMFontChanged(vcl::TMessage& Message);
    void Measure(const std::string& Text);
    void MeasureAll();
    void NotifyChange();
    vcl::TCanvas* MeasureCanvas();

    std::vector<int> FTabs{16};
    std::uint16_t FWidest = 0;
    int FPrevIndex = -1;
    bool FAutoFocus = false;
    bool FSizeAfterDel = true;
    std::unique_ptr<vcl::TBitmap> FMeasure;
};
