/*
 * Builds the list of scalable font faces on demand. GetFonts compares the stored generation with
 * gdi::FontGeneration() and enumerates the screen's fonts again when the two differ, and Printer()
 * hands out one function-local static object.
 */
#include "foundation/vcl/controls/printers.h"

#include "foundation/vcl/core/properties.h"
#include "foundation/winapi/gdi/gdi.h"
#include "foundation/winapi/text/text.h"
#include "foundation/winapi/user/user.h"

namespace vcl {

VCL_IMPLEMENT_CLASS(TPrinter);

namespace {

int AddScalable(const LOGFONT* lf, const TEXTMETRIC*, DWORD fontType, LPARAM lParam)
{
    auto* list = reinterpret_cast<TStringList*>(lParam);
    // An enumeration over every character set reports a face once per set it supports, so the
    // IndexOf test keeps one entry.
    if ((fontType & RASTER_FONTTYPE) == 0 && lf->lfFaceName[0] && list->IndexOf(lf->lfFaceName) < 0)
        list->Add(lf->lfFaceName);
    return 1;
}

}  // namespace

TPrinter::TPrinter() : FFonts(std::make_unique<TStringList>()) {}

TPrinter::~TPrinter() = default;

TStrings* TPrinter::GetFonts()
{
    // Read before enumerating: a change during the enumeration then makes the next call read
    // again.
    const std::uint64_t generation = gdi::FontGeneration();
    if (FGeneration != generation) {
        TStringList fresh;
        LOGFONT lf{};
        lf.lfCharSet = DEFAULT_CHARSET;
        HDC dc = GetDC(nullptr);
        EnumFontFamiliesEx(dc, &lf, &AddScalable, reinterpret_cast<LPARAM>(&fresh), 0);
        if (dc)
            ReleaseDC(nullptr, dc);
        fresh.Sort();
        FFonts->Assign(&fresh);   // callers may hold the list
        FGeneration = generation;
    }
    return FFonts.get();
}

TPrinter* Printer()
{
    static TPrinter printer;
    return &printer;
}

}  // namespace vcl
