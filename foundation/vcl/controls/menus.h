// Menus: TMenuItem trees, TPopupMenu (a popup window of items at a screen point) and
// shortcuts (TShortCut = key code plus scShift / scCtrl / scAlt).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "foundation/vcl/core/component.h"
#include "foundation/vcl/core/properties.h"
#include "foundation/vcl/core/published.h"
#include "foundation/winapi/wintypes.h"

namespace vcl {

using TShortCut = WORD;
inline constexpr TShortCut scShift = 0x2000;
inline constexpr TShortCut scCtrl = 0x4000;
inline constexpr TShortCut scAlt = 0x8000;
inline constexpr TShortCut scNone = 0;

// ShortCut(Key, Shift) and ShortCutToKey are in controls.h, with TShiftState.
// "Ctrl+Alt+Z", "Shift+F5", "Del"; "" for scNone.
std::string ShortCutToText(TShortCut ShortCut);
// The inverse of ShortCutToText; scNone for text it does not know.
TShortCut TextToShortCut(const std::string& Text);

class TMenu;
class TPopupMenu;
class TCustomControl;
class TWinControl;

// One item: a caption ("-" is a separator, "&" marks the accelerator), flags and
// sub-items. Items own their sub-items.
class TMenuItem : public TComponent {
    VCL_CLASS(TMenuItem, TComponent)
public:
    explicit TMenuItem(TComponent* AOwner);
    ~TMenuItem() override;

    const std::string& GetCaption() const { return FCaption; }
    void SetCaption(const std::string& Value);
    bool GetChecked() const { return FChecked; }
    void SetChecked(bool Value);
    bool GetDefault() const { return FDefault; }
    void SetDefault(bool Value);
    bool GetEnabled() const { return FEnabled; }
    void SetEnabled(bool Value);
    bool GetVisible() const { return FVisible; }
    void SetVisible(bool Value);
    TShortCut GetShortCut() const { return FShortCut; }
    void SetShortCut(TShortCut Value);
    const std::string& GetHint() const { return FHint; }
    void SetHint(const std::string& Value) { FHint = Value; }
    bool IsLine() const { return FCaption == "-"; }

    int GetCount() const { return int(FItems.size()); }
    TMenuItem* GetItem(int Index) const;   // throws EListError outside 0 .. Count-1
    void Add(TMenuItem* Item);             // takes ownership
    void Insert(int Index, TMenuItem* Item);
    void Delete(int Index);                // frees the item
    void Remove(TMenuItem* Item);          // gives it back unowned
    void Clear();                          // frees every sub-item
    int IndexOf(const TMenuItem* Item) const;
    TMenuItem* GetParent() const { return FParent; }
    // The menu this item belongs to, through its parents, or nullptr.
    TMenu* GetMenu() const;

    // Runs OnClick (when the item is enabled).
    virtual void Click();

    // Items read inside a menu's or an item's block in a form file belong to it.
    bool HasParent() const override { return true; }
    TComponent* GetParentComponent() const override;
    void SetParentComponent(TComponent* Value) override;
    void GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) override;

    VCL_PROPERTY(std::string, Caption, GetCaption, SetCaption);
    VCL_PROPERTY(bool, Checked, GetChecked, SetChecked, vcl::Default(false));
    VCL_PROPERTY(bool, Default, GetDefault, SetDefault, vcl::Default(false));
    VCL_PROPERTY(bool, Enabled, GetEnabled, SetEnabled, vcl::Default(true));
    VCL_PROPERTY(std::string, Hint, GetHint, SetHint);
    VCL_PROPERTY(TShortCut, ShortCut, GetShortCut, SetShortCut, vcl::Default(TShortCut(0)));
    VCL_PROPERTY(bool, Visible, GetVisible, SetVisible, vcl::Default(true));
    // Kept from form files.
    VCL_PROPERTY(bool, AutoCheck, FAutoCheck, FAutoCheck, vcl::Default(false));
    VCL_PROPERTY(std::uint8_t, GroupIndex, FGroupIndex, FGroupIndex, vcl::Default(0));
    VCL_PROPERTY(int, ImageIndex, FImageIndex, FImageIndex, vcl::Default(-1));
    VCL_PROPERTY(bool, RadioItem, FRadioItem, FRadioItem, vcl::Default(false));
    VCL_EVENT(TNotifyEvent, OnClick);

private:
    friend class TMenu;
    std::string FCaption;
    bool FChecked = false;
    bool FDefault = false;
    bool FEnabled = true;
    bool FVisible = true;
    bool FAutoCheck = false;
    std::uint8_t FGroupIndex = 0;
    int FImageIndex = -1;
    bool FRadioItem = false;
    TShortCut FShortCut = 0;
    std::string FHint;
    std::vector<TMenuItem*> FItems;
    TMenuItem* FParent = nullptr;
    TMenu* FMenu = nullptr;   // set on the root item
};

class TMenu : public TComponent {
    VCL_CLASS(TMenu, TComponent)
public:
    explicit TMenu(TComponent* AOwner);
    ~TMenu() override;

    // The root whose sub-items are the menu's top-level items.
    TMenuItem* GetItems() const { return FItems; }
    VCL_READONLY(TMenuItem*, Items, GetItems);
    // The item with that shortcut (searched depth first, enabled or not), or nullptr.
    TMenuItem* FindItemByShortCut(TShortCut ShortCut) const;
    // Clicks the enabled, visible item with that shortcut; false when none.
    bool IsShortCut(TShortCut ShortCut);
    void GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) override;

private:
    TMenuItem* FItems = nullptr;
};

VCL_ENUM(TPopupAlignment, paLeft, paRight, paCenter);
VCL_ENUM(TMenuAutoFlag, maAutomatic, maManual, maParent);

// Popup: shows the visible top-level items in a popup window at a screen point and
// returns at once. Choosing an item (click, or arrows and Enter) closes the window and
// clicks the item; Escape or a press outside closes it without a click.
class TPopupMenu : public TMenu {
    VCL_CLASS(TPopupMenu, TMenu)
public:
    explicit TPopupMenu(TComponent* AOwner);
    ~TPopupMenu() override;

    bool GetAutoPopup() const { return FAutoPopup; }
    void SetAutoPopup(bool Value) { FAutoPopup = Value; }
    TPopupAlignment GetAlignment() const { return FAlignment; }
    void SetAlignment(TPopupAlignment Value) { FAlignment = Value; }
    // The control whose right click popped the menu up (set by the control), or nullptr.
    TComponent* GetPopupComponent() const { return FPopupComponent; }
    void SetPopupComponent(TComponent* Value);

    virtual void Popup(int X, int Y);
    // The popup window while the menu is shown, else nullptr.
    TCustomControl* GetPopupWindow() const;
    void ClosePopup();

    VCL_PROPERTY(TPopupAlignment, Alignment, GetAlignment, SetAlignment, vcl::Default(paLeft));
    VCL_PROPERTY(bool, AutoPopup, GetAutoPopup, SetAutoPopup, vcl::Default(true));
    VCL_PROPERTY(TMenuAutoFlag, AutoHotkeys, FAutoHotkeys, FAutoHotkeys, vcl::Default(maAutomatic));
    VCL_PUBLIC_PROPERTY(TComponent*, PopupComponent, GetPopupComponent, SetPopupComponent);
    VCL_EVENT(TNotifyEvent, OnPopup);

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    bool FAutoPopup = true;
    TMenuAutoFlag FAutoHotkeys = maAutomatic;
    TPopupAlignment FAlignment = paLeft;
    TComponent* FPopupComponent = nullptr;
    TCustomControl* FWindow = nullptr;
};

// A form's menu (TCustomForm::Menu): its top-level items are the titles of a bar at the
// top of the form's client area. Clicking a title, or Alt and its accelerator, opens
// the title's items in a popup window below it (chosen as in a popup menu); the items'
// shortcuts work from the keys of the form.
class TMainMenu : public TMenu {
    VCL_CLASS(TMainMenu, TMenu)
public:
    explicit TMainMenu(TComponent* AOwner);
    ~TMainMenu() override;

    // Opens the items of Title (a top-level item) at a screen point; closes another
    // title's window first. Nothing for a title without visible items: a title without
    // sub-items is clicked instead.
    // Closed is told when that window closes (the bar's highlight).
    void PopupTitle(TMenuItem* Title, int X, int Y, std::function<void()> Closed = {});
    // The popup window while a title is open, else nullptr; the open title.
    TCustomControl* GetPopupWindow() const;
    TMenuItem* GetOpenTitle() const;
    void ClosePopup();

    VCL_PROPERTY(TMenuAutoFlag, AutoHotkeys, FAutoHotkeys, FAutoHotkeys, vcl::Default(maAutomatic));

private:
    TMenuAutoFlag FAutoHotkeys = maAutomatic;
    TCustomControl* FWindow = nullptr;
};

}  // namespace vcl
