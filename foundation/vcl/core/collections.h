// TCollection: an owned, ordered list of items of one class, each with its own
// published properties. Form files write collections in angle brackets:
//     Columns = <
//       item
//         Width = 40
//       end>
#pragma once

#include <functional>
#include <vector>

#include "foundation/vcl/core/component.h"

namespace vcl {

class TCollection;

class TCollectionItem : public TPersistent {
    VCL_CLASS(TCollectionItem, TPersistent)
public:
    // Adds the item to Collection (which then owns it) when Collection is given.
    explicit TCollectionItem(TCollection* Collection);
    ~TCollectionItem() override;

    TCollection* GetCollection() const { return FCollection; }
    void SetCollection(TCollection* Value);
    int GetIndex() const;
    void SetIndex(int Value);
    VCL_PUBLIC_PROPERTY(int, Index, GetIndex, SetIndex);
    std::string GetNamePath() const override;
    TPersistent* GetOwnerPersistent() const override;

protected:
    // Tells the collection that this item (or, with AllItems, every item) changed.
    void Changed(bool AllItems);

private:
    friend class TCollection;
    TCollection* FCollection = nullptr;
};

class TCollection : public TPersistent {
    VCL_CLASS(TCollection, TPersistent)
public:
    using ItemFactory = std::function<TCollectionItem*(TCollection*)>;
    TCollection(const TClass& ItemClass, ItemFactory Factory, TPersistent* Owner = nullptr);
    // A collection of Item, which has a constructor taking the collection.
    template <class Item> static TCollection* Make(TPersistent* Owner = nullptr)
    {
        return new TCollection(
            Item::StaticClass(), [](TCollection* c) -> TCollectionItem* { return new Item(c); },
            Owner);
    }
    ~TCollection() override;

    TCollectionItem* Add();
    void Clear();
    void Delete(int Index);
    int GetCount() const { return int(FItems.size()); }
    TCollectionItem* GetItem(int Index) const; // raises EListError out of range
    const TClass& ItemClass() const { return FItemClass; }
    VCL_READONLY(int, Count, GetCount);
    VCL_INDEXED_READONLY(TCollectionItem*, Items, GetItem);

    void BeginUpdate();
    void EndUpdate();
    // Copies the items of another collection of the same item class, property by
    // property through the published properties.
    void Assign(TPersistent* Source) override;
    TPersistent* GetOwnerPersistent() const override { return FOwner; }
    std::string GetNamePath() const override;

    // Called with the changed item, or nullptr when the whole collection changed.
    std::function<void(TCollectionItem*)> OnUpdate;

protected:
    virtual void Update(TCollectionItem* Item);
    void Changed();

private:
    friend class TCollectionItem;
    void insertItem(TCollectionItem* Item);
    void removeItem(TCollectionItem* Item);

    const TClass& FItemClass;
    ItemFactory FFactory;
    TPersistent* FOwner;
    std::vector<TCollectionItem*> FItems;
    int FUpdateCount = 0;
};

} // namespace vcl
