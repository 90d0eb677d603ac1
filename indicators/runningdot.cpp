/*
 * Turns a text into a scrolling row of dot-matrix characters. Setters store a value and call
 * DoChange, which builds FBuffer, resets FPosition and has RenderStrip draw the glyphs.
 * RenderStrip leaves either FStrip, the whole text as one bitmap, or FSheet with FSlotOf, from
 * which the window is pieced together; PaintWindow takes whichever is there. A timer tick runs
 * DoMove, which shifts FPosition and invalidates without rendering glyphs. In update mode DoChange
 * returns at once, and EndUpdate makes up for it with one rebuild.
 */
#include "indicators/runningdot.h"

#include <algorithm>
#include <array>
#include <limits>

#include "foundation/winapi/gdi/gdi.h"

using namespace vcl;

VCL_IMPLEMENT_CLASS(TvnRunningDot);

VN_BEGIN_MESSAGES(TvnRunningDot)
VN_MESSAGE(CM_COLORCHANGED, CMColorChanged)
VN_END_MESSAGES(TvnRunningDot)

namespace {

constexpr int kSheetColumns = 16;
constexpr vnDotSegSize kMaxDotSize = 25;

// Characters without a font entry share the blank glyph of the space.
unsigned char GlyphChar(char c)
{
    const auto u = static_cast<unsigned char>(c);
    return u < 32 ? ' ' : u;
}

}  // namespace

TvnRunningDot::TvnRunningDot(TComponent* AOwner) : TGraphicControl(AOwner)
{
    ControlStyle += csOpaque;
    // Update mode comes first: DoChange then returns before it touches FTimer, which is still null
    // here.
    BeginUpdate();
    FTimer = new TvnTimer(this);
    FTimer->SetEnabled(false);
    FTimer->SetInterval(50);
    FTimer->SetOnTimer([this](TObject* Sender) { TimerFunc(Sender); });
    // Outside design mode the update mode stays on until Loaded or an explicit EndUpdate.
    if (Designing())
        EndUpdate();
    SetColor(clBlack);
    SetBounds(GetLeft(), GetTop(), 0, 0);
}

TvnRunningDot::~TvnRunningDot()
{
    // No tick may run while the strip goes: the timer is stopped and joined first.
    FreeAndNil(FTimer);
    FStrip.reset();
    FSheet.reset();
}

void TvnRunningDot::Loaded()
{
    inherited::Loaded();
    EndUpdate();
}

void TvnRunningDot::SetBounds(int ALeft, int ATop, int, int)
{
    const int p = Pitch();
    inherited::SetBounds(ALeft, ATop, FCharsShown * (kDotColumns + 1) * p, kDotRows * p);
}

void TvnRunningDot::BeginUpdate()
{
    // The flags do not count: after nested calls the first EndUpdate already ends update mode.
    FUpdating = true;
    FNoPaint = true;
}

void TvnRunningDot::EndUpdate()
{
    FUpdating = false;
    FNoPaint = false;
    DoChange(true);
}

std::int64_t TvnRunningDot::StripWidth() const
{
    return std::int64_t(FBuffer.size()) * (kDotColumns + 1) * Pitch();
}

void TvnRunningDot::DoChange(bool Rebuild)
{
    if (FUpdating)
        return;
    // The timer stands still while the buffer and bitmaps are replaced, and gets its former state
    // back at the end.
    const bool wasMoving = FTimer->GetEnabled();
    FTimer->SetEnabled(false);
    FBuffer.clear();
    // With ten characters shown, "ABC" becomes ten blanks and the text, 13 in all, so it scrolls
    // in from an empty window. Without the fill it is padded to 10. Either way the strip is at
    // least as wide as the window, so PaintWindow never has to wrap twice.
    if (FUseEmptyFill)
        FBuffer.assign(FCharsShown, ' ');
    FBuffer += FText;
    if (FBuffer.size() < FCharsShown)
        FBuffer.resize(FCharsShown, ' ');
    FPosition = 0;
    FStep = Pitch();
    if (Rebuild)
        RenderStrip();
    SetBounds(GetLeft(), GetTop(), 0, 0);
    Invalidate();
    FTimer->SetEnabled(wasMoving);
}

POINT TvnRunningDot::GlyphOrigin(int slot) const
{
    const int p = Pitch();
    return POINT{(slot % kSheetColumns) * (kDotColumns + 1) * p, (slot / kSheetColumns) * kDotRows * p};
}

void TvnRunningDot::PaintToBMP(TCanvas* sheet, int slot, vnDotSet set)
{
    const int p = Pitch();
    const POINT o = GlyphOrigin(slot);
    sheet->Pen->Color = GetColor();
    sheet->Brush->Color = GetColor();
    sheet->Brush->Style = bsSolid;
    sheet->FillRect(TRect{o.x, o.y, o.x + (kDotColumns + 1) * p, o.y + kDotRows * p});
    const DotLook look{FSize, FStyle, FUseGap, FLitColor, FUnLitColor};
    PaintDotMatrix(sheet, o.x, o.y, set, look, kDotColumns + 1);
}

void TvnRunningDot::RenderStrip()
{
    const int p = Pitch(), glyphW = (kDotColumns + 1) * p, glyphH = kDotRows * p;
    // One glyph per distinct character, rendered once.
    std::array<int, 256> slotFor;
    // -1 marks a character without a slot yet. "ABBA" gives slots 0 and 1 and FSlotOf 0, 1, 1, 0.
    slotFor.fill(-1);
    std::vector<unsigned char> chars;
    FSlotOf.assign(FBuffer.size(), 0);
    for (std::size_t i = 0; i < FBuffer.size(); ++i) {
        const unsigned char c = GlyphChar(FBuffer[i]);
        if (slotFor[c] < 0) {
            slotFor[c] = int(chars.size());
            chars.push_back(c);
        }
        // GlyphChar yields 32..255, at most 224 different values, so a slot number fits in a byte.
        FSlotOf[i] = std::uint8_t(slotFor[c]);
    }
    const int slots = int(chars.size());
    FSheet = std::make_unique<TBitmap>();
    // The row count is rounded up: 20 slots make a sheet 16 glyphs wide and (20 + 15) / 16 = 2
    // rows high.
    FSheet->SetSize(std::min(slots, kSheetColumns) * glyphW,
                    ((slots + kSheetColumns - 1) / kSheetColumns) * glyphH);
    for (int s = 0; s < slots; ++s)
        PaintToBMP(FSheet->Canvas, s, DotCharLook(char(chars[std::size_t(s)])));

    // PaintWindow prefers FStrip, so an old one must go even when the new text stays on the sheet.
    FStrip.reset();
    FWindow.reset();
    // Compared in 64 bits before the narrowing to int below. With glyphs 16 pixels wide, 2047
    // characters make 32752 pixels and still fit the default limit of 32767.
    const std::int64_t width = StripWidth();
    if (width > FMaxStripWidth)
        return;   // painted from the sheet, window by window
    FStrip = std::make_unique<TBitmap>();
    FStrip->SetSize(int(width), glyphH);
    CopyFromSheet(FStrip->Canvas->Handle, 0, 0, int(width));
    FSheet.reset();
    FSlotOf.clear();
}

void TvnRunningDot::CopyFromSheet(HDC dc, int x, std::int64_t from, int w)
{
    const int glyphW = (kDotColumns + 1) * Pitch(), glyphH = kDotRows * Pitch();
    HDC sheet = FSheet->Canvas->Handle;
    // Each pass copies the rest of one glyph. With glyphs 16 wide, from = 20 and w = 30 copy 12,
    // 16 and 2 columns of characters 1, 2 and 3. The range has to lie inside the strip, since it
    // indexes FSlotOf directly.
    while (w > 0) {
        const std::size_t i = std::size_t(from / glyphW);
        const int offset = int(from % glyphW);
        const int part = std::min(w, glyphW - offset);
        const POINT o = GlyphOrigin(FSlotOf[i]);
        BitBlt(dc, x, 0, part, glyphH, sheet, o.x + offset, o.y, SRCCOPY);
        x += part;
        from += part;
        w -= part;
    }
}

void TvnRunningDot::PaintWindow(TCanvas* canvas)
{
    const int W = GetWidth(), H = GetHeight();
    const std::int64_t stripW = StripWidth();
    if (stripW <= 0 || (!FStrip && !FSheet))
        return;
    // The window shows strip columns from the position on; where it runs past the end
    // of the strip, the start of the strip follows.
    const int first = int(std::clamp<std::int64_t>(stripW - FPosition, 0, W));
    if (FStrip) {
        HDC dc = canvas->Handle;
        HDC strip = FStrip->Canvas->Handle;
        // For a strip of 208, a window of 160 and position 100, first is 108: columns 100..207
        // come first, then 0..51.
        if (first > 0)
            BitBlt(dc, 0, 0, first, H, strip, int(FPosition), 0, SRCCOPY);
        if (first < W)
            BitBlt(dc, first, 0, W - first, H, strip, 0, 0, SRCCOPY);
        return;
    }
    if (!FWindow || FWindow->Width != W || FWindow->Height != H) {
        FWindow = std::make_unique<TBitmap>();
        FWindow->SetSize(W, H);
    }
    HDC win = FWindow->Canvas->Handle;
    if (first > 0)
        CopyFromSheet(win, 0, FPosition, first);
    if (first < W)
        CopyFromSheet(win, first, 0, W - first);
    BitBlt(canvas->Handle, 0, 0, W, H, win, 0, 0, SRCCOPY);
}

void TvnRunningDot::DoMove()
{
    if (OnBeforeMove)
        OnBeforeMove(this);
    if (FDirection == vnLeft) {
        FPosition += FStep;
        // Positions run from 0 to StripWidth inclusive; both ends show the same picture, so the
        // jump between them is not visible.
        if (StripWidth() < FPosition)
            FPosition = 0;
    } else {
        FPosition -= FStep;
        if (FPosition < 0)
            FPosition = StripWidth();
    }
    if (OnAfterMove)
        OnAfterMove(this);
    Invalidate();
}

void TvnRunningDot::GoStart()
{
    FPosition = FDirection == vnRight ? StripWidth() : 0;
    Invalidate();
}

void TvnRunningDot::TimerFunc(TObject*) { DoMove(); }

void TvnRunningDot::Paint()
{
    if (FNoPaint)
        return;
    PaintWindow(Canvas);
    if (OnPaint)
        OnPaint(this);
}

void TvnRunningDot::SetCaption(const std::string& Value)
{
    if (Value == FText)
        return;
    FText = Value;
    DoChange(true);
}

void TvnRunningDot::SetShowChar(vnShowChar Value)
{
    Value = std::clamp<vnShowChar>(Value, 1, 200);
    if (Value == FCharsShown)
        return;
    FCharsShown = Value;
    DoChange(true);
}

void TvnRunningDot::SetSize(vnDotSegSize Value)
{
    Value = std::min(Value, kMaxDotSize);
    if (Value == FSize)
        return;
    FSize = Value;
    DoChange(true);
}

void TvnRunningDot::SetStyle(vnDotStyle Value)
{
    if (Value == FStyle)
        return;
    FStyle = Value;
    DoChange(true);
}

void TvnRunningDot::SetGap(bool Value)
{
    if (Value == FUseGap)
        return;
    FUseGap = Value;
    DoChange(true);
}

void TvnRunningDot::SetLitColor(TColor Value)
{
    if (Value == FLitColor)
        return;
    // The colours are drawn into the bitmaps, so a repaint alone would show the old one.
    FLitColor = Value;
    DoChange(true);
}

void TvnRunningDot::SetUnLitColor(TColor Value)
{
    if (Value == FUnLitColor)
        return;
    FUnLitColor = Value;
    DoChange(true);
}

void TvnRunningDot::SetColor(TColor Value)
{
    if (Value == GetColor())
        return;
    inherited::SetColor(Value);
}

void TvnRunningDot::CMColorChanged(TMessage& Message)
{
    Inherited(Message);
    DoChange(true);
}

void TvnRunningDot::SetEmpty(bool Value)
{
    if (Value == FUseEmptyFill)
        return;
    FUseEmptyFill = Value;
    DoChange(true);
}

void TvnRunningDot::SetDir(vnDirection Value)
{
    if (Value == FDirection)
        return;
    // The strip does not depend on the direction, so it is kept; the position still goes back to
    // 0.
    FDirection = Value;
    DoChange(false);
}

bool TvnRunningDot::GetEnabled() const { return FTimer->GetEnabled(); }

void TvnRunningDot::SetEnabled(bool Value)
{
    // DoChange is not involved: a stopped text resumes at the position it had reached.
    if (Value != FTimer->GetEnabled())
        FTimer->SetEnabled(Value);
}

UINT TvnRunningDot::GetInterval() const { return FTimer->GetInterval(); }

void TvnRunningDot::SetInterval(UINT Value)
{
    if (Value != FTimer->GetInterval())
        FTimer->SetInterval(Value);
}

TThreadPriority TvnRunningDot::GetPriority() const { return FTimer->GetPriority(); }

void TvnRunningDot::Setpriority(TThreadPriority Value) { FTimer->Setpriority(Value); }
