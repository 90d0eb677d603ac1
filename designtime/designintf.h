// The designer's interfaces that a component package registers with: palette pages,
// property editors, component editors and experts, and the tool services a designer
// hands to experts. Everything works on the class registry and the property tables, so
// it runs headless; a designer program shows what is registered here.
//
// Sections: 1 errors and the designer hook, 2 property editors, 3 component editors,
// 4 experts and tool services, 5 the registry (with the free registration functions).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/vcl/core/exceptions.h"
#include "foundation/vcl/core/object.h"
#include "foundation/vcl/core/typeinfo.h"
#include "foundation/winapi/wintypes.h"

namespace vcl {
class PropInfo;
class TComponent;
class TMenu;
} // namespace vcl

namespace designtime {

// ---- 1. errors and the designer hook ------------------------------------------------

// Raised for a registration that cannot hold, a value an editor refuses, and for a
// command whose dialog or service does not exist yet.
class EDesignError : public vcl::Exception {
public:
    using vcl::Exception::Exception;
};

// What a property or component editor tells the form designer. Editors work without a
// designer (nullptr) as well; then nobody is told.
class IFormDesigner {
public:
    virtual ~IFormDesigner() = default;
    // Something of the designed form changed (the inspector refreshes, undo records).
    virtual void Modified() = 0;
};

// ---- 2. property editors ------------------------------------------------------------

enum TPropertyAttribute {
    paValueList, // the inspector offers GetValues in a drop-down list
    paSubProperties, // the value has properties of its own (a sub-object)
    paDialog, // Edit opens a dialog (the inspector shows a "..." button)
    paMultiSelect, // shown when several components are selected
    paAutoUpdate, // SetValue on every change of the text, not on Enter
    paSortList, // the value list is shown sorted
    paReadOnly, // shown greyed, the text cannot be changed
    paRevertable, // can be set back to what the component inherits
};
using TPropertyAttributes = vcl::TSet<TPropertyAttribute>;

// Edits one published property of the selected components (one or more, all of a
// class that has the property). The value is that of the first component; SetValue
// sets it on all of them.
class TPropertyEditor {
public:
    TPropertyEditor(IFormDesigner* designer, std::vector<vcl::TObject*> components, const vcl::PropInfo& prop);
    virtual ~TPropertyEditor() = default;
    TPropertyEditor(const TPropertyEditor&) = delete;
    TPropertyEditor& operator=(const TPropertyEditor&) = delete;

    virtual TPropertyAttributes GetAttributes() const;
    // The value as the inspector shows it.
    virtual std::string GetValue() const;
    // Sets the value from the inspector's text; raises EDesignError for a text the
    // property's type cannot take.
    virtual void SetValue(const std::string& value);
    // The choices of a value list, in order.
    virtual void GetValues(const std::function<void(const std::string&)>& proc) const;
    // Double click or the "..." button. A value list steps to its next value; a
    // dialog editor opens its dialog.
    virtual void Edit();

    // The inspector's way in: refuses a read-only property with EDesignError.
    void SetValueChecked(const std::string& value);

    const std::string& GetName() const;
    const vcl::PropInfo& GetPropInfo() const { return prop_; }
    int PropCount() const { return int(components_.size()); }
    vcl::TObject* GetComponent(int index) const { return components_.at(std::size_t(index)); }
    IFormDesigner* Designer() const { return designer_; }
    // True when every selected component has the same value.
    bool AllEqual() const;

protected:
    std::int64_t GetOrdValue() const;
    void SetOrdValue(std::int64_t value);
    long double GetFloatValue() const;
    void SetFloatValue(long double value);
    std::string GetStrValue() const;
    void SetStrValue(const std::string& value);
    // Sets the same text on every component, then tells the designer.
    void SetTextOnAll(std::string_view text);
    void Modified();

private:
    IFormDesigner* designer_;
    std::vector<vcl::TObject*> components_;
    const vcl::PropInfo& prop_;
};

// The editors of the common kinds, also the bases that packages derive from.
class TIntegerProperty : public TPropertyEditor {
public:
    using TPropertyEditor::TPropertyEditor;
    TPropertyAttributes GetAttributes() const override;
    std::string GetValue() const override;
    void SetValue(const std::string& value) override;
};

class TFloatProperty : public TPropertyEditor {
public:
    using TPropertyEditor::TPropertyEditor;
    TPropertyAttributes GetAttributes() const override;
    std::string GetValue() const override;
    void SetValue(const std::string& value) override;
};

class TStringProperty : public TPropertyEditor {
public:
    using TPropertyEditor::TPropertyEditor;
    TPropertyAttributes GetAttributes() const override;
    std::string GetValue() const override;
    void SetValue(const std::string& value) override;
};

// Enumerations and Booleans: the names of the type as a value list.
class TEnumProperty : public TPropertyEditor {
public:
    using TPropertyEditor::TPropertyEditor;
    TPropertyAttributes GetAttributes() const override;
    std::string GetValue() const override;
    void SetValue(const std::string& value) override;
    void GetValues(const std::function<void(const std::string&)>& proc) const override;
};

// A sub-object (TFont, TBitmap, ...): shown as "(TBitmap)", edited through its own
// properties.
class TClassProperty : public TPropertyEditor {
public:
    using TPropertyEditor::TPropertyEditor;
    TPropertyAttributes GetAttributes() const override;
    std::string GetValue() const override;
    void SetValue(const std::string& value) override;
};

// An event: the name of its handler. SetValue binds the name on every component (to
// the root's handler of that name when there is one, else the name alone, kept for the
// form file); an empty text clears it. A name that is no identifier, or that an event
// of another type on the form already uses, raises EDesignError. GetValues lists the
// handler names the form's events of the same type use.
class TMethodProperty : public TPropertyEditor {
public:
    using TPropertyEditor::TPropertyEditor;
    TPropertyAttributes GetAttributes() const override;
    std::string GetValue() const override;
    void SetValue(const std::string& value) override;
    void GetValues(const std::function<void(const std::string&)>& proc) const override;
};

// An editor class as registrations hold it: its name and how to create one.
struct TPropertyEditorClass {
    const char* name;
    std::unique_ptr<TPropertyEditor> (*create)(
        IFormDesigner* designer, std::vector<vcl::TObject*> components, const vcl::PropInfo& prop);
};

// The class descriptor of an editor type E (constructible like TPropertyEditor):
// PropertyEditorClassOf<TvHintEditor>("TvHintEditor"). There is one per type, named by
// the first call.
template <class E> const TPropertyEditorClass& PropertyEditorClassOf(const char* name)
{
    static const TPropertyEditorClass cls { name,
        [](IFormDesigner* d, std::vector<vcl::TObject*> c, const vcl::PropInfo& p)
            -> std::unique_ptr<TPropertyEditor> { return std::make_unique<E>(d, std::move(c), p); } };
    return cls;
}

// The type a property-editor registration names. A class type (TBitmap) matches
// properties of that class and its descendants; any other type matches by its name
// in the property table, case-insensitively ("String" is the table's "string").
struct TPropertyType {
    std::string name;
    const vcl::TClass* cls = nullptr;

    static TPropertyType Named(std::string typeName) { return { std::move(typeName), nullptr }; }
    static TPropertyType Class(const vcl::TClass& c) { return { c.ClassName(), &c }; }
    bool Matches(const vcl::TypeInfo& type) const;
};

// ---- 3. component editors -----------------------------------------------------------

// The commands a component adds to its context menu in the designer (verbs), and what
// a double click does (Edit: the first verb, when there is one).
class TComponentEditor {
public:
    TComponentEditor(vcl::TComponent* component, IFormDesigner* designer);
    virtual ~TComponentEditor() = default;
    TComponentEditor(const TComponentEditor&) = delete;
    TComponentEditor& operator=(const TComponentEditor&) = delete;

    virtual int GetVerbCount() const { return 0; }
    // "" for an index outside 0 .. GetVerbCount() - 1.
    virtual std::string GetVerb(int) const { return {}; }
    virtual void ExecuteVerb(int) { }
    virtual void Edit();

    vcl::TComponent* Component() const { return component_; }
    IFormDesigner* Designer() const { return designer_; }

private:
    vcl::TComponent* component_;
    IFormDesigner* designer_;
};

struct TComponentEditorClass {
    const char* name;
    std::unique_ptr<TComponentEditor> (*create)(vcl::TComponent* component, IFormDesigner* designer);
};

template <class E> const TComponentEditorClass& ComponentEditorClassOf(const char* name)
{
    static const TComponentEditorClass cls { name,
        [](vcl::TComponent* c, IFormDesigner* d) -> std::unique_ptr<TComponentEditor> {
            return std::make_unique<E>(c, d);
        } };
    return cls;
}

// ---- 4. experts and tool services ----------------------------------------------------

enum TExpertStyle { esStandard, esForm, esProject, esAddIn };
enum TExpertStateFlag { esEnabled, esChecked };
using TExpertState = vcl::TSet<TExpertStateFlag>;

// A designer command. A standard expert is an entry of the designer's Help menu (its
// menu text, "-" for a separator line) that runs Execute; an add-in does its work
// through menu items of its own, which it places through the tool services.
class TIExpert {
public:
    virtual ~TIExpert() = default;
    virtual TExpertStyle GetStyle() const = 0;
    virtual std::string GetIDString() const = 0;
    virtual std::string GetName() const = 0;
    virtual std::string GetAuthor() const { return {}; }
    virtual std::string GetComment() const { return {}; }
    virtual std::string GetPage() const { return {}; }
    virtual HICON GetGlyph() const { return nullptr; }
    virtual std::string GetMenuText() const { return {}; }
    virtual TExpertState GetState() const { return {}; }
    virtual void Execute() { }
};

// What the designer offers experts: its main menu and the root of its settings.
class TIToolServices {
public:
    virtual ~TIToolServices() = default;
    // nullptr when the designer has no main menu.
    virtual vcl::TMenu* GetMainMenu() = 0;
    // The designer's base settings key, e.g. "Software\\Velmont\\Designer".
    virtual std::string GetBaseRegistryKey() = 0;
};

// The designer sets its tool services before it calls Register and clears them (nullptr)
// before it goes; experts read them while they are built.
void SetToolServices(TIToolServices* services);
TIToolServices* ToolServices();

// ---- 5. the registry -----------------------------------------------------------------

struct TPalettePage {
    std::string name;
    std::vector<const vcl::TClass*> classes; // in registration order
};

struct TPropertyEditorRegistration {
    TPropertyType type;
    const vcl::TClass* componentClass; // nullptr: any class
    std::string propertyName; // "": every property of the type
    const TPropertyEditorClass* editor;
};

struct TComponentEditorRegistration {
    const vcl::TClass* componentClass;
    const TComponentEditorClass* editor;
};

// What a designer knows of its packages. The free functions below register with the
// process's one registry (DesignRegistry()); tests may use registries of their own.
class TDesignRegistry {
public:
    TDesignRegistry() = default;
    ~TDesignRegistry();
    TDesignRegistry(const TDesignRegistry&) = delete;
    TDesignRegistry& operator=(const TDesignRegistry&) = delete;

    // Appends the classes to the page (created at the end of the page list the first
    // time). A class already on a page raises EDesignError: a class has one place.
    void RegisterComponents(const std::string& page, const std::vector<const vcl::TClass*>& classes);
    void RegisterPropertyEditor(const TPropertyType& type, const vcl::TClass* componentClass,
        const std::string& propertyName, const TPropertyEditorClass& editor);
    void RegisterComponentEditor(const vcl::TClass& componentClass, const TComponentEditorClass& editor);
    // Takes the expert; raises EDesignError for an empty ID or one already registered.
    void RegisterLibraryExpert(std::unique_ptr<TIExpert> expert);

    const std::vector<TPalettePage>& Pages() const { return pages_; }
    // The page holding the class, or nullptr.
    const TPalettePage* PageOf(const vcl::TClass& cls) const;
    const std::vector<TPropertyEditorRegistration>& PropertyEditors() const { return propertyEditors_; }
    const std::vector<TComponentEditorRegistration>& ComponentEditors() const { return componentEditors_; }
    const std::vector<std::unique_ptr<TIExpert>>& Experts() const { return experts_; }

    // The registered editor for this property of an object of class `cls`, or
    // nullptr when none applies (docs/decisions.md gives the rule).
    const TPropertyEditorClass* FindPropertyEditor(const vcl::TClass& cls, const vcl::PropInfo& prop) const;
    // The registered editor, or the one of the property's kind.
    std::unique_ptr<TPropertyEditor> CreatePropertyEditor(
        IFormDesigner* designer, std::vector<vcl::TObject*> components, const vcl::PropInfo& prop) const;
    // The editor registered for the class or its nearest registered ancestor, or nullptr.
    const TComponentEditorClass* FindComponentEditor(const vcl::TClass& cls) const;
    // The registered editor, or a plain TComponentEditor (no verbs).
    std::unique_ptr<TComponentEditor> CreateComponentEditor(vcl::TComponent* component, IFormDesigner* designer) const;

    // Frees the experts (last registered first) and forgets every registration.
    void Clear();

private:
    std::vector<TPalettePage> pages_;
    std::vector<TPropertyEditorRegistration> propertyEditors_;
    std::vector<TComponentEditorRegistration> componentEditors_;
    std::vector<std::unique_ptr<TIExpert>> experts_;
};

TDesignRegistry& DesignRegistry();

void RegisterComponents(const std::string& page, const std::vector<const vcl::TClass*>& classes);
void RegisterPropertyEditor(const TPropertyType& type, const vcl::TClass* componentClass,
    const std::string& propertyName, const TPropertyEditorClass& editor);
void RegisterComponentEditor(const vcl::TClass& componentClass, const TComponentEditorClass& editor);
void RegisterLibraryExpert(std::unique_ptr<TIExpert> expert);

// The default editor of a property's kind (TIntegerProperty for integers, ...).
std::unique_ptr<TPropertyEditor> CreateDefaultPropertyEditor(
    IFormDesigner* designer, std::vector<vcl::TObject*> components, const vcl::PropInfo& prop);

} // namespace designtime
