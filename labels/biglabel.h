// Three labels on one line of descent: TvBigLabel (a label with mouse-enter and
// mouse-leave events and its own measuring rule), Tv3DLabel (raised, sunken or with a
// drop shadow) and TvnURLLabel (a link that hands its address to the desktop opener).
#pragma once

#include <memory>
#include <string>

#include "foundation/vcl/controls/stdctrls.h"
#include "foundation/vcl/graphics/graphics.h"

namespace labels {
class UrlOpener;

// Paints a graphic control off-screen: the canvas's current pixels (the parent's
// picture) are copied into a bitmap of W x H, the canvas draws into that bitmap while
// the buffer lives, and the result is copied back in one operation.
// The memory DC and bitmap a label keeps for its paints (every paint first covers the
// whole bitmap with the picture under the label).
struct LabelBufferStore {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ old = nullptr;
    int w = 0, h = 0;
    LabelBufferStore() = default;
    ~LabelBufferStore();
    LabelBufferStore(const LabelBufferStore&) = delete;
    LabelBufferStore& operator=(const LabelBufferStore&) = delete;
};

class LabelBuffer {
public:
    // With a store, its DC and bitmap are used (made or resized as needed) and kept.
    LabelBuffer(vcl::TCanvas* canvas, int W, int H, LabelBufferStore* store = nullptr);
    ~LabelBuffer();
    LabelBuffer(const LabelBuffer&) = delete;
    LabelBuffer& operator=(const LabelBuffer&) = delete;

private:
    vcl::TCanvas* FCanvas;
    HDC FTarget;
    HDC FMem = nullptr;
    HBITMAP FBitmap = nullptr;
    HGDIOBJ FOld = nullptr;
    int FW, FH;
    bool FKept = false;   // FMem and FBitmap belong to a store
};

// DrawText of the whole text on a canvas (no length limit).
int CanvasText(vcl::TCanvas* c, const std::string& text, RECT& r, UINT flags);
} // namespace labels

// Captions longer than this are always measured with word breaks.
inline constexpr std::size_t kBigLabelOneLineLimit = 255;

class TvBigLabel : public vcl::TLabel {
    VCL_CLASS(TvBigLabel, vcl::TLabel)
    VN_MESSAGE_MAP(TvBigLabel, vcl::TLabel)
public:
    explicit TvBigLabel(vcl::TComponent* AOwner);

    VCL_PUBLISH(AutoSize);
    VCL_PUBLISH(WordWrap);
    VCL_EVENT(vcl::TNotifyEvent, OnMouseEnter);
    VCL_EVENT(vcl::TNotifyEvent, OnMouseLeave);

protected:
    // The measuring flags of AdjustBounds for the current caption and WordWrap.
    UINT MeasureFlags();
    void DoDrawText(RECT& Rect, UINT Flags) override;
    void AdjustBounds() override;
    void Paint() override;

    labels::LabelBufferStore FBuffer;
    // The caption with the blank that keeps an empty label one line high when
    // measuring, and the DT_NOPREFIX rule applied to Flags.
    std::string TextToDraw(UINT& Flags);

private:
    void CMMouseEnter(vcl::TMessage& Message);
    void CMMouseLeave(vcl::TMessage& Message);
};

class Tv3DLabel : public TvBigLabel {
    VCL_CLASS(Tv3DLabel, TvBigLabel)
public:
    explicit Tv3DLabel(vcl::TComponent* AOwner);

    void SetHighlightColor(TColor Value);
    void SetShadowColor(TColor Value);
    void SetRaised(bool Value);
    void SetDropShadowSize(int Value);
    void SetUseDropShadow(bool Value);
    void SetUse3D(bool Value);

    VCL_PROPERTY(TColor, HighlightColor, FHighlightColor, SetHighlightColor, vcl::AsColor(),
        vcl::Default(TColor(clBtnHighlight)));
    VCL_PROPERTY(TColor, ShadowColor, FShadowColor, SetShadowColor, vcl::AsColor(),
        vcl::Default(TColor(clBtnShadow)));
    VCL_PROPERTY(bool, Raised, FRaised, SetRaised, vcl::Default(true));
    VCL_PROPERTY(int, DropShadowSize, FDropShadowSize, SetDropShadowSize, vcl::Default(2));
    VCL_PROPERTY(bool, UseDropShadow, FUseDropShadow, SetUseDropShadow, vcl::Default(false));
    VCL_PROPERTY(bool, Use3D, FUse3D, SetUse3D, vcl::Default(true));

protected:
    void DoDrawText(RECT& Rect, UINT Flags) override;

    TColor FHighlightColor = clBtnHighlight;
    TColor FShadowColor = clBtnShadow;
    bool FRaised = true;
    int FDropShadowSize = 2;
    bool FUseDropShadow = false;
    bool FUse3D = true;
};

// Schemes the URL label hands to the opener; anything else is refused.
bool UrlLabelAllows(const std::string& url);

class TvnURLLabel : public Tv3DLabel {
    VCL_CLASS(TvnURLLabel, Tv3DLabel)
    VN_MESSAGE_MAP(TvnURLLabel, Tv3DLabel)
public:
    // The address a new label holds; nothing opens it until the label is clicked.
    static constexpr const char* kDefaultURL = "https://www.velmontsoft.example/";
    // The desktop opener, found on PATH.
    static constexpr const char* kOpener = "xdg-open";

    explicit TvnURLLabel(vcl::TComponent* AOwner);
    ~TvnURLLabel() override;

    void Click() override;
    // True while an opener started by a click has not reported back yet.
    bool Opening() const;

    bool GetLastClickOK() const { return FLastClickOK; }
    void SetLastClickOK(bool) { }
    const std::string& GetURL() const { return FURL; }
    void SetURL(const std::string& Value) { FURL = Value; }

    VCL_PROPERTY(bool, LastClickOK, GetLastClickOK, SetLastClickOK, vcl::Default(true));
    VCL_PROPERTY(std::string, URL, GetURL, SetURL, vcl::NoDefault());
    VCL_PUBLISH(Cursor, vcl::Default(vcl::TCursor(vcl::crHandPoint)));
    VCL_PUBLISH(Use3D, vcl::Default(false));
    VCL_PUBLISH(ParentFont, vcl::Default(false));

private:
    void CMDialogChar(vcl::TMessage& Message);
    void OpenerDone(bool ok);

    bool FLastClickOK = true;
    std::string FURL = kDefaultURL;
    std::unique_ptr<labels::UrlOpener> FOpener;
};
