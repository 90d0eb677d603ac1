// BitBlt, StretchBlt and PatBlt: every ROP3 code through one generic evaluator, with
// fast paths for plain copies and pattern fills (tested bit for bit against it).
//
// Extents: an extent e > 0 from origin o covers o .. o + e - 1; e < 0 covers
// o, o - 1, .. o + e + 1, so opposite signs of source and destination mirror.
// Source pixels outside the source surface leave the destination unchanged.
#include <algorithm>
#include <cstring>

#include "foundation/winapi/gdi/gdi.h"
#include "foundation/winapi/gdi/raster.h"

namespace gdi {

bool g_blitNoFastPaths = false;

}  // namespace gdi

using namespace gdi;

namespace {

using i64 = long long;

bool UsesSource(unsigned c) { return ((c >> 2) & 0x33) != (c & 0x33); }
bool UsesPattern(unsigned c) { return ((c >> 4) & 0x0F) != (c & 0x0F); }

// Pixel k of an axis with origin o and extent e (e != 0).
i64 AxisPixel(i64 o, i64 e, i64 k) { return e > 0 ? o + k : o - k; }
// First and one-past-last pixel of the axis, in increasing order.
void AxisRange(i64 o, i64 e, i64* lo, i64* hi)
{
    if (e > 0) {
        *lo = o;
        *hi = o + e;
    } else {
        *lo = o + e + 1;
        *hi = o + 1;
    }
}

// Source samples [first, last) for destination step k of a stretched axis.
void SourceSteps(i64 k, i64 dn, i64 sn, i64* first, i64* last)
{
    *first = k * sn / dn;
    *last = std::max(*first + 1, (k + 1) * sn / dn);
}

struct Source {
    const Surface* surf = nullptr;
    bool toMono = false;     // colour source onto a monochrome destination
    bool fromMono = false;   // monochrome source onto a colour destination
    std::uint32_t srcBk = 0;           // source background pixel (colour to mono)
    std::uint32_t c0 = 0, c1 = 0;      // destination text / background pixels (mono to colour)

    std::uint32_t Convert(std::uint32_t p) const
    {
        p &= 0xFFFFFFu;
        if (toMono)
            return p == srcBk ? 0xFFFFFFu : 0u;
        if (fromMono)
            return p ? c1 : c0;
        return p;
    }
};

// Combines the samples of a shrunk area by the stretch mode.
struct Combiner {
    int mode;
    bool any = false;
    std::uint32_t acc = 0;
    unsigned r = 0, g = 0, b = 0, n = 0;
    void Add(std::uint32_t p)
    {
        if (!any) {
            acc = p;
            any = true;
        } else if (mode == BLACKONWHITE) {
            acc &= p;
        } else if (mode == WHITEONBLACK) {
            acc |= p;
        }
        r += (p >> 16) & 0xFF;
        g += (p >> 8) & 0xFF;
        b += p & 0xFF;
        ++n;
    }
    std::uint32_t Result() const
    {
        if (mode == HALFTONE && n > 1)
            return (((r + n / 2) / n) << 16) | (((g + n / 2) / n) << 8) | ((b + n / 2) / n);
        return acc;
    }
};

BOOL DoBlt(HDC hdst, i64 x, i64 y, i64 w, i64 h, HDC hsrc, i64 sx, i64 sy, i64 sw, i64 sh,
           DWORD rop)
{
    DC* d = LookupDC(hdst);
    if (!d)
        return FALSE;
    unsigned code = (rop >> 16) & 0xFF;
    bool useS = UsesSource(code), useP = UsesPattern(code);
    DC* s = nullptr;
    if (useS) {
        s = LookupDC(hsrc);
        if (!s)
            return FALSE;
        if (sw == 0 || sh == 0)
            return FALSE;
    }
    if (w == 0 || h == 0)
        return TRUE;
    if (!d->surface)
        return TRUE;
    Surface& ds = *d->surface;

    // Destination origin in surface coordinates.
    i64 dox = x + d->state.viewportOrg.x + d->surfaceOrg.x;
    i64 doy = y + d->state.viewportOrg.y + d->surfaceOrg.y;
    i64 dl, dr, dt, db;
    AxisRange(dox, w, &dl, &dr);
    AxisRange(doy, h, &dt, &db);
    RECT clipBox = ds.Bounds();
    dl = std::max<i64>(dl, clipBox.left);
    dt = std::max<i64>(dt, clipBox.top);
    dr = std::min<i64>(dr, clipBox.right);
    db = std::min<i64>(db, clipBox.bottom);
    if (dl >= dr || dt >= db)
        return TRUE;
    Region area(RECT{LONG(dl), LONG(dt), LONG(dr), LONG(db)});
    area &= d->SurfaceClip();
    if (area.IsEmpty())
        return TRUE;

    Ink ink;
    if (useP) {
        ink = BrushInk(*d, d->state.brush, R2_COPYPEN);
        if (ink.none)
            return TRUE;   // a null brush paints nothing
    }
    auto patternAt = [&](int px, int py) -> std::uint32_t {
        if (ink.pattern.empty())
            return ink.solid;
        int ix = int(((i64(px) - ink.ox) % ink.pw + ink.pw) % ink.pw);
        int iy = int(((i64(py) - ink.oy) % ink.ph + ink.ph) % ink.ph);
        return ink.pattern[std::size_t(iy) * std::size_t(ink.pw) + std::size_t(ix)];
    };

    auto maskAt = [&](int px, int py) -> bool {
        int ix = int(((i64(px) - ink.ox) % ink.pw + ink.pw) % ink.pw);
        int iy = int(((i64(py) - ink.oy) % ink.ph + ink.ph) % ink.ph);
        return ink.mask[std::size_t(iy) * std::size_t(ink.pw) + std::size_t(ix)] != 0;
    };

    Source src;
    std::vector<std::uint32_t> snapshot;   // the source, when it is the destination too
    i64 sox = 0, soy = 0, adw = w < 0 ? -w : w, adh = h < 0 ? -h : h;
    i64 asw = sw < 0 ? -sw : sw, ash = sh < 0 ? -sh : sh;
    bool stretch = false;
    if (useS) {
        if (!s->surface)
            return TRUE;
        src.surf = s->surface;
        sox = sx + s->state.viewportOrg.x + s->surfaceOrg.x;
        soy = sy + s->state.viewportOrg.y + s->surfaceOrg.y;
        src.toMono = ds.mono && !src.surf->mono;
        src.fromMono = !ds.mono && src.surf->mono;
        src.srcBk = PixelFromColor(s->state.bkColor & 0xFFFFFFu);
        src.c0 = DevicePixel(*d, d->state.textColor);
        src.c1 = DevicePixel(*d, d->state.bkColor);
        stretch = asw != adw || ash != adh || (sw < 0) != (w < 0) || (sh < 0) != (h < 0);
    }
    int mode = d->state.stretchMode;
    const Surface* ss = src.surf;
    bool sameSurface = ss == &ds;

    // Plain copy: rows move as they are.
    if (!g_blitNoFastPaths && useS && code == 0xCC && !stretch && !src.toMono && !src.fromMono) {
        i64 offx = sox - dox, offy = soy - doy;
        std::vector<RECT> rects = area.Rects();
        // Rows of one surface moving down are copied bottom-up, so none is read after
        // being overwritten.
        if (sameSurface && offy < 0)
            std::reverse(rects.begin(), rects.end());
        RECT dirty{};
        bool any = false;
        for (const RECT& rc : rects) {
            i64 l = std::max<i64>(rc.left, -offx), r = std::min<i64>(rc.right, i64(ss->width) - offx);
            if (l >= r)
                continue;
            for (int k = 0; k < rc.bottom - rc.top; ++k) {
                int yy = (sameSurface && offy < 0) ? rc.bottom - 1 - k : rc.top + k;
                i64 syy = yy + offy;
                if (syy < 0 || syy >= ss->height)
                    continue;
                std::memmove(ds.Row(yy) + l, ss->Row(int(syy)) + (l + offx), std::size_t(r - l) * 4);
            }
            RECT part{LONG(l), rc.top, LONG(r), rc.bottom};
            if (!any) {
                dirty = part;
                any = true;
            } else {
                UnionRect(&dirty, &dirty, &part);
            }
        }
        ds.MarkDirty(dirty);
        return TRUE;
    }
    // Without a source a ROP3 is a ROP2 of pattern and destination, which the span
    // painter does directly.
    if (!g_blitNoFastPaths && !useS) {
        unsigned t = (code & 3) | ((code >> 2) & 0x0C);   // bits (P, D): 00 01 10 11
        Ink fill = useP ? ink : SolidInk(*d, 0, R2_COPYPEN);
        fill.rop2 = int(t) + 1;
        Region r = area;
        r.Offset(-d->surfaceOrg.x, -d->surfaceOrg.y);
        PaintDeviceRegion(*d, r, fill);
        return TRUE;
    }

    if (useS && sameSurface) {
        snapshot.resize(std::size_t(ss->width) * std::size_t(ss->height));
        for (int yy = 0; yy < ss->height; ++yy)
            std::memcpy(&snapshot[std::size_t(yy) * std::size_t(ss->width)], ss->Row(yy), std::size_t(ss->width) * 4);
    }
    // A source at its own size with a solid brush or none: for fixed P and S the ROP3 is
    // a bitwise choice between its results for D = 0 and D = all ones, so a run of one
    // source value costs one evaluation.
    if (!g_blitNoFastPaths && useS && !stretch && ink.mask.empty() && ink.pattern.empty()) {
        const i64 offx = sox - dox, offy = soy - doy;
        const std::uint32_t P = useP ? ink.solid : 0;
        std::uint32_t lastS = 0, r0 = Rop3(code, P, 0, 0), r1 = Rop3(code, P, 0, 0xFFFFFFu);
        for (const RECT& rc : area.Rects()) {
            const i64 l = std::max<i64>(rc.left, -offx), r = std::min<i64>(rc.right, i64(ss->width) - offx);
            if (l >= r)
                continue;
            for (int yy = rc.top; yy < rc.bottom; ++yy) {
                const i64 syy = yy + offy;
                if (syy < 0 || syy >= ss->height)
                    continue;
                std::uint32_t* drow = ds.Row(yy);
                const std::uint32_t* srow = snapshot.empty() ? ss->Row(int(syy))
                                                             : &snapshot[std::size_t(syy) * std::size_t(ss->width)];
                for (i64 xx = l; xx < r; ++xx) {
                    const std::uint32_t S = src.Convert(srow[xx + offx]);
                    if (S != lastS) {
                        lastS = S;
                        r0 = Rop3(code, P, S, 0);
                        r1 = Rop3(code, P, S, 0xFFFFFFu);
                    }
                    const std::uint32_t D = drow[xx] & 0xFFFFFFu;
                    drow[xx] = (r0 & ~D) | (r1 & D);
                }
            }
        }
        ds.MarkDirty(area.Bounds());
        return TRUE;
    }
    auto srcPixel = [&](i64 px, i64 py) -> std::uint32_t {
        if (!snapshot.empty())
            return snapshot[std::size_t(py) * std::size_t(ss->width) + std::size_t(px)];
        return ss->Row(int(py))[px];
    };

    // Source column and row samples per destination column and row (k = step index).
    RECT ab = area.Bounds();
    struct Steps {
        i64 first, last;
    };
    auto makeSteps = [&](i64 lo, i64 hi, i64 dorg, i64 de, i64 adn, i64 sorg, i64 se, i64 asn, i64 slimit) {
        std::vector<Steps> v(std::size_t(hi - lo));
        for (i64 p = lo; p < hi; ++p) {
            i64 k = de > 0 ? p - dorg : dorg - p;
            i64 f, l;
            if (stretch)
                SourceSteps(k, adn, asn, &f, &l);
            else {
                f = k;
                l = k + 1;
            }
            if (stretch && mode == COLORONCOLOR && asn > adn) {
                // Shrinking keeps one pixel per step: the nearest, round(k * sn / dn).
                f = std::min(k * asn / adn + (2 * (k * asn % adn) >= adn ? 1 : 0), asn - 1);
            }
            if (!stretch || mode == COLORONCOLOR || asn <= adn)
                l = f + 1;
            // To source pixels, in increasing order, limited to the surface.
            i64 a = AxisPixel(sorg, se, f), b = AxisPixel(sorg, se, l - 1);
            if (a > b)
                std::swap(a, b);
            a = std::max<i64>(a, 0);
            b = std::min<i64>(b, slimit - 1);
            v[std::size_t(p - lo)] = Steps{a, b + 1};
        }
        return v;
    };
    std::vector<Steps> cols, rows;
    if (useS) {
        cols = makeSteps(ab.left, ab.right, dox, w, adw, sox, sw, asw, ss->width);
        rows = makeSteps(ab.top, ab.bottom, doy, h, adh, soy, sh, ash, ss->height);
    }

    for (const RECT& rc : area.Rects()) {
        for (int yy = rc.top; yy < rc.bottom; ++yy) {
            std::uint32_t* drow = ds.Row(yy);
            const Steps* ry = useS ? &rows[std::size_t(yy - ab.top)] : nullptr;
            if (ry && ry->first >= ry->last)
                continue;
            for (int xx = rc.left; xx < rc.right; ++xx) {
                std::uint32_t S = 0;
                if (useS) {
                    const Steps& cx = cols[std::size_t(xx - ab.left)];
                    if (cx.first >= cx.last)
                        continue;
                    if (cx.last - cx.first == 1 && ry->last - ry->first == 1) {
                        S = src.Convert(srcPixel(cx.first, ry->first));
                    } else {
                        Combiner c{mode};
                        for (i64 py = ry->first; py < ry->last; ++py)
                            for (i64 px = cx.first; px < cx.last; ++px)
                                c.Add(src.Convert(srcPixel(px, py)));
                        S = c.Result();
                    }
                }
                std::uint32_t P = 0;
                if (useP) {
                    // A transparent hatch leaves the destination between its lines.
                    if (!ink.mask.empty() && !maskAt(xx, yy))
                        continue;
                    P = patternAt(xx, yy);
                }
                drow[xx] = Rop3(code, P, S, drow[xx] & 0xFFFFFFu);
            }
        }
    }
    ds.MarkDirty(area.Bounds());
    return TRUE;
}

}  // namespace

BOOL BitBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, DWORD rop)
{
    return DoBlt(dst, x, y, w, h, src, sx, sy, w, h, rop);
}

BOOL StretchBlt(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh,
                DWORD rop)
{
    return DoBlt(dst, x, y, w, h, src, sx, sy, sw, sh, rop);
}

BOOL PatBlt(HDC hdc, int x, int y, int w, int h, DWORD rop)
{
    if (UsesSource((rop >> 16) & 0xFF))
        return FALSE;
    return DoBlt(hdc, x, y, w, h, nullptr, 0, 0, 0, 0, rop);
}
