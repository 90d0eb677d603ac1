// TvTitleBar: shows or hides the caption bar of the form it sits on, keeping the
// form's client area the same size, and while the caption is hidden lets the user
// drag the form by any point of its client area. The form's window is watched through
// a message filter, which the component removes when it goes.
#pragma once

#include "foundation/vcl/controls/controls.h"

class TvTitleBar : public vcl::TComponent {
    VCL_CLASS(TvTitleBar, vcl::TComponent)
public:
    explicit TvTitleBar(vcl::TComponent* AOwner);
    ~TvTitleBar() override;

    // Shows (true) or hides (false) the caption of the form.
    void SetTitleBar(bool Value);
    // Whether the form window's style has both caption bits (WS_BORDER and WS_DLGFRAME).
    bool IsShowTitleBar() const;
    // Whether the form's window is watched (moves by the client area while hidden).
    bool Hooked() const { return static_cast<bool>(FFilter); }

    VCL_PROPERTY(bool, AllowMoveWhitoutTitle, FAllowMoveWhitoutTitle, FAllowMoveWhitoutTitle,
                 vcl::Default(true));
    VCL_EVENT(vcl::TNotifyEvent, OnChange);
    VCL_PROPERTY(bool, TitleBarOnFormShow, FTitleBarOnFormShow, FTitleBarOnFormShow,
                 vcl::Default(true));

protected:
    void Loaded() override;
    virtual void DoOnChange();

private:
    vcl::TWinControl* Form() const;   // nullptr when no form owns the component
    void Hook();

    bool FAllowMoveWhitoutTitle = true;
    bool FTitleBarOnFormShow = true;
    bool FShown = false;
    HWND FHookedWnd = nullptr;
    user::ScopedFilter FFilter;
};
