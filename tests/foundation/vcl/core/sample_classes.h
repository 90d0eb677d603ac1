// Small components with every kind of published property, shared by the framework
// tests. They log their setter calls so tests can check the order of reading.
#pragma once

#include <string>
#include <vector>

#include "foundation/vcl/core/classes.h"
#include "foundation/vcl/core/collections.h"
#include "foundation/vcl/core/filer.h"
#include "foundation/vcl/util/strings.h"

namespace vcltest {

using namespace vcl;

VCL_ENUM(TLampColor, lcRed, lcBlue, lcGreen, lcUser);
VCL_ENUM(TLampOption, loSteel, loBlink, loFrame, loShadow, loGlow, loSound);
using TLampOptions = TSet<TLampOption>;

using TGetColorEvent = std::function<void(TObject* Sender, std::int32_t& Color)>;

// The order in which setters and Loaded ran, across all sample objects.
std::vector<std::string>& CallLog();

// Name and Size are written through setters that raise changes, while Color goes straight to its
// field and leaves the count alone.
class TSampleFont : public TPersistent {
    VCL_CLASS(TSampleFont, TPersistent)
public:
    TSampleFont() = default;
    VCL_PROPERTY(std::string, Name, FName, SetName, vcl::Default("Arial"));
    VCL_PROPERTY(int, Size, FSize, SetSize, vcl::Default(8));
    VCL_PROPERTY(std::int32_t, Color, FColor, FColor, vcl::AsColor(), vcl::Default(0));
    void Assign(TPersistent* Source) override;
    void SetName(const std::string& v);
    void SetSize(int v);
    int changes = 0;

private:
    std::string FName = "Arial";
    int FSize = 8;
    std::int32_t FColor = 0;
};

// Each default declared on a property repeats the initializer of its field below. Keep the two
// equal: a value that matches its default may be left out when saving, and would then come back as
// whatever the constructor sets.
class TSampleLamp : public TComponent {
    VCL_CLASS(TSampleLamp, TComponent)
public:
    explicit TSampleLamp(TComponent* AOwner);
    ~TSampleLamp() override;

    VCL_PROPERTY(bool, Lit, FLit, SetLit, vcl::Default(false));
    VCL_PROPERTY(bool, Blink, FBlink, SetBlink, vcl::Default(false));
    VCL_PROPERTY(int, BlinkInterval, FBlinkInterval, SetBlinkInterval, vcl::Default(500));
    VCL_PROPERTY(TLampColor, LampColor, FLampColor, SetLampColor);
    VCL_PROPERTY(
        TLampOptions, Options, FOptions, SetOptions, vcl::Default(TLampOptions { loFrame }));
    // 47 is binary 101111: bits 0 to 3 and bit 5 are set, bit 4 is clear. The initializer of
    // FFlags uses the same mask.
    VCL_PROPERTY(TLampOptions, Flags, FFlags, FFlags, vcl::Default(47), vcl::AsInteger());
    VCL_PROPERTY(std::uint8_t, Level, FLevel, FLevel, vcl::Default(0));
    VCL_PROPERTY(std::uint16_t, Count16, FCount16, FCount16, vcl::Default(0));
    VCL_PROPERTY(std::uint32_t, Serial, FSerial, FSerial, vcl::Default(0));
    VCL_PROPERTY(std::int64_t, Big, FBig, FBig, vcl::Default(0));
    VCL_PROPERTY(int, Percent, FPercent, FPercent, vcl::Range(0, 100), vcl::Default(50));
    // The value does not fit a positive 32-bit integer, so the field holds it through a cast as
    // -2147483633.
    VCL_PROPERTY(std::int32_t, Color, FColor, SetColor, vcl::AsColor(), vcl::Default(0x8000000F));
    VCL_PROPERTY(TCursor, Cursor, FCursor, FCursor, vcl::Default(crDefault));
    VCL_PROPERTY(char, Accel, FAccel, FAccel, vcl::Default('A'));
    VCL_PROPERTY(std::string, Caption, FCaption, SetCaption);
    VCL_PROPERTY(long double, Value, FValue, FValue);
    // Writing this property copies into the lamp's own font. The pointer passed in is not kept, so
    // its owner still has to free it.
    VCL_PROPERTY(TSampleFont*, Font, FFont, SetFont);
    // A reference to another component, which the lamp does not own or delete.
    VCL_PROPERTY(TComponent*, Buddy, FBuddy, SetBuddy);
    // Whether it is stored depends on the text: "none" makes IsHintStored return false, while an
    // empty hint makes it return true.
    VCL_PROPERTY(std::string, Hint, FHint, FHint, vcl::Stored(&TSampleLamp::IsHintStored));
    // The getter returns a constant and the writer drops its argument, so reading a value into
    // this property leaves no trace in the lamp. Version below works the same way.
    VCL_PROPERTY(
        std::string, UserName, GetUserName, DiscardString, vcl::Private(), vcl::NoDefault());
    VCL_PROPERTY(int, Version, GetVersion, DiscardInt, vcl::NotStored());
    VCL_EVENT(TNotifyEvent, OnChange);
    VCL_EVENT(TGetColorEvent, OnGetColor);

    void SetLit(bool v);
    void SetBlink(bool v);
    void SetBlinkInterval(int v);
    void SetLampColor(TLampColor v);
    void SetOptions(TLampOptions v);
    void SetColor(std::int32_t v);
    void SetCaption(const std::string& v);
    void SetFont(TSampleFont* v);
    void SetBuddy(TComponent* v);
    std::string GetUserName() const { return "secret-user"; }
    int GetVersion() const { return 3; }
    void DiscardString(const std::string&) { }
    void DiscardInt(int) { }
    bool IsHintStored() const { return FHint != "none"; }

    // Counted instead of flagged, so that a second call to Loaded would show as well as a missing
    // one.
    int loadedCalls = 0;
    // Set once SetBlink runs while the component is loading, and not reset afterwards.
    bool sawLoadingInSetter = false;
    // Lamps alive now, to show that failed reads leave none behind.
    inline static int live = 0;

protected:
    void Loaded() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    bool FLit = false;
    bool FBlink = false;
    int FBlinkInterval = 500;
    TLampColor FLampColor = lcRed;
    TLampOptions FOptions { loFrame };
    TLampOptions FFlags = TLampOptions::FromMask(47);
    std::uint8_t FLevel = 0;
    std::uint16_t FCount16 = 0;
    std::uint32_t FSerial = 0;
    std::int64_t FBig = 0;
    int FPercent = 50;
    std::int32_t FColor = std::int32_t(0x8000000F);
    TCursor FCursor = crDefault;
    char FAccel = 'A';
    std::string FCaption;
    long double FValue = 0;
    // Has no initializer because the constructor always makes it. It lives until the destructor,
    // so SetFont can use it without a null check.
    TSampleFont* FFont;
    TComponent* FBuddy = nullptr;
    std::string FHint;
};

// A lamp with a different default and a republished property order check.
class TBigLamp : public TSampleLamp {
    VCL_CLASS(TBigLamp, TSampleLamp)
public:
    explicit TBigLamp(TComponent* AOwner)
        : TSampleLamp(AOwner)
    {
        // Goes through the inherited setter, so every new TBigLamp adds a BlinkInterval entry to
        // the log before its creator can give it a name.
        BlinkInterval = 250;
    }
    // Only the declared default changes; the value still lives in the base class field, which
    // starts at 500. The constructor must therefore set 250 to agree with it.
    VCL_PUBLISH(BlinkInterval, vcl::Default(250));
    VCL_PROPERTY(int, Extra, FExtra, FExtra, vcl::Default(0));

private:
    int FExtra = 0;
};

// A plain container, like a data module: what it owns is written inside it.
class TSampleForm : public TComponent {
    VCL_CLASS(TSampleForm, TComponent)
public:
    explicit TSampleForm(TComponent* AOwner);
    VCL_PROPERTY(std::string, Caption, FCaption, FCaption);
    VCL_PROPERTY(int, Width, FWidth, FWidth, vcl::Default(0));
    void LampChange(TObject* Sender);
    void LampColor(TObject* Sender, std::int32_t& Color);
    // Raised by each call of LampChange, so a test can tell that an event was really connected to
    // this form.
    int changeCalls = 0;

protected:
    void Loaded() override;

private:
    std::string FCaption;
    int FWidth = 0;
};

// A picture whose pixels are stored as binary data ("Picture.Data = {...}").
class TSamplePicture : public TPersistent {
    VCL_CLASS(TSamplePicture, TPersistent)
public:
    TSamplePicture() = default;
    VCL_PROPERTY(int, Stretch, FStretch, FStretch, vcl::Default(0));
    // Not a published property: it reaches the filer only through DefineProperties, and Assign has
    // to copy it by hand next to FStretch.
    std::vector<std::uint8_t> data;
    void DefineProperties(TFiler& Filer) override;
    void Assign(TPersistent* Source) override;

private:
    int FStretch = 0;
};

// A row of the collection in TSampleList. A new one has an empty title and a width of 40, the
// declared default.
class TSampleItem : public TCollectionItem {
    VCL_CLASS(TSampleItem, TCollectionItem)
public:
    explicit TSampleItem(TCollection* Collection)
        : TCollectionItem(Collection)
    {
    }
    VCL_PROPERTY(std::string, Title, FTitle, FTitle);
    VCL_PROPERTY(int, Width, FWidth, FWidth, vcl::Default(40));

private:
    std::string FTitle;
    int FWidth = 40;
};

// A component with a string list, a collection and binary data.
class TSampleList : public TComponent {
    VCL_CLASS(TSampleList, TComponent)
public:
    explicit TSampleList(TComponent* AOwner);
    ~TSampleList() override;
    VCL_PROPERTY(TStrings*, Lines, FLines, SetLines);
    VCL_PROPERTY(TCollection*, Items, FItems, SetItems);
    VCL_PROPERTY(TSamplePicture*, Picture, FPicture, SetPicture);
    VCL_EVENT(TNotifyEvent, OnClick);
    // This setter and the two after it copy contents into objects the component already owns, so
    // the pointers stay the same for its whole life and the caller keeps what it passed in.
    void SetLines(TStrings* v) { FLines->Assign(v); }
    void SetItems(TCollection* v) { FItems->Assign(v); }
    void SetPicture(TSamplePicture* v) { FPicture->Assign(v); }

private:
    // These three are made in the constructor and deleted in the destructor; SetLines, SetItems
    // and SetPicture rely on them being non-null.
    TStringList* FLines;
    TCollection* FItems;
    TSamplePicture* FPicture;
};

} // namespace vcltest
