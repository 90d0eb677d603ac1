// TCanvas, TControlCanvas and Frame3D.
//
// A canvas realises its tools lazily: every drawing call names the tools it needs
// (RequiredState), which selects them into the DC and sets the DC state that goes with
// them (mix mode for the pen, background colour and mode for the brush, text colour for
// the font). A tool that changes is put out of the DC at once and selected again by the
// next call that needs it.
#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <vector>

#include "foundation/vcl/graphics/graphics.h"
#include "foundation/vcl/core/properties.h"
#include "foundation/winapi/gdi/gdi.h"
#include "foundation/winapi/text/text.h"

namespace vcl {

namespace {
// Clears the top byte of whatever ColorToRGB returns, so 0x020000FF becomes 0x0000FF. BrushCopy
// relies on this when it compares a key colour with plain 0xFFFFFF and 0.
COLORREF Rgb(TColor c)
{
    return COLORREF(ColorToRGB(c)) & 0x00FFFFFFu;
}
} // namespace

// ---------------------------------------------------------------------------
// TCanvas
// ---------------------------------------------------------------------------

VCL_IMPLEMENT_CLASS(TCanvas);
VCL_IMPLEMENT_CLASS(TControlCanvas);

TCanvas::TCanvas()
    : FPen(new TPen)
    , FBrush(new TBrush)
    , FFont(new TFont)
{
    // The hooks capture this, so the canvas must stay at one address for as long as its tools
    // live. Each passes a single tool bit, the form ToolChanged expects.
    FPen->canvasHook_ = [this] { ToolChanged(kPen); };
    FBrush->canvasHook_ = [this] { ToolChanged(kBrush); };
    FFont->canvasHook_ = [this] { ToolChanged(kFont); };
}

TCanvas::~TCanvas()
{
    // Must come before the deletes: it puts the DC's earlier objects back, so that no tool is
    // still selected when it is destroyed.
    SetHandle(nullptr);
    delete FFont;
    delete FBrush;
    delete FPen;
}

// FPen itself is never replaced; the value is assigned into it, so the hook set in the constructor
// keeps working. Null is ignored. SetBrush and SetFont follow the same rule.
void TCanvas::SetPen(TPen* value)
{
    if (value) FPen->Assign(*value);
}

void TCanvas::SetBrush(TBrush* value)
{
    if (value) FBrush->Assign(*value);
}

void TCanvas::SetFont(TFont* value)
{
    if (value) FFont->Assign(*value);
}

// Takes one tool bit at a time, since the branches compare for equality. It restores the object
// the DC held before and clears the bit; colours and modes stay as they are until RequiredState
// sets them again.
void TCanvas::ToolChanged(unsigned which)
{
    // The old object is known only while the tool's bit is set, so a tool that is not selected
    // must be left alone.
    if (!handle_ || !(state_ & which)) return;
    if (which == kPen)
        SelectObject(handle_, oldPen_);
    else if (which == kBrush)
        SelectObject(handle_, oldBrush_);
    else if (which == kFont)
        SelectObject(handle_, oldFont_);
    state_ &= ~which;
}

void TCanvas::DeselectHandles()
{
    ToolChanged(kPen);
    ToolChanged(kBrush);
    ToolChanged(kFont);
}

// Does only the missing part of the request. With kHandle and kPen already set, asking for
// kHandle, kPen and kBrush leaves need equal to kBrush, and the pen is not touched.
void TCanvas::RequiredState(unsigned req)
{
    const unsigned need = req & ~state_;
    if (!need) return;
    // The handle comes first because every later step selects into it. CreateHandle reports
    // failure by leaving handle_ null, which becomes the exception here.
    if (need & kHandle) {
        CreateHandle();
        if (!handle_) throw EInvalidOperation("Canvas does not allow drawing");
    }
    if (need & kFont) {
        oldFont_ = SelectObject(handle_, FFont->GetHandle());
        SetTextColor(handle_, Rgb(FFont->GetColor()));
        state_ |= kFont;
    }
    if (need & kPen) {
        oldPen_ = SelectObject(handle_, FPen->GetHandle());
        SetROP2(handle_, FPen->Rop2());
        state_ |= kPen;
    }
    if (need & kBrush) {
        oldBrush_ = SelectObject(handle_, FBrush->GetHandle());
        // Text and hatches are opaque only over a solid brush.
        if (FBrush->GetStyle() == bsSolid) {
            SetBkColor(handle_, Rgb(FBrush->GetColor()));
            SetBkMode(handle_, OPAQUE);
        } else {
            // The background is the inverse of the brush colour, so a white brush, 0xFFFFFF, gives
            // 0x000000. The mask clears the top byte that the inversion sets.
            SetBkColor(handle_, ~Rgb(FBrush->GetColor()) & 0x00FFFFFFu);
            SetBkMode(handle_, TRANSPARENT);
        }
        state_ |= kBrush;
    }
}

// Selects all the tools because the caller may draw with the raw DC. Changing is raised for the
// same reason, but Changed is not, as the canvas cannot tell when that drawing ends.
HDC TCanvas::GetHandle()
{
    Changing();
    RequiredState(kAll);
    return handle_;
}

// Attaches or detaches a DC without releasing the old one; that stays with whoever supplied it.
// The pen position is carried over: detach at (5, 7) and the next DC starts at (5, 7).
void TCanvas::SetHandle(HDC value)
{
    if (handle_ == value) return;
    if (handle_) {
        // Needs the old handle_ still in place, because ToolChanged does nothing once it is null.
        DeselectHandles();
        POINT p {};
        if (GetCurrentPositionEx(handle_, &p)) penPos_ = p;
        handle_ = nullptr;
        state_ &= ~kHandle;
    }
    if (value) {
        handle_ = value;
        state_ |= kHandle;
        MoveToEx(handle_, penPos_.x, penPos_.y, nullptr);
    }
}

TPoint TCanvas::GetPenPos()
{
    RequiredState(kHandle);
    POINT p {};
    GetCurrentPositionEx(handle_, &p);
    return p;
}

void TCanvas::SetPenPos(TPoint value)
{
    MoveTo(value.x, value.y);
}

TColor TCanvas::GetPixel(int X, int Y)
{
    RequiredState(kHandle);
    // GDI returns CLR_INVALID for a point outside the clipping region, which arrives here as a
    // TColor with all bits set.
    return TColor(::GetPixel(handle_, X, Y));
}

void TCanvas::SetPixel(int X, int Y, TColor value)
{
    Changing();
    RequiredState(kHandle | kPen);
    ::SetPixel(handle_, X, Y, Rgb(value));
    Changed();
}

TRect TCanvas::GetClipRect()
{
    RequiredState(kHandle);
    RECT r {};
    GetClipBox(handle_, &r);
    return r;
}

void TCanvas::Lock()
{
    lock_.lock();
    // The count changes only while the lock is held: raised after locking here and in TryLock,
    // lowered before unlocking in Unlock.
    ++lockCount_;
}

bool TCanvas::TryLock()
{
    if (!lock_.try_lock()) return false;
    ++lockCount_;
    return true;
}

void TCanvas::Unlock()
{
    --lockCount_;
    lock_.unlock();
}

void TCanvas::Changing()
{
    // The internal hook runs before the user's event, here and in Changed.
    if (changingHook_) changingHook_();
    if (OnChanging) OnChanging(this);
}

void TCanvas::Changed()
{
    if (changedHook_) changedHook_();
    if (OnChange) OnChange(this);
}

void TCanvas::Refresh()
{
    DeselectHandles();
}

// Nothing is painted, so neither Changing nor Changed is raised.
void TCanvas::MoveTo(int X, int Y)
{
    RequiredState(kHandle);
    MoveToEx(handle_, X, Y, nullptr);
}

void TCanvas::LineTo(int X, int Y)
{
    Changing();
    // The brush is needed even for a line: its background colour and mode decide how the gaps of a
    // dashed pen look.
    RequiredState(kHandle | kPen | kBrush);
    ::LineTo(handle_, X, Y);
    Changed();
}

void TCanvas::Rectangle(int X1, int Y1, int X2, int Y2)
{
    Changing();
    RequiredState(kHandle | kPen | kBrush);
    ::Rectangle(handle_, X1, Y1, X2, Y2);
    Changed();
}

void TCanvas::RoundRect(int X1, int Y1, int X2, int Y2, int X3, int Y3)
{
    Changing();
    RequiredState(kHandle | kPen | kBrush);
    ::RoundRect(handle_, X1, Y1, X2, Y2, X3, Y3);
    Changed();
}

void TCanvas::Ellipse(int X1, int Y1, int X2, int Y2)
{
    Changing();
    RequiredState(kHandle | kPen | kBrush);
    ::Ellipse(handle_, X1, Y1, X2, Y2);
    Changed();
}

void TCanvas::Arc(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4)
{
    Changing();
    RequiredState(kHandle | kPen | kBrush);
    ::Arc(handle_, X1, Y1, X2, Y2, X3, Y3, X4, Y4);
    Changed();
}

void TCanvas::Pie(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4)
{
    Changing();
    RequiredState(kHandle | kPen | kBrush);
    ::Pie(handle_, X1, Y1, X2, Y2, X3, Y3, X4, Y4);
    Changed();
}

void TCanvas::Chord(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4)
{
    Changing();
    RequiredState(kHandle | kPen | kBrush);
    ::Chord(handle_, X1, Y1, X2, Y2, X3, Y3, X4, Y4);
    Changed();
}

void TCanvas::Polygon(std::span<const TPoint> Points)
{
    Changing();
    RequiredState(kHandle | kPen | kBrush);
    // An empty span draws nothing and its data pointer may be null, yet Changing and Changed are
    // still raised as a pair.
    if (!Points.empty()) ::Polygon(handle_, Points.data(), int(Points.size()));
    Changed();
}

void TCanvas::Polyline(std::span<const TPoint> Points)
{
    Changing();
    RequiredState(kHandle | kPen | kBrush);
    if (!Points.empty()) ::Polyline(handle_, Points.data(), int(Points.size()));
    Changed();
}

void TCanvas::FillRect(const TRect& R)
{
    Changing();
    // The brush is passed to the call directly, but selecting it also sets the background colour
    // and mode that go with it.
    RequiredState(kHandle | kBrush);
    ::FillRect(handle_, &R, FBrush->GetHandle());
    Changed();
}

void TCanvas::FrameRect(const TRect& R)
{
    Changing();
    RequiredState(kHandle | kBrush);
    ::FrameRect(handle_, &R, FBrush->GetHandle());
    Changed();
}

void TCanvas::DrawFocusRect(const TRect& R)
{
    Changing();
    // GDI draws this rectangle by XOR, so a second call with the same R removes it.
    RequiredState(kHandle | kBrush);
    ::DrawFocusRect(handle_, &R);
    Changed();
}

void TCanvas::TextOut(int X, int Y, const std::string& Text)
{
    Changing();
    RequiredState(kHandle | kFont | kBrush);
    ExtTextOut(handle_, X, Y, UINT(textFlags_), nullptr, Text.data(), UINT(Text.size()), nullptr);
    // Leaves the pen after the text so output can continue there: text 30 wide written at X = 10
    // puts the pen at 40, on the same Y.
    MoveTo(X + TextWidth(Text), Y);
    Changed();
}

void TCanvas::TextRect(const TRect& R, int X, int Y, const std::string& Text)
{
    Changing();
    RequiredState(kHandle | kFont | kBrush);
    UINT options = ETO_CLIPPED | UINT(textFlags_);
    // With ETO_OPAQUE the whole of R is filled with the background colour before the text is
    // drawn; a bsClear brush leaves what is behind it visible.
    if (FBrush->GetStyle() != bsClear) options |= ETO_OPAQUE;
    ExtTextOut(handle_, X, Y, options, &R, Text.data(), UINT(Text.size()), nullptr);
    Changed();
}

TSize TCanvas::TextExtent(const std::string& Text)
{
    RequiredState(kHandle | kFont);
    // Starts at zero, so a failed measurement yields an empty size.
    SIZE s {};
    GetTextExtentPoint32(handle_, Text.data(), int(Text.size()), &s);
    return s;
}

void TCanvas::Draw(int X, int Y, TGraphic* Graphic)
{
    // The test is repeated in StretchDraw but needed here too, since the size is read first. A 32
    // x 16 graphic at (10, 20) gets the rectangle (10, 20, 42, 36).
    if (!Graphic || Graphic->GetEmpty()) return;
    StretchDraw(TRect { X, Y, X + Graphic->GetWidth(), Y + Graphic->GetHeight() }, Graphic);
}

void TCanvas::StretchDraw(const TRect& R, TGraphic* Graphic)
{
    if (!Graphic || Graphic->GetEmpty()) return;
    Changing();
    // Must precede the two colour calls, because selecting the tools sets the same colours, with
    // an inverted background for a brush that is not solid.
    RequiredState(kAll);
    // The colours a monochrome bitmap is drawn in.
    SetBkColor(handle_, Rgb(FBrush->GetColor()));
    SetTextColor(handle_, Rgb(FFont->GetColor()));
    Graphic->Draw(this, R);
    Changed();
}

void TCanvas::CopyRect(const TRect& Dest, TCanvas* Canvas, const TRect& Source)
{
    if (!Canvas) return;
    Changing();
    // Font and brush are selected for their colours: GDI uses the text and background colours of
    // the target when a monochrome source is expanded, and the background colour of the source
    // when it is reduced to monochrome.
    RequiredState(kHandle | kFont | kBrush);
    Canvas->RequiredState(kHandle | kBrush);
    StretchBlt(handle_, Dest.left, Dest.top, Dest.right - Dest.left, Dest.bottom - Dest.top,
        Canvas->handle_, Source.left, Source.top, Source.right - Source.left,
        Source.bottom - Source.top, DWORD(copyMode_));
    Changed();
}

void TCanvas::BrushCopy(const TRect& Dest, TBitmap* Bitmap, const TRect& Source, TColor Color)
{
    if (!Bitmap || Bitmap->GetEmpty()) return;
    // Paints the brush where the mask is 1 and keeps the destination elsewhere.
    constexpr DWORD kDSPDxax = 0x00E20746;
    // This canvas is locked first, then the bitmap's. Each catch block releases its own lock and
    // rethrows, so the counts stay balanced when drawing throws.
    Lock();
    try {
        Changing();
        RequiredState(kHandle | kBrush);
        TCanvas* src = Bitmap->GetCanvas();
        src->Lock();
        try {
            src->RequiredState(kHandle);
            const int w = Bitmap->GetWidth(), h = Bitmap->GetHeight();
            // Mask: 1 where the bitmap has Color, 0 elsewhere.
            HBITMAP mask = CreateBitmap(w, h, 1, 1, nullptr);
            HDC maskDC = CreateCompatibleDC(nullptr);
            HGDIOBJ oldMask = SelectObject(maskDC, mask);
            const COLORREF key = Rgb(Color);
            if (!Bitmap->GetMonochrome()) {
                // When colour is copied to monochrome, GDI writes 1 for pixels equal to the
                // source's background colour. The old colour is put back because state_ would not
                // show that it had changed.
                const COLORREF srcBk = SetBkColor(src->handle_, key);
                BitBlt(maskDC, 0, 0, w, h, src->handle_, 0, 0, SRCCOPY);
                SetBkColor(src->handle_, srcBk);
            } else {
                // A monochrome source is copied bit for bit: pick its 1s or its 0s.
                const DWORD rop = key == 0xFFFFFF ? SRCCOPY : key == 0 ? NOTSRCCOPY : BLACKNESS;
                BitBlt(maskDC, 0, 0, w, h, src->handle_, 0, 0, rop);
            }

            // Black text and white background turn mask bits into all-zero and all-one colours,
            // which the raster operation needs to keep or replace whole pixels.
            const COLORREF text = SetTextColor(handle_, 0x000000);
            const COLORREF back = SetBkColor(handle_, 0xFFFFFF);
            const int dw = Dest.right - Dest.left, dh = Dest.bottom - Dest.top;
            const int sw = Source.right - Source.left, sh = Source.bottom - Source.top;
            // The order matters: the full source goes down first, then the brush replaces the
            // pixels where the mask is 1.
            StretchBlt(handle_, Dest.left, Dest.top, dw, dh, src->handle_, Source.left, Source.top,
                sw, sh, SRCCOPY);
            StretchBlt(handle_, Dest.left, Dest.top, dw, dh, maskDC, Source.left, Source.top, sw,
                sh, kDSPDxax);
            SetTextColor(handle_, text);
            SetBkColor(handle_, back);

            // A bitmap cannot be deleted while a DC holds it, so the old one is selected back
            // before the DC and the mask go.
            SelectObject(maskDC, oldMask);
            DeleteDC(maskDC);
            DeleteObject(mask);
        } catch (...) {
            src->Unlock();
            throw;
        }
        src->Unlock();
        Changed();
    } catch (...) {
        Unlock();
        throw;
    }
    Unlock();
}

// ---------------------------------------------------------------------------
// TControlCanvas
// ---------------------------------------------------------------------------

namespace {
// The control canvases bound to each owner, so that a control can take its DCs back.
// Looked up by owner: a form of many controls frees each in constant time.
std::mutex& CanvasListLock()
{
    // One mutex guards the lists of all owners. It is not recursive, so nothing called while it is
    // held may use Bind, Unbind or CanvasesOf.
    static std::mutex m;
    return m;
}
std::unordered_map<TCanvasOwner*, std::vector<TControlCanvas*>>& CanvasLists()
{
    static std::unordered_map<TCanvasOwner*, std::vector<TControlCanvas*>> lists;
    return lists;
}
void Bind(TCanvasOwner* owner, TControlCanvas* canvas)
{
    if (!owner) return;
    std::lock_guard g(CanvasListLock());
    CanvasLists()[owner].push_back(canvas);
}
void Unbind(TCanvasOwner* owner, TControlCanvas* canvas)
{
    if (!owner) return;
    std::lock_guard g(CanvasListLock());
    auto& lists = CanvasLists();
    auto it = lists.find(owner);
    if (it == lists.end()) return;
    std::erase(it->second, canvas);
    // Dropping an empty list keeps only owners with bound canvases in the map, so no entry remains
    // under the address of a destroyed owner.
    if (it->second.empty()) lists.erase(it);
}
// Snapshot of the canvases bound to owner.
std::vector<TControlCanvas*> CanvasesOf(TCanvasOwner* owner)
{
    // The lock ends with this function, so callers can loop over the copy while calling Unbind,
    // which takes the same lock and alters the original list.
    std::lock_guard g(CanvasListLock());
    auto& lists = CanvasLists();
    auto it = lists.find(owner);
    return it == lists.end() ? std::vector<TControlCanvas*>() : it->second;
}
} // namespace

TControlCanvas::TControlCanvas() = default;

TControlCanvas::~TControlCanvas()
{
    // Runs while control_ is still set, so the DC can go back to its owner. The next call then
    // detaches a handle that was set from outside.
    FreeHandle();
    SetHandle(nullptr);
    Unbind(control_, this);
}

void TControlCanvas::SetControl(TCanvasOwner* value)
{
    if (control_ == value) return;
    // The DC must return to the owner that gave it, so this precedes the change of control_. A DC
    // from the new owner is fetched only when drawing needs one.
    FreeHandle();
    Unbind(control_, this);
    control_ = value;
    Bind(control_, this);
}

void TControlCanvas::CreateHandle()
{
    // Without a control handle_ stays null, and RequiredState raises its exception.
    if (!control_) return;
    if (!deviceContext_) deviceContext_ = control_->AcquireCanvasDC();
    SetHandle(deviceContext_);
}

void TControlCanvas::FreeHandle()
{
    if (!deviceContext_) return;
    // Detaches only the DC this canvas acquired; a different handle set by a caller stays in use.
    // Tools are deselected while the DC is still valid.
    if (handle_ == deviceContext_) SetHandle(nullptr);
    HDC dc = deviceContext_;
    // Cleared before the release, so a nested call to FreeHandle finds nothing left to give back.
    deviceContext_ = nullptr;
    if (control_) control_->ReleaseCanvasDC(dc);
}

// The canvases stay bound to the owner and acquire a DC again at their next drawing call.
void TControlCanvas::FreeDeviceContexts(TCanvasOwner* owner)
{
    for (TControlCanvas* c : CanvasesOf(owner))
        c->FreeHandle();
}

TCanvasOwner::~TCanvasOwner()
{
    // The DCs are forgotten here, not passed to ReleaseCanvasDC. An owner that must release them
    // calls FreeDeviceContexts earlier in its destruction.
    for (TControlCanvas* c : CanvasesOf(this)) {
        if (c->deviceContext_ && c->handle_ == c->deviceContext_) c->SetHandle(nullptr);
        c->deviceContext_ = nullptr;
        // With no control, the canvas can outlive its owner: its destructor skips the list, and
        // drawing on it raises the RequiredState exception.
        c->control_ = nullptr;
        Unbind(this, c);
    }
}

// ---------------------------------------------------------------------------
// Frame3D
// ---------------------------------------------------------------------------

HRGN CreateRegionFromRects(const std::vector<RECT>& Rects)
{
    // One block holds the header and then the rectangles, as ExtCreateRegion expects: two
    // rectangles take 32 + 2 * 16 = 64 bytes. The caller owns the returned region, which is null
    // on failure.
    std::vector<char> data(sizeof(RGNDATAHEADER) + Rects.size() * sizeof(RECT));
    const RGNDATAHEADER header{sizeof(RGNDATAHEADER), RDH_RECTANGLES, DWORD(Rects.size()), 0, RECT{}};
    std::memcpy(data.data(), &header, sizeof header);
    if (!Rects.empty())
        std::memcpy(data.data() + sizeof header, Rects.data(), Rects.size() * sizeof(RECT));
    return ExtCreateRegion(nullptr, DWORD(data.size()), reinterpret_cast<const RGNDATA*>(data.data()));
}

// Rect is both input and output: on return it is the area inside the frame. (0, 0, 10, 10) with
// Width 2 becomes (2, 2, 8, 8). A Width of zero or less leaves it unchanged. The pen keeps its new
// width and last colour.
void Frame3D(TCanvas* Canvas, TRect& Rect, TColor TopColor, TColor BottomColor, int Width)
{
    Canvas->Pen->SetWidth(1);
    // Work on the inclusive corners; polylines leave their last point out.
    --Rect.bottom;
    --Rect.right;
    while (Width > 0) {
        --Width;
        const TPoint topLeft { Rect.left, Rect.top };
        const TPoint topRight { Rect.right, Rect.top };
        const TPoint bottomLeft { Rect.left, Rect.bottom };
        const TPoint bottomRight { Rect.right, Rect.bottom };
        Canvas->Pen->SetColor(TopColor);
        Canvas->Polyline({ bottomLeft, topLeft, topRight });
        Canvas->Pen->SetColor(BottomColor);
        // Ends one pixel further left because the last point is not drawn. With corners 0 and 9
        // the line runs to (-1, 9), so (0, 9) is painted, and BottomColor wins in both shared
        // corners.
        Canvas->Polyline({ topRight, bottomRight, TPoint { bottomLeft.x - 1, bottomLeft.y } });
        InflateRect(&Rect, -1, -1);
    }
    ++Rect.bottom;
    ++Rect.right;
}

} // namespace vcl
