/*
 * Labels that measure and paint their own text: a plain one, one with a 3D or shadow effect, and
 * one that opens an address when clicked. Paint sets up a LabelBuffer, fills the background unless
 * the label is transparent, and calls the virtual DoDrawText; AdjustBounds calls the same method
 * with DT_CALCRECT, so measuring and drawing share one path. Each label keeps its off-screen
 * bitmap in FBuffer between paints. The link label checks its address with UrlLabelAllows, then
 * starts the opener, whose result arrives later through OpenerDone.
 */
#include "labels/biglabel.h"

#include <cctype>
#include <climits>

#include "foundation/vcl/core/properties.h"
#include "foundation/winapi/text/text.h"
#include "foundation/winapi/user/user.h"
#include "labels/urlopener.h"

using namespace vcl;

VCL_IMPLEMENT_CLASS(TvBigLabel);
VCL_IMPLEMENT_CLASS(Tv3DLabel);
VCL_IMPLEMENT_CLASS(TvnURLLabel);

VN_BEGIN_MESSAGES(TvBigLabel)
VN_MESSAGE(CM_MOUSEENTER, CMMouseEnter)
VN_MESSAGE(CM_MOUSELEAVE, CMMouseLeave)
VN_END_MESSAGES(TvBigLabel)

VN_BEGIN_MESSAGES(TvnURLLabel)
VN_MESSAGE(CM_DIALOGCHAR, CMDialogChar)
VN_END_MESSAGES(TvnURLLabel)

namespace labels {

LabelBufferStore::~LabelBufferStore()
{
    if (!dc) return;
    // A bitmap cannot be deleted while it is selected into a DC, so the DC's first bitmap goes
    // back in before anything is freed.
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
}

LabelBuffer::LabelBuffer(TCanvas* canvas, int W, int H, LabelBufferStore* store)
    : FCanvas(canvas)
    , FTarget(canvas->GetHandle())
    , FW(W)
    , FH(H)
{
    if (W <= 0 || H <= 0) return;
    // A kept bitmap is reused only at exactly the same size; a paint at 80 x 20 after one at 100 x
    // 20 makes a new pair and frees the old one below.
    if (store && store->dc && store->w == W && store->h == H) {
        FMem = store->dc;
        FBitmap = store->bitmap;
        FKept = true;
    } else {
        FMem = CreateCompatibleDC(FTarget);
        FBitmap = FMem ? CreateCompatibleBitmap(FTarget, W, H) : nullptr;
        if (!FBitmap) {
            // Too large for a buffer: paint straight onto the target.
            if (FMem) DeleteDC(FMem);
            FMem = nullptr;
            return;
        }
        FOld = SelectObject(FMem, FBitmap);
        if (store) {
            if (store->dc) {
                SelectObject(store->dc, store->old);
                DeleteObject(store->bitmap);
                DeleteDC(store->dc);
            }
            store->dc = FMem;
            store->bitmap = FBitmap;
            store->old = FOld;
            store->w = W;
            store->h = H;
            FKept = true;
        }
    }
    // Starting from the target's pixels is what lets a transparent label show the picture behind
    // it, since the whole rectangle is copied back at the end.
    BitBlt(FMem, 0, 0, W, H, FTarget, 0, 0, SRCCOPY);
    FCanvas->SetHandle(FMem);
}

LabelBuffer::~LabelBuffer()
{
    if (!FMem) return;
    FCanvas->SetHandle(FTarget);
    BitBlt(FTarget, 0, 0, FW, FH, FMem, 0, 0, SRCCOPY);
    if (FKept) return;
    SelectObject(FMem, FOld);
    DeleteObject(FBitmap);
    DeleteDC(FMem);
}

int CanvasText(TCanvas* c, const std::string& text, RECT& r, UINT flags)
{
    // DrawText takes the length as an int, so a larger size is cut to INT_MAX rather than turning
    // negative.
    const int n = text.size() > std::size_t(INT_MAX) ? INT_MAX : int(text.size());
    return ::DrawText(c->GetHandle(), text.data(), n, &r, flags);
}

} // namespace labels

// ---- TvBigLabel -----------------------------------------------------------------

TvBigLabel::TvBigLabel(TComponent* AOwner)
    : TLabel(AOwner)
{
}

std::string TvBigLabel::TextToDraw(UINT& Flags)
{
    std::string text = GetLabelText();
    // Empty text would measure zero high, and a lone & draws nothing when it marks an accelerator,
    // so both measure as one blank. Painting keeps the real text.
    if ((Flags & DT_CALCRECT) && (text.empty() || (FShowAccelChar && text == "&"))) text = " ";
    if (!FShowAccelChar) Flags |= DT_NOPREFIX;
    return text;
}

void TvBigLabel::DoDrawText(RECT& Rect, UINT Flags)
{
    const std::string text = TextToDraw(Flags);
    TCanvas* c = GetCanvas();
    c->SetFont(GetFont());
    if (!FEnabled) c->GetFont()->SetColor(clGrayText);
    labels::CanvasText(c, text, Rect, Flags);
}

void TvBigLabel::Paint()
{
    // Indexed by FAlignment, so the order here must match that of the alignment enum.
    static constexpr UINT kAlign[] = { DT_LEFT, DT_RIGHT, DT_CENTER };
    TCanvas* c = GetCanvas();
    RECT client = GetClientRect();
    labels::LabelBuffer buffer(c, client.right, client.bottom, &FBuffer);
    if (!GetTransparent()) {
        c->GetBrush()->SetColor(GetColor());
        c->GetBrush()->SetStyle(bsSolid);
        c->FillRect(client);
    }
    c->GetBrush()->SetStyle(bsClear);
    // Painting always breaks words; the layout is not applied.
    DoDrawText(client, DT_EXPANDTABS | DT_WORDBREAK | kAlign[FAlignment]);
}

UINT TvBigLabel::MeasureFlags()
{
    const bool breakWords = FWordWrap || GetLabelText().size() > kBigLabelOneLineLimit;
    return DT_EXPANDTABS | DT_CALCRECT | (breakWords ? DT_WORDBREAK : 0);
}

void TvBigLabel::AdjustBounds()
{
    if (ComponentState.get().Contains(csReading) || ComponentState.get().Contains(csLoading)
        || !FAutoSize)
        return;
    RECT r = GetClientRect();
    HDC dc = GetDC(nullptr);
    TCanvas* c = GetCanvas();
    c->SetHandle(dc);
    try {
        DoDrawText(r, MeasureFlags());
    } catch (...) {
        c->SetHandle(nullptr);
        ReleaseDC(nullptr, dc);
        throw;
    }
    c->SetHandle(nullptr);
    ReleaseDC(nullptr, dc);
    int x = FLeft;
    // Keeps the right edge in place: left 100 and width 80 with a measured width of 50 give a new
    // left of 130, and both end at 180.
    if (FAlignment == taRightJustify) x = FLeft + FWidth - r.right;
    SetBounds(x, FTop, r.right, r.bottom);
}

void TvBigLabel::CMMouseEnter(TMessage& Message)
{
    Inherited(Message);
    if (OnMouseEnter) OnMouseEnter(this);
}

void TvBigLabel::CMMouseLeave(TMessage& Message)
{
    Inherited(Message);
    if (OnMouseLeave) OnMouseLeave(this);
}

// ---- Tv3DLabel ------------------------------------------------------------------

Tv3DLabel::Tv3DLabel(TComponent* AOwner)
    : TvBigLabel(AOwner)
{
}

void Tv3DLabel::DoDrawText(RECT& Rect, UINT Flags)
{
    const std::string text = TextToDraw(Flags);
    TCanvas* c = GetCanvas();
    c->SetFont(GetFont());
    TFont* f = c->GetFont();
    // The effect passes work on this copy, so when measuring only the last call sets Rect, and the
    // size leaves out the shadow offset.
    RECT r = Rect;
    if (FUseDropShadow) {
        OffsetRect(&r, FDropShadowSize, FDropShadowSize);
        f->SetColor(FShadowColor);
        if (FUse3D) labels::CanvasText(c, text, r, Flags);
    } else {
        OffsetRect(&r, -1, -1);
        f->SetColor(FRaised ? FHighlightColor : FShadowColor);
        if (FUse3D) labels::CanvasText(c, text, r, Flags);
        // From -1 to +1: the second copy lies one pixel right of and below the text, the first one
        // pixel left and above.
        OffsetRect(&r, 2, 2);
        f->SetColor(FRaised ? FShadowColor : FHighlightColor);
        if (FUse3D) labels::CanvasText(c, text, r, Flags);
    }
    f->SetColor(FEnabled ? GetFont()->GetColor() : TColor(clGrayText));
    labels::CanvasText(c, text, Rect, Flags);
}

void Tv3DLabel::SetHighlightColor(TColor Value)
{
    FHighlightColor = Value;
    Refresh();
}

void Tv3DLabel::SetShadowColor(TColor Value)
{
    FShadowColor = Value;
    Refresh();
}

void Tv3DLabel::SetRaised(bool Value)
{
    FRaised = Value;
    Refresh();
}

void Tv3DLabel::SetDropShadowSize(int Value)
{
    FDropShadowSize = Value;
    Refresh();
}

void Tv3DLabel::SetUseDropShadow(bool Value)
{
    FUseDropShadow = Value;
    Refresh();
}

void Tv3DLabel::SetUse3D(bool Value)
{
    FUse3D = Value;
    Refresh();
}

// ---- TvnURLLabel ----------------------------------------------------------------

bool UrlLabelAllows(const std::string& url)
{
    if (url.empty() || url[0] == '-') return false;
    const std::size_t colon = url.find(':');
    if (colon == std::string::npos || colon + 1 >= url.size()) return false;
    std::string scheme = url.substr(0, colon);
    for (char& ch : scheme)
        ch = char(std::tolower(static_cast<unsigned char>(ch)));
    return scheme == "http" || scheme == "https" || scheme == "mailto";
}

TvnURLLabel::TvnURLLabel(TComponent* AOwner)
    : Tv3DLabel(AOwner)
{
    FUse3D = false;
    SetCursor(crHandPoint);
    TFont* f = GetFont();
    f->SetColor(clGreen);
    f->SetHeight(-16);
    f->SetName("Arial");
    f->SetStyle(TFontStyles { fsUnderline });
}

// Defined here because the header only declares UrlOpener, and unique_ptr needs the full type to
// delete it.
TvnURLLabel::~TvnURLLabel() = default;

bool TvnURLLabel::Opening() const { return FOpener && FOpener->Pending() > 0; }

void TvnURLLabel::Click()
{
    TvBigLabel::Click();
    if (FURL.empty()) return;
    if (!UrlLabelAllows(FURL)) {
        FLastClickOK = false;
        return;
    }
    // One opener is made on the first allowed click and used again afterwards; a false from Open
    // is noted at once, other results come through the callback.
    if (!FOpener)
        FOpener = std::make_unique<labels::UrlOpener>(kOpener, [this](bool ok) { OpenerDone(ok); });
    if (!FOpener->Open(FURL)) FLastClickOK = false;
}

void TvnURLLabel::OpenerDone(bool ok) { FLastClickOK = ok; }

void TvnURLLabel::CMDialogChar(TMessage& Message)
{
    if (FEnabled && IsAccel(Message.CharCode(), GetText())) {
        Click();
        Message.Result = 1;
    }
    Inherited(Message);
}
