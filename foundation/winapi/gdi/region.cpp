// Region: banded rectangle lists and their set operations.
//
// Every result is built band by band through BandWriter, which merges a band into the
// previous one when they touch vertically and have the same spans; together with
// sorted, non-touching spans inside a band this keeps the canonical form region.h
// promises.
#include "foundation/winapi/gdi/region.h"

#include <algorithm>
#include <cstdint>

namespace gdi {
namespace {

// A half-open run of columns [x0, x1), so x1 - x0 is its width. It carries no rows, because one
// list of runs serves a whole band and the band's top and bottom are passed beside it.
struct Interval {
    LONG x0;
    LONG x1;
};

// Appends bands in top-to-bottom order and keeps the list canonical.
class BandWriter {
public:
    explicit BandWriter(std::vector<RECT>& out) : out_(out) {}

    // spans: sorted, non-overlapping, non-touching, non-empty.
    void Add(LONG top, LONG bottom, const std::vector<Interval>& spans)
    {
        Add(top, bottom, spans.size(), [&](std::size_t i) { return spans[i]; });
    }
    // The same for n spans read through span(i) (the band of another region, say).
    template <class SpanAt>
    void Add(LONG top, LONG bottom, std::size_t n, SpanAt&& span)
    {
        // Callers may pass zero-height or empty bands freely: SubtractRect does so when the cut
        // starts or ends flush with a band. prevStart_ stays as it was, and a later band cannot
        // merge across the hole, because its top no longer equals the earlier bottom.
        if (top >= bottom || n == 0)
            return;
        // The size difference is the number of rectangles in the previous band, since that band is
        // always the tail of out_. Comparing counts first keeps out_[prevStart_ + i] within the
        // list.
        if (prevStart_ != npos && out_[prevStart_].bottom == top && out_.size() - prevStart_ == n) {
            bool same = true;
            for (std::size_t i = 0; i < n; ++i) {
                const RECT& r = out_[prevStart_ + i];
                const Interval s = span(i);
                if (r.left != s.x0 || r.right != s.x1) {
                    same = false;
                    break;
                }
            }
            if (same) {
                // Every rectangle of a band must share one bottom, so all of them grow together.
                // Rows [0, 5) and [5, 8) with equal runs become a single band [0, 8).
                for (std::size_t i = prevStart_; i < out_.size(); ++i)
                    out_[i].bottom = bottom;
                return;
            }
        }
        prevStart_ = out_.size();
        for (std::size_t i = 0; i < n; ++i) {
            const Interval s = span(i);
            out_.push_back(RECT{s.x0, top, s.x1, bottom});
        }
    }

private:
    static constexpr std::size_t npos = std::size_t(-1);
    std::vector<RECT>& out_;
    // Index in out_ of the previous band's first rectangle, npos before the first band. An index
    // stays valid when push_back reallocates, which an iterator would not.
    std::size_t prevStart_ = npos;
};

// One band of a region: rectangles [begin, end) sharing top and bottom.
struct BandCursor {
    // Held by reference: the list must outlive the cursor and stay unchanged while it walks. The
    // functions here therefore build into a separate vector and the operators replace rects_ only
    // afterwards.
    const std::vector<RECT>& r;
    std::size_t begin = 0;
    std::size_t end = 0;

    explicit BandCursor(const std::vector<RECT>& rects, std::size_t at = 0) : r(rects) { Load(at); }
    // `at` must be the first rectangle of a band or the list size. From the middle of a band the
    // cursor would miss the runs to its left. At the size, begin equals end and Done() holds,
    // after which Top() and Bottom() must not be called.
    void Load(std::size_t at)
    {
        begin = end = at;
        while (end < r.size() && r[end].top == r[begin].top)
            ++end;
    }
    bool Done() const { return begin >= r.size(); }
    LONG Top() const { return r[begin].top; }
    LONG Bottom() const { return r[begin].bottom; }
    void Next() { Load(end); }
};

enum class Op { And, Or, Xor, Diff };

// Decides whether a stretch is in the result, given which operands cover it. Every operation
// yields false when neither does, which is what lets Combine jump over rows that both operands
// leave empty.
bool Keep(Op op, bool a, bool b)
{
    switch (op) {
    case Op::And: return a && b;
    case Op::Or: return a || b;
    case Op::Xor: return a != b;
    case Op::Diff: return a && !b;
    }
    return false;
}

// Combines the spans of one band of each operand (either may be empty).
void CombineSpans(Op op, const RECT* a, std::size_t na, const RECT* b, std::size_t nb,
                  std::vector<Interval>& out)
{
    out.clear();
    // Each index counts edges, not rectangles, so it runs to twice the count: edge 5 is the right
    // side of rectangle 2. The parity also tells whether passing the edge enters or leaves the
    // operand.
    std::size_t ia = 0, ib = 0;
    bool inA = false, inB = false;
    bool inOut = false;
    LONG start = 0;
    while (ia < 2 * na || ib < 2 * nb) {
        // Next boundary of each operand: even index = left edge, odd = right edge.
        LONG xa = ia < 2 * na ? ((ia & 1) ? a[ia / 2].right : a[ia / 2].left) : 0;
        LONG xb = ib < 2 * nb ? ((ib & 1) ? b[ib / 2].right : b[ib / 2].left) : 0;
        // The sweep moves to the nearer of the two pending edges. The 0 standing in for an
        // exhausted operand is never picked, as the index tests guard it.
        LONG x;
        if (ia < 2 * na && (ib >= 2 * nb || xa <= xb))
            x = xa;
        else
            x = xb;
        // Both operands consume their edges at x before the state is judged. For Or of [0, 5) and
        // [5, 9), A ends and B begins at 5 in the same step, so the result stays on and comes out
        // as one run [0, 9).
        while (ia < 2 * na && ((ia & 1) ? a[ia / 2].right : a[ia / 2].left) == x) {
            inA = !(ia & 1);
            ++ia;
        }
        while (ib < 2 * nb && ((ib & 1) ? b[ib / 2].right : b[ib / 2].left) == x) {
            inB = !(ib & 1);
            ++ib;
        }
        bool keep = Keep(op, inA, inB);
        if (keep && !inOut) {
            start = x;
            inOut = true;
        } else if (!keep && inOut) {
            if (!out.empty() && out.back().x1 == start)
                out.back().x1 = x;
            else
                out.push_back(Interval{start, x});
            inOut = false;
        }
    }
}

// Sweeps downwards through both band lists, cutting at every top and bottom so that each slice [y,
// next) has a fixed set of runs per operand. With A on rows [0, 10) and B on [5, 15), the slices
// are [0, 5) from A, [5, 10) from both and [10, 15) from B. Both inputs must be in canonical band
// order.
std::vector<RECT> Combine(const std::vector<RECT>& a, const std::vector<RECT>& b, Op op)
{
    std::vector<RECT> out;
    out.reserve(a.size() + b.size());
    BandWriter writer(out);
    BandCursor ca(a), cb(b);
    std::vector<Interval> spans;

    // False means y must be taken afresh from the nearest top, at the start and after a gap.
    // Otherwise y continues from the end of the last slice.
    bool haveY = false;
    LONG y = 0;
    while (!ca.Done() || !cb.Done()) {
        if (!haveY) {
            if (ca.Done())
                y = cb.Top();
            else if (cb.Done())
                y = ca.Top();
            else
                y = std::min(ca.Top(), cb.Top());
            haveY = true;
        }
        bool aOn = !ca.Done() && ca.Top() <= y;
        bool bOn = !cb.Done() && cb.Top() <= y;
        // The slice ends at the first change: the bottom of a band already entered, or the top of
        // one still ahead. Finished bands have been stepped past, so next is greater than y and
        // the loop advances.
        LONG next = INT32_MAX;
        if (!ca.Done())
            next = std::min(next, aOn ? ca.Bottom() : ca.Top());
        if (!cb.Done())
            next = std::min(next, bOn ? cb.Bottom() : cb.Top());

        if (aOn || bOn) {
            const RECT* pa = aOn ? &a[ca.begin] : nullptr;
            const RECT* pb = bOn ? &b[cb.begin] : nullptr;
            CombineSpans(op, pa, aOn ? ca.end - ca.begin : 0, pb, bOn ? cb.end - cb.begin : 0,
                         spans);
            writer.Add(y, next, spans);
        }
        y = next;
        // A band is left only once y reaches its bottom. A taller band stays current and is
        // combined again in the next slice, against whatever the other operand holds there.
        if (!ca.Done() && ca.Bottom() <= y)
            ca.Next();
        if (!cb.Done() && cb.Bottom() <= y)
            cb.Next();
        // Skip gaps where neither operand has a band.
        bool aCovers = !ca.Done() && ca.Top() <= y;
        bool bCovers = !cb.Done() && cb.Top() <= y;
        if (!aCovers && !bCovers)
            haveY = false;
    }
    return out;
}

// The first rectangle of the first band that ends below row y (bands are sorted, so
// their bottoms grow).
std::size_t FirstBandBelow(const std::vector<RECT>& a, LONG y)
{
    // The binary search lands on the first rectangle of a band because all rectangles of a band
    // share their bottom. With bands [0, 5) and [5, 9), y = 5 gives the second, as row 5 is
    // outside the first. The result is the list size when nothing reaches below y.
    return std::size_t(std::partition_point(a.begin(), a.end(), [y](const RECT& r) { return r.bottom <= y; }) -
                       a.begin());
}

// The same results as Combine with a one-rectangle operand, band by band without the
// general sweep: clipping and update regions meet single rectangles most of the time.
std::vector<RECT> IntersectRect(const std::vector<RECT>& a, const RECT& c)
{
    std::vector<RECT> out;
    out.reserve(a.size());
    BandWriter writer(out);
    std::vector<Interval> spans;
    for (BandCursor band(a, FirstBandBelow(a, c.top)); !band.Done(); band.Next()) {
        // Bands are sorted by top, so none after this one can meet c either.
        if (band.Top() >= c.bottom)
            break;
        spans.clear();
        for (std::size_t i = band.begin; i < band.end; ++i) {
            const LONG l = std::max(a[i].left, c.left), r = std::min(a[i].right, c.right);
            if (l < r)
                spans.push_back(Interval{l, r});
        }
        // The first and last bands met may stick out of c, so the rows are clipped as well. Bands
        // that differed only outside c now have equal runs, and the writer joins them.
        writer.Add(std::max(band.Top(), c.top), std::min(band.Bottom(), c.bottom), spans);
    }
    return out;
}

// a - c for the rectangles [from, to) of a, whole bands.
std::vector<RECT> SubtractRect(const std::vector<RECT>& a, std::size_t from, std::size_t to, const RECT& c)
{
    std::vector<RECT> out;
    out.reserve(to - from + 4);
    BandWriter writer(out);
    std::vector<Interval> spans;
    // Both ends of the range must fall on band boundaries, since the cursor loads whole bands and
    // compares only their start with `to`.
    for (BandCursor band(a, from); band.begin < to; band.Next()) {
        const std::size_t n = band.end - band.begin;
        auto same = [&](std::size_t i) { return Interval{a[band.begin + i].left, a[band.begin + i].right}; };
        const LONG top = band.Top(), bottom = band.Bottom();
        if (bottom <= c.top || top >= c.bottom) {
            writer.Add(top, bottom, n, same);
            continue;
        }
        // A crossed band splits into up to three slices: above c, beside c and below c. Band rows
        // [0, 10) with c on [3, 6) give [0, 3) and [6, 10) with the old runs and [3, 6) with the
        // cut ones.
        const LONG midTop = std::max(top, c.top), midBottom = std::min(bottom, c.bottom);
        writer.Add(top, midTop, n, same);
        spans.clear();
        for (std::size_t i = band.begin; i < band.end; ++i) {
            const RECT& r = a[i];
            if (r.right <= c.left || r.left >= c.right) {
                spans.push_back(Interval{r.left, r.right});
                continue;
            }
            // Both tests can hold for one run: [0, 10) minus [3, 6) leaves [0, 3) and [6, 10).
            // When neither holds, c covers the run and nothing is added.
            if (r.left < c.left)
                spans.push_back(Interval{r.left, c.left});
            if (r.right > c.right)
                spans.push_back(Interval{c.right, r.right});
        }
        writer.Add(midTop, midBottom, spans);
        writer.Add(midBottom, bottom, n, same);
    }
    return out;
}

// Index of the first rectangle of the band containing row y, or npos.
std::size_t FindBand(const std::vector<RECT>& r, int y)
{
    // Last rectangle whose top <= y.
    auto it = std::upper_bound(r.begin(), r.end(), y,
                               [](int v, const RECT& rc) { return v < rc.top; });
    if (it == r.begin())
        return std::size_t(-1);
    --it;
    // The band found starts at or above y but may end before it, which means that y lies in a gap
    // between bands or below the last one.
    if (y >= it->bottom)
        return std::size_t(-1);
    LONG top = it->top;
    // The search gave the last rectangle of the band; callers scan rightwards, so step back to its
    // first.
    while (it != r.begin() && (it - 1)->top == top)
        --it;
    return std::size_t(it - r.begin());
}

}  // namespace

Region::Region(const RECT& r)
{
    // An empty or inverted rectangle leaves the region empty, so no stored rectangle made here has
    // zero width or height.
    if (r.left < r.right && r.top < r.bottom)
        rects_.push_back(r);
}

Region::Region(int left, int top, int right, int bottom) : Region(RECT{left, top, right, bottom})
{
}

// Accepts spans in any order, overlapping or empty. The list is taken by value because it is
// filtered and sorted in place; the sort is skipped when the order is already right.
Region Region::FromSpans(std::vector<Span> spans)
{
    Region out;
    spans.erase(std::remove_if(spans.begin(), spans.end(),
                               [](const Span& s) { return s.x0 >= s.x1; }),
                spans.end());
    if (spans.empty())
        return out;
    bool sorted = std::is_sorted(spans.begin(), spans.end(), [](const Span& a, const Span& b) {
        return a.y != b.y ? a.y < b.y : a.x0 < b.x0;
    });
    if (!sorted)
        std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) {
            return a.y != b.y ? a.y < b.y : a.x0 < b.x0;
        });
    out.rects_.reserve(spans.size());
    BandWriter writer(out.rects_);
    std::vector<Interval> row;
    for (std::size_t i = 0; i < spans.size();) {
        int y = spans[i].y;
        row.clear();
        for (; i < spans.size() && spans[i].y == y; ++i) {
            // Touching runs join as well as overlapping ones, as BandWriter requires. The maximum
            // matters for nested runs: [0, 10) followed by [2, 5) must still end at 10.
            if (!row.empty() && spans[i].x0 <= row.back().x1)
                row.back().x1 = std::max<LONG>(row.back().x1, spans[i].x1);
            else
                row.push_back(Interval{spans[i].x0, spans[i].x1});
        }
        // Each row goes in as a band of height one, and equal consecutive rows grow into one
        // taller band inside the writer.
        writer.Add(y, y + 1, row);
    }
    return out;
}

RECT Region::Bounds() const
{
    if (rects_.empty())
        return RECT{};
    // Band order gives the top from the first rectangle and the bottom from the last. Left and
    // right can come from any band, so they need the full scan.
    RECT b{rects_.front().left, rects_.front().top, rects_.front().right, rects_.back().bottom};
    for (const RECT& r : rects_) {
        b.left = std::min(b.left, r.left);
        b.right = std::max(b.right, r.right);
    }
    return b;
}

bool Region::Contains(int x, int y) const
{
    std::size_t i = FindBand(rects_, y);
    if (i == std::size_t(-1))
        return false;
    LONG top = rects_[i].top;
    for (; i < rects_.size() && rects_[i].top == top; ++i) {
        // Runs ascend within the band, so an x left of this one lies in the gap before it and no
        // later run can hold it.
        if (x < rects_[i].left)
            return false;
        if (x < rects_[i].right)
            return true;
    }
    return false;
}

bool Region::Intersects(const RECT& r) const
{
    if (r.left >= r.right || r.top >= r.bottom)
        return false;
    for (const RECT& q : rects_) {
        if (q.top >= r.bottom)
            break;
        // The comparisons are strict because edges are half-open: rectangles that merely share an
        // edge have no pixel in common.
        if (q.bottom > r.top && q.left < r.right && q.right > r.left)
            return true;
    }
    return false;
}

bool Region::ContainsRect(const RECT& r) const
{
    if (r.left >= r.right || r.top >= r.bottom)
        return false;
    // r is covered when nothing of it remains after taking this region away, which also works when
    // several rectangles cover it jointly. An empty r was already answered with false.
    return (Region(r) - *this).IsEmpty();
}

// Trims one pixel from both ends of each run and leaves the rows alone: [4, 7) becomes [5, 6),
// while runs of width 1 or 2 vanish. Bands that end up with equal runs are merged by the writer.
Region Region::ErodedHorizontally() const
{
    // Spans never touch inside a band, so a pixel keeps both horizontal neighbours
    // exactly when it is not at either end of its span.
    Region out;
    BandWriter writer(out.rects_);
    std::vector<Interval> spans;
    for (BandCursor band(rects_); !band.Done(); band.Next()) {
        spans.clear();
        for (std::size_t i = band.begin; i < band.end; ++i)
            if (rects_[i].right - rects_[i].left > 2)
                spans.push_back(Interval{rects_[i].left + 1, rects_[i].right - 1});
        writer.Add(band.Top(), band.Bottom(), spans);
    }
    return out;
}

void Region::Offset(int dx, int dy)
{
    // Saturates instead of wrapping: coordinates past 32 bits cannot be drawn anyway.
    auto move = [](LONG v, int d) {
        // The sum is formed in 64 bits, since a signed 32-bit overflow would be undefined before
        // the clamp could act.
        long long m = (long long)v + d;
        return LONG(std::clamp<long long>(m, INT32_MIN, INT32_MAX));
    };
    for (RECT& r : rects_) {
        r.left = move(r.left, dx);
        r.right = move(r.right, dx);
        r.top = move(r.top, dy);
        r.bottom = move(r.bottom, dy);
    }
}

Region& Region::operator&=(const Region& o)
{
    if (rects_.empty())
        return *this;
    if (o.rects_.empty()) {
        rects_.clear();
        return *this;
    }
    if (o.rects_.size() == 1) {
        // Clipping to one rectangle keeps band order; only the merge can change.
        const RECT& c = o.rects_[0];
        // A clip that encloses the bounds changes nothing, so the list is kept without building a
        // new one.
        RECT b = Bounds();
        if (c.left <= b.left && c.top <= b.top && c.right >= b.right && c.bottom >= b.bottom)
            return *this;
        rects_ = IntersectRect(rects_, c);
        return *this;
    }
    // Intersection is symmetric, so a single rectangle on this side can act as the clip for the
    // other list.
    if (rects_.size() == 1) {
        const RECT c = rects_[0];
        rects_ = IntersectRect(o.rects_, c);
        return *this;
    }
    rects_ = Combine(rects_, o.rects_, Op::And);
    return *this;
}

Region& Region::operator|=(const Region& o)
{
    if (o.rects_.empty())
        return *this;
    if (rects_.empty()) {
        rects_ = o.rects_;
        return *this;
    }
    rects_ = Combine(rects_, o.rects_, Op::Or);
    return *this;
}

Region& Region::operator^=(const Region& o)
{
    if (o.rects_.empty())
        return *this;
    if (rects_.empty()) {
        rects_ = o.rects_;
        return *this;
    }
    rects_ = Combine(rects_, o.rects_, Op::Xor);
    return *this;
}

Region& Region::operator-=(const Region& o)
{
    if (rects_.empty() || o.rects_.empty())
        return *this;
    if (o.rects_.size() == 1) {
        // Only the bands the rectangle crosses change, with one band on either side for
        // the merges; the rest stays where it is.
        const RECT c = o.rects_[0];
        // First band reaching below c's top. If there is none, or it starts at or after c's
        // bottom, c meets no band and the region stays as it is.
        std::size_t from = FirstBandBelow(rects_, c.top);
        if (from == rects_.size() || rects_[from].top >= c.bottom)
            return *this;
        // First band whose bottom is at or past c's bottom: the last one c can cross, or one
        // beyond it when c ends in a gap.
        std::size_t to = FirstBandBelow(rects_, c.bottom - 1);
        // The band above is included because a cut can make its lower neighbour equal to it. With
        // [0, 4) on rows [0, 5) and [0, 8) on [5, 10), removing columns [4, 8) from the lower band
        // leaves [0, 4) in both, and they must become one band. Bands further out cannot be
        // affected, since the neighbour's own runs do not change.
        if (from > 0) {
            const LONG top = rects_[from - 1].top;
            while (from > 0 && rects_[from - 1].top == top)
                --from;
        }
        // Two steps: the first takes in the band found above, the second the one after it, which
        // may have to merge with the cut band.
        for (int extra = 0; extra < 2 && to < rects_.size(); ++extra) {
            const LONG top = rects_[to].top;
            while (to < rects_.size() && rects_[to].top == top)
                ++to;
        }
        std::vector<RECT> mid = SubtractRect(rects_, from, to, c);
        // With an unchanged count the new rectangles overwrite the old in place, so the tail of
        // the list need not move.
        if (mid.size() == to - from) {
            std::copy(mid.begin(), mid.end(), rects_.begin() + std::ptrdiff_t(from));
        } else {
            rects_.erase(rects_.begin() + std::ptrdiff_t(from), rects_.begin() + std::ptrdiff_t(to));
            rects_.insert(rects_.begin() + std::ptrdiff_t(from), mid.begin(), mid.end());
        }
        return *this;
    }
    // Difference is not symmetric, so a single rectangle on the left has no shortcut here and goes
    // through the general sweep.
    rects_ = Combine(rects_, o.rects_, Op::Diff);
    return *this;
}

}  // namespace gdi
