// TPersistent and TComponent: the object model every component stands on.
//
// A TComponent has an owner that frees it, and owns the components created with it as
// owner; they are freed in reverse order of creation. Names are identifiers, unique
// among the components of one owner (case-insensitive). Components hear about each
// other through Notification: the owner tells all it owns about insertions and
// removals, and FreeNotification links components of different owners so that a
// reference to one is cleared when it dies.
#pragma once

#include <any>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/vcl/core/exceptions.h"
#include "foundation/vcl/core/object.h"
#include "foundation/vcl/core/published.h"
#include "foundation/vcl/core/typeinfo.h"

namespace vcl {

class TFiler;
class TComponent;
class PropInfo;

VCL_ENUM(TComponentStateFlag, csLoading, csReading, csWriting, csDestroying, csDesigning,
    csAncestor, csUpdating, csFixups, csFreeNotification, csInline, csDesignInstance);
using TComponentState = TSet<TComponentStateFlag>;

VCL_ENUM(TOperation, opInsert, opRemove);

using TNotifyEvent = std::function<void(TObject* Sender)>;

class TPersistent : public TObject {
    VCL_CLASS(TPersistent, TObject)
public:
    TPersistent() = default;
    ~TPersistent() override = default;

    // Copies Source into this object. The default asks Source->AssignTo(this) and
    // raises EConvertError "Cannot assign a X to a Y" when neither side knows how.
    virtual void Assign(TPersistent* Source);
    // Dotted path used in messages and by the designer ("Form1.Led1.Font").
    virtual std::string GetNamePath() const;
    // Declares data stored beyond the published properties (binary pictures, the lines
    // of a string list). Called by the form reader and writer; the default declares
    // nothing.
    virtual void DefineProperties(TFiler& Filer);
    // The object this one belongs to, for GetNamePath.
    virtual TPersistent* GetOwnerPersistent() const { return nullptr; }

protected:
    virtual void AssignTo(TPersistent* Dest);
    [[noreturn]] void AssignError(const TPersistent* Source);
};

class TComponent : public TPersistent {
    VCL_CLASS(TComponent, TPersistent)
public:
    explicit TComponent(TComponent* AOwner);
    ~TComponent() override;
    void BeforeDestruction() override;

    VCL_PROPERTY(std::string, Name, FName, SetName, vcl::NotStored());
    VCL_PROPERTY(int, Tag, FTag, FTag, vcl::Default(0));

    VCL_READONLY(TComponent*, Owner, FOwner);
    VCL_READONLY(int, ComponentCount, GetComponentCount);
    VCL_INDEXED_READONLY(TComponent*, Components, GetComponent);
    VCL_READONLY(TComponentState, ComponentState, FComponentState);
    VCL_PUBLIC_PROPERTY(int, ComponentIndex, GetComponentIndex, SetComponentIndex);

    const std::string& GetName() const { return FName; }
    // Checks that NewName is an identifier (or empty) and unique among the owner's
    // components; raises EComponentError otherwise.
    virtual void SetName(const std::string& NewName);
    TComponent* GetOwner() const { return FOwner; }
    TPersistent* GetOwnerPersistent() const override { return FOwner; }
    int GetComponentCount() const { return int(FComponents.size()); }
    // Raises EListError for an index out of range.
    TComponent* GetComponent(int Index) const;
    int GetComponentIndex() const;
    void SetComponentIndex(int Index);
    bool Designing() const { return FComponentState.Contains(csDesigning); }
    bool Loading() const { return FComponentState.Contains(csLoading); }
    bool Destroying() const { return FComponentState.Contains(csDestroying); }

    // The owned component of that name (case-insensitive); nullptr if none.
    TComponent* FindComponent(std::string_view AName) const;
    // Makes this component the owner of AComponent (taking it from its old owner).
    void InsertComponent(TComponent* AComponent);
    // Releases AComponent without freeing it; it then has no owner.
    void RemoveComponent(TComponent* AComponent);
    // Frees every owned component, the last created first.
    void DestroyComponents();

    // Asks to be told (Notification opRemove) when AComponent is freed, and tells
    // AComponent the same about this one. The owner tells what it owns of each other's
    // removal as well, except while it is itself being destroyed: then only these links
    // are told, so a component that keeps a reference asks for it, whatever the owners.
    void FreeNotification(TComponent* AComponent);
    void RemoveFreeNotification(TComponent* AComponent);

    std::string GetNamePath() const override;

    // Where the designer shows a component that is not a control. Form files store it
    // as Left and Top after the published properties, when not zero; controls have
    // their own published Left and Top instead.
    int GetDesignLeft() const { return FDesignLeft; }
    int GetDesignTop() const { return FDesignTop; }
    void SetDesignPosition(int Left, int Top) { FDesignLeft = Left, FDesignTop = Top; }
    void DefineProperties(TFiler& Filer) override;

    // Designing state, set on owned components too.
    void SetDesigning(bool Value, bool SetChildren = true);
    void SetInline(bool Value);
    // A part a component creates for itself (its timer, its cells) is a sub-component:
    // it is never written to a form file, whatever the root, so reading the file back
    // does not make a second one beside the one the component creates.
    void SetSubComponent(bool Value) { FSubComponent = Value; }
    bool IsSubComponent() const { return FSubComponent; }

    // Form-file structure. A component with a parent (a control) is written inside its
    // parent; others are written inside their owner; sub-components are not written.
    virtual bool HasParent() const { return false; }
    virtual TComponent* GetParentComponent() const { return nullptr; }
    virtual void SetParentComponent(TComponent*) { }
    // Calls Proc for each component written nested inside this one. By default a root
    // (or inline) component lists what it owns that has no parent, in creation order.
    virtual void GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root);

    // Event handlers by name, looked up by the form reader on the root component.
    // The handler is stored with its exact std::function type.
    template <class F> void RegisterHandler(const std::string& HandlerName, F Handler)
    {
        registerHandler(HandlerName, std::any(std::move(Handler)));
    }
    // A method of this component: RegisterMethod("Button1Click", &TForm1::Button1Click).
    template <class C, class... A>
    void RegisterMethod(const std::string& HandlerName, void (C::*Method)(A...))
    {
        C* self = static_cast<C*>(this);
        RegisterHandler(HandlerName,
            std::function<void(A...)>([self, Method](A... args) { (self->*Method)(args...); }));
    }
    const std::any* FindHandler(std::string_view HandlerName) const;
    // Assigns the root's handler HandlerName to the event Event of this component and
    // remembers the name for the writer. Raises EPropertyError for an unknown event,
    // an unknown handler or a handler of another type.
    void BindEvent(std::string_view Event, std::string_view HandlerName, const TComponent* Root);
    // The handler name an event was bound with, while it still holds that handler.
    std::string EventHandlerName(const PropInfo& Event) const;
    // Remembers an event's handler name without a handler (kept for writing back).
    void SetEventHandlerName(const PropInfo& Event, const std::string& HandlerName, bool Bound);

protected:
    // Runs once the whole form file is read; clears csLoading.
    virtual void Loaded();
    virtual void Notification(TComponent* AComponent, TOperation Operation);
    virtual void ValidateRename(
        TComponent* AComponent, const std::string& CurName, const std::string& NewName);
    void SetStateFlag(TComponentStateFlag Flag, bool On);

protected:
    // Sets csDestroying on this component and all it owns (a destructor that frees
    // parts of its own before the component's destructor runs calls it first).
    void markDestroying();

private:
    friend class FormReader;
    friend class FormWriter;
    struct Extra;

    void registerHandler(const std::string& name, std::any handler);
    void sendFreeNotifications();
    void removeNotification(TComponent* AComponent);
    void insert(TComponent* AComponent);
    void remove(TComponent* AComponent);
    Extra& extra();

    TComponent* FOwner = nullptr;
    std::string FName;
    int FTag = 0;
    TComponentState FComponentState;
    std::vector<TComponent*> FComponents;
    std::vector<TComponent*> FFreeNotifies;
    std::unique_ptr<Extra> FExtra;
    bool FRemovalSent = false;
    bool FSubComponent = false;
    int FDesignLeft = 0;
    int FDesignTop = 0;
};

} // namespace vcl
