// TvnRunningDot: a scrolling dot-matrix ticker. The text is rendered once into a strip
// of 7 x 9 characters, each followed by an unlit eighth column; a window of the strip
// moves by one dot column per tick of a thread timer and wraps around at the end.
//
// A strip wider than MaxStripWidth is not kept as one bitmap: the visible window is
// then put together from the characters' glyphs at each paint. Both give the same
// pixels, and a tick costs the same for any length of text.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/timer/timer.h"
#include "foundation/vcl/controls/controls.h"
#include "indicators/dotsegment.h"

// Characters visible at once, 1..200.
using vnShowChar = std::uint8_t;
VCL_ENUM(vnDirection, vnLeft, vnRight);

class TvnRunningDot : public vcl::TGraphicControl {
    VCL_CLASS(TvnRunningDot, vcl::TGraphicControl)
    VN_MESSAGE_MAP(TvnRunningDot, vcl::TGraphicControl)
public:
    // The widest strip kept as one bitmap, in pixels.
    static constexpr int kMaxStripWidth = 32767;

    explicit TvnRunningDot(vcl::TComponent* AOwner);
    ~TvnRunningDot() override;

    // Width and height follow CharsShown and Size; the ones given are not used.
    void SetBounds(int ALeft, int ATop, int AWidth, int AHeight) override;

    // Lays the text out again; with Rebuild also renders the strip. Nothing happens in
    // update mode. The timer is paused meanwhile.
    virtual void DoChange(bool Rebuild);
    // One scroll step, as a tick makes it.
    virtual void DoMove();
    // Back to the start of the text for the direction.
    virtual void GoStart();
    // Update mode: no layout and no painting until EndUpdate, which rebuilds.
    virtual void BeginUpdate();
    virtual void EndUpdate();

    const std::string& GetCaption() const { return FText; }
    void SetCaption(const std::string& Value);
    vnShowChar GetShowChar() const { return FCharsShown; }
    // Clamped to 1..200.
    void SetShowChar(vnShowChar Value);
    vnDotSegSize GetSize() const { return FSize; }
    void SetSize(vnDotSegSize Value);
    vnDotStyle GetStyle() const { return FStyle; }
    void SetStyle(vnDotStyle Value);
    bool GetGap() const { return FUseGap; }
    void SetGap(bool Value);
    TColor GetLitColor() const { return FLitColor; }
    void SetLitColor(TColor Value);
    TColor GetUnLitColor() const { return FUnLitColor; }
    void SetUnLitColor(TColor Value);
    void SetColor(TColor Value);
    bool GetEmpty() const { return FUseEmptyFill; }
    void SetEmpty(bool Value);
    vnDirection GetDir() const { return FDirection; }
    void SetDir(vnDirection Value);
    bool GetEnabled() const;
    void SetEnabled(bool Value);
    UINT GetInterval() const;
    void SetInterval(UINT Value);
    vcl::TThreadPriority GetPriority() const;
    void Setpriority(vcl::TThreadPriority Value);

    // Run-time state, for tests and benchmarks.
    bool InUpdate() const { return FUpdating; }
    std::int64_t Position() const { return FPosition; }
    int Step() const { return FStep; }
    // The laid-out characters: fill, text and padding.
    const std::string& Buffer() const { return FBuffer; }
    std::int64_t StripWidth() const;
    // True while the strip is kept as one bitmap.
    bool StripIsBitmap() const { return FStrip != nullptr; }
    int GetMaxStripWidth() const { return FMaxStripWidth; }
    // Takes effect at the next rebuild.
    void SetMaxStripWidth(int Value) { FMaxStripWidth = Value; }
    TvnTimer* MoveTimer() const { return FTimer; }
    // Paints the visible window (W x H) at the current position onto a canvas.
    void PaintWindow(vcl::TCanvas* canvas);

    VCL_PROPERTY(std::string, Text, GetCaption, SetCaption, vcl::NoDefault());
    VCL_PROPERTY(vnShowChar, CharsShown, GetShowChar, SetShowChar, vcl::Default(10), vcl::Range(1, 200));
    VCL_PROPERTY(vnDotSegSize, Size, GetSize, SetSize, vcl::Default(0));
    VCL_PROPERTY(vnDotStyle, Style, GetStyle, SetStyle, vcl::Default(vndsRound));
    VCL_PROPERTY(bool, UseGap, GetGap, SetGap, vcl::Default(true));
    VCL_PROPERTY(TColor, LitColor, GetLitColor, SetLitColor, vcl::AsColor(), vcl::Default(TColor(clLime)));
    VCL_PROPERTY(TColor, UnLitColor, GetUnLitColor, SetUnLitColor, vcl::AsColor(), vcl::Default(TColor(0x002000)));
    VCL_PROPERTY(TColor, Color, GetColor, SetColor, vcl::AsColor(), vcl::Default(TColor(clBlack)), vcl::Stored(&TvnRunningDot::IsColorStored));
    VCL_PROPERTY(bool, UseEmptyFill, GetEmpty, SetEmpty, vcl::Default(true));
    VCL_PROPERTY(vnDirection, Direction, GetDir, SetDir, vcl::Default(vnLeft));
    VCL_PROPERTY(bool, MoveEnabled, GetEnabled, SetEnabled, vcl::Default(false));
    VCL_PROPERTY(UINT, Interval, GetInterval, SetInterval, vcl::Default(50u));
    VCL_PROPERTY(vcl::TThreadPriority, Priority, GetPriority, Setpriority, vcl::Default(vcl::tpNormal));
    VCL_PUBLISH(Width, vcl::Default(160));
    VCL_PUBLISH(Height, vcl::Default(18));
    VCL_EVENT(vcl::TNotifyEvent, OnBeforeMove);
    VCL_EVENT(vcl::TNotifyEvent, OnAfterMove);
    VCL_EVENT(vcl::TNotifyEvent, OnPaint);
    VCL_PUBLISH(ParentColor);
    VCL_PUBLISH(ShowHint);
    VCL_PUBLISH(ParentShowHint);
    VCL_PUBLISH(Visible);
    VCL_PUBLISH(OnClick);
    VCL_PUBLISH(OnDblClick);
    VCL_PUBLISH(OnMouseDown);
    VCL_PUBLISH(OnMouseUp);
    VCL_PUBLISH(OnMouseMove);

protected:
    void Loaded() override;
    void Paint() override;

private:
    // A new background colour, also one taken from the parent, renders the strip anew.
    void CMColorChanged(vcl::TMessage& Message);
    void TimerFunc(vcl::TObject* Sender);
    void RenderStrip();
    // Renders the glyph of one character into its slot of the glyph sheet.
    void PaintToBMP(vcl::TCanvas* sheet, int slot, vnDotSet set);
    // Where the glyph of a slot lies in the glyph sheet.
    POINT GlyphOrigin(int slot) const;
    // Copies strip columns [from, from + w) to x of dc, from the glyph sheet.
    void CopyFromSheet(HDC dc, int x, std::int64_t from, int w);
    int Pitch() const { return DotPitch(FSize); }

    vnShowChar FCharsShown = 10;
    std::unique_ptr<vcl::TBitmap> FStrip;   // the whole strip, when it fits
    vnDotSegSize FSize = 0;
    std::string FText;
    TColor FLitColor = clLime;
    TColor FUnLitColor = 0x002000;
    bool FUseGap = true;
    vnDotStyle FStyle = vndsRound;
    int FStep = 2;
    std::int64_t FPosition = 0;
    vnDirection FDirection = vnLeft;
    bool FUseEmptyFill = true;
    TvnTimer* FTimer = nullptr;   // owned
    bool FUpdating = false;
    bool FNoPaint = false;

    std::string FBuffer;
    // One glyph per distinct character of the buffer, 16 to a row.
    std::unique_ptr<vcl::TBitmap> FSheet;
    std::vector<std::uint8_t> FSlotOf;   // per buffer character, its glyph slot
    std::unique_ptr<vcl::TBitmap> FWindow;   // the visible window, put together
    int FMaxStripWidth = kMaxStripWidth;
};
