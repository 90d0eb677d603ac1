// TvMinMax: the size limits of the form it sits on. It answers the window system's
// size-limit query (WM_GETMINMAXINFO) for the form: the smallest and largest size the
// user can drag it to, and the size and place of the maximised form, which reach the
// window manager as the window's size hints. OnSizeChange may adjust the answer each
// time; the properties keep their values.
//
// The answer is given once the component has been read from a form file (Loaded), as
// the window procedure of the form is only hooked then; SetSize fits the form's size
// to the limits at once. While the form is being read or designed the form's size is
// left alone: a stored size survives loading, and the limits apply in Loaded.
#pragma once

#include <functional>

#include "foundation/vcl/controls/forms.h"
#include "foundation/vcl/core/component.h"
#include "foundation/winapi/user/user.h"

using TAskSize = std::function<void(vcl::TObject* Sender, int& MinDragWidth, int& MinDragHeight, int& MaxWidth,
                                    int& MaxHeight, int& MaxDragWidth, int& MaxDragHeight, int& Maxleft,
                                    int& MaxTop)>;

class TvMinMax : public vcl::TComponent {
    VCL_CLASS(TvMinMax, vcl::TComponent)
public:
    // Raises EComponentError "NoForm" without a form among its owners.
    explicit TvMinMax(vcl::TComponent* AOwner);
    ~TvMinMax() override;

    // Fits the form's size to the limits now (nothing with UseDefaultSize).
    virtual void SetSize();

    int GetValue(int index) const { return *Field(index); }
    void SetValue(int index, int value);
    void SetUseDefaultSize(bool Value);
    void SetAuto(bool Value);
    void SetTB(bool Value);
    bool Hooked() const { return bool(FHook); }

    VCL_PROPERTY(int, MinDragWidth, GetMinDragWidth, SetMinDragWidth, vcl::Default(0));
    VCL_PROPERTY(int, MinDragHeight, GetMinDragHeight, SetMinDragHeight, vcl::Default(0));
    VCL_PROPERTY(int, MaxDragWidth, GetMaxDragWidth, SetMaxDragWidth, vcl::Default(600));
    VCL_PROPERTY(int, MaxDragHeight, GetMaxDragHeight, SetMaxDragHeight, vcl::Default(400));
    VCL_PROPERTY(int, MaxWidth, GetMaxWidth, SetMaxWidth, vcl::Default(600));
    VCL_PROPERTY(int, MaxHeight, GetMaxHeight, SetMaxHeight, vcl::Default(400));
    VCL_PROPERTY(int, MaxLeft, GetMaxLeft, SetMaxLeft, vcl::Default(0));
    VCL_PROPERTY(int, MaxTop, GetMaxTop, SetMaxTop, vcl::Default(0));
    VCL_PROPERTY(bool, UseDefaultSize, FUseDefaultSize, SetUseDefaultSize, vcl::Default(false));
    VCL_PROPERTY(bool, AutoTaskBarAjust, FAutoTaskBarAjust, SetAuto, vcl::Default(false));
    VCL_PROPERTY(bool, ShowOnStatusBar, FShowOnStatusBar, SetTB, vcl::Default(false));
    VCL_EVENT(TAskSize, OnSizeChange);

    enum { kMinDragWidth, kMinDragHeight, kMaxWidth, kMaxHeight, kMaxDragWidth, kMaxDragHeight, kMaxLeft, kMaxTop };

protected:
    void Loaded() override;

private:
#define VN_MINMAX_ACCESS(Name)                                        \
    int Get##Name() const { return F##Name; }                         \
    void Set##Name(int value) { SetValue(k##Name, value); }
    VN_MINMAX_ACCESS(MinDragWidth)
    VN_MINMAX_ACCESS(MinDragHeight)
    VN_MINMAX_ACCESS(MaxWidth)
    VN_MINMAX_ACCESS(MaxHeight)
    VN_MINMAX_ACCESS(MaxDragWidth)
    VN_MINMAX_ACCESS(MaxDragHeight)
    VN_MINMAX_ACCESS(MaxLeft)
    VN_MINMAX_ACCESS(MaxTop)
#undef VN_MINMAX_ACCESS

    const int* Field(int index) const;
    // True while the form is read or designed: the form's size and window stay alone.
    bool Quiet() const;
    // The answer to the size-limit query, after the form's own.
    void MinMaxWndProc(MINMAXINFO& info);
    void ApplyTaskBarStyle();

    bool FAutoTaskBarAjust = false;
    int FMinDragWidth = 0;
    int FMinDragHeight = 0;
    int FMaxWidth = 600;
    int FMaxHeight = 400;
    int FMaxDragWidth = 600;
    int FMaxDragHeight = 400;
    int FMaxLeft = 0;
    int FMaxTop = 0;
    bool FUseDefaultSize = false;
    user::ScopedFilter FHook;
    vcl::TCustomForm* FForm = nullptr;
    bool FShowOnStatusBar = false;
};
