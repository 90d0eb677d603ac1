/*
 * Tests how components own, notify, name and find each other, and how classes are looked up and
 * created by name. A local TProbe writes the notices it hears and its own destruction to a log
 * shared by the test. Most ownership tests build a small tree, clear the log, free or detach
 * something and compare what was written. The log is declared before the owners because probes
 * still write to it while they are being destroyed.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/vcl/core/classes.h"
#include "tests/foundation/vcl/core/sample_classes.h"

using namespace vcl;
using namespace vcltest;

namespace {

// Records its destruction and the notifications it hears.
class TProbe : public TComponent {
    VCL_CLASS(TProbe, TComponent)
public:
    // The base constructor inserts the component into its owner before tag_ and log_ are set. The
    // log is borrowed, not owned.
    TProbe(TComponent* AOwner, std::string tag, std::vector<std::string>* log)
        : TComponent(AOwner)
        , tag_(std::move(tag))
        , log_(log)
    {
    }
    ~TProbe() override { log_->push_back("free " + tag_); }
    TProbe* watched = nullptr;
    // Remembers the other probe and asks to be told when it is freed, which works even when the
    // two have different owners. Notification resets the pointer.
    void Watch(TProbe* other)
    {
        watched = other;
        other->FreeNotification(this);
    }

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override
    {
        TComponent::Notification(AComponent, Operation);
        // The cast fails while the component is still under construction as a plain TComponent,
        // hence the "?" fallback.
        auto* p = dynamic_cast<TProbe*>(AComponent);
        std::string what = p ? p->tag_ : std::string("?");
        log_->push_back(
            tag_ + (Operation == opInsert ? " hears insert " : " hears remove ") + what);
        // Drops the reference on the removal notice, so it doesn't outlive the watched component.
        if (Operation == opRemove && AComponent == watched) watched = nullptr;
    }

private:
    std::string tag_;
    std::vector<std::string>* log_;
};

} // namespace

VCL_IMPLEMENT_CLASS(TProbe);

namespace {

TEST(Components, OwnerFreesWhatItOwnsLastCreatedFirst)
{
    std::vector<std::string> log;
    auto* owner = new TComponent(nullptr);
    new TProbe(owner, "a", &log);
    auto* b = new TProbe(owner, "b", &log);
    new TProbe(b, "b1", &log);
    new TProbe(owner, "c", &log);
    // b1 belongs to b, so it isn't counted here.
    EXPECT_EQ(owner->ComponentCount, 3);
    EXPECT_EQ(owner->Components[1], b);
    EXPECT_EQ(b->Owner, owner);
    log.clear();
    owner->Free();
    // A component's own destructor runs before what it owns is freed.
    std::vector<std::string> expect = { "free c", "free b", "free b1", "free a" };
    // There are only "free" entries: components that go down with their owner don't hear of each
    // other's removal.
    EXPECT_EQ(log, expect);
}

TEST(Components, OwnerTellsItsComponentsAboutInsertAndRemove)
{
    std::vector<std::string> log;
    TComponent owner(nullptr);
    auto* a = new TProbe(&owner, "a", &log);
    new TProbe(&owner, "b", &log);
    auto* c = new TProbe(&owner, "c", &log);
    log.clear();
    // The notices go out before c's destructor body runs, so c can still hear its own removal and
    // the others can still read its tag.
    c->Free();
    // Freed from the owner: every sibling (and the leaving component) hears of it;
    // the owner walks its list from the end.
    std::vector<std::string> expect
        = { "c hears remove c", "b hears remove c", "a hears remove c", "free c" };
    EXPECT_EQ(log, expect);
    log.clear();
    // Detaches without freeing: only b stays with the owner, and a must be freed by the test.
    owner.RemoveComponent(a);
    EXPECT_EQ(a->Owner, nullptr);
    EXPECT_EQ(owner.ComponentCount, 1);
    a->Free();
}

// An insertion is told to the owner only, so building a form of n components costs n
// notifications, not n squared.
TEST(Components, InsertionsAreToldToTheOwnerAlone)
{
    std::vector<std::string> log;
    TProbe owner(nullptr, "o", &log);
    new TProbe(&owner, "a", &log);
    new TProbe(&owner, "b", &log);
    new TProbe(&owner, "c", &log);
    // Each is inserted from TComponent's constructor, before its own class's part is
    // made, so the owner sees it as "?".
    std::vector<std::string> expect(3, "o hears insert ?");
    EXPECT_EQ(log, expect);
    log.clear();
}

TEST(Components, FreeNotificationAcrossOwnersClearsReferences)
{
    std::vector<std::string> log;
    auto* form1 = new TComponent(nullptr);
    auto* form2 = new TComponent(nullptr);
    auto* target = new TProbe(form1, "target", &log);
    auto* client = new TProbe(form2, "client", &log);
    client->Watch(target);
    EXPECT_TRUE(target->ComponentState.get().Contains(csFreeNotification));
    log.clear();
    form1->Free();
    EXPECT_EQ(client->watched, nullptr);
    // Searches for the one entry instead of comparing the whole log, since the target's own "free"
    // entry is there too.
    EXPECT_NE(std::find(log.begin(), log.end(), "client hears remove target"), log.end());

    // The other direction: the client dies first; the target keeps no pointer to it
    // (freeing the target afterwards must not touch the dead client).
    auto* form3 = new TComponent(nullptr);
    auto* target2 = new TProbe(form3, "target2", &log);
    auto* client2 = new TProbe(form2, "client2", &log);
    client2->Watch(target2);
    client2->Free();
    form3->Free();
    form2->Free();
}

TEST(Components, RemoveFreeNotificationStopsTheNotice)
{
    std::vector<std::string> log;
    TComponent form1(nullptr), form2(nullptr);
    auto* target = new TProbe(&form1, "t", &log);
    auto* client = new TProbe(&form2, "c", &log);
    client->Watch(target);
    target->RemoveFreeNotification(client);
    log.clear();
    target->Free();
    // The two have different owners, so without the registration nothing links them and no notice
    // arrives.
    EXPECT_EQ(std::find(log.begin(), log.end(), "c hears remove t"), log.end());
    EXPECT_EQ(client->watched, target); // not told, by request
}

TEST(Components, NamesAreCheckedIdentifiersUniqueAmongSiblings)
{
    TComponent owner(nullptr);
    auto* a = new TComponent(&owner);
    auto* b = new TComponent(&owner);
    a->Name = "Led1";
    struct Case {
        const char* name;
        const char* message; // nullptr: accepted
    };
    const Case cases[] = {
        { "led1", "A component named led1 already exists" },
        { "1Led", "'1Led' is not a valid component name" },
        { "Led 2", "'Led 2' is not a valid component name" },
        { "Led.2", "'Led.2' is not a valid component name" },
        { "_Led2", nullptr },
        { "", nullptr },
    };
    // The rows run in order on the same component b. "led1" clashes with "Led1" because case is
    // ignored, and the message repeats the spelling that was offered. The last row clears the name
    // "_Led2" set just before it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.message) {
            try {
                b->Name = c.name;
                ADD_FAILURE() << "accepted";
            } catch (const EComponentError& e) {
                EXPECT_STREQ(e.what(), c.message);
            }
        } else {
            EXPECT_NO_THROW(b->Name = c.name);
            EXPECT_EQ(b->GetName(), c.name);
        }
    }
    // A change of case of its own name is allowed.
    EXPECT_NO_THROW(a->Name = "LED1");
    EXPECT_EQ(owner.FindComponent("led1"), a);
    EXPECT_EQ(owner.FindComponent("nothing"), nullptr);
    // Inserting a component whose name is taken is refused.
    auto* c = new TComponent(nullptr);
    // Accepted here because c has no owner yet, so there are no siblings to clash with. The clash
    // with "LED1" comes only on insertion.
    c->Name = "Led1";
    EXPECT_THROW(owner.InsertComponent(c), EComponentError);
    EXPECT_EQ(c->Owner, nullptr);
    // The refused insertion left c without an owner, so the test has to free it.
    c->Free();
}

TEST(Components, DesigningStatePassesToOwnedComponents)
{
    TComponent owner(nullptr);
    auto* a = new TComponent(&owner);
    owner.SetDesigning(true);
    EXPECT_TRUE(a->Designing());
    // Created after the switch, so it takes the state from its owner on joining, while a got it
    // from SetDesigning itself.
    auto* b = new TComponent(&owner);
    EXPECT_TRUE(b->Designing());
    owner.SetDesigning(false);
    EXPECT_FALSE(a->Designing());
}

TEST(Components, DestroyingIsSetBeforeOwnedComponentsGo)
{
    struct TChild : TComponent {
        using TComponent::TComponent;
        bool* sawDestroying = nullptr;
        // Runs while the owner is being freed and needs both: the owner link already cut and the
        // destroying state already set. The result goes out through a pointer because the child is
        // gone when the test checks it. That pointer must be set before the free, as it is used
        // without a null test.
        ~TChild() override { *sawDestroying = GetOwner() == nullptr && Destroying(); }
    };
    bool saw = false;
    auto* owner = new TComponent(nullptr);
    auto* child = new TChild(owner);
    child->sawDestroying = &saw;
    owner->Free();
    EXPECT_TRUE(saw);
}

TEST(ClassInfo, NamesParentsAndTheRegistry)
{
    const TClass& lamp = TSampleLamp::StaticClass();
    EXPECT_EQ(lamp.ClassName(), "TSampleLamp");
    EXPECT_EQ(lamp.ClassParent(), &TComponent::StaticClass());
    EXPECT_TRUE(lamp.InheritsFrom<TPersistent>());
    EXPECT_FALSE(TComponent::StaticClass().InheritsFrom(lamp));
    // Lookup ignores case. GetClass returns null for an unknown name, while FindClass raises.
    EXPECT_EQ(GetClass("tsamplelamp"), &lamp);
    EXPECT_EQ(GetClass("TNoSuchThing"), nullptr);
    try {
        FindClass("TNoSuchThing");
        ADD_FAILURE();
    } catch (const EClassNotFound& e) {
        EXPECT_STREQ(e.what(), "Class TNoSuchThing not found");
    }
    TComponent owner(nullptr);
    // Create passes the owner on to the new object, so the stack owner frees it at the end of the
    // test.
    TObject* made = FindClass("TBigLamp").Create(&owner);
    auto* big = dynamic_cast<TBigLamp*>(made);
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->Owner, &owner);
    EXPECT_EQ(big->ClassName(), "TBigLamp");
    EXPECT_TRUE(big->InheritsFrom<TSampleLamp>());
    // A class can be registered as a type yet not be creatable. CanCreate tells this in advance,
    // and Create raises instead of returning null.
    EXPECT_FALSE(TStrings::StaticClass().CanCreate());
    EXPECT_THROW(TStrings::StaticClass().Create(nullptr), EInvalidOperation);
}

TEST(ClassInfo, AssignWithoutAWayRaisesTheClassicMessage)
{
    TSampleFont font;
    TStringList list;
    try {
        font.Assign(&list);
        ADD_FAILURE();
    } catch (const EConvertError& e) {
        EXPECT_STREQ(e.what(), "Cannot assign a TStringList to a TSampleFont");
    }
    // A null source raises the same exception type as a source of an unsuitable class.
    EXPECT_THROW(list.Assign(nullptr), EConvertError);
}

} // namespace
