// Graphics classes of the framework: canvases, pens, brushes, fonts, bitmaps, icons
// and pictures, over the GDI layer of foundation/winapi.
//
// Sections:
//   1. Types and enumerations        (TPenStyle, TBrushStyle, TFontStyles, ...)
//   2. TGraphicsObject, TPen, TBrush, TFont        graphics_objects.cpp
//   3. TCanvas, TControlCanvas, Frame3D            graphics_canvas.cpp
//   4. TGraphic, TBitmap, TIcon, TPicture          graphics_bitmap.cpp, graphics_picture.cpp
//
// Handles. Every GDI object (pen, brush, font, bitmap, icon, memory DC) is created on
// first use of its Handle and freed when a property change makes it stale, when it is
// replaced, and in the destructor. A canvas selects its pen, brush and font into its DC
// only when a drawing call needs them, and puts the DC's own objects back before it
// lets the DC go, so no handle of ours stays selected in a DC we do not own.
//
// Colours are TColor values (foundation/winapi/gdi/colors.h); system colours are resolved
// with ColorToRGB when an object is realised, so they follow the fixed scheme.
//
// Threads. Lock and Unlock serialise drawing on one canvas from several threads; the
// pens, brushes and fonts belong to their canvas and are not shared. The shared steel
// pattern (steel.h) is only read.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "foundation/pixels/surface.h"
#include "foundation/vcl/core/component.h"
#include "foundation/vcl/core/exceptions.h"
#include "foundation/winapi/gdi/colors.h"
#include "foundation/winapi/text/text.h"
#include "foundation/winapi/wintypes.h"

namespace vcl {

// ===========================================================================
// 1. Types and enumerations
// ===========================================================================

using TRect = RECT;
using TPoint = POINT;
using TSize = SIZE;

// Pen styles, in the order of the PS_ codes they map to.
VCL_ENUM(TPenStyle, psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame);

// Pen modes; each maps to one R2_ mix mode (pmCopy = R2_COPYPEN, pmXor = R2_XORPEN, ...).
VCL_ENUM(TPenMode, pmBlack, pmWhite, pmNop, pmNot, pmCopy, pmNotCopy, pmMergePenNot, pmMaskPenNot,
    pmMergeNotPen, pmMaskNotPen, pmMerge, pmNotMerge, pmMask, pmNotMask, pmXor, pmNotXor);

// Brush styles: solid, none, and the six hatches (bsHorizontal = HS_HORIZONTAL + 2, ...).
VCL_ENUM(TBrushStyle, bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross,
    bsDiagCross);

VCL_ENUM(TFontStyle, fsBold, fsItalic, fsUnderline, fsStrikeOut);
using TFontStyles = TSet<TFontStyle>;

VCL_ENUM(TFontPitch, fpDefault, fpVariable, fpFixed);
using TFontName = std::string;
using TFontCharset = std::uint8_t;

// Raster operation codes used by CopyRect and Draw (the SRCCOPY family).
using TCopyMode = std::int32_t;
inline constexpr TCopyMode cmBlackness = 0x00000042;
inline constexpr TCopyMode cmDstInvert = 0x00550009;
inline constexpr TCopyMode cmMergeCopy = 0x00C000CA;
inline constexpr TCopyMode cmMergePaint = 0x00BB0226;
inline constexpr TCopyMode cmNotSrcCopy = 0x00330008;
inline constexpr TCopyMode cmNotSrcErase = 0x001100A6;
inline constexpr TCopyMode cmPatCopy = 0x00F00021;
inline constexpr TCopyMode cmPatInvert = 0x005A0049;
inline constexpr TCopyMode cmPatPaint = 0x00FB0A09;
inline constexpr TCopyMode cmSrcAnd = 0x008800C6;
inline constexpr TCopyMode cmSrcCopy = 0x00CC0020;
inline constexpr TCopyMode cmSrcErase = 0x00440328;
inline constexpr TCopyMode cmSrcInvert = 0x00660046;
inline constexpr TCopyMode cmSrcPaint = 0x00EE0086;
inline constexpr TCopyMode cmWhiteness = 0x00FF0062;

VCL_ENUM(
    TPixelFormat, pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit, pfCustom);
VCL_ENUM(TTransparentMode, tmAuto, tmFixed);

// A graphic that cannot be read, written or converted.
class EInvalidGraphic : public Exception {
public:
    using Exception::Exception;
};
// An operation the graphic does not support in its state (drawing on an icon, ...).
class EInvalidGraphicOperation : public Exception {
public:
    using Exception::Exception;
};

class TCanvas;
class TBitmap;
class TGraphic;

// ===========================================================================
// 2. Pens, brushes and fonts
// ===========================================================================

// Base of TPen, TBrush and TFont: a described GDI object whose handle is made on
// demand. Every change of a property fires OnChange (after the stale handle has been
// put out of the owning canvas's DC), so the canvas or control that uses the object
// can react. Setting a property to the value it has changes nothing.
class TGraphicsObject : public TPersistent {
    VCL_CLASS(TGraphicsObject, TPersistent)
public:
    TNotifyEvent OnChange;

    ~TGraphicsObject() override;

protected:
    TGraphicsObject() = default;
    // Tells the users of the object: the canvas that owns it first (it deselects the
    // handle), then OnChange. With dropHandle the stale handle is deleted afterwards
    // and the next GetHandle makes a new one.
    void Changed(bool dropHandle = true);
    virtual HGDIOBJ CreateHandle() const = 0;
    HGDIOBJ RealizedHandle();
    bool HasHandle() const { return handle_ != nullptr; }
    // Takes ownership of h, replacing (and deleting) the current handle.
    void AdoptHandle(HGDIOBJ h);

private:
    friend class TCanvas;
    std::function<void()> canvasHook_; // the owning canvas, told before OnChange
    HGDIOBJ handle_ = nullptr;
};

class TPen : public TGraphicsObject {
    VCL_CLASS(TPen, TGraphicsObject)
public:
    TPen() = default;

    VCL_PROPERTY(TColor, Color, GetColor, SetColor, vcl::AsColor(), vcl::Default(clBlack));
    VCL_PROPERTY(TPenMode, Mode, GetMode, SetMode, vcl::Default(pmCopy));
    VCL_PROPERTY(TPenStyle, Style, GetStyle, SetStyle, vcl::Default(psSolid));
    VCL_PROPERTY(int, Width, GetWidth, SetWidth, vcl::Default(1));
    VCL_PUBLIC_PROPERTY(HPEN, Handle, GetHandle, SetHandle);

    TColor GetColor() const { return color_; }
    void SetColor(TColor value);
    int GetWidth() const { return width_; }
    void SetWidth(int value); // negative values are ignored; 0 draws one pixel wide
    TPenStyle GetStyle() const { return style_; }
    void SetStyle(TPenStyle value);
    TPenMode GetMode() const { return mode_; }
    void SetMode(TPenMode value);

    // The HPEN for the current colour, width and style; the pen keeps ownership.
    HPEN GetHandle();
    // Takes ownership of a foreign pen and reads colour, width and style from it.
    void SetHandle(HPEN value);

    // The R2_ code of Mode, for the canvas.
    int Rop2() const;

    void Assign(TPersistent* Source) override;
    void Assign(const TPen& Source);

protected:
    HGDIOBJ CreateHandle() const override;

private:
    TColor color_ = clBlack;
    int width_ = 1;
    TPenStyle style_ = psSolid;
    TPenMode mode_ = pmCopy;
};

class TBrush : public TGraphicsObject {
    VCL_CLASS(TBrush, TGraphicsObject)
public:
    TBrush() = default;

    VCL_PROPERTY(TColor, Color, GetColor, SetColor, vcl::AsColor(), vcl::Default(clWhite));
    VCL_PROPERTY(TBrushStyle, Style, GetStyle, SetStyle, vcl::Default(bsSolid));
    VCL_PUBLIC_PROPERTY(TBitmap*, Bitmap, GetBitmap, SetBitmap);
    VCL_PUBLIC_PROPERTY(HBRUSH, Handle, GetHandle, SetHandle);

    TColor GetColor() const { return color_; }
    // Setting a colour while the style is bsClear makes the brush solid again.
    void SetColor(TColor value);
    TBrushStyle GetStyle() const { return style_; }
    void SetStyle(TBrushStyle value);
    // A pattern bitmap (not owned; it must outlive its use as a pattern): while set,
    // the brush is a pattern brush tiling it from the brush origin. Setting it (or
    // nullptr) also resets the colour to clWhite and the style to bsSolid, the brush's
    // defaults.
    TBitmap* GetBitmap() const { return bitmap_; }
    void SetBitmap(TBitmap* value);

    HBRUSH GetHandle();
    // Takes ownership of a foreign brush and reads colour and style from it.
    void SetHandle(HBRUSH value);

    void Assign(TPersistent* Source) override;
    void Assign(const TBrush& Source);

protected:
    HGDIOBJ CreateHandle() const override;

private:
    TColor color_ = clWhite;
    TBrushStyle style_ = bsSolid;
    TBitmap* bitmap_ = nullptr;
};

// A logical font. Height and Size are two views of one value: Height < 0 is the
// character height in pixels, Height > 0 the cell height; Size is in points at
// PixelsPerInch (96): Size = -Height * 72 / PixelsPerInch, rounded. Form files store
// Height; Size is not stored.
class TFont : public TGraphicsObject {
    VCL_CLASS(TFont, TGraphicsObject)
public:
    TFont() = default;

    VCL_PROPERTY(TFontCharset, Charset, GetCharset, SetCharset, vcl::AsCharset());
    VCL_PROPERTY(TColor, Color, GetColor, SetColor, vcl::AsColor());
    VCL_PROPERTY(int, Height, GetHeight, SetHeight);
    VCL_PROPERTY(std::string, Name, GetName, SetName, vcl::NoDefault());
    VCL_PROPERTY(TFontPitch, Pitch, GetPitch, SetPitch, vcl::Default(fpDefault));
    VCL_PROPERTY(int, Size, GetSize, SetSize, vcl::NotStored());
    VCL_PROPERTY(TFontStyles, Style, GetStyle, SetStyle);
    VCL_PUBLIC_PROPERTY(int, PixelsPerInch, GetPixelsPerInch, SetPixelsPerInch);
    VCL_PUBLIC_PROPERTY(HFONT, Handle, GetHandle, SetHandle);

    TFontName GetName() const { return name_; }
    void SetName(const TFontName& value); // an empty name is ignored
    int GetSize() const;
    void SetSize(int value);
    int GetHeight() const { return height_; }
    void SetHeight(int value);
    TFontStyles GetStyle() const { return style_; }
    void SetStyle(TFontStyles value);
    TColor GetColor() const { return color_; }
    void SetColor(TColor value);
    TFontPitch GetPitch() const { return pitch_; }
    void SetPitch(TFontPitch value);
    TFontCharset GetCharset() const { return charset_; }
    void SetCharset(TFontCharset value);
    int GetPixelsPerInch() const { return pixelsPerInch_; }
    void SetPixelsPerInch(int value); // keeps Height; Size follows

    // The HFONT built from the properties. After SetHandle it is the given font,
    // with its escapement and orientation, until the next property change.
    HFONT GetHandle();
    // Takes ownership of a logical font and reads name, height, style, pitch and
    // character set from it; Color is kept.
    void SetHandle(HFONT value);
    // The logical font the handle is made from.
    LOGFONT GetLogFont();

    void Assign(TPersistent* Source) override;
    void Assign(const TFont& Source);

protected:
    HGDIOBJ CreateHandle() const override;

private:
    TFontName name_ = "MS Sans Serif";
    int height_ = -11; // 8 points at 96 pixels per inch
    TFontStyles style_;
    TColor color_ = clWindowText;
    TFontPitch pitch_ = fpDefault;
    TFontCharset charset_ = 1; // DEFAULT_CHARSET
    int pixelsPerInch_ = 96;
    bool adopted_ = false; // the handle came from SetHandle
};

// ===========================================================================
// 3. Canvases
// ===========================================================================

class TCanvas : public TPersistent {
    VCL_CLASS(TCanvas, TPersistent)
public:
    TCanvas();
    ~TCanvas() override;

    // The canvas's own drawing tools. They stay the same objects for the canvas's
    // life: Canvas->Pen->Color = clRed; assigning a pen (Canvas->Pen = other) copies it.
    VCL_PUBLIC_PROPERTY(TPen*, Pen, GetPen, SetPen);
    VCL_PUBLIC_PROPERTY(TBrush*, Brush, GetBrush, SetBrush);
    VCL_PUBLIC_PROPERTY(TFont*, Font, GetFont, SetFont);
    VCL_PUBLIC_PROPERTY(HDC, Handle, GetHandle, SetHandle);
    VCL_PUBLIC_PROPERTY(TPoint, PenPos, GetPenPos, SetPenPos);
    VCL_PUBLIC_PROPERTY(TCopyMode, CopyMode, GetCopyMode, SetCopyMode);
    VCL_PUBLIC_PROPERTY(int, TextFlags, GetTextFlags, SetTextFlags);
    VCL_READONLY(TRect, ClipRect, GetClipRect);
    VCL_READONLY(int, LockCount, GetLockCount);

    TNotifyEvent OnChange; // after every drawing call
    TNotifyEvent OnChanging; // before every drawing call

    TPen* GetPen() const { return FPen; }
    void SetPen(TPen* value);
    TBrush* GetBrush() const { return FBrush; }
    void SetBrush(TBrush* value);
    TFont* GetFont() const { return FFont; }
    void SetFont(TFont* value);

    // The device context. Reading it makes one if the canvas can (bitmap canvases,
    // control canvases) and selects the tools into it; without one it raises
    // EInvalidOperation. Setting attaches a foreign DC, which the canvas never
    // deletes; setting nullptr detaches (the DC gets its own objects back).
    HDC GetHandle();
    void SetHandle(HDC value);
    bool HandleAllocated() const { return handle_ != nullptr; }

    TPoint GetPenPos();
    void SetPenPos(TPoint value);

    // Pixel colour as RGB; -1 (CLR_INVALID) outside the drawable area.
    TColor GetPixel(int X, int Y);
    void SetPixel(int X, int Y, TColor value);

    // One pixel of Pixels: reads GetPixel, assignment calls SetPixel.
    class PixelRef {
    public:
        PixelRef(TCanvas* c, int x, int y)
            : canvas_(c)
            , x_(x)
            , y_(y)
        {
        }
        operator TColor() const { return canvas_->GetPixel(x_, y_); } // NOLINT
        PixelRef& operator=(TColor c)
        {
            canvas_->SetPixel(x_, y_, c);
            return *this;
        }
        PixelRef& operator=(const PixelRef& other) { return *this = TColor(other); }
        friend bool operator==(const PixelRef& a, TColor b) { return TColor(a) == b; }

    private:
        TCanvas* canvas_;
        int x_, y_;
    };
    // Canvas->Pixels[x][y] = clRed;  TColor c = Canvas->Pixels[x][y];  (or Pixels(x, y))
    class PixelGrid {
    public:
        struct Column {
            TCanvas* canvas;
            int x;
            PixelRef operator[](int y) const { return PixelRef(canvas, x, y); }
        };
        explicit PixelGrid(TCanvas* canvas)
            : canvas_(canvas)
        {
        }
        PixelGrid(const PixelGrid&) = delete;
        PixelGrid& operator=(const PixelGrid&) = delete;
        Column operator[](int x) const { return Column { canvas_, x }; }
        PixelRef operator()(int x, int y) const { return PixelRef(canvas_, x, y); }

    private:
        TCanvas* canvas_;
    };
    PixelGrid Pixels { this };

    // Raster operation of CopyRect and Draw (cmSrcCopy by default).
    TCopyMode GetCopyMode() const { return copyMode_; }
    void SetCopyMode(TCopyMode value) { copyMode_ = value; }
    // ETO_ options added to every TextOut and TextRect.
    int GetTextFlags() const { return textFlags_; }
    void SetTextFlags(int value) { textFlags_ = value; }

    // The clip box of the DC in logical coordinates.
    TRect GetClipRect();

    // Serialises drawing from several threads. Lock is recursive.
    void Lock();
    bool TryLock();
    void Unlock();
    int GetLockCount() const { return lockCount_; }

    // Drawing. Rectangles exclude right and bottom; end points of lines and the last
    // point of a polyline are not painted; arcs, pies and chords run counter-clockwise
    // from the ray through (X3, Y3) to the ray through (X4, Y4).
    void MoveTo(int X, int Y);
    void LineTo(int X, int Y);
    void Rectangle(int X1, int Y1, int X2, int Y2);
    void Rectangle(const TRect& R) { Rectangle(R.left, R.top, R.right, R.bottom); }
    void RoundRect(int X1, int Y1, int X2, int Y2, int X3, int Y3);
    void Ellipse(int X1, int Y1, int X2, int Y2);
    void Ellipse(const TRect& R) { Ellipse(R.left, R.top, R.right, R.bottom); }
    void Arc(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4);
    void Arc(TPoint P1, TPoint P2, TPoint P3, TPoint P4)
    {
        Arc(P1.x, P1.y, P2.x, P2.y, P3.x, P3.y, P4.x, P4.y);
    }
    void Pie(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4);
    void Chord(int X1, int Y1, int X2, int Y2, int X3, int Y3, int X4, int Y4);
    // Closed, outlined with Pen and filled with Brush in the DC's fill mode (ALTERNATE).
    void Polygon(std::span<const TPoint> Points);
    void Polygon(std::initializer_list<TPoint> Points)
    {
        Polygon(std::span<const TPoint>(Points.begin(), Points.size()));
    }
    void Polyline(std::span<const TPoint> Points);
    void Polyline(std::initializer_list<TPoint> Points)
    {
        Polyline(std::span<const TPoint>(Points.begin(), Points.size()));
    }
    void FillRect(const TRect& R);
    // A one-pixel outline of R in the brush.
    void FrameRect(const TRect& R);
    // A dotted XOR frame: drawing it twice restores the pixels.
    void DrawFocusRect(const TRect& R);

    // Text in Font at (X, Y), the reference point at the top left. With Brush.Style
    // bsClear the background is left alone; otherwise it is filled with Brush.Color.
    // The pen position moves to the end of the text.
    void TextOut(int X, int Y, const std::string& Text);
    // Text clipped to R; R is filled with Brush.Color first unless Brush.Style is bsClear.
    void TextRect(const TRect& R, int X, int Y, const std::string& Text);
    TSize TextExtent(const std::string& Text);
    int TextWidth(const std::string& Text) { return TextExtent(Text).cx; }
    int TextHeight(const std::string& Text) { return TextExtent(Text).cy; }

    // Graphics. Draw puts the graphic at its own size, StretchDraw into R; a bitmap is
    // copied with CopyMode, a transparent bitmap leaves its transparent colour out, an
    // icon is drawn through its mask. A monochrome bitmap takes Font.Color for its 0
    // bits and Brush.Color for its 1 bits.
    void Draw(int X, int Y, TGraphic* Graphic);
    void StretchDraw(const TRect& R, TGraphic* Graphic);
    // Copies Source of Canvas to Dest with CopyMode, stretching; a negative extent on
    // one side (right < left or bottom < top) mirrors: source (0, H - 1, W, -1) flips.
    void CopyRect(const TRect& Dest, TCanvas* Canvas, const TRect& Source);
    // Copies Source of Bitmap to Dest, painting Brush where the bitmap has Color.
    void BrushCopy(const TRect& Dest, TBitmap* Bitmap, const TRect& Source, TColor Color);

    // Forgets the selected pen, brush and font: the next drawing call selects them anew.
    void Refresh();

protected:
    // Called when a drawing call needs a DC and there is none; sets one with
    // SetHandle or leaves the canvas without (drawing then raises
    // EInvalidOperation "Canvas does not allow drawing").
    virtual void CreateHandle() { }
    void Changing();
    // After every drawing call; a canvas that shows its drawing elsewhere (the screen
    // canvas) extends it.
    virtual void Changed();

    enum : unsigned { kHandle = 1, kPen = 2, kBrush = 4, kFont = 8, kAll = 15 };
    // Makes sure the DC exists and the named tools are selected into it.
    void RequiredState(unsigned req);
    // Selects the DC's own objects back.
    void DeselectHandles();

    HDC handle_ = nullptr;

private:
    friend class TBitmap;
    friend class TIcon;
    friend class TCanvasOwner;
    void ToolChanged(unsigned which);

    TPen* const FPen;
    TBrush* const FBrush;
    TFont* const FFont;
    // The bitmap behind a bitmap canvas, told before OnChanging and OnChange.
    std::function<void()> changingHook_;
    std::function<void()> changedHook_;
    unsigned state_ = 0;
    TPoint penPos_ {};
    TCopyMode copyMode_ = cmSrcCopy;
    int textFlags_ = 0;
    HGDIOBJ oldPen_ = nullptr;
    HGDIOBJ oldBrush_ = nullptr;
    HGDIOBJ oldFont_ = nullptr;
    std::recursive_mutex lock_;
    int lockCount_ = 0;
};

// What a control canvas needs from its control: a DC to draw on the control (its
// window DC, or its parent's DC moved to the control and clipped to it) and the
// release of that DC. TControl implements it. A control whose window is destroyed,
// or that goes away, calls TControlCanvas::FreeDeviceContexts(this) first.
class TCanvasOwner {
public:
    virtual HDC AcquireCanvasDC() = 0;
    virtual void ReleaseCanvasDC(HDC dc) = 0;

protected:
    TCanvasOwner() = default;
    // Canvases still bound to the owner forget it (their DC must already be freed).
    ~TCanvasOwner();
};

class TControlCanvas : public TCanvas {
    VCL_CLASS(TControlCanvas, TCanvas)
public:
    TControlCanvas();
    ~TControlCanvas() override;

    VCL_PUBLIC_PROPERTY(TCanvasOwner*, Control, GetControl, SetControl);

    TCanvasOwner* GetControl() const { return control_; }
    // Binding another control frees the DC of the previous one.
    void SetControl(TCanvasOwner* value);

    // Gives the DC acquired from the control back to it (a DC attached with
    // SetHandle is only detached).
    void FreeHandle();

    // Frees the DCs every control canvas holds from this owner.
    static void FreeDeviceContexts(TCanvasOwner* owner);

protected:
    void CreateHandle() override;

private:
    friend class TCanvasOwner;
    TCanvasOwner* control_ = nullptr;
    HDC deviceContext_ = nullptr;
};

// Draws a raised or sunk frame of Width pixels inside Rect: per pixel of width, the
// left and top edges in TopColor and the right and bottom edges (with the top-right
// and bottom-left corners) in BottomColor, one pixel further in each time. Rect is
// shrunk by Width on every side. The pen is left at width 1 and BottomColor.
void Frame3D(TCanvas* Canvas, TRect& Rect, TColor TopColor, TColor BottomColor, int Width);

// The union of the rectangles as one region, built in one step (ExtCreateRegion).
HRGN CreateRegionFromRects(const std::vector<RECT>& Rects);
// The region of the pixels of a Width x Height area for which Inside(x, y) holds,
// found as runs along each row.
template <class Pred>
HRGN CreateRegionFromRuns(int Width, int Height, Pred Inside)
{
    std::vector<RECT> runs;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width;) {
            if (!Inside(x, y)) {
                ++x;
                continue;
            }
            int end = x + 1;
            while (end < Width && Inside(end, y))
                ++end;
            runs.push_back(RECT{x, y, end, y + 1});
            x = end;
        }
    return CreateRegionFromRects(runs);
}

// ===========================================================================
// 4. Graphics: bitmaps, icons, pictures
// ===========================================================================

class TGraphic : public TPersistent {
    VCL_CLASS(TGraphic, TPersistent)
public:
    ~TGraphic() override = default;

    VCL_READONLY(bool, Empty, GetEmpty);
    VCL_PUBLIC_PROPERTY(int, Width, GetWidth, SetWidth);
    VCL_PUBLIC_PROPERTY(int, Height, GetHeight, SetHeight);
    VCL_PUBLIC_PROPERTY(bool, Transparent, GetTransparent, SetTransparent);
    VCL_PUBLIC_PROPERTY(bool, Modified, GetModified, SetModified);

    TNotifyEvent OnChange;

    virtual bool GetEmpty() const = 0;
    virtual int GetWidth() const = 0;
    virtual void SetWidth(int value) = 0;
    virtual int GetHeight() const = 0;
    virtual void SetHeight(int value) = 0;
    virtual bool GetTransparent() const { return transparent_; }
    virtual void SetTransparent(bool value);
    bool GetModified() const { return modified_; }
    void SetModified(bool value);

    // Raise EInvalidGraphic for unreadable files and malformed contents.
    void LoadFromFile(const std::string& FileName);
    void SaveToFile(const std::string& FileName);
    // Reads from the stream's position to its end / writes at its position. Any stream
    // class with Read(buffer, count) -> count read and Write(buffer, count) will do.
    template <class Stream> void LoadFromStream(Stream* S)
    {
        std::vector<std::uint8_t> data;
        std::uint8_t buf[16384];
        for (;;) {
            const auto n = S->Read(buf, int(sizeof buf));
            if (n <= 0) break;
            data.insert(data.end(), buf, buf + n);
        }
        LoadFromBytes(data);
    }
    template <class Stream> void SaveToStream(Stream* S)
    {
        const std::vector<std::uint8_t> data = SaveToBytes();
        if (!data.empty()) S->Write(data.data(), int(data.size()));
    }
    // The whole file image (a .bmp or .ico file); empty data makes the graphic empty.
    virtual void LoadFromBytes(std::span<const std::uint8_t> data) = 0;
    virtual std::vector<std::uint8_t> SaveToBytes() = 0;

    // A new empty graphic of the same class.
    virtual std::unique_ptr<TGraphic> NewSameClass() const = 0;

    // Form-file data (Bitmap.Data, Icon.Data): the file bytes preceded by their
    // length as a 32-bit little-endian number. ReadData also takes bare file bytes.
    void ReadData(std::span<const std::uint8_t> data);
    std::vector<std::uint8_t> WriteData();
    // Declares Data, written when the graphic is not empty.
    void DefineProperties(TFiler& Filer) override;

protected:
    TGraphic() = default;
    friend class TCanvas;
    friend class TPicture;
    virtual void Draw(TCanvas* ACanvas, const TRect& R) = 0;
    void Changed();

    bool transparent_ = false;

private:
    bool modified_ = false;
};

class TBitmap : public TGraphic {
    VCL_CLASS(TBitmap, TGraphic)
public:
    TBitmap();
    ~TBitmap() override;

    VCL_READONLY(TCanvas*, Canvas, GetCanvas);
    VCL_PUBLIC_PROPERTY(HBITMAP, Handle, GetHandle, SetHandle);
    VCL_PUBLIC_PROPERTY(bool, Monochrome, GetMonochrome, SetMonochrome);
    VCL_PUBLIC_PROPERTY(TPixelFormat, PixelFormat, GetPixelFormat, SetPixelFormat);
    VCL_PUBLIC_PROPERTY(TColor, TransparentColor, GetTransparentColor, SetTransparentColor);
    VCL_PUBLIC_PROPERTY(TTransparentMode, TransparentMode, GetTransparentMode, SetTransparentMode);
    VCL_READONLY(HBITMAP, MaskHandle, GetMaskHandle);

    // Lazily made; drawing on it changes the bitmap (OnChange fires).
    TCanvas* GetCanvas();

    bool GetEmpty() const override { return width_ <= 0 || height_ <= 0; }
    int GetWidth() const override { return width_; }
    // Resizing keeps the pixels that still fit; new pixels are white.
    void SetWidth(int value) override;
    int GetHeight() const override { return height_; }
    void SetHeight(int value) override;
    void SetSize(int W, int H);

    // The HBITMAP (made on demand; nullptr while empty). The bitmap keeps ownership.
    HBITMAP GetHandle();
    // Takes ownership of a bitmap and takes its size and depth.
    void SetHandle(HBITMAP value);
    // Gives the HBITMAP away: the caller owns it and the bitmap becomes empty.
    HBITMAP ReleaseHandle();

    // Monochrome: converting colour pixels gives 1 (white) for white and 0 (black)
    // for every other colour; converting back gives black and white.
    bool GetMonochrome() const { return mono_; }
    void SetMonochrome(bool value);
    // pf1bit without a colour table is Monochrome. A bitmap with a colour table (read
    // from a 1, 4 or 8 bpp file, or given by SetColorTable) keeps its pixels at that
    // depth: whatever is drawn on it becomes the nearest colour of the table. pf15bit
    // and pf16bit keep 5 bits per channel. The other formats keep 32-bit pixels in
    // memory and choose the depth written by SaveToStream (pfDevice and pfCustom write
    // 24 bits; pf4bit or pf8bit set on a bitmap without a table writes its colours at
    // that depth when they fit, else 24 bits). Another format drops the colour table.
    TPixelFormat GetPixelFormat() const { return pixelFormat_; }
    void SetPixelFormat(TPixelFormat value);

    // The colour table of an indexed bitmap (empty for the other formats).
    std::vector<TColor> GetColorTable() const;
    // Makes the bitmap indexed with this table (1 to 256 colours; 2 give pf1bit, up to
    // 16 pf4bit, else pf8bit). An indexed bitmap keeps each pixel's index, so it shows
    // the new colour of its entry; other bitmaps take the nearest colour of the table.
    // An empty table or one of more than 256 colours raises EInvalidGraphic.
    void SetColorTable(const std::vector<TColor>& table);

    // Every pixel as a colour (0x00BBGGRR), rows top-down: the bitmap's memory in one
    // read. Empty for an empty bitmap.
    std::vector<TColor> ReadColors() const;
    // Writes every pixel at once (Width x Height colours, rows top-down; system and
    // palette-relative colours are resolved to RGB), at the bitmap's depth; fires
    // OnChange. A count that does not match raises EInvalidGraphicOperation.
    void WriteColors(std::span<const TColor> colors);

    // With tmAuto the transparent colour is the bottom-left pixel (as RGB), or clNone
    // while the bitmap is empty; setting a colour switches to tmFixed.
    TColor GetTransparentColor();
    void SetTransparentColor(TColor value);
    TTransparentMode GetTransparentMode() const { return transparentMode_; }
    void SetTransparentMode(TTransparentMode value);

    // A monochrome HBITMAP owned by the bitmap (made again after each change):
    // 1 where a pixel equals TransparentColor, 0 elsewhere.
    HBITMAP GetMaskHandle();

    // Reads a .bmp file (14-byte file header, any depth the codec reads).
    void LoadFromBytes(std::span<const std::uint8_t> data) override;
    // Writes a .bmp file at the depth of PixelFormat.
    std::vector<std::uint8_t> SaveToBytes() override;

    // From a bitmap (a copy), a picture, another graphic (drawn over white at its
    // size) or nullptr (empty).
    void Assign(TPersistent* Source) override;
    void Assign(const TBitmap& Source);
    std::unique_ptr<TGraphic> NewSameClass() const override { return std::make_unique<TBitmap>(); }

    // Keeps the pixels in memory and frees the GDI bitmap and DC; the next use of
    // Handle or Canvas brings them back.
    void Dormant();
    // Makes the GDI bitmap from the memory copy now and frees the copy.
    void FreeImage();

protected:
    void Draw(TCanvas* ACanvas, const TRect& R) override;

private:
    friend class TBitmapCanvas;
    friend class TCanvas;
    void HandleNeeded();
    void DropMask();
    std::vector<std::uint32_t> ReadPixels() const;
    // Frees handle, DC and mask and takes the given pixels (0x00RRGGBB, top-down).
    void Replace(std::vector<std::uint32_t> pixels, int w, int h, bool mono);
    void CanvasChanged();
    // The depth pixels are kept at (null: 32 bits, or monochrome).
    void SetDepth(std::shared_ptr<const pixels::PixelDepth> depth);

    int width_ = 0;
    int height_ = 0;
    bool mono_ = false;
    TPixelFormat pixelFormat_ = pfDevice;
    TColor transparentColor_ = clDefault;
    TTransparentMode transparentMode_ = tmAuto;
    HBITMAP handle_ = nullptr;
    HBITMAP mask_ = nullptr;
    std::vector<std::uint32_t> dormant_; // 0x00RRGGBB, top-down, while there is no handle
    std::shared_ptr<const pixels::PixelDepth> depth_;
    std::unique_ptr<TCanvas> canvas_;
};

// An icon: colour pixels and an AND mask (1 = the background shows through).
class TIcon : public TGraphic {
    VCL_CLASS(TIcon, TGraphic)
public:
    TIcon();
    ~TIcon() override;

    VCL_PUBLIC_PROPERTY(HICON, Handle, GetHandle, SetHandle);

    bool GetEmpty() const override;
    int GetWidth() const override;
    int GetHeight() const override;
    // An icon keeps the size of its image: another size raises EInvalidGraphicOperation.
    void SetWidth(int value) override;
    void SetHeight(int value) override;

    // The HICON (owned by the icon), or nullptr while empty.
    HICON GetHandle() const { return handle_; }
    // Takes ownership of an icon.
    void SetHandle(HICON value);
    // Gives the HICON away; the icon becomes empty.
    HICON ReleaseHandle();

    // Reads a .ico file; the 32 x 32 image with the most colours is taken, or else
    // the first. Alpha below one half counts as transparent.
    void LoadFromBytes(std::span<const std::uint8_t> data) override;
    // Writes a .ico file: the bytes read, or one 32-bit image with its mask.
    std::vector<std::uint8_t> SaveToBytes() override;

    void Assign(TPersistent* Source) override;
    void Assign(const TIcon& Source);
    std::unique_ptr<TGraphic> NewSameClass() const override { return std::make_unique<TIcon>(); }

protected:
    void Draw(TCanvas* ACanvas, const TRect& R) override;

private:
    HICON handle_ = nullptr;
    std::vector<std::uint8_t> data_; // the file read, written back unchanged
};

// Holds one graphic of any class: a bitmap or an icon, loaded by file extension.
class TPicture : public TPersistent {
    VCL_CLASS(TPicture, TPersistent)
public:
    TPicture();
    ~TPicture() override;

    VCL_PUBLIC_PROPERTY(TGraphic*, Graphic, GetGraphic, SetGraphic);
    VCL_PUBLIC_PROPERTY(TBitmap*, Bitmap, GetBitmap, SetBitmap);
    VCL_PUBLIC_PROPERTY(TIcon*, Icon, GetIcon, SetIcon);
    VCL_READONLY(int, Width, GetWidth);
    VCL_READONLY(int, Height, GetHeight);

    TNotifyEvent OnChange;

    TGraphic* GetGraphic() const { return graphic_.get(); }
    // Stores a copy of Value (nullptr clears).
    void SetGraphic(TGraphic* value);
    // The graphic as a bitmap: a graphic of another class is replaced by an empty
    // bitmap first.
    TBitmap* GetBitmap();
    void SetBitmap(TBitmap* value) { SetGraphic(value); }
    TIcon* GetIcon();
    void SetIcon(TIcon* value) { SetGraphic(value); }
    int GetWidth() const { return graphic_ ? graphic_->GetWidth() : 0; }
    int GetHeight() const { return graphic_ ? graphic_->GetHeight() : 0; }

    // .bmp gives a TBitmap, .ico a TIcon; another extension raises EInvalidGraphic.
    void LoadFromFile(const std::string& FileName);
    void SaveToFile(const std::string& FileName);

    void Assign(TPersistent* Source) override;

    // Form-file data (Picture.Data): the class name as a short string (length byte,
    // then the name), then the graphic's own data. Empty when there is no graphic.
    void ReadData(std::span<const std::uint8_t> data);
    std::vector<std::uint8_t> WriteData() const;
    // Declares Data, written when there is a graphic.
    void DefineProperties(TFiler& Filer) override;

private:
    void Changed();
    void Adopt(std::unique_ptr<TGraphic> g);

    std::unique_ptr<TGraphic> graphic_;
};

} // namespace vcl
