/*
 * Setters here store a value and, in many cases, append an entry of the form name.what to one
 * shared log, so the log shows the order in which properties were applied. Sub-objects such as the
 * font and the string list are made in constructors, filled through Assign instead of being
 * swapped, and deleted in destructors. Loaded overrides run the base first and log afterwards.
 * Nothing here empties the log, so a test that compares it whole has to clear it first.
 */
#include "tests/foundation/vcl/core/sample_classes.h"

namespace vcltest {

VCL_IMPLEMENT_CLASS(TSampleFont);
VCL_IMPLEMENT_CLASS(TSampleLamp);
VCL_IMPLEMENT_CLASS(TBigLamp);
VCL_IMPLEMENT_CLASS(TSampleForm);
VCL_IMPLEMENT_CLASS(TSamplePicture);
VCL_IMPLEMENT_CLASS(TSampleItem);
VCL_IMPLEMENT_CLASS(TSampleList);

std::vector<std::string>& CallLog()
{
    static std::vector<std::string> log;
    return log;
}

void TSampleFont::Assign(TPersistent* Source)
{
    // A null Source fails the cast just as a foreign type does, so both go on to the base class. A
    // copy of three fields counts as one change.
    if (auto* f = dynamic_cast<TSampleFont*>(Source)) {
        FName = f->FName;
        FSize = f->FSize;
        FColor = f->FColor;
        ++changes;
        return;
    }
    TPersistent::Assign(Source);
}

void TSampleFont::SetName(const std::string& v)
{
    FName = v;
    ++changes;
}

void TSampleFont::SetSize(int v)
{
    FSize = v;
    ++changes;
}

TSampleLamp::TSampleLamp(TComponent* AOwner)
    : TComponent(AOwner)
    , FFont(new TSampleFont)
{
    ++live;
}

TSampleLamp::~TSampleLamp()
{
    delete FFont;
    --live;
}

static void log(const TComponent* c, const std::string& what)
{
    CallLog().push_back(c->GetName() + "." + what);
}

void TSampleLamp::SetLit(bool v)
{
    // Setting the value already held adds no log entry and fires no event.
    if (v == FLit) return;
    FLit = v;
    log(this, "Lit");
    if (OnChange) OnChange(this);
}

void TSampleLamp::SetBlink(bool v)
{
    FBlink = v;
    log(this, "Blink");
    if (Loading()) sawLoadingInSetter = true;
}

void TSampleLamp::SetBlinkInterval(int v)
{
    FBlinkInterval = v;
    log(this, "BlinkInterval");
}

void TSampleLamp::SetLampColor(TLampColor v)
{
    FLampColor = v;
    log(this, "LampColor");
}

void TSampleLamp::SetOptions(TLampOptions v)
{
    FOptions = v;
}
void TSampleLamp::SetColor(std::int32_t v)
{
    FColor = v;
}
void TSampleLamp::SetCaption(const std::string& v)
{
    FCaption = v;
    log(this, "Caption");
}

void TSampleLamp::SetFont(TSampleFont* v)
{
    FFont->Assign(v);
}

void TSampleLamp::SetBuddy(TComponent* v)
{
    if (FBuddy == v) return;
    // The old buddy is released before the new one is watched, so this lamp hears only about the
    // buddy it holds.
    if (FBuddy) FBuddy->RemoveFreeNotification(this);
    FBuddy = v;
    if (v) v->FreeNotification(this);
    log(this, "Buddy");
}

void TSampleLamp::Loaded()
{
    TComponent::Loaded();
    ++loadedCalls;
    log(this, "Loaded");
}

void TSampleLamp::Notification(TComponent* AComponent, TOperation Operation)
{
    TComponent::Notification(AComponent, Operation);
    // Clears the field directly: going through SetBuddy would call back into the component being
    // removed and log an entry.
    if (Operation == opRemove && AComponent == FBuddy) FBuddy = nullptr;
}

TSampleForm::TSampleForm(TComponent* AOwner)
    : TComponent(AOwner)
{
    RegisterMethod("LampChange", &TSampleForm::LampChange);
    RegisterMethod("LampColor", &TSampleForm::LampColor);
}

void TSampleForm::LampChange(TObject*)
{
    ++changeCalls;
}
void TSampleForm::LampColor(TObject*, std::int32_t& Color)
{
    Color = 0x123456;
}

void TSampleForm::Loaded()
{
    TComponent::Loaded();
    log(this, "Loaded");
}

void TSamplePicture::DefineProperties(TFiler& Filer)
{
    // The last argument tells the filer whether there is anything to write, so an empty picture
    // passes false.
    Filer.DefineBinaryProperty(
        "Data", [this](const std::vector<std::uint8_t>& bytes) { data = bytes; },
        [this] { return data; }, !data.empty());
}

void TSamplePicture::Assign(TPersistent* Source)
{
    if (auto* p = dynamic_cast<TSamplePicture*>(Source)) {
        data = p->data;
        FStretch = p->FStretch;
        return;
    }
    TPersistent::Assign(Source);
}

TSampleList::TSampleList(TComponent* AOwner)
    : TComponent(AOwner)
    , FLines(new TStringList)
    , FItems(TCollection::Make<TSampleItem>(this))
    , FPicture(new TSamplePicture)
{
}

TSampleList::~TSampleList()
{
    delete FLines;
    delete FItems;
    delete FPicture;
}

} // namespace vcltest
