// The drawing-script interpreter: tokens, named constants and the call table.
#include "testing/gdi_script.h"

#include <cctype>
#include <cstdlib>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <functional>
#include <sstream>
#include <vector>

#if VN_GDIPLAY_TEXT
#include "foundation/winapi/text/text.h"
#endif

namespace gdiplay {
namespace {

// ---------------------------------------------------------------------------
// Values
// ---------------------------------------------------------------------------

struct Value {
    // The kind tells which field holds the argument: numbers, colours and constants use num,
    // quoted text uses str, object names and NULL use h, and Sep is the "/" between polygons. The
    // other fields keep their defaults, so reading the wrong one gives 0, an empty string or a
    // null handle instead of garbage.
    enum Kind { Num, Str, Handle, Sep } kind = Num;
    long long num = 0;
    std::string str;
    HGDIOBJ h = nullptr;
    bool dc = false;
};

// Lookup table for the words a script may use in place of numbers. Line() comes here last, after
// trying literals and script variables, so a variable hides a constant of the same name.
const std::map<std::string, long long>& Constants()
{
    // Built once, on the first lookup, and shared by every Player. The button, window, highlight
    // and info colours are turned into plain RGB at that moment, so a later change of system
    // colours does not reach scripts in the same process.
    static const std::map<std::string, long long> k = [] {
        std::map<std::string, long long> m{
            // Pens, brushes, hatches
            {"PS_SOLID", PS_SOLID}, {"PS_DASH", PS_DASH}, {"PS_DOT", PS_DOT}, {"PS_DASHDOT", PS_DASHDOT},
            {"PS_DASHDOTDOT", PS_DASHDOTDOT}, {"PS_NULL", PS_NULL}, {"PS_INSIDEFRAME", PS_INSIDEFRAME},
            {"HS_HORIZONTAL", HS_HORIZONTAL}, {"HS_VERTICAL", HS_VERTICAL}, {"HS_FDIAGONAL", HS_FDIAGONAL},
            {"HS_BDIAGONAL", HS_BDIAGONAL}, {"HS_CROSS", HS_CROSS}, {"HS_DIAGCROSS", HS_DIAGCROSS},
            // Stock objects
            {"WHITE_BRUSH", WHITE_BRUSH}, {"LTGRAY_BRUSH", LTGRAY_BRUSH}, {"GRAY_BRUSH", GRAY_BRUSH},
            {"DKGRAY_BRUSH", DKGRAY_BRUSH}, {"BLACK_BRUSH", BLACK_BRUSH}, {"NULL_BRUSH", NULL_BRUSH},
            {"HOLLOW_BRUSH", HOLLOW_BRUSH}, {"WHITE_PEN", WHITE_PEN}, {"BLACK_PEN", BLACK_PEN},
            {"NULL_PEN", NULL_PEN}, {"SYSTEM_FONT", SYSTEM_FONT}, {"DEFAULT_GUI_FONT", DEFAULT_GUI_FONT},
            {"ANSI_VAR_FONT", ANSI_VAR_FONT}, {"ANSI_FIXED_FONT", ANSI_FIXED_FONT},
            {"DC_BRUSH", DC_BRUSH}, {"DC_PEN", DC_PEN},
            // ROP2
            {"R2_BLACK", R2_BLACK}, {"R2_NOTMERGEPEN", R2_NOTMERGEPEN}, {"R2_MASKNOTPEN", R2_MASKNOTPEN},
            {"R2_NOTCOPYPEN", R2_NOTCOPYPEN}, {"R2_MASKPENNOT", R2_MASKPENNOT}, {"R2_NOT", R2_NOT},
            {"R2_XORPEN", R2_XORPEN}, {"R2_NOTMASKPEN", R2_NOTMASKPEN}, {"R2_MASKPEN", R2_MASKPEN},
            {"R2_NOTXORPEN", R2_NOTXORPEN}, {"R2_NOP", R2_NOP}, {"R2_MERGENOTPEN", R2_MERGENOTPEN},
            {"R2_COPYPEN", R2_COPYPEN}, {"R2_MERGEPENNOT", R2_MERGEPENNOT}, {"R2_MERGEPEN", R2_MERGEPEN},
            {"R2_WHITE", R2_WHITE},
            // ROP3
            {"SRCCOPY", SRCCOPY}, {"SRCPAINT", SRCPAINT}, {"SRCAND", SRCAND}, {"SRCINVERT", SRCINVERT},
            {"SRCERASE", SRCERASE}, {"NOTSRCCOPY", NOTSRCCOPY}, {"NOTSRCERASE", NOTSRCERASE},
            {"MERGECOPY", MERGECOPY}, {"MERGEPAINT", MERGEPAINT}, {"PATCOPY", PATCOPY}, {"PATPAINT", PATPAINT},
            {"PATINVERT", PATINVERT}, {"DSTINVERT", DSTINVERT}, {"BLACKNESS", BLACKNESS}, {"WHITENESS", WHITENESS},
            // Modes
            {"TRANSPARENT", TRANSPARENT}, {"OPAQUE", OPAQUE}, {"ALTERNATE", ALTERNATE}, {"WINDING", WINDING},
            {"BLACKONWHITE", BLACKONWHITE}, {"WHITEONBLACK", WHITEONBLACK}, {"COLORONCOLOR", COLORONCOLOR},
            {"HALFTONE", HALFTONE}, {"RGN_AND", RGN_AND}, {"RGN_OR", RGN_OR}, {"RGN_XOR", RGN_XOR},
            {"RGN_DIFF", RGN_DIFF}, {"RGN_COPY", RGN_COPY},
            // Edges
            {"BDR_RAISEDOUTER", BDR_RAISEDOUTER}, {"BDR_SUNKENOUTER", BDR_SUNKENOUTER},
            {"BDR_RAISEDINNER", BDR_RAISEDINNER}, {"BDR_SUNKENINNER", BDR_SUNKENINNER},
            {"EDGE_RAISED", EDGE_RAISED}, {"EDGE_SUNKEN", EDGE_SUNKEN}, {"EDGE_ETCHED", EDGE_ETCHED},
            {"EDGE_BUMP", EDGE_BUMP}, {"BF_LEFT", BF_LEFT}, {"BF_TOP", BF_TOP}, {"BF_RIGHT", BF_RIGHT},
            {"BF_BOTTOM", BF_BOTTOM}, {"BF_RECT", BF_RECT}, {"BF_DIAGONAL", BF_DIAGONAL},
            {"BF_MIDDLE", BF_MIDDLE}, {"BF_SOFT", BF_SOFT}, {"BF_ADJUST", BF_ADJUST}, {"BF_FLAT", BF_FLAT},
            {"BF_MONO", BF_MONO},
            // Text alignment
            {"TA_LEFT", TA_LEFT}, {"TA_RIGHT", TA_RIGHT}, {"TA_CENTER", TA_CENTER}, {"TA_TOP", TA_TOP},
            {"TA_BOTTOM", TA_BOTTOM}, {"TA_BASELINE", TA_BASELINE}, {"TA_UPDATECP", TA_UPDATECP},
            // Named colours (as COLORREF)
            {"clBlack", clBlack}, {"clMaroon", clMaroon}, {"clGreen", clGreen}, {"clOlive", clOlive},
            {"clNavy", clNavy}, {"clPurple", clPurple}, {"clTeal", clTeal}, {"clGray", clGray},
            {"clSilver", clSilver}, {"clRed", clRed}, {"clLime", clLime}, {"clYellow", clYellow},
            {"clBlue", clBlue}, {"clFuchsia", clFuchsia}, {"clAqua", clAqua}, {"clWhite", clWhite},
            {"clLtGray", clLtGray}, {"clDkGray", clDkGray},
            {"clBtnFace", ColorToRGB(clBtnFace)}, {"clBtnShadow", ColorToRGB(clBtnShadow)},
            {"clBtnHighlight", ColorToRGB(clBtnHighlight)}, {"clBtnText", ColorToRGB(clBtnText)},
            {"clWindow", ColorToRGB(clWindow)}, {"clWindowText", ColorToRGB(clWindowText)},
            {"clHighlight", ColorToRGB(clHighlight)}, {"clInfoBk", ColorToRGB(clInfoBk)},
            // System colour indices
            {"COLOR_BTNFACE", COLOR_BTNFACE}, {"COLOR_BTNSHADOW", COLOR_BTNSHADOW},
            {"COLOR_BTNHIGHLIGHT", COLOR_BTNHIGHLIGHT}, {"COLOR_BTNTEXT", COLOR_BTNTEXT},
            {"COLOR_WINDOW", COLOR_WINDOW}, {"COLOR_WINDOWTEXT", COLOR_WINDOWTEXT},
            {"COLOR_HIGHLIGHT", COLOR_HIGHLIGHT}, {"COLOR_3DDKSHADOW", COLOR_3DDKSHADOW},
            {"COLOR_3DLIGHT", COLOR_3DLIGHT}, {"COLOR_BACKGROUND", COLOR_BACKGROUND},
        };
#if VN_GDIPLAY_TEXT
        // Kept in a separate map because these names exist only when the text header is included.
        // Without it a script that says DT_LEFT stops with "unknown name DT_LEFT".
        std::map<std::string, long long> t{
            {"DT_LEFT", DT_LEFT}, {"DT_CENTER", DT_CENTER}, {"DT_RIGHT", DT_RIGHT}, {"DT_TOP", DT_TOP},
            {"DT_VCENTER", DT_VCENTER}, {"DT_BOTTOM", DT_BOTTOM}, {"DT_WORDBREAK", DT_WORDBREAK},
            {"DT_SINGLELINE", DT_SINGLELINE}, {"DT_EXPANDTABS", DT_EXPANDTABS}, {"DT_NOCLIP", DT_NOCLIP},
            {"DT_NOPREFIX", DT_NOPREFIX}, {"ETO_OPAQUE", ETO_OPAQUE}, {"ETO_CLIPPED", ETO_CLIPPED},
            {"FW_NORMAL", 400}, {"FW_BOLD", 700}, {"NONANTIALIASED_QUALITY", 3},
            {"ANTIALIASED_QUALITY", 4}, {"DEFAULT_QUALITY", 0},
        };
        // insert leaves keys that are already there alone, so an entry in the first table wins
        // over one of the same name here.
        m.insert(t.begin(), t.end());
#endif
        return m;
    }();
    return k;
}

// Splits one line into words. A string token keeps its opening quote and loses the closing one, so
// "a b" comes out as "a b with a leading quote; Line() uses that quote to tell the text "NULL"
// from the word NULL. No token is ever empty, which lets callers read its first character. On
// failure it fills *error and returns nothing.
std::vector<std::string> Tokenize(const std::string& line, std::string* error)
{
    std::vector<std::string> out;
    std::size_t i = 0;
    while (i < line.size()) {
        char c = line[i];
        // The cast matters: isspace is undefined for negative char values, which bytes above 127
        // can be. A carriage return counts as space too, so scripts with CRLF line ends work.
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        // A hex digit after '#' means a colour, anything else starts a comment. So "# pen" and
        // "#note" end the line, while "#FF0000" and also "#add" go on as words. The test runs only
        // at the start of a token, so a '#' inside a word or a string is ordinary text.
        if (c == '#' && (i + 1 >= line.size() || !std::isxdigit(static_cast<unsigned char>(line[i + 1])))) {
            break;   // comment
        }
        if (c == '"') {
            std::string s = "\"";
            ++i;
            while (i < line.size() && line[i] != '"') {
                if (line[i] == '\\' && i + 1 < line.size()) {
                    char e = line[++i];
                    s += e == 'n' ? '\n' : e == 't' ? '\t' : e;
                } else {
                    s += line[i];
                }
                ++i;
            }
            // Reached without a closing quote. Strings cannot run on to the next line, because
            // each call sees a single line.
            if (i >= line.size()) {
                *error = "unterminated string";
                return {};
            }
            ++i;
            out.push_back(s);
            continue;
        }
        // A plain word runs to the next white space, so operators need spaces around them:
        // "P=CreatePen" is one word, not an assignment. A quote in the middle of a word has no
        // special meaning.
        std::size_t j = i;
        while (j < line.size() && !std::isspace(static_cast<unsigned char>(line[j])))
            ++j;
        out.push_back(line.substr(i, j - i));
        i = j;
    }
    return out;
}

// Accepts the text only if all of it is a number that fits long long, and leaves *v untouched
// otherwise. "12px" is refused because parsing stops at the p, so such a word can still be looked
// up as a name.
bool ParseNumber(const std::string& t, long long* v)
{
    if (t.empty())
        return false;
    const char* s = t.c_str();
    char* end = nullptr;
    // strtoll sets errno on overflow but never clears it, so an old error would otherwise make a
    // good number fail.
    errno = 0;
    // Base 0 lets the prefix choose: 0x10 is 16, 10 is ten, and a leading zero means octal, so 010
    // is 8.
    long long n = std::strtoll(s, &end, 0);
    if (errno || *end || end == s)
        return false;
    *v = n;
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------
// Player
// ---------------------------------------------------------------------------

Player::Player()
{
    // The screen DC must exist before NewCanvas, which uses it as the model for both the memory DC
    // and its bitmap.
    screen_ = gdi::CreateSurfaceDC(gdi::DCKind::Screen, nullptr, gdi::ScreenSurface(), POINT{}, std::nullopt);
    NewCanvas(256, 256, RGB(255, 255, 255));
}

// Putting the default bitmap back into the canvas DC releases whatever the script last selected
// there, either bitmap_ or one of its own, so the loops below can free it. Deleting the script's
// DCs then releases the bitmaps those hold.
Player::~Player()
{
    // Bitmaps are freed only once no DC holds them: DCs first, then the rest.
    SelectObject(dc_, defaultBitmap_);
    for (auto& [name, v] : vars_) {
        if (v.dc)
            DeleteDC(static_cast<HDC>(v.h));
    }
    for (auto& [name, v] : vars_) {
        if (!v.dc)
            DeleteObject(v.h);
    }
    DeleteObject(bitmap_);
    DeleteDC(dc_);
    DeleteDC(screen_);
}

// Gives the pixels of the canvas bitmap, even if the script has selected another bitmap into the
// canvas DC. A "canvas" line deletes that bitmap and makes a new one, so fetch the surface again
// after each Run.
gdi::Surface* Player::Surface() const { return gdi::BitmapSurface(bitmap_); }

// Replaces the canvas DC and bitmap and fills the new one with a single colour. Objects in vars_
// survive, but the new DC starts with default pen, brush, modes and clipping, so a script has to
// select its objects again.
void Player::NewCanvas(int w, int h, COLORREF fill)
{
    // Null only on the call from the constructor, when there is nothing to release yet.
    if (dc_) {
        // A bitmap cannot be deleted while a DC holds it, so the default one goes back in before
        // the delete.
        SelectObject(dc_, defaultBitmap_);
        DeleteObject(bitmap_);
        DeleteDC(dc_);
    }
    dc_ = CreateCompatibleDC(screen_);
    // Made from the screen DC and not from dc_: a fresh memory DC holds a 1 x 1 monochrome bitmap,
    // and a bitmap compatible with that would be monochrome as well.
    bitmap_ = CreateCompatibleBitmap(screen_, w, h);
    // SelectObject returns the bitmap the DC was created with; it is kept so that bitmap_ can be
    // taken out again later.
    defaultBitmap_ = SelectObject(dc_, bitmap_);
    HBRUSH b = CreateSolidBrush(fill);
    // FillRect leaves out the right and bottom edges, so 0, 0, w, h covers exactly the pixels 0 to
    // w-1 and 0 to h-1.
    RECT r{0, 0, w, h};
    FillRect(dc_, &r, b);
    DeleteObject(b);
}

// Lines before the bad one keep their effect, and variables and DC state carry over to a later Run
// on the same Player. Blank and comment lines are counted, so N matches the line in the script.
// error may be null here.
bool Player::Run(const std::string& script, std::string* error)
{
    std::istringstream in(script);
    std::string line;
    int n = 0;
    while (std::getline(in, line)) {
        ++n;
        // Fresh for each line, because Line() takes any text already in it as a tokenizer failure.
        std::string e;
        if (!Line(line, &e)) {
            if (error)
                *error = "line " + std::to_string(n) + ": " + e;
            return false;
        }
    }
    return true;
}

// Runs one line in fixed steps: strip "NAME =", strip "@DC", turn the remaining words into Values,
// make the call, then store or free what it created. For example "B = @M CreateCompatibleBitmap 8
// 8" loses "B =", then "@M", and leaves the call with two numbers. error must not be null and must
// be empty on entry.
bool Player::Line(const std::string& line, std::string* error)
{
    std::vector<std::string> tok = Tokenize(line, error);
    if (!error->empty())
        return false;
    if (tok.empty())
        return true;

    std::string assign;
    if (tok.size() >= 2 && tok[1] == "=") {
        assign = tok[0];
        tok.erase(tok.begin(), tok.begin() + 2);
        // "P =" with nothing after it passes the test above and leaves no words, so tok[0] must
        // not be read before this check.
        if (tok.empty()) {
            *error = "nothing to assign";
            return false;
        }
    }
    // Calls draw on the canvas unless the line names another DC. Only variables that hold a DC are
    // accepted after '@', so a pen or bitmap handle cannot end up cast to HDC.
    HDC target = dc_;
    if (tok[0].size() > 1 && tok[0][0] == '@') {
        auto it = vars_.find(tok[0].substr(1));
        if (it == vars_.end() || !it->second.dc) {
            *error = "unknown DC " + tok[0].substr(1);
            return false;
        }
        target = static_cast<HDC>(it->second.h);
        tok.erase(tok.begin());
        if (tok.empty()) {
            *error = "missing call";
            return false;
        }
    }
    const std::string fn = tok[0];

    // Arguments.
    std::vector<Value> a;
    for (std::size_t i = 1; i < tok.size(); ++i) {
        const std::string& t = tok[i];
        Value v;
        long long n = 0;
        // The order of these tests decides what a word means. Numbers come before variables and
        // variables before constants, so a variable named 12 or NULL could be assigned but never
        // read back.
        if (t[0] == '"') {
            v.kind = Value::Str;
            v.str = t.substr(1);
        } else if (t == "/") {
            v.kind = Value::Sep;
        } else if (t == "NULL") {
            v.kind = Value::Handle;
        } else if (t == "canvas") {
            v.kind = Value::Handle;
            v.h = dc_;
            // Lets a script use the canvas as a source, as in "@M BitBlt 0 0 8 8 canvas 0 0
            // SRCCOPY".
            v.dc = true;
        } else if (t[0] == '#' && t.size() == 7) {
            if (!ParseNumber("0x" + t.substr(1), &n)) {
                *error = "bad colour " + t;
                return false;
            }
            // The script writes red first while COLORREF keeps red in the low byte, so the bytes
            // are swapped: #FF8000 parses to 0xFF8000 and is stored as 0x0080FF. Words with '#'
            // and another length, such as #FFF, fall through and end as an unknown name.
            v.num = RGB(BYTE(n >> 16), BYTE(n >> 8), BYTE(n));
        } else if (ParseNumber(t, &n)) {
            v.num = n;
        } else if (auto it = vars_.find(t); it != vars_.end()) {
            v.kind = Value::Handle;
            v.h = it->second.h;
            v.dc = it->second.dc;
        } else {
            // Constants, possibly or-ed: BF_RECT|BF_MIDDLE.
            std::stringstream parts(t);
            std::string part;
            long long sum = 0;
            // Each part must be a name from the table; numbers and variables cannot be or-ed in.
            // BF_RECT|BF_MIDDLE is 0x000F | 0x0800, giving 0x080F.
            while (std::getline(parts, part, '|')) {
                auto c = Constants().find(part);
                if (c == Constants().end()) {
                    *error = "unknown name " + part;
                    return false;
                }
                sum |= c->second;
            }
            v.num = sum;
        }
        a.push_back(v);
    }

    // Checks a minimum only: extra arguments are ignored and kinds are not compared. I, H and R
    // index without a bounds check, so each branch must call this first with its highest index
    // plus one.
    auto need = [&](std::size_t n) {
        if (a.size() < n) {
            *error = fn + " needs " + std::to_string(n) + " arguments";
            return false;
        }
        return true;
    };
    // Integer arguments beyond the int range are an error, not a silent wrap.
    std::size_t badArg = 0;
    // Clamps a value that does not fit and records its position counted from 1, so that 0 can mean
    // no error; the first one recorded is kept. 4294967296 becomes INT_MAX here and the line fails
    // after the call. Colours and raster operations skip this and cast num directly, since they
    // are unsigned 32-bit values.
    auto I = [&](std::size_t k) -> int {
        long long v = a[k].num;
        if (v < INT_MIN || v > INT_MAX) {
            badArg = badArg ? badArg : k + 1;
            return v < 0 ? INT_MIN : INT_MAX;
        }
        return int(v);
    };
    auto H = [&](std::size_t k) -> HGDIOBJ { return a[k].h; };
    auto R = [&](std::size_t k) { return RECT{I(k), I(k + 1), I(k + 2), I(k + 3)}; };
    // Collects x y pairs from argument "from" onward and the number of points in each polygon. "0
    // 0 10 0 5 8 / 20 0 30 0 25 8" gives six points and counts 3, 3. The last group has no '/'
    // after it and is added after the loop, so counts has at least one entry, which is 0 when
    // there are no points.
    auto points = [&](std::size_t from, std::vector<POINT>* pts, std::vector<int>* counts) {
        int cur = 0;
        for (std::size_t k = from; k < a.size(); ++k) {
            if (a[k].kind == Value::Sep) {
                counts->push_back(cur);
                cur = 0;
                continue;
            }
            // A lone x at the end or just before '/' is refused; otherwise the separator would be
            // read as a y of 0.
            if (k + 1 >= a.size() || a[k + 1].kind == Value::Sep) {
                *error = "points come in x y pairs";
                return false;
            }
            pts->push_back(POINT{I(k), I(k + 1)});
            ++cur;
            // Skips the y just used; the loop itself steps past the x.
            ++k;
        }
        counts->push_back(cur);
        return true;
    };
    HGDIOBJ result = nullptr;
    bool resultIsDc = false;
    bool ok = true;

    // These three share one signature and one branch below. The function is picked there by name
    // with Chord as the last choice, so a name added here needs its own case there too.
    static const std::vector<std::string> k8 = {"Arc", "Pie", "Chord"};
    if (fn == "canvas") {
        if (!need(2))
            return false;
        // Tested on the 64-bit values before they are narrowed, so I() cannot clamp below.
        if (a[0].num <= 0 || a[1].num <= 0 || a[0].num > 8192 || a[1].num > 8192) {
            *error = "canvas size out of range";
            return false;
        }
        NewCanvas(I(0), I(1), a.size() > 2 ? COLORREF(a[2].num) : RGB(255, 255, 255));
        // Leaves at once because target may still be the canvas DC that NewCanvas has just
        // deleted.
        return true;
    } else if (fn == "CreatePen") {
        if (!need(3)) return false;
        result = CreatePen(I(0), I(1), COLORREF(a[2].num));
    } else if (fn == "CreateSolidBrush") {
        if (!need(1)) return false;
        result = CreateSolidBrush(COLORREF(a[0].num));
    } else if (fn == "CreateHatchBrush") {
        if (!need(2)) return false;
        result = CreateHatchBrush(I(0), COLORREF(a[1].num));
    } else if (fn == "CreatePatternBrush") {
        if (!need(1)) return false;
        result = CreatePatternBrush(static_cast<HBITMAP>(H(0)));
    } else if (fn == "GetStockObject") {
        if (!need(1)) return false;
        result = GetStockObject(I(0));
    } else if (fn == "GetSysColorBrush") {
        if (!need(1)) return false;
        result = GetSysColorBrush(I(0));
    } else if (fn == "CreateCompatibleDC") {
        result = CreateCompatibleDC(target);
        // Recorded with the handle because DCs are freed with DeleteDC and other objects with
        // DeleteObject, and because '@' accepts only DCs.
        resultIsDc = true;
    } else if (fn == "CreateCompatibleBitmap") {
        if (!need(2)) return false;
        // The format follows what the target DC holds. On a memory DC with no bitmap selected yet
        // the result is monochrome; without '@' it matches the canvas.
        result = CreateCompatibleBitmap(target, I(0), I(1));
    } else if (fn == "CreateBitmap") {
        // CreateBitmap w h bpp ["row" ...]: rows of '#' (black) and '.' (white) for
        // 1 bpp; colour bitmaps start white.
        if (!need(3)) return false;
        int w = I(0), h = I(1);
        // Bounds the buffer allocated below. A size beyond the int range was clamped by I() and is
        // caught here as well.
        if (w <= 0 || h <= 0 || w > 4096 || h > 4096) {
            *error = "bitmap size out of range";
            return false;
        }
        if (I(2) == 1 && a.size() > 3) {
            // CreateBitmap expects each row padded to a multiple of 16 bits: a width of 20 needs
            // two words, so 4 bytes.
            std::size_t rowBytes = ((std::size_t(w) + 15) / 16) * 2;
            // All bits set means all white, so short rows and missing rows stay white on the right
            // and at the bottom.
            std::vector<BYTE> bits(rowBytes * std::size_t(h), 0xFF);
            for (int y = 0; y < h && std::size_t(3 + y) < a.size(); ++y) {
                const std::string& row = a[std::size_t(3 + y)].str;
                // The leftmost pixel is the highest bit of a byte. A '#' at x = 10 clears bit 0x20
                // of byte 1; other characters leave the pixel white.
                for (int x = 0; x < w && std::size_t(x) < row.size(); ++x)
                    if (row[std::size_t(x)] == '#')
                        bits[std::size_t(y) * rowBytes + std::size_t(x / 8)] &= BYTE(~(0x80 >> (x % 8)));
            }
            result = CreateBitmap(w, h, 1, 1, bits.data());
        } else {
            result = CreateBitmap(w, h, 1, UINT(I(2)), nullptr);
        }
    } else if (fn == "CreateRectRgn" || fn == "CreateEllipticRgn") {
        if (!need(4)) return false;
        result = fn == "CreateRectRgn" ? CreateRectRgn(I(0), I(1), I(2), I(3)) : CreateEllipticRgn(I(0), I(1), I(2), I(3));
    } else if (fn == "CreateRoundRectRgn") {
        if (!need(6)) return false;
        result = CreateRoundRectRgn(I(0), I(1), I(2), I(3), I(4), I(5));
    } else if (fn == "CreatePolygonRgn" || fn == "CreatePolyPolygonRgn") {
        if (!need(1)) return false;
        std::vector<POINT> pts;
        std::vector<int> counts;
        // Starts at 1 because argument 0 is the fill mode. A single polygon is just a counts list
        // with one entry, so both names can share the call.
        if (!points(1, &pts, &counts))
            return false;
        result = CreatePolyPolygonRgn(pts.data(), counts.data(), int(counts.size()), I(0));
    } else if (fn == "SelectObject") {
        if (!need(1)) return false;
        ok = SelectObject(target, H(0)) != nullptr;
    } else if (fn == "DeleteObject") {
        if (!need(1)) return false;
        // A failed delete (a bitmap still selected) keeps the name, so the object is
        // still freed at the end.
        ok = DeleteObject(H(0));
        // Drops each name that has this handle, so neither the script nor the destructor uses it
        // again. The name is then free for a new assignment.
        if (ok)
            std::erase_if(vars_, [&](const auto& v) { return v.second.h == H(0); });
    } else if (fn == "SetROP2") {
        if (!need(1)) return false;
        ok = SetROP2(target, I(0)) != 0;
    } else if (fn == "SetBkMode") {
        if (!need(1)) return false;
        ok = SetBkMode(target, I(0)) != 0;
    } else if (fn == "SetBkColor") {
        if (!need(1)) return false;
        // The result is not tested, here or for the text colour and alignment: these return the
        // previous setting, where 0 is a valid value such as black or TA_LEFT.
        SetBkColor(target, COLORREF(a[0].num));
    } else if (fn == "SetTextColor") {
        if (!need(1)) return false;
        SetTextColor(target, COLORREF(a[0].num));
    } else if (fn == "SetPolyFillMode") {
        if (!need(1)) return false;
        ok = SetPolyFillMode(target, I(0)) != 0;
    } else if (fn == "SetStretchBltMode") {
        if (!need(1)) return false;
        ok = SetStretchBltMode(target, I(0)) != 0;
    } else if (fn == "SetTextAlign") {
        if (!need(1)) return false;
        SetTextAlign(target, UINT(I(0)));
    } else if (fn == "SetBrushOrgEx") {
        if (!need(2)) return false;
        ok = SetBrushOrgEx(target, I(0), I(1), nullptr);
    } else if (fn == "SetViewportOrgEx") {
        if (!need(2)) return false;
        ok = SetViewportOrgEx(target, I(0), I(1), nullptr);
    } else if (fn == "OffsetViewportOrgEx") {
        if (!need(2)) return false;
        ok = OffsetViewportOrgEx(target, I(0), I(1), nullptr);
    } else if (fn == "SaveDC") {
        ok = SaveDC(target) != 0;
    } else if (fn == "RestoreDC") {
        if (!need(1)) return false;
        // A negative number counts back from the latest SaveDC, so -1 undoes the last one; a
        // positive number names a saved level.
        ok = RestoreDC(target, I(0));
    } else if (fn == "MoveToEx") {
        if (!need(2)) return false;
        ok = MoveToEx(target, I(0), I(1), nullptr);
    } else if (fn == "LineTo") {
        if (!need(2)) return false;
        ok = LineTo(target, I(0), I(1));
    } else if (fn == "Polyline" || fn == "Polygon" || fn == "PolyPolygon" || fn == "PolylineTo") {
        std::vector<POINT> pts;
        std::vector<int> counts;
        if (!points(0, &pts, &counts))
            return false;
        // Only PolyPolygon uses counts; for the others a '/' is skipped and the points form one
        // run. PolylineTo starts at the current position and moves it, while Polyline does
        // neither.
        if (fn == "Polyline")
            ok = Polyline(target, pts.data(), int(pts.size()));
        else if (fn == "PolylineTo")
            ok = PolylineTo(target, pts.data(), DWORD(pts.size()));
        else if (fn == "Polygon")
            ok = Polygon(target, pts.data(), int(pts.size()));
        else
            ok = PolyPolygon(target, pts.data(), counts.data(), int(counts.size()));
    } else if (fn == "Rectangle" || fn == "Ellipse") {
        if (!need(4)) return false;
        ok = fn == "Rectangle" ? Rectangle(target, I(0), I(1), I(2), I(3)) : Ellipse(target, I(0), I(1), I(2), I(3));
    } else if (fn == "RoundRect") {
        if (!need(6)) return false;
        ok = RoundRect(target, I(0), I(1), I(2), I(3), I(4), I(5));
    } else if (std::find(k8.begin(), k8.end(), fn) != k8.end()) {
        if (!need(8)) return false;
        auto f = fn == "Arc" ? &Arc : fn == "Pie" ? &Pie : &Chord;
        ok = f(target, I(0), I(1), I(2), I(3), I(4), I(5), I(6), I(7));
    } else if (fn == "FillRect" || fn == "FrameRect") {
        if (!need(5)) return false;
        RECT r = R(0);
        // A number is a system colour index, passed in the GDI form of index plus one so that
        // index 0 does not look like a null brush: COLOR_BTNFACE, 15, becomes 16. An RGB colour
        // has to be made into a brush first.
        HBRUSH b = a[4].kind == Value::Handle ? static_cast<HBRUSH>(H(4))
                                              : reinterpret_cast<HBRUSH>(std::intptr_t(I(4) + 1));
        ok = (fn == "FillRect" ? FillRect(target, &r, b) : FrameRect(target, &r, b)) != 0;
    } else if (fn == "InvertRect" || fn == "DrawFocusRect") {
        if (!need(4)) return false;
        RECT r = R(0);
        ok = fn == "InvertRect" ? InvertRect(target, &r) : DrawFocusRect(target, &r);
    } else if (fn == "DrawEdge") {
        if (!need(6)) return false;
        // A local copy, so the smaller rectangle that BF_ADJUST writes back is dropped and the
        // script cannot read it.
        RECT r = R(0);
        ok = DrawEdge(target, &r, UINT(I(4)), UINT(I(5)));
    } else if (fn == "SetPixel") {
        if (!need(3)) return false;
        SetPixel(target, I(0), I(1), COLORREF(a[2].num));
    } else if (fn == "PatBlt") {
        if (!need(5)) return false;
        ok = PatBlt(target, I(0), I(1), I(2), I(3), DWORD(a[4].num));
    } else if (fn == "BitBlt") {
        if (!need(8)) return false;
        ok = BitBlt(target, I(0), I(1), I(2), I(3), static_cast<HDC>(H(4)), I(5), I(6), DWORD(a[7].num));
    } else if (fn == "StretchBlt") {
        if (!need(10)) return false;
        ok = StretchBlt(target, I(0), I(1), I(2), I(3), static_cast<HDC>(H(4)), I(5), I(6), I(7), I(8),
                        DWORD(a[9].num));
    } else if (fn == "CombineRgn") {
        if (!need(4)) return false;
        // The destination must be an existing region, for example one made with "R = CreateRectRgn
        // 0 0 0 0". An empty result is NULLREGION, not ERROR, so it counts as success. RGN_COPY
        // ignores the third region, but the argument count still requires one, such as NULL.
        ok = CombineRgn(static_cast<HRGN>(H(0)), static_cast<HRGN>(H(1)), static_cast<HRGN>(H(2)), I(3)) != ERROR;
    } else if (fn == "OffsetRgn") {
        if (!need(3)) return false;
        ok = OffsetRgn(static_cast<HRGN>(H(0)), I(1), I(2)) != ERROR;
    } else if (fn == "FillRgn") {
        if (!need(2)) return false;
        ok = FillRgn(target, static_cast<HRGN>(H(0)), static_cast<HBRUSH>(H(1)));
    } else if (fn == "FrameRgn") {
        if (!need(4)) return false;
        ok = FrameRgn(target, static_cast<HRGN>(H(0)), static_cast<HBRUSH>(H(1)), I(2), I(3));
    } else if (fn == "PaintRgn" || fn == "InvertRgn") {
        if (!need(1)) return false;
        ok = fn == "PaintRgn" ? PaintRgn(target, static_cast<HRGN>(H(0))) : InvertRgn(target, static_cast<HRGN>(H(0)));
    } else if (fn == "SelectClipRgn") {
        if (!need(1)) return false;
        // NULL gives a null region here, which removes the clipping.
        ok = SelectClipRgn(target, static_cast<HRGN>(H(0))) != ERROR;
    } else if (fn == "ExtSelectClipRgn") {
        if (!need(2)) return false;
        ok = ExtSelectClipRgn(target, static_cast<HRGN>(H(0)), I(1)) != ERROR;
    } else if (fn == "IntersectClipRect" || fn == "ExcludeClipRect") {
        if (!need(4)) return false;
        ok = (fn == "IntersectClipRect" ? IntersectClipRect(target, I(0), I(1), I(2), I(3))
                                        : ExcludeClipRect(target, I(0), I(1), I(2), I(3))) != ERROR;
    } else if (fn == "OffsetClipRgn") {
        if (!need(2)) return false;
        ok = OffsetClipRgn(target, I(0), I(1)) != ERROR;
#if VN_GDIPLAY_TEXT
    } else if (fn == "CreateFont") {
        // CreateFont height weight italic underline quality "face" [escapement]
        if (!need(6)) return false;
        // The optional angle is in tenths of a degree, so 900 is a quarter turn. It is passed as
        // both escapement and orientation so the letters turn along with the baseline.
        result = CreateFont(I(0), 0, a.size() > 6 ? I(6) : 0, a.size() > 6 ? I(6) : 0, I(1), DWORD(I(2)),
                            DWORD(I(3)), 0, 0, 0, 0, DWORD(I(4)), 0, a[5].str.c_str());
    } else if (fn == "TextOut") {
        if (!need(3)) return false;
        ok = TextOut(target, I(0), I(1), a[2].str.c_str(), int(a[2].str.size()));
    } else if (fn == "ExtTextOut") {
        if (!need(8)) return false;
        // The rectangle is passed on every call; the options argument decides whether it fills,
        // clips or does nothing.
        RECT r = R(3);
        ok = ExtTextOut(target, I(0), I(1), UINT(I(2)), &r, a[7].str.c_str(), UINT(a[7].str.size()), nullptr);
    } else if (fn == "DrawText") {
        if (!need(6)) return false;
        RECT r = R(1);
        // The text comes first in this call, so the rectangle starts at argument 1. The length of
        // -1 makes DrawText stop at the terminating zero.
        ok = DrawText(target, a[0].str.c_str(), -1, &r, UINT(I(5))) != 0;
#endif
    } else {
        *error = "unknown call " + fn;
        return false;
    }
    // Tested after the call because I() finds the problem while the arguments are being converted,
    // so any drawing has already happened with clamped values. A created object has no owner yet
    // and must be freed here.
    if (badArg) {
        if (result) {
            if (resultIsDc)
                DeleteDC(static_cast<HDC>(result));
            else
                DeleteObject(result);
        }
        *error = fn + ": argument " + std::to_string(badArg) + " is out of the int range";
        return false;
    }
    if (!assign.empty()) {
        // Calls that create nothing also end here: "X = LineTo 5 5" draws the line and then
        // reports a failure.
        if (!result) {
            *error = fn + " failed";
            return false;
        }
        // A name is never overwritten, since the old handle would be lost and not freed. To reuse
        // a name, the script deletes its object first.
        if (auto it = vars_.find(assign); it != vars_.end()) {
            *error = assign + " is already defined";
            if (resultIsDc)
                DeleteDC(static_cast<HDC>(result));
            else
                DeleteObject(result);
            return false;
        }
        vars_[assign] = Var{result, resultIsDc};
        return true;
    }
    if (result) {
        // A created object nobody named: keep it until the end so it is freed, under a
        // name no other object has.
        std::string name;
        do
            name = "$" + std::to_string(++unnamed_);
        while (vars_.count(name));
        vars_[name] = Var{result, resultIsDc};
    }
    // Creating calls leave ok true, so this reports only calls that draw or change state.
    if (!ok) {
        *error = fn + " failed";
        return false;
    }
    return true;
}

// This text is the reference for script writers and is not generated from the call chain in
// Line(), so a new call or argument must be added in both places. The raw string ends at the first
// closing parenthesis followed by a quote, so the text must not contain that pair.
std::string HelpText()
{
    return R"(usage: gdiplay SCRIPT OUT.png
       gdiplay --help

Replays a drawing script onto an off-screen bitmap and writes it as PNG.

Script format: one call per line; '#' followed by a space or the end of the
line starts a comment. Each line is

    [NAME =] [@DC] Call arg arg ...

  canvas W H [COLOR]      new canvas (default 256 x 256 white); forgets nothing else
  NAME = Create...        keeps the created object (pen, brush, bitmap, region, DC,
                          font) under NAME; everything is freed at the end
  @NAME Call ...          draws on the memory DC NAME instead of the canvas

Arguments are integers (decimal or 0x hex), colours #RRGGBB, named constants
(PS_DASH, HS_CROSS, R2_XORPEN, SRCCOPY, WINDING, RGN_OR, BF_RECT|BF_MIDDLE,
clRed, clBtnFace, ...; or-ed with '|'), names of objects, NULL, 'canvas' (the
canvas DC) and "strings". Rectangles are four numbers (left top right bottom);
point lists are x y pairs, polygons of PolyPolygon separated by '/'.

Calls (the DC argument is implied):
  CreatePen style width color          CreateSolidBrush color
  CreateHatchBrush hatch color         CreatePatternBrush bitmap
  GetStockObject index                 GetSysColorBrush index
  CreateCompatibleDC                   CreateCompatibleBitmap w h
  CreateBitmap w h bpp ["row" ...]     (1 bpp rows: '#' black, '.' white)
  SelectObject obj    DeleteObject obj    SaveDC    RestoreDC n
  SetROP2 mode  SetBkMode mode  SetBkColor c  SetTextColor c  SetTextAlign f
  SetPolyFillMode mode  SetStretchBltMode mode  SetBrushOrgEx x y
  SetViewportOrgEx x y  OffsetViewportOrgEx dx dy
  MoveToEx x y   LineTo x y   Polyline pts   PolylineTo pts   Polygon pts
  PolyPolygon pts / pts ...   Rectangle l t r b   Ellipse l t r b
  RoundRect l t r b w h   Arc|Pie|Chord l t r b xs ys xe ye
  FillRect l t r b brush|COLOR_index   FrameRect l t r b brush|COLOR_index
  InvertRect l t r b   DrawFocusRect l t r b   DrawEdge l t r b edge flags
  SetPixel x y c   PatBlt x y w h rop   BitBlt x y w h srcdc sx sy rop
  StretchBlt x y w h srcdc sx sy sw sh rop
  CreateRectRgn|CreateEllipticRgn l t r b   CreateRoundRectRgn l t r b w h
  CreatePolygonRgn mode pts   CreatePolyPolygonRgn mode pts / pts ...
  CombineRgn dst a b mode   OffsetRgn rgn dx dy   FillRgn rgn brush
  FrameRgn rgn brush w h   PaintRgn rgn   InvertRgn rgn
  SelectClipRgn rgn|NULL   ExtSelectClipRgn rgn mode   OffsetClipRgn dx dy
  IntersectClipRect l t r b   ExcludeClipRect l t r b
  CreateFont height weight italic underline quality "face" [escapement]
  TextOut x y "text"   ExtTextOut x y options l t r b "text"
  DrawText "text" l t r b format

Example:
  canvas 64 32
  P = CreatePen PS_SOLID 2 #0000FF
  SelectObject P
  Ellipse 4 4 28 28
)";
}

}  // namespace gdiplay
