/*
 * Holds an ordered list of items that it owns; insertItem and removeItem change the list and the
 * item's FCollection together. Deleting an item takes it out of the list through its destructor,
 * which is how Clear and Delete work. Changes pass through Changed to Update and on to OnUpdate,
 * held back while FUpdateCount is above zero.
 */
#include "foundation/vcl/core/collections.h"
#include "foundation/vcl/core/properties.h"

#include <algorithm>

namespace vcl {

VCL_IMPLEMENT_CLASS(TCollectionItem);
VCL_IMPLEMENT_CLASS(TCollection);

TCollectionItem::TCollectionItem(TCollection* Collection)
{
    // Runs before derived constructors, so outside an update OnUpdate is called while the item is
    // only partly built.
    SetCollection(Collection);
}

TCollectionItem::~TCollectionItem()
{
    SetCollection(nullptr);
}

void TCollectionItem::SetCollection(TCollection* Value)
{
    if (FCollection == Value) return;
    if (FCollection) FCollection->removeItem(this);
    if (Value) Value->insertItem(this);
}

int TCollectionItem::GetIndex() const
{
    if (!FCollection) return -1;
    auto& items = FCollection->FItems;
    return int(std::find(items.begin(), items.end(), this) - items.begin());
}

void TCollectionItem::SetIndex(int Value)
{
    int cur = GetIndex();
    if (cur < 0 || Value == cur) return;
    auto& items = FCollection->FItems;
    // Value is the final position: with A, B, C, moving A to 7 clamps to 2 and gives B, C, A.
    Value = std::clamp(Value, 0, int(items.size()) - 1);
    items.erase(items.begin() + cur);
    items.insert(items.begin() + Value, this);
    Changed(true);
}

std::string TCollectionItem::GetNamePath() const
{
    if (!FCollection) return ClassName();
    return FCollection->GetNamePath() + "[" + std::to_string(GetIndex()) + "]";
}

TPersistent* TCollectionItem::GetOwnerPersistent() const
{
    return FCollection;
}

void TCollectionItem::Changed(bool AllItems)
{
    if (FCollection && FCollection->FUpdateCount == 0)
        FCollection->Update(AllItems ? nullptr : this);
}

TCollection::TCollection(const TClass& ItemClass, ItemFactory Factory, TPersistent* Owner)
    : FItemClass(ItemClass)
    , FFactory(std::move(Factory))
    , FOwner(Owner)
{
}

TCollection::~TCollection()
{
    // Stays above zero from here on, so departing items do not trigger OnUpdate on a collection
    // that is going away.
    FUpdateCount = 1;
    while (!FItems.empty())
        delete FItems.back();
}

void TCollection::insertItem(TCollectionItem* Item)
{
    FItems.push_back(Item);
    Item->FCollection = this;
    Changed();
}

void TCollection::removeItem(TCollectionItem* Item)
{
    std::erase(FItems, Item);
    Item->FCollection = nullptr;
    Changed();
}

TCollectionItem* TCollection::Add()
{
    TCollectionItem* item = FFactory(this);
    // The factory from Make inserts the item in its constructor; this covers one that returns it
    // without a collection.
    if (item->GetCollection() != this) item->SetCollection(this);
    return item;
}

void TCollection::Clear()
{
    if (FItems.empty()) return;
    BeginUpdate();
    while (!FItems.empty())
        delete FItems.back();
    EndUpdate();
}

void TCollection::Delete(int Index)
{
    delete GetItem(Index);
}

TCollectionItem* TCollection::GetItem(int Index) const
{
    if (Index < 0 || Index >= int(FItems.size()))
        throw EListError("List index out of bounds (" + std::to_string(Index) + ")");
    return FItems[std::size_t(Index)];
}

void TCollection::BeginUpdate()
{
    ++FUpdateCount;
}

void TCollection::EndUpdate()
{
    // Nested updates count 1, 2, 1, 0, and the last step sends one notice for the whole
    // collection. A call without a matching BeginUpdate does nothing.
    if (FUpdateCount > 0 && --FUpdateCount == 0) Changed();
}

void TCollection::Changed()
{
    if (FUpdateCount == 0) Update(nullptr);
}

void TCollection::Update(TCollectionItem* Item)
{
    if (OnUpdate) OnUpdate(Item);
}

std::string TCollection::GetNamePath() const
{
    return FOwner ? FOwner->GetNamePath() + "." + ClassName() : ClassName();
}

void TCollection::Assign(TPersistent* Source)
{
    auto* src = dynamic_cast<TCollection*>(Source);
    if (!src) {
        TPersistent::Assign(Source);
        return;
    }
    // Clear below would otherwise empty the source before it is copied.
    if (src == this) return;
    BeginUpdate();
    try {
        Clear();
        for (TCollectionItem* from : src->FItems) {
            TCollectionItem* to = Add();
            if (&from->ClassType() == &to->ClassType()) {
                for (const PropInfo* p : to->ClassType().Properties()) {
                    if (p->IsEvent()) continue;
                    if (p->IsSubObject()) {
                        auto* a = dynamic_cast<TPersistent*>(p->GetObject(from));
                        auto* b = dynamic_cast<TPersistent*>(p->GetObject(to));
                        // Copies into the item's own sub-object instead of replacing it, so the
                        // two items do not share one.
                        if (a && b) b->Assign(a);
                        continue;
                    }
                    p->SetValue(to, p->GetValue(from));
                }
            } else {
                to->Assign(from);
            }
        }
    } catch (...) {
        // Without this a failed copy would leave later changes silent; items copied so far remain.
        EndUpdate();
        throw;
    }
    EndUpdate();
}

} // namespace vcl
