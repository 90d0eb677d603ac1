/*
 * Keeps the clock's time and settings current and asks for a repaint when either changes. The
 * timer calls DoTimer once a second, and IsNew compares the real time with the last one seen. On a
 * change IsNew raises OnTimeChange, adds the offset and stores the hour, minute and second that
 * the painting code turns into hands. The setters store a value and invalidate, some after
 * limiting it; a new offset also clears the last-seen marks, so that IsNew cannot stop early.
 */
#include "panels/analogclock.h"

#include <algorithm>
#include <cmath>

#include "foundation/vcl/core/properties.h"
#include "foundation/vcl/util/datetime.h"

using namespace vcl;

VCL_IMPLEMENT_CLASS(TvnAnalogClock);

VN_BEGIN_MESSAGES(TvnAnalogClock)
VN_MESSAGE(CM_FONTCHANGED, CMFontChanged)
VN_MESSAGE(CM_MOUSEENTER, CMMouseEnter)
VN_MESSAGE(CM_MOUSELEAVE, CMMouseLeave)
VN_MESSAGE(WM_ERASEBKGND, WMEraseBkgnd)
VN_END_MESSAGES(TvnAnalogClock)

std::int64_t AnalogClockShoulder(vnHandType type, std::uint16_t L)
{
    // Integer division: for L = 45 the results run 45, 22, 15, 11, 9, 7, 6. The larger the
    // divisor, the nearer to the centre the hand is at its widest.
    switch (type) {
    case htNeedle: return L;
    case htHand0: return L / 2;
    case htHand1: return L / 3;
    case htHand2: return L / 4;
    case htHand3: return L / 5;
    case htHand4: return L / 6;
    case htHand5: return L / 7;
    }
    // Reached only by a value outside the enum, which is then shaped like htHand1.
    return L / 3;
}

TvnAnalogClock::TvnAnalogClock(TComponent* AOwner)
    : TCustomPanel(AOwner), FFaceBitmap(std::make_unique<TBitmap>()),
      FMask(std::make_unique<TBitmap>()), FPicture(std::make_unique<TBitmap>())
{
    // With csSetCaption the VCL would copy the component's name into the caption at design time.
    ControlStyle -= csSetCaption;
    FTimer = new TvnTimer(this);
    FTimer->SetSubComponent(true);
    FTimer->SetInterval(1000);
    FTimer->SetOnTimer([this](TObject* Sender) { DoTimer(Sender); });
    FFaceBitmap->SetSize(1, 1);
    FMask->Monochrome = true;
    FBevelInner = bvNone;
    FBevelOuter = bvLowered;
    FBevelWidth = 2;
    inherited::SetColor(clBtnFace);
    SetParentColor(false);
    GetFont()->SetColor(clLime);
    SetBounds(GetLeft(), GetTop(), 100, 100);
    // Both marks still hold kNothingShown, so this stores the current time for the first paint. No
    // handler is assigned yet, so no event is raised.
    IsNew();
}

TvnAnalogClock::~TvnAnalogClock()
{
    // The timer goes first: no tick may reach the bitmaps that are freed after it.
    FreeAndNil(FTimer);
    FMask.reset();
    FPicture.reset();
    FFaceBitmap.reset();
}

void TvnAnalogClock::SetBounds(int ALeft, int ATop, int AWidth, int)
{
    // The height passed in is dropped, so changing Height alone has no effect. The marks rely on
    // this: they use half the width as the centre in both directions.
    inherited::SetBounds(ALeft, ATop, AWidth, AWidth);
}

bool TvnAnalogClock::IsNew()
{
    const TDateTime now = Now();
    int h = 0, m = 0, s = 0, ms = 0;
    DecodeTime(now, h, m, s, ms);
    // Real time is compared, not shown time: an offset of whole minutes changes neither the second
    // nor the moment a minute begins.
    const bool changed = FShowSeconds ? s != FLastSecond : m != FLastMinute;
    if (!changed)
        return false;
    // The marks are stored before the event, so a handler that leads back into IsNew finds no
    // change instead of recursing.
    FLastSecond = std::uint16_t(s);
    FLastMinute = std::uint16_t(m);
    if (OnTimeChange)
        OnTimeChange(this);
    // The offset becomes a fraction of a day: 90 minutes add 0.0625. It is read after the event,
    // so an offset set by the handler already counts. A sum of -0.25 becomes 0.75 below, which is
    // 18:00.
    TDateTime shown = now + double(FOffSetTime) / MinsPerDay;
    // Only the time of day is shown: keep it when the offset leads before day 0.
    if (shown < 0)
        shown -= std::floor(shown);
    DecodeTime(shown, h, m, s, ms);
    // 13 becomes 1, while 0 and 12 both stay; their hand angles differ by a full turn, so both
    // point up.
    if (h > 12)
        h -= 12;
    FHour = std::uint16_t(h);
    FMinute = std::uint16_t(m);
    FSecond = std::uint16_t(s);
    return true;
}

void TvnAnalogClock::DoTimer(TObject*)
{
    // Enabled is tested first: a disabled clock stands still and raises no OnTimeChange, and the
    // first tick after enabling catches up.
    if (GetEnabled() && IsNew())
        Invalidate();
}

TThreadPriority TvnAnalogClock::GetPriority() const
{
    return FTimer ? FTimer->GetPriority() : tpNormal;
}

void TvnAnalogClock::Setpriority(TThreadPriority Value)
{
    if (FTimer)
        FTimer->Setpriority(Value);
}

// Setters: an equal value is ignored; otherwise store and repaint.
#define VN_CLOCK_SETTER(Name, Type, Field)     \
    void TvnAnalogClock::Name(Type Value)      \
    {                                          \
        if (Value == Field)                    \
            return;                            \
        Field = Value;                         \
        Invalidate();                          \
    }

// These setters take any value of their type; the ones that limit their value are written out
// below.
VN_CLOCK_SETTER(SetClockStyle, vnClockStyle, FClockStyle)
VN_CLOCK_SETTER(SetNumS, bool, FNumStyle4)
VN_CLOCK_SETTER(SetFace, TColor, FFaceColor)
VN_CLOCK_SETTER(SetDotType, vnClockDotType, FDotType)
VN_CLOCK_SETTER(SetDotCol, TColor, FDotColor)
VN_CLOCK_SETTER(SetUse3D, bool, FUse3D)
VN_CLOCK_SETTER(SetFont3D, bool, FUseFont3D)
VN_CLOCK_SETTER(SetRaised, bool, FRaised)
VN_CLOCK_SETTER(SetShadow, TColor, FShadowColor)
VN_CLOCK_SETTER(SetHigh, TColor, FHighLightColor)
VN_CLOCK_SETTER(SetInner, TBevelCut, FBevelInner)
VN_CLOCK_SETTER(SetOuter, TBevelCut, FBevelOuter)
VN_CLOCK_SETTER(SetHHand, std::uint16_t, FHandLengthHour)
VN_CLOCK_SETTER(SetMHand, std::uint16_t, FHandLengthMin)
VN_CLOCK_SETTER(SetSHand, std::uint16_t, FHandLengthSec)
VN_CLOCK_SETTER(SethHandWidth, std::uint16_t, FHandWidthHour)
VN_CLOCK_SETTER(SetmHandWidth, std::uint16_t, FHandWidthMin)
VN_CLOCK_SETTER(SetHHT, vnHandType, FHandTypeHour)
VN_CLOCK_SETTER(SetMHT, vnHandType, FHandTypeMin)
VN_CLOCK_SETTER(SetHICol, TColor, FHandIColHour)
VN_CLOCK_SETTER(SetHOCol, TColor, FHandOColHour)
VN_CLOCK_SETTER(SetMICol, TColor, FHandIColMin)
VN_CLOCK_SETTER(SetMOCol, TColor, FHandOColMin)
VN_CLOCK_SETTER(SetSCol, TColor, FHandColSec)
VN_CLOCK_SETTER(SetCHDot, std::uint16_t, FHandDotHour)
VN_CLOCK_SETTER(SetCMDot, std::uint16_t, FHandDotMin)
VN_CLOCK_SETTER(SetCDot, std::uint16_t, FHandDotSec)
#undef VN_CLOCK_SETTER

void TvnAnalogClock::SetSek(bool Value)
{
    if (Value == FShowSeconds)
        return;
    FShowSeconds = Value;
    Invalidate();
}

void TvnAnalogClock::SetDotSize(vnClockDot Value)
{
    // Limited before the comparison, so that 0 on a clock already at 1 causes no repaint.
    Value = std::clamp<vnClockDot>(Value, 1, 10);
    if (Value == FDotSize)
        return;
    FDotSize = Value;
    Invalidate();
}

void TvnAnalogClock::SetMoveNum(vnOffSetDot Value)
{
    Value = std::min<vnOffSetDot>(Value, 50);
    if (Value == FOffSetDots)
        return;
    FOffSetDots = Value;
    Invalidate();
}

void TvnAnalogClock::SetMoveTal(vnOffSetNumber Value)
{
    Value = std::min<vnOffSetNumber>(Value, 50);
    if (Value == FOffSetNumbers)
        return;
    FOffSetNumbers = Value;
    Invalidate();
}

void TvnAnalogClock::SetBevel(TBevelWidth Value)
{
    Value = std::max(Value, 1);
    if (Value == FBevelWidth)
        return;
    FBevelWidth = Value;
    Invalidate();
}

void TvnAnalogClock::SetOffSetTime(vnOffSetTime Value)
{
    Value = std::clamp<vnOffSetTime>(Value, -1440, 1440);
    if (Value == FOffSetTime)
        return;
    FOffSetTime = Value;
    // A mark no real time matches: the time is shown again now, even at second 0.
    FLastMinute = kNothingShown;
    // Both marks are cleared because IsNew tests just one, depending on FShowSeconds. OnTimeChange
    // is therefore raised for a new offset too.
    FLastSecond = kNothingShown;
    IsNew();
    Invalidate();
}

void TvnAnalogClock::SetBitmap(TBitmap* Value)
{
    // Copied into the bitmap the clock owns, so a pointer to it read earlier stays valid.
    if (Value != FFaceBitmap.get()) {
        // Null and an empty bitmap both end as 1 x 1, the size Paint takes for no picture. Passing
        // the clock's own bitmap skips the copy and just repaints, which serves a caller that drew
        // on it directly.
        if (Value && !Value->Empty)
            FFaceBitmap->Assign(Value);
        else
            FFaceBitmap->SetSize(1, 1);
    }
    Invalidate();
}

bool TvnAnalogClock::IsFaceBitmapStored() const
{
    return FFaceBitmap->Width > 1 || FFaceBitmap->Height > 1;
}

void TvnAnalogClock::CMFontChanged(TMessage& Message)
{
    Inherited(Message);
    Invalidate();
}

void TvnAnalogClock::CMMouseEnter(TMessage& Message)
{
    Inherited(Message);
    if (OnMouseEnter)
        OnMouseEnter(this);
}

void TvnAnalogClock::CMMouseLeave(TMessage& Message)
{
    Inherited(Message);
    if (OnMouseLeave)
        OnMouseLeave(this);
}

// A result of 1 tells Windows the background is done. Paint covers the whole rectangle itself, so
// erasing first would only flicker.
void TvnAnalogClock::WMEraseBkgnd(TMessage& Message) { Message.Result = 1; }
