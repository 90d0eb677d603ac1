/*
 * Keeps a tree of components in which an owner lists its parts in FComponents and a part points
 * back through FOwner; insert and remove change both ends together. News travels down the tree
 * through Notification and sideways through the mutual FFreeNotifies links. A component being
 * destroyed marks itself and what it owns, tells the linked components, frees its parts and leaves
 * its owner. Handlers registered by name on a root are found there by BindEvent, which records the
 * name so it can be written back.
 */
#include "foundation/vcl/core/classes.h"

#include <algorithm>
#include <map>

#include "foundation/vcl/core/filer.h"
#include "foundation/vcl/core/textutil.h"

namespace vcl {

VCL_IMPLEMENT_CLASS(TPersistent);
VCL_IMPLEMENT_CLASS(TComponent);

// ---- TPersistent -------------------------------------------------------------------

void TPersistent::Assign(TPersistent* Source)
{
    if (Source) {
        // Source copies itself into this object; its default AssignTo comes back through
        // AssignError, so an unsupported pair raises an error naming both classes.
        Source->AssignTo(this);
        return;
    }
    AssignError(nullptr);
}

void TPersistent::AssignTo(TPersistent* Dest)
{
    Dest->AssignError(this);
}

void TPersistent::AssignError(const TPersistent* Source)
{
    std::string from = Source ? Source->ClassName() : std::string("nil");
    throw EConvertError("Cannot assign a " + from + " to a " + ClassName());
}

std::string TPersistent::GetNamePath() const
{
    return ClassName();
}

void TPersistent::DefineProperties(TFiler&) { }

// ---- TComponent --------------------------------------------------------------------

struct TComponent::Extra {
    // Handler names match without regard to case, so registering button1click after Button1Click
    // replaces the handler in the same entry.
    struct Less {
        bool operator()(const std::string& a, const std::string& b) const
        {
            return CompareText(a, b) < 0;
        }
    };
    struct EventName {
        const PropInfo* event;
        std::string handler;
        bool bound;
        const std::type_info* target;
    };
    std::map<std::string, std::any, Less> handlers;
    std::vector<EventName> events;
};

TComponent::TComponent(TComponent* AOwner)
{
    // Runs before any derived constructor, so an owner that handles opInsert sees a component with
    // only its TComponent part built and its name still empty.
    if (AOwner) AOwner->InsertComponent(this);
}

TComponent::~TComponent()
{
    // Repeats BeforeDestruction for a component destroyed without it. After Free the mark is
    // already set and the links are normally gone, and FRemovalSent keeps the owner from hearing
    // twice.
    markDestroying();
    sendFreeNotifications();
    DestroyComponents();
    if (FOwner) {
        if (!FRemovalSent) FOwner->Notification(this, opRemove);
        FOwner->remove(this);
    }
}

// Free gets here while the object is still whole, so those told of its going may
// still look at it. The owner stays set until the destructors have run.
void TComponent::BeforeDestruction()
{
    markDestroying();
    sendFreeNotifications();
    if (FOwner && !FRemovalSent) {
        FRemovalSent = true;
        FOwner->Notification(this, opRemove);
    }
}

void TComponent::markDestroying()
{
    if (FComponentState.Contains(csDestroying)) return;
    FComponentState.Include(csDestroying);
    for (TComponent* c : FComponents)
        c->markDestroying();
}

void TComponent::sendFreeNotifications()
{
    while (!FFreeNotifies.empty()) {
        TComponent* client = FFreeNotifies.back();
        FFreeNotifies.pop_back();
        // Unlink first, so a client that does not call the inherited Notification
        // still keeps no pointer to this component.
        std::erase(client->FFreeNotifies, this);
        client->Notification(this, opRemove);
    }
    FComponentState.Exclude(csFreeNotification);
}

void TComponent::DestroyComponents()
{
    while (!FComponents.empty()) {
        // Taken off the list and cut from its owner before Free, so its destructor does not call
        // back here. The loop rereads the list because one part may free its siblings.
        TComponent* last = FComponents.back();
        FComponents.pop_back();
        last->FOwner = nullptr;
        last->Free();
    }
}

TComponent* TComponent::GetComponent(int Index) const
{
    if (Index < 0 || Index >= int(FComponents.size()))
        throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
    return FComponents[std::size_t(Index)];
}

int TComponent::GetComponentIndex() const
{
    if (!FOwner) return -1;
    auto& list = FOwner->FComponents;
    return int(std::find(list.begin(), list.end(), this) - list.begin());
}

void TComponent::SetComponentIndex(int Index)
{
    if (!FOwner) return;
    auto& list = FOwner->FComponents;
    int count = int(list.size());
    // Index is the final position: with A, B, C, D, moving A to 2 gives B, C, A, D. An index of 9
    // is clamped to 3, which is the end of the list once A is erased and still a valid place to
    // insert.
    Index = std::clamp(Index, 0, count - 1);
    int cur = GetComponentIndex();
    if (cur == Index) return;
    list.erase(list.begin() + cur);
    list.insert(list.begin() + Index, this);
}

TComponent* TComponent::FindComponent(std::string_view AName) const
{
    // An empty name matches nothing, so unnamed components can share an owner; InsertComponent
    // relies on this for components still under construction.
    if (AName.empty()) return nullptr;
    for (TComponent* c : FComponents)
        if (SameText(c->FName, AName)) return c;
    return nullptr;
}

void TComponent::ValidateRename(
    TComponent* AComponent, const std::string& CurName, const std::string& NewName)
{
    // A change of case only, such as button1 to Button1, is let through, since FindComponent would
    // otherwise find the component itself.
    if (AComponent && !SameText(CurName, NewName) && AComponent->FOwner == this
        && FindComponent(NewName))
        throw EComponentError("A component named " + NewName + " already exists");
}

void TComponent::SetName(const std::string& NewName)
{
    if (FName == NewName) return;
    if (!NewName.empty() && !IsValidIdent(NewName))
        throw EComponentError("'" + NewName + "' is not a valid component name");
    // Without an owner the virtual check still runs, with a null component that skips the
    // uniqueness test. FName is set last, so an error leaves the old name in place.
    if (FOwner)
        FOwner->ValidateRename(this, FName, NewName);
    else
        ValidateRename(nullptr, FName, NewName);
    FName = NewName;
}

void TComponent::insert(TComponent* AComponent)
{
    FComponents.push_back(AComponent);
    AComponent->FOwner = this;
}

void TComponent::remove(TComponent* AComponent)
{
    AComponent->FOwner = nullptr;
    // Components mostly leave last created first: look from the end.
    auto it = std::find(FComponents.rbegin(), FComponents.rend(), AComponent);
    // A reverse iterator's base is one element further on, so it is advanced first: for B in A, B,
    // C, it.base() is C and next(it).base() is B.
    if (it != FComponents.rend()) FComponents.erase(std::next(it).base());
}

void TComponent::InsertComponent(TComponent* AComponent)
{
    if (!AComponent || AComponent->FOwner == this) return;
    // Checked before the old owner lets go, so a name clash leaves the component where it was.
    if (FindComponent(AComponent->FName))
        throw EComponentError("A component named " + AComponent->FName + " already exists");
    if (AComponent->FOwner) AComponent->FOwner->RemoveComponent(AComponent);
    insert(AComponent);
    if (FComponentState.Contains(csDesigning)) AComponent->SetDesigning(true);
    Notification(AComponent, opInsert);
}

void TComponent::RemoveComponent(TComponent* AComponent)
{
    if (!AComponent || AComponent->FOwner != this) return;
    Notification(AComponent, opRemove);
    remove(AComponent);
}

void TComponent::removeNotification(TComponent* AComponent)
{
    std::erase(FFreeNotifies, AComponent);
    if (FFreeNotifies.empty()) FComponentState.Exclude(csFreeNotification);
}

void TComponent::FreeNotification(TComponent* AComponent)
{
    if (!AComponent || AComponent == this) return;
    if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), AComponent)
        == FFreeNotifies.end()) {
        // Added before the call back, which ends the mutual recursion: A adds B, B adds A, and A's
        // second call finds B already listed.
        FFreeNotifies.push_back(AComponent);
        AComponent->FreeNotification(this);
    }
    FComponentState.Include(csFreeNotification);
}

void TComponent::RemoveFreeNotification(TComponent* AComponent)
{
    if (!AComponent) return;
    removeNotification(AComponent);
    AComponent->removeNotification(this);
}

void TComponent::Notification(TComponent* AComponent, TOperation Operation)
{
    if (Operation == opRemove && AComponent) removeNotification(AComponent);
    // An insertion is told to the owner alone: telling everything it owns of each new
    // component would make building a form quadratic. Removals go to all, since they
    // drop their references to what leaves.
    if (Operation == opInsert) return;
    // An owner being destroyed frees all it owns: telling every sibling of every removal
    // would make the teardown quadratic. Those that keep a reference hear of it through
    // their free notification links.
    if (Operation == opRemove && AComponent && AComponent->FOwner == this && Destroying()) return;
    // Goes by index from the last, since a handler may remove components. If five parts shrink to
    // two while index 4 is told, the next index, 3, is past the end and becomes 1.
    int i = int(FComponents.size()) - 1;
    while (i >= 0) {
        FComponents[std::size_t(i)]->Notification(AComponent, Operation);
        --i;
        if (i >= int(FComponents.size())) i = int(FComponents.size()) - 1;
    }
}

void TComponent::Loaded()
{
    FComponentState.Exclude(csLoading);
}

void TComponent::SetStateFlag(TComponentStateFlag Flag, bool On)
{
    if (On)
        FComponentState.Include(Flag);
    else
        FComponentState.Exclude(Flag);
}

void TComponent::SetDesigning(bool Value, bool SetChildren)
{
    SetStateFlag(csDesigning, Value);
    if (SetChildren)
        for (TComponent* c : FComponents)
            c->SetDesigning(Value, true);
}

void TComponent::SetInline(bool Value)
{
    SetStateFlag(csInline, Value);
}

std::string TComponent::GetNamePath() const
{
    return FName;
}

void TComponent::DefineProperties(TFiler& Filer)
{
    TPersistent::DefineProperties(Filer);
    const TClass& cls = ClassType();
    if (!cls.FindProperty("Left"))
        Filer.DefineProperty(
            "Left", [this](TReader& r) { FDesignLeft = r.ReadInteger(); },
            [this](TWriter& w) { w.WriteInteger(FDesignLeft); }, FDesignLeft != 0);
    if (!cls.FindProperty("Top"))
        Filer.DefineProperty(
            "Top", [this](TReader& r) { FDesignTop = r.ReadInteger(); },
            [this](TWriter& w) { w.WriteInteger(FDesignTop); }, FDesignTop != 0);
}

void TComponent::GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root)
{
    if (Root != this && !FComponentState.Contains(csInline)) return;
    for (std::size_t i = 0; i < FComponents.size(); ++i)
        if (!FComponents[i]->HasParent()) Proc(FComponents[i]);
}

TComponent::Extra& TComponent::extra()
{
    // Created at first use, so a component with no handlers or event names holds just a null
    // pointer; the lookups test FExtra instead of calling this.
    if (!FExtra) FExtra = std::make_unique<Extra>();
    return *FExtra;
}

void TComponent::registerHandler(const std::string& name, std::any handler)
{
    if (!IsValidIdent(name)) throw EComponentError("'" + name + "' is not a valid handler name");
    extra().handlers[name] = std::move(handler);
}

const std::any* TComponent::FindHandler(std::string_view HandlerName) const
{
    if (!FExtra) return nullptr;
    auto it = FExtra->handlers.find(std::string(HandlerName));
    return it == FExtra->handlers.end() ? nullptr : &it->second;
}

void TComponent::BindEvent(
    std::string_view Event, std::string_view HandlerName, const TComponent* Root)
{
    const PropInfo* p = ClassType().FindProperty(Event);
    if (!p || !p->IsEvent())
        throw EPropertyError("Event " + std::string(Event) + " does not exist");
    const std::any* h = Root ? Root->FindHandler(HandlerName) : nullptr;
    if (!h) throw EPropertyError("Handler " + std::string(HandlerName) + " not found");
    if (!p->SetHandler(this, *h))
        throw EPropertyError(
            "Handler " + std::string(HandlerName) + " does not fit event " + p->Name());
    // Recorded after SetHandler, because the record takes its target type from the handler the
    // event now holds. A failure above leaves the remembered name as it was.
    SetEventHandlerName(*p, std::string(HandlerName), true);
}

void TComponent::SetEventHandlerName(
    const PropInfo& Event, const std::string& HandlerName, bool Bound)
{
    Extra& x = extra();
    // Matching by name as well as by address keeps one record when a derived class declares the
    // event again with its own PropInfo.
    std::erase_if(x.events, [&](const Extra::EventName& e) {
        return e.event == &Event || SameText(e.event->Name(), Event.Name());
    });
    x.events.push_back({ &Event, HandlerName, Bound, &Event.HandlerTarget(this) });
}

std::string TComponent::EventHandlerName(const PropInfo& Event) const
{
    if (!FExtra) return {};
    for (const Extra::EventName& e : FExtra->events) {
        if (!SameText(e.event->Name(), Event.Name())) continue;
        bool assigned = Event.IsAssigned(this);
        // A bound name is returned while the event is assigned and its target type equals the
        // recorded one. An unbound name is returned only while the event is empty, so a handler
        // assigned in code supersedes it.
        if (e.bound)
            return (assigned && Event.HandlerTarget(this) == *e.target) ? e.handler : std::string();
        return assigned ? std::string() : e.handler;
    }
    return {};
}

} // namespace vcl
