// TScreen: the screen's size and resolution, the forms and the active form, cursors
// and the installed fonts; and the global Screen object.
#include <algorithm>

#include "foundation/vcl/controls/forms.h"
#include "foundation/vcl/core/properties.h"
#include "foundation/vcl/util/strings.h"
#include "foundation/winapi/gdi/gdi.h"
#include "foundation/winapi/text/text.h"

namespace vcl {

VCL_IMPLEMENT_CLASS(TScreen);

// The object is built on the first call, from a static local, and nothing deletes it, so the
// pointer stays valid for callers that keep it.
TScreen* GetScreen()
{
    // Lives as long as the process: forms may outlive any other object.
    static TScreen* screen = new TScreen(nullptr);
    return screen;
}

TScreen::TScreen(TComponent* AOwner) : TComponent(AOwner) {}
TScreen::~TScreen() = default;

int TScreen::GetWidth() const { return GetSystemMetrics(SM_CXSCREEN); }
int TScreen::GetHeight() const { return GetSystemMetrics(SM_CYSCREEN); }

int TScreen::GetPixelsPerInch() const
{
    HDC dc = GetDC(nullptr);
    // Without a screen DC, or with a resolution that is not positive, the answer is 96, so callers
    // can divide by it.
    int ppi = dc ? GetDeviceCaps(dc, LOGPIXELSY) : 96;
    if (dc)
        ReleaseDC(nullptr, dc);
    return ppi > 0 ? ppi : 96;
}

RECT TScreen::GetWorkAreaRect() const
{
    // Filled with the whole screen first: if the system call fails, that rectangle is what the
    // caller gets.
    RECT r{0, 0, GetWidth(), GetHeight()};
    SystemParametersInfo(SPI_GETWORKAREA, 0, &r, 0);
    return r;
}

TCustomForm* TScreen::GetForm(int Index) const
{
    if (Index < 0 || Index >= GetFormCount())
        throw EListError("Form index out of bounds (" + std::to_string(Index) + ")");
    return FForms[std::size_t(Index)];
}

void TScreen::AddForm(TCustomForm* Form) { FForms.push_back(Form); }

// The form leaves the list before the active form and control are cleared, so a handler run by
// those setters no longer finds it in the list. Entries equal to the pointer go together, and a
// form that was not added changes nothing.
void TScreen::RemoveForm(TCustomForm* Form)
{
    FForms.erase(std::remove(FForms.begin(), FForms.end(), Form), FForms.end());
    if (FActiveForm == Form)
        SetActiveForm(nullptr);
    if (FActiveControl && GetParentForm(FActiveControl) == Form)
        SetActiveControl(nullptr);
}

void TScreen::SetActiveForm(TCustomForm* Form)
{
    if (FActiveForm == Form)
        return;
    // Stored before the event, so the handler reads the new form; setting the same form again
    // raises no event.
    FActiveForm = Form;
    if (OnActiveFormChange)
        OnActiveFormChange(this);
}

void TScreen::SetActiveControl(TWinControl* Control)
{
    if (FActiveControl == Control)
        return;
    FActiveControl = Control;
    if (OnActiveControlChange)
        OnActiveControlChange(this);
}

// Maps a cursor number to a shared system cursor, which the caller must not destroy. crNone gives
// null, which shows no cursor, and a number without a case falls back to the arrow.
HCURSOR TScreen::GetCursors(TCursor Index) const
{
    LPCSTR id = IDC_ARROW;
    switch (Index) {
    case crNone: return nullptr;
    case crCross: id = IDC_CROSS; break;
    case crIBeam: id = IDC_IBEAM; break;
    case crSizeNESW: id = IDC_SIZENESW; break;
    case crSizeNS: id = IDC_SIZENS; break;
    case crSizeNWSE: id = IDC_SIZENWSE; break;
    case crSizeWE: id = IDC_SIZEWE; break;
    case crUpArrow: id = IDC_UPARROW; break;
    case crHourGlass:
    case crSQLWait: id = IDC_WAIT; break;
    case crNoDrop:
    case crNo: id = IDC_NO; break;
    case crHSplit: id = IDC_SIZEWE; break;
    case crVSplit: id = IDC_SIZENS; break;
    case crAppStart: id = IDC_APPSTARTING; break;
    case crHelp: id = IDC_HELP; break;
    case crHandPoint: id = IDC_HAND; break;
    case crSizeAll: id = IDC_SIZEALL; break;
    default: break;
    }
    return LoadCursor(nullptr, id);
}

void TScreen::SetCursor(TCursor Value)
{
    // The value is kept as given, so crDefault reads back as crDefault although the arrow is
    // shown.
    FCursor = Value;
    ::SetCursor(GetCursors(Value == crDefault ? crArrow : Value));
}

namespace {
int AddFamily(const LOGFONT* lf, const TEXTMETRIC*, DWORD, LPARAM lParam)
{
    auto* list = reinterpret_cast<TStringList*>(lParam);
    // The enumeration can report a family several times, once for each character set, so a name
    // already in the list is skipped.
    if (lf->lfFaceName[0] && list->IndexOf(lf->lfFaceName) < 0)
        list->Add(lf->lfFaceName);
    // A result other than zero keeps the enumeration going.
    return 1;
}
}  // namespace

// Builds the sorted list on the first call and again after ResetFonts; other calls return the
// stored one. The screen owns the list.
TStrings* TScreen::GetFonts()
{
    if (!FFonts || FFontsStale) {
        auto list = std::make_unique<TStringList>();
        LOGFONT lf{};
        lf.lfCharSet = DEFAULT_CHARSET;
        HDC dc = GetDC(nullptr);
        EnumFontFamiliesEx(dc, &lf, &AddFamily, reinterpret_cast<LPARAM>(list.get()), 0);
        if (dc)
            ReleaseDC(nullptr, dc);
        list->Sort();
        if (FFonts)
            FFonts->Assign(list.get());   // callers may hold the list
        else
            FFonts = std::move(list);
        FFontsStale = false;
    }
    return FFonts.get();
}

void TScreen::ResetFonts()
{
    gdi::RefreshFonts();
    // The list is rebuilt by the next GetFonts call, so a caller that holds it sees the old names
    // until then.
    FFontsStale = true;
}

}  // namespace vcl
