#include "panels/creditscroll.h"

#include <algorithm>
#include <limits>

#include "foundation/vcl/core/properties.h"
#include "foundation/winapi/gdi/gdi.h"
#include "foundation/winapi/text/text.h"

using namespace vcl;

VCL_IMPLEMENT_CLASS(TvnCreditScroll);

VN_BEGIN_MESSAGES(TvnCreditScroll)
VN_MESSAGE(CM_MOUSEENTER, CMMouseEnter)
VN_MESSAGE(CM_MOUSELEAVE, CMMouseLeave)
VN_MESSAGE(WM_ERASEBKGND, WMEraseBkgnd)
VN_END_MESSAGES(TvnCreditScroll)

namespace {

const UINT kAlignFlags[] = {DT_LEFT, DT_RIGHT, DT_CENTER};

// DrawText with the canvas's font and colour, transparent over what is there.
void DrawLines(TCanvas* c, const std::string& text, RECT& r, UINT flags)
{
    HDC dc = c->Handle;
    HGDIOBJ oldFont = SelectObject(dc, c->Font->Handle);
    const COLORREF oldColor = SetTextColor(dc, COLORREF(ColorToRGB(c->Font->Color)));
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    DrawText(dc, text.c_str(), int(text.size()), &r, flags);
    SetBkMode(dc, oldMode);
    SetTextColor(dc, oldColor);
    SelectObject(dc, oldFont);
}

}  // namespace

TvnCreditScroll::TvnCreditScroll(TComponent* AOwner) : TCustomPanel(AOwner)
{
    ControlStyle -= csSetCaption;
    SetAlignment(taCenter);
    SetColor(clBlack);
    inherited::SetHeight(30);
    inherited::SetWidth(90);
    Font->Color = TColor(clFuchsia);
    FTimer = new TvnTimer(this);
    FTimer->SetSubComponent(true);
    FTimer->SetInterval(50);
    FTimer->SetOnTimer([this](TObject* Sender) { DoTimer(Sender); });
    FLines = std::make_unique<TStringList>();
    FLines->OnChange = [this](TObject*) { Invalidate(); };
    FLines->Add("Velmont Components");
    FLines->Add("Credit Scroll");
    FLines->Add("by VelmontSoft");
    FStep = 1;
    FOffset = 0;
}

TvnCreditScroll::~TvnCreditScroll()
{
    // The timer is stopped and joined before the lines its ticks paint go.
    FreeAndNil(FTimer);
    FLines.reset();
}

void TvnCreditScroll::Reset()
{
    FOffset = 0;
    Invalidate();
}

void TvnCreditScroll::DoTimer(TObject*)
{
    if (!Enabled)
        return;
    // Saturates: a hidden control is not painted, so its offset is never wrapped.
    FOffset = FOffset > std::numeric_limits<std::int64_t>::max() - FStep
                  ? std::numeric_limits<std::int64_t>::max()
                  : FOffset + FStep;
    Invalidate();
}

void TvnCreditScroll::SetLines(TStrings* Value) { FLines->Assign(Value); }

void TvnCreditScroll::SetStep(int Value)
{
    if (Value <= 0 || Value == FStep)
        return;
    FStep = Value;
    Invalidate();
}

int TvnCreditScroll::GetInterval() const { return int(FTimer->GetInterval()); }

void TvnCreditScroll::SetInterval(int Value)
{
    if (Value >= 0)
        FTimer->SetInterval(UINT(Value));
}

TThreadPriority TvnCreditScroll::GetPriority() const { return FTimer->GetPriority(); }

void TvnCreditScroll::SetPriority(TThreadPriority Value) { FTimer->Setpriority(Value); }

void TvnCreditScroll::Paint()
{
    const int W = Width, H = Height;
    auto B = std::make_unique<TBitmap>();
    B->SetSize(W + 1, H + 1);
    TCanvas* c = B->Canvas;
    const RECT client = GetClientRect();
    const TRect all{client.left, client.top, client.right, client.bottom};
    c->Brush->Style = bsSolid;
    c->Brush->Color = Color;
    c->FillRect(all);
    c->Brush->Style = bsClear;
    c->Font = Font;

    // The whole text has left the top: start again from the bottom.
    const std::int64_t th = c->TextHeight("0");
    if (th * FLines->Count + H < FOffset)
        FOffset = 0;

    // Only the lines that reach into the control are laid out, with one more on each
    // side for glyphs that overhang their cell; DrawText steps by the same height, and
    // the clip still begins above the control, so the pixels are those of the whole
    // text.
    const std::int64_t top = std::int64_t(H) - FOffset;
    const std::int64_t bottom = std::int64_t(client.bottom) - 1;
    const std::int64_t count = FLines->Count;
    std::int64_t first = 0, last = count;
    if (th > 0) {
        first = std::clamp<std::int64_t>(top < 0 ? -top / th - 1 : 0, 0, count);
        last = std::clamp<std::int64_t>(bottom > top ? (bottom - top + th - 1) / th + 1 : 0,
                                        first, count);
    }
    std::string text;
    for (std::int64_t i = first; i < last; ++i) {
        text += FLines->Strings[int(i)];
        text += sLineBreak;
    }
    RECT r{0, int(std::clamp<std::int64_t>(top + first * th, std::numeric_limits<int>::min(), H)),
           W - 1, int(bottom)};
    DrawLines(c, text, r, kAlignFlags[Alignment] | DT_EXPANDTABS);

    Canvas->CopyRect(all, c, all);
    B.reset();
    if (OnPaint)
        OnPaint(this);
}

void TvnCreditScroll::CMMouseEnter(TMessage& Message)
{
    Inherited(Message);
    if (OnMouseEnter)
        OnMouseEnter(this);
}

void TvnCreditScroll::CMMouseLeave(TMessage& Message)
{
    Inherited(Message);
    if (OnMouseLeave)
        OnMouseLeave(this);
}

void TvnCreditScroll::WMEraseBkgnd(TMessage& Message) { Message.Result = 1; }
