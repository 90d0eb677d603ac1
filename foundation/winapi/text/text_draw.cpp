// DrawText: accelerator prefixes, line splitting, word breaking, tabs, alignment,
// clipping and DT_CALCRECT measuring.
#include <algorithm>
#include <climits>
#include <cstring>

#include "foundation/winapi/text/text_paint.h"

namespace gdi {
namespace {

// One drawn line: its characters, their accelerator marks and pen positions.
struct Line {
    // Entry i of marks belongs to entry i of chars. Each place that adds or drops a character
    // treats both vectors alike, so the accelerator stays on its letter.
    std::vector<std::uint8_t> chars;
    std::vector<bool> marks;
    std::vector<int> pos;
    // The last pen position serves as the end of the run, so the width is valid only after
    // Layouter::Measure has filled pos.
    int Width() const { return pos.empty() ? 0 : pos.back(); }
};

// Text after prefix processing: "&x" marks x, "&&" is one "&", a final "&" vanishes.
void StripPrefixes(const std::uint8_t* s, int n, bool prefixes, std::vector<std::uint8_t>& chars,
    std::vector<bool>& marks)
{
    chars.reserve(std::size_t(n));
    marks.reserve(std::size_t(n));
    bool mark = false;
    for (int i = 0; i < n; ++i) {
        const std::uint8_t c = s[i];
        // A single "&" emits nothing and only arms mark for the next character, while a doubled
        // one is consumed as a pair and leaves mark unset. "&File && &Exit" becomes "File & Exit"
        // with F and E marked. The output can therefore be shorter than n, even empty for a lone
        // "&".
        if (prefixes && c == '&' && !mark) {
            if (i + 1 < n && s[i + 1] == '&') {
                chars.push_back('&');
                marks.push_back(false);
                ++i;
                continue;
            }
            mark = true;
            continue;
        }
        chars.push_back(c);
        // Line breaks cannot carry the accelerator.
        marks.push_back(mark && c != '\r' && c != '\n');
        mark = false;
    }
}

bool IsBreakSpace(std::uint8_t c)
{
    return c == ' ' || c == '\t';
}

// Turns the stripped text into measured lines for DrawText. Run splits at hard breaks, Paragraph
// wraps each piece when DT_WORDBREAK is set, and Slice measures the result. It keeps a reference
// to the font instance, so it must not outlive the TextLock scope in which DrawText obtained that
// instance.
class Layouter {
public:
    Layouter(FontInstance& fi, UINT format, int tabChars, int extra, int maxWidth)
        : fi_(fi)
        , format_(format)
        , extra_(extra)
        , maxWidth_(maxWidth)
    {
        // Without DT_EXPANDTABS useTabs_ stays false, so a tab is advanced like an ordinary
        // character. With it, 8 characters of average width 6 give a step of 48 pixels.
        if (format & DT_EXPANDTABS) {
            tabs_.step = tabChars * int(fi.Metrics().tmAveCharWidth);
            useTabs_ = true;
        }
    }

    std::vector<Line> Run(const std::vector<std::uint8_t>& chars, const std::vector<bool>& marks)
    {
        std::vector<Line> lines;
        const std::size_t n = chars.size();
        // Single-line mode removes the breaks instead of turning them into spaces, so "a\r\nb"
        // becomes "ab". It bypasses Paragraph, so DT_WORDBREAK has no effect here, and exactly one
        // line comes back.
        if (format_ & DT_SINGLELINE) {
            Line l;
            for (std::size_t i = 0; i < n; ++i) {
                if (chars[i] == '\r' || chars[i] == '\n') continue;
                l.chars.push_back(chars[i]);
                l.marks.push_back(marks[i]);
            }
            Measure(l);
            lines.push_back(std::move(l));
            return lines;
        }
        std::size_t start = 0;
        // Two adjacent breaks still produce an empty line between them, which keeps its height
        // when drawn. "a\n\n" yields "a" and one empty line, since the second break ends a line
        // but opens none.
        while (start <= n) {
            std::size_t end = start;
            while (end < n && chars[end] != '\r' && chars[end] != '\n')
                ++end;
            Paragraph(chars, marks, start, end, lines);
            if (end >= n) break;
            // "\r\n" is one break.
            start = end + ((chars[end] == '\r' && end + 1 < n && chars[end + 1] == '\n') ? 2 : 1);
            if (start == n) break; // a final line break opens no new line
        }
        return lines;
    }

private:
    void Measure(Line& l)
    {
        // The tab rule passed here must be the one Paragraph uses to find the overflow, as must
        // the extra spacing. Otherwise a line judged to fit could measure wider than maxWidth_.
        LayoutRun(
            fi_, l.chars.data(), int(l.chars.size()), extra_, useTabs_ ? &tabs_ : nullptr, l.pos);
    }

    // Copies the half-open range from a up to but not including b and measures it from pen 0. Tab
    // stops are therefore counted from the start of each wrapped line, which matches Paragraph
    // restarting its pen at lineStart.
    Line Slice(const std::vector<std::uint8_t>& chars, const std::vector<bool>& marks,
        std::size_t a, std::size_t b)
    {
        Line l;
        l.chars.assign(chars.begin() + std::ptrdiff_t(a), chars.begin() + std::ptrdiff_t(b));
        l.marks.assign(marks.begin() + std::ptrdiff_t(a), marks.begin() + std::ptrdiff_t(b));
        Measure(l);
        return l;
    }

    // One hard line, broken into lines that fit maxWidth_ with DT_WORDBREAK. Breaks
    // fall between words; the spaces at a break are dropped.
    void Paragraph(const std::vector<std::uint8_t>& chars, const std::vector<bool>& marks,
        std::size_t a, std::size_t b, std::vector<Line>& out)
    {
        if (!(format_ & DT_WORDBREAK)) {
            out.push_back(Slice(chars, marks, a, b));
            return;
        }
        std::size_t lineStart = a;
        // Each pass emits one line. With 10-pixel characters and maxWidth_ 75, "aaa bbb ccc"
        // reaches pen 70 after "bbb" and 80 after the space, then the first "c" would end at 90.
        // The line is cut at lastWordEnd 7, giving "aaa bbb", and the next pass starts at
        // lastBreakEnd 8.
        while (true) {
            // Pen positions from lineStart; find where the line overflows.
            std::size_t i = lineStart;
            int pen = 0;
            std::size_t lastBreakEnd = 0; // first character after a space run
            std::size_t lastWordEnd = 0; // end of the text before that run
            bool haveBreak = false;
            bool overflow = false;
            while (i < b) {
                const std::uint8_t c = chars[i];
                int next = pen;
                if (c == '\t' && useTabs_)
                    next = tabs_.Next(pen);
                else
                    next = pen + fi_.Advance(c) + extra_;
                if (IsBreakSpace(c)) {
                    std::size_t j = i;
                    while (j < b && IsBreakSpace(chars[j]))
                        ++j;
                    // Spaces at the very start of a line are no break point, since breaking there
                    // would emit an empty line. They stay in front of the first word.
                    if (i > lineStart) {
                        haveBreak = true;
                        lastWordEnd = i;
                        lastBreakEnd = j;
                    }
                    // Spaces never overflow a line: they vanish at the break.
                    int p = pen;
                    for (std::size_t k = i; k < j; ++k)
                        p = (chars[k] == '\t' && useTabs_) ? tabs_.Next(p)
                                                           : p + fi_.Advance(chars[k]) + extra_;
                    pen = p;
                    i = j;
                    continue;
                }
                // The test on i lets the first character of a line through however narrow
                // maxWidth_ is. Each pass thus consumes at least one character, and the loop ends
                // even for a zero or negative width.
                if (next > maxWidth_ && i > lineStart) {
                    overflow = true;
                    break;
                }
                pen = next;
                ++i;
            }
            if (!overflow) {
                out.push_back(Slice(chars, marks, lineStart, b));
                return;
            }
            if (haveBreak) {
                out.push_back(Slice(chars, marks, lineStart, lastWordEnd));
                lineStart = lastBreakEnd;
            } else {
                // Words are never split: a word wider than the line takes a line of
                // its own and overflows it (clipped when drawn).
                while (i < b && !IsBreakSpace(chars[i]))
                    ++i;
                out.push_back(Slice(chars, marks, lineStart, i));
                while (i < b && IsBreakSpace(chars[i]))
                    ++i;
                lineStart = i;
            }
            // Reached when an overlong word, with any spaces after it, ends the paragraph. Another
            // pass would add an empty line.
            if (lineStart >= b) return;
        }
    }

    FontInstance& fi_;
    UINT format_;
    int extra_;
    int maxWidth_;
    TabRule tabs_;
    bool useTabs_ = false;
};

} // namespace
} // namespace gdi

int DrawText(HDC hdc, LPCSTR str, int count, RECT* rect, UINT format)
{
    // With DT_TABSTOP bits 8-15 are the tab size, not flags.
    int tabChars = 8;
    if (format & DT_TABSTOP) {
        tabChars = int((format >> 8) & 0xFF);
        // Clearing these bits keeps the tab size from being read as flags. In 0x0480 the size is
        // 4, but left in place it would read as DT_CALCRECT and nothing would be drawn.
        format &= ~0xFF00u;
    }
    gdi::DC* dc = gdi::LookupDC(hdc);
    // A null string is accepted only with count 0, so the strlen for a negative count never sees a
    // null pointer.
    if (!dc || !rect || (!str && count != 0)) return 0;
    std::lock_guard g(gdi::TextLock());
    gdi::FontInstance* fi = gdi::FontOfDC(dc);
    if (!fi) return 0;
    const int n = count < 0 ? int(std::strlen(str)) : count;
    const auto* s = reinterpret_cast<const std::uint8_t*>(str);

    std::vector<std::uint8_t> chars;
    std::vector<bool> marks;
    gdi::StripPrefixes(s, n, !(format & DT_NOPREFIX), chars, marks);
    std::vector<gdi::Line> lines;
    if (!chars.empty()) {
        // The subtraction is done in 64 bits because right minus left can exceed an int, for
        // example INT_MAX minus -1.
        const std::int64_t width = std::int64_t(rect->right) - rect->left;
        gdi::Layouter layouter(
            *fi, format, tabChars, dc->state.textCharExtra, gdi::ClampPen(width));
        lines = layouter.Run(chars, marks);
    }

    // Positions in 64 bits: rectangles may hold any coordinates.
    auto toInt = [](std::int64_t v) { return int(std::clamp<std::int64_t>(v, INT_MIN, INT_MAX)); };
    const TEXTMETRIC& tm = fi->Metrics();
    const std::int64_t lineHeight
        = tm.tmHeight + ((format & DT_EXTERNALLEADING) ? tm.tmExternalLeading : 0);
    const std::int64_t textHeight = lineHeight * std::int64_t(lines.size());
    int maxWidth = 0;
    for (const gdi::Line& l : lines)
        maxWidth = std::max(maxWidth, l.Width());

    const std::int64_t left = rect->left, top = rect->top, right = rect->right,
                       bottom = rect->bottom;
    // Measuring returns before any painting and leaves left and top alone. Wrapping has already
    // used the rectangle's incoming width, so with DT_WORDBREAK the caller must set right
    // beforehand.
    if (format & DT_CALCRECT) {
        rect->right = toInt(left + maxWidth);
        rect->bottom = toInt(top + textHeight);
        return toInt(textHeight);
    }

    std::int64_t y = top;
    std::int64_t result = textHeight;
    // DT_VCENTER wins when both flags are given. With top 10, bottom 50 and a line height of 16, y
    // is 10 + (40 - 16) / 2 = 22 and the result is 22 + 16 - 10 = 28.
    if (format & DT_SINGLELINE) {
        if (format & DT_VCENTER)
            y = top + (bottom - top - lineHeight) / 2;
        else if (format & DT_BOTTOM)
            y = bottom - lineHeight;
        if (format & (DT_VCENTER | DT_BOTTOM)) result = y + textHeight - top;
    }
    const gdi::Region clip = gdi::TextClip(dc, (format & DT_NOCLIP) ? nullptr : rect);
    for (const gdi::Line& l : lines) {
        std::int64_t x = left;
        // A line wider than the rectangle gets a negative offset and sticks out on both sides:
        // width 140 in a rectangle from 0 to 100 starts at -20.
        if (format & DT_CENTER)
            x = left + (right - left - l.Width()) / 2;
        else if (format & DT_RIGHT)
            x = right - l.Width();
        // Empty lines skip the painting but still move y down, which keeps blank lines visible as
        // gaps.
        if (!l.chars.empty())
            gdi::PaintRun(dc, *fi, toInt(x), toInt(y), TA_LEFT | TA_TOP, l.chars.data(),
                int(l.chars.size()), l.pos, clip, &l.marks, (format & DT_EXPANDTABS) != 0);
        y += lineHeight;
    }
    return toInt(result);
}
