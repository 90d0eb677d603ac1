// Rendering a form headless: paint what is pending and save the client area.
#include "foundation/vcl/controls/forms.h"
#include "foundation/pixels/surface.h"
#include "foundation/winapi/image/image.h"

namespace vcl {

// Shows the form if needed, has Windows paint the invalid parts of it and its children at once,
// and returns the window's surface. RenderFormToPng cuts the client area out of that surface and
// writes it to a file. A null form gives a null surface.
gdi::Surface* RenderForm(TCustomForm* Form)
{
    if (!Form)
        return nullptr;
    if (!Form->GetShowing())
        Form->Show();
    HWND h = Form->GetHandle();
    RedrawWindow(h, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    return user::WindowSurface(h);
}

bool RenderFormToPng(TCustomForm* Form, const std::string& Path, std::string* Error)
{
    gdi::Surface* s = RenderForm(Form);
    if (!s) {
        if (Error)
            *Error = "the form has no surface";
        return false;
    }
    HWND h = Form->GetHandle();
    RECT wr{}, cr{};
    GetWindowRect(h, &wr);
    ::GetClientRect(h, &cr);
    POINT org{};
    ::ClientToScreen(h, &org);
    // The surface starts at the window's corner, so the client origin is turned into an offset. A
    // window at 100, 100 with its client area at 104, 123 gives 4, 23.
    int ox = org.x - wr.left, oy = org.y - wr.top;
    int w = cr.right, hgt = cr.bottom;
    // Checked before copying, because the loop below reads the rows without bounds checks.
    if (w <= 0 || hgt <= 0 || ox < 0 || oy < 0 || ox + w > s->width || oy + hgt > s->height) {
        if (Error)
            *Error = "the form's client area is empty or outside its surface";
        return false;
    }
    auto client = gdi::Surface::Create(w, hgt);
    if (!client) {
        if (Error)
            *Error = "Out of system resources";
        return false;
    }
    for (int y = 0; y < hgt; ++y) {
        const std::uint32_t* src = s->Row(oy + y) + ox;
        std::uint32_t* dst = client->Row(y);
        for (int x = 0; x < w; ++x)
            dst[x] = src[x];
    }
    return gdi::WritePng(*client, Path, Error);
}

}  // namespace vcl
