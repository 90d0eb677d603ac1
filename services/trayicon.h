// TvTrayIcon: an icon with a tool tip in the desktop's notification area. The shell's
// mouse notifications for it come to a hidden window of the component and become its
// events; a left or right click pops up a menu at the pointer, a left double click can
// run the default item of PopupMenu, and the icon can hide the form it sits on.
//
// Order of a left click (press and release on the icon): OnMouseDown, OnClick,
// OnleftMenu and LeftPopupMenu, OnMouseUp; a right click likewise with OnRightClick,
// OnRightMenu and PopupMenu. A release without a press gives only OnMouseUp.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "foundation/vcl/controls/controls.h"
#include "foundation/vcl/controls/menus.h"
#include "foundation/vcl/core/component.h"
#include "foundation/vcl/graphics/graphics.h"
#include "foundation/winapi/user/shellapi.h"
#include "foundation/winapi/user/user.h"

using TvToolTiptext = std::string;   // at most 62 characters
using TvnDefaultMenuEvent = std::function<void(vcl::TObject* Sender, bool& DoDefault)>;
using TAskEndSession = std::function<void(bool& DoEnd)>;

class TvTrayIcon : public vcl::TComponent {
    VCL_CLASS(TvTrayIcon, vcl::TComponent)
public:
    static constexpr std::size_t kMaxTip = 62;
    static constexpr UINT WM_TOOLTRAYICON = WM_USER + 1;     // modify notice
    static constexpr UINT WM_CALLBACKMESSAGE = WM_USER + 2;  // the shell's callback
    static constexpr UINT WM_HIDEPARENT = WM_USER + 3;       // hide notice

    // Raises EComponentError "NoForm" when no owner is a form.
    explicit TvTrayIcon(vcl::TComponent* AOwner);
    ~TvTrayIcon() override;

    VCL_PROPERTY(vcl::TPopupMenu*, PopupMenu, FPopupMenu, SetPopupMenu);
    VCL_PROPERTY(vcl::TPopupMenu*, LeftPopupMenu, FLeftPopupMenu, SetLeftPopupMenu);
    VCL_PROPERTY(bool, HideParentForm, FHideParentForm, SetHideParentForm, vcl::Default(false));
    VCL_PROPERTY(bool, ShowDesigning, FShowDesigning, SetShowDesigning);
    VCL_PROPERTY(bool, Active, FActive, SetActive);
    VCL_PROPERTY(vcl::TIcon*, Icon, GetIcon, SetIcon, vcl::Stored(&TvTrayIcon::IsIconStored));
    VCL_PROPERTY(std::string, ToolTip, FToolTip, SetToolTip);
    VCL_EVENT(vcl::TNotifyEvent, OnClick);
    VCL_EVENT(vcl::TNotifyEvent, OnDblClick);
    VCL_EVENT(vcl::TMouseEvent, OnRightClick);
    VCL_EVENT(vcl::TMouseEvent, OnRightDblClick);
    VCL_EVENT(vcl::TMouseEvent, OnMidClick);
    VCL_EVENT(vcl::TMouseEvent, OnMidDblClick);
    VCL_EVENT(vcl::TMouseMoveEvent, OnMouseMove);
    VCL_EVENT(vcl::TMouseEvent, OnMouseDown);
    VCL_EVENT(vcl::TMouseEvent, OnMouseUp);
    VCL_EVENT(vcl::TNotifyEvent, OnleftMenu);
    VCL_EVENT(vcl::TNotifyEvent, OnRightMenu);
    VCL_EVENT(TvnDefaultMenuEvent, OnDefaultMenu);
    VCL_PROPERTY(bool, DoDefaultMenu, FDoDefaultMenu, FDoDefaultMenu, vcl::Default(false));
    VCL_EVENT(TAskEndSession, OnAskEndSession);

    void SetPopupMenu(vcl::TPopupMenu* Value);
    void SetLeftPopupMenu(vcl::TPopupMenu* Value);
    void SetHideParentForm(bool Value);
    void SetShowDesigning(bool Value);
    // Outside the designer true adds the icon: Active reads true only when the shell
    // took it. False deletes it.
    void SetActive(bool Value);
    vcl::TIcon* GetIcon() const { return FIcon.get(); }
    void SetIcon(vcl::TIcon* Value);
    void SetToolTip(const std::string& Value);
    bool IsIconStored() const { return !FIcon->GetEmpty(); }

    // The hidden window that receives the shell's notifications.
    HWND GetHandle() const { return FHandle; }
    // The icon data as last given to the shell.
    const NOTIFYICONDATA& IconData() const { return FIconData; }

    virtual vcl::TShiftState GetShift();
    // Runs the default item of PopupMenu (left double click); true when it did.
    virtual bool CheckMenu();

protected:
    void Notification(vcl::TComponent* AComponent, vcl::TOperation Operation) override;
    void Loaded() override;

private:
    static LRESULT WndProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam);
    LRESULT HandleMessage(UINT msg, WPARAM wParam, LPARAM lParam);
    void Callback(LPARAM mouseMessage);
    void FillData();
    bool AddIcon();
    void ModifyIcon();
    void DeleteIcon();
    void PostModify();
    void PostHide();
    void ApplyHide();
    void PopupAt(vcl::TPopupMenu* Menu, const vcl::TNotifyEvent& Before, POINT pt);

    HWND FHandle = nullptr;
    NOTIFYICONDATA FIconData{};
    std::unique_ptr<vcl::TIcon> FIcon;
    std::string FToolTip;
    bool FLeftPressed = false;
    bool FRightPressed = false;
    bool FMidPressed = false;
    bool FActive = false;
    bool FShowDesigning = false;
    bool FHideParentForm = false;
    bool FDoDefaultMenu = false;
    vcl::TPopupMenu* FPopupMenu = nullptr;
    vcl::TPopupMenu* FLeftPopupMenu = nullptr;
    user::SyncTarget FNotices;   // the posted modify and hide notices
};
