// Shared between the sources of the controls layer; not for components.
#pragma once

#include "foundation/vcl/controls/controls.h"

namespace vcl::ctl {

// The HWND -> control map behind FindControl.
void BindWindow(HWND h, TWinControl* c);
void UnbindWindow(HWND h);
// A control going away stops being the capture control and the mouse control.
void ForgetControl(TControl* c);
// The graphic child of Parent that holds the capture through Parent's window, which is
// losing it; it stops being the capture control. nullptr when there is none.
TControl* TakeGraphicCapture(TWinControl* Parent);
// The control whose window is being made (it receives the first messages).
TWinControl*& CreationControl();
// Window that a canvas DC came from, so that it can be released.
void RememberCanvasDC(HDC dc, HWND wnd);
HWND TakeCanvasDC(HDC dc);
// DrawText on a canvas with its font and font colour; the background is left alone
// when the canvas brush is bsClear, else filled with the brush colour. Returns the
// text height (as DrawText does).
int CanvasDrawText(TCanvas* Canvas, const std::string& Text, RECT& Rect, UINT Flags);
// Recomputes the control under the pointer from the cursor position.
void UpdateMouseControl(POINT screenPos);

// The bar of a form's main menu: an aligned child of Form showing Menu's titles
// (Menu may be nullptr: an empty bar). The form frees it with its children.
TCustomControl* CreateMenuBar(TWinControl* Form, TMainMenu* Menu);
// Alive false: the old menu is being destroyed and is not asked to close its items.
void SetMenuBarMenu(TCustomControl* Bar, TMainMenu* Menu, bool Alive = true);
// Alt+Char on a form with a menu bar: opens the title with that accelerator.
bool MenuBarAccel(TCustomControl* Bar, WORD CharCode);

}  // namespace vcl::ctl
