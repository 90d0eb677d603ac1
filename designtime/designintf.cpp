/*
 * Implements the property and component editors a designer works with, and the registry that
 * chooses among them. Packages register through the free functions at the end, which pass
 * everything on to one shared registry. When an editor is wanted, the registry looks for the most
 * specific matching registration and otherwise falls back to a default editor. A property editor
 * reads the first selected component through the property table, writes to the whole selection and
 * then tells the designer. Event editing also walks the owner tree, so that one handler name is
 * not shared by events of different types. The registry owns its experts, but holds only pointers
 * to classes and editor descriptors.
 */
#include "designtime/designintf.h"

#include <algorithm>
#include <any>
#include <utility>

#include "foundation/vcl/core/component.h"
#include "foundation/vcl/core/properties.h"
#include "foundation/vcl/core/textutil.h"
#include "foundation/vcl/util/sysutils.h"

namespace designtime {

namespace {

// Held but not owned: nothing here frees it, and ToolServices returns nullptr until a designer
// sets it and again after it is cleared.
TIToolServices* gToolServices = nullptr;

// Inheritance depth: TObject is 0. Registrations that match one class all name its
// ancestors, which lie on one chain, so a greater depth is a nearer class.
int Depth(const vcl::TClass* cls)
{
    if (!cls) return -1;
    int d = 0;
    for (const vcl::TClass* c = cls->ClassParent(); c; c = c->ClassParent())
        ++d;
    return d;
}

// A property that holds a component has a kind of its own, so a class registration must accept
// both kinds to reach it.
bool IsClassKind(vcl::TypeKind kind)
{
    return kind == vcl::TypeKind::Class || kind == vcl::TypeKind::Component;
}

// The component whose handlers the events of `c` are bound to: the root being designed
// (the top of the designing owners), or the owner of a component not designed.
vcl::TComponent* HandlerRoot(vcl::TComponent* c)
{
    if (!c->Designing()) return c->GetOwner() ? c->GetOwner() : c;
    vcl::TComponent* r = c;
    while (r->GetOwner() && r->GetOwner()->Designing())
        r = r->GetOwner();
    return r;
}

// Calls `visit` for every published event of the root and of what it owns, at any
// depth, until it returns true.
bool ForEachEvent(const vcl::TComponent* root,
    const std::function<bool(const vcl::TComponent*, const vcl::PropInfo&)>& visit, int depth = 0)
{
    // The root is level 0, so levels 0 to 64 are visited and anything deeper is skipped. This
    // bounds the recursion.
    if (depth > 64) return false;
    for (const vcl::PropInfo* e : root->ClassType().Properties())
        if (e->IsEvent() && visit(root, *e)) return true;
    for (int i = 0; i < root->GetComponentCount(); ++i)
        if (ForEachEvent(root->GetComponent(i), visit, depth + 1)) return true;
    return false;
}

// An event on the form that uses the handler name, or nullptr.
const vcl::PropInfo* HandlerUse(const vcl::TComponent* root, const std::string& name)
{
    const vcl::PropInfo* found = nullptr;
    ForEachEvent(root, [&](const vcl::TComponent* c, const vcl::PropInfo& e) {
        if (!vcl::SameText(c->EventHandlerName(e), name)) return false;
        // `e` refers to the class's property table entry, not to a copy, so its address is still
        // good after the walk.
        found = &e;
        return true;
    });
    return found;
}

} // namespace

// ---- property editors -------------------------------------------------------------

TPropertyEditor::TPropertyEditor(
    IFormDesigner* designer, std::vector<vcl::TObject*> components, const vcl::PropInfo& prop)
    : designer_(designer)
    , components_(std::move(components))
    , prop_(prop)
{
    // The test reads the member because the parameter has already been moved from. Later code
    // calls components_.front() without a check and relies on this one. The property is held by
    // reference, so its table entry must outlive the editor.
    if (components_.empty() || std::find(components_.begin(), components_.end(), nullptr) != components_.end())
        throw EDesignError("A property editor needs at least one component, and no empty one");
}

TPropertyAttributes TPropertyEditor::GetAttributes() const
{
    return { paMultiSelect, paRevertable };
}

std::string TPropertyEditor::GetValue() const
{
    return prop_.GetText(components_.front());
}

void TPropertyEditor::SetValue(const std::string& value)
{
    SetTextOnAll(value);
}

// The base has no choices to offer; an editor that reports paValueList overrides this.
void TPropertyEditor::GetValues(const std::function<void(const std::string&)>&) const { }

// Steps through the virtual GetValues and SetValue, so a derived editor gets this behaviour by
// supplying its list. Without paValueList, or with an empty list, nothing happens.
void TPropertyEditor::Edit()
{
    if (!GetAttributes().Contains(paValueList)) return;
    std::vector<std::string> values;
    GetValues([&](const std::string& v) { values.push_back(v); });
    if (values.empty()) return;
    const std::string current = GetValue();
    std::size_t next = 0;
    // The remainder wraps the last value to the first: for False, True with True current, i is 1
    // and (1 + 1) % 2 gives 0, so False is next. A current value that is not in the list leaves
    // next at 0, the first choice.
    for (std::size_t i = 0; i < values.size(); ++i)
        if (vcl::SameText(values[i], current)) next = (i + 1) % values.size();
    SetValue(values[next]);
}

// SetValue itself does not look at paReadOnly, so code that calls it directly skips this refusal.
void TPropertyEditor::SetValueChecked(const std::string& value)
{
    if (GetAttributes().Contains(paReadOnly))
        throw EDesignError("Property " + GetName() + " is read-only");
    SetValue(value);
}

const std::string& TPropertyEditor::GetName() const
{
    return prop_.Name();
}

bool TPropertyEditor::AllEqual() const
{
    const vcl::Variant first = prop_.GetValue(components_.front());
    // Starts at the second component, so a selection of one has nothing to compare and gives true.
    return std::all_of(components_.begin() + 1, components_.end(),
        [&](const vcl::TObject* c) { return prop_.GetValue(c) == first; });
}

// Accepts the two forms an ordinal can arrive in, an integer or a bool, and maps the bool to 1 or
// 0. Any other content raises, so an editor derived for another kind must use the matching getter.
std::int64_t TPropertyEditor::GetOrdValue() const
{
    const vcl::Variant v = prop_.GetValue(components_.front());
    if (const auto* i = std::get_if<std::int64_t>(&v)) return *i;
    if (const auto* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
    throw EDesignError("Property " + GetName() + " is not ordinal");
}

void TPropertyEditor::SetOrdValue(std::int64_t value)
{
    vcl::Variant v = value;
    // The variant tells an integer from a bool, so a Boolean property needs the bool form; any
    // non-zero value becomes true.
    if (prop_.Kind() == vcl::TypeKind::Boolean) v = value != 0;
    for (vcl::TObject* c : components_)
        prop_.SetValue(c, v);
    Modified();
}

long double TPropertyEditor::GetFloatValue() const
{
    const vcl::Variant v = prop_.GetValue(components_.front());
    if (const auto* f = std::get_if<long double>(&v)) return *f;
    throw EDesignError("Property " + GetName() + " is not a number");
}

void TPropertyEditor::SetFloatValue(long double value)
{
    for (vcl::TObject* c : components_)
        prop_.SetValue(c, value);
    Modified();
}

std::string TPropertyEditor::GetStrValue() const
{
    const vcl::Variant v = prop_.GetValue(components_.front());
    if (const auto* s = std::get_if<std::string>(&v)) return *s;
    throw EDesignError("Property " + GetName() + " is not a string");
}

void TPropertyEditor::SetStrValue(const std::string& value)
{
    for (vcl::TObject* c : components_)
        prop_.SetValue(c, value);
    Modified();
}

void TPropertyEditor::SetTextOnAll(std::string_view text)
{
    // Turns a conversion failure of the property table into EDesignError with the property's name
    // in front, so callers need to handle only one type of error for a refused text.
    try {
        for (vcl::TObject* c : components_)
            prop_.SetText(c, text);
    } catch (const vcl::Exception& e) {
        throw EDesignError("Invalid value for " + GetName() + ": " + e.what());
    }
    Modified();
}

// The setters call this once after their loop, so a change to five components sends one notice and
// not five.
void TPropertyEditor::Modified()
{
    if (designer_) designer_->Modified();
}

TPropertyAttributes TIntegerProperty::GetAttributes() const
{
    return { paMultiSelect, paRevertable };
}

std::string TIntegerProperty::GetValue() const
{
    return vcl::IntToStr(GetOrdValue());
}

void TIntegerProperty::SetValue(const std::string& value)
{
    std::int64_t v = 0;
    // Text and range are both checked before SetOrdValue, so a refused text changes no component.
    // Spaces around the number are ignored.
    if (!vcl::TryStrToInt64(vcl::Trim(value), v))
        throw EDesignError("'" + value + "' is not a valid integer value");
    const vcl::PropInfo& p = GetPropInfo();
    // Both limits are allowed values: with limits 0 and 100, 100 is accepted and 101 raises.
    if (v < p.MinValue() || v > p.MaxValue())
        throw EDesignError("Value must be between " + vcl::IntToStr(p.MinValue()) + " and "
            + vcl::IntToStr(p.MaxValue()));
    SetOrdValue(v);
}

TPropertyAttributes TFloatProperty::GetAttributes() const
{
    return { paMultiSelect, paRevertable };
}

std::string TFloatProperty::GetValue() const
{
    return vcl::FloatToText(GetFloatValue());
}

// Like the integer editor it parses before it writes, but it applies no range.
void TFloatProperty::SetValue(const std::string& value)
{
    long double v = 0;
    if (!vcl::TextToFloat(vcl::Trim(value), v))
        throw EDesignError("'" + value + "' is not a valid floating point value");
    SetFloatValue(v);
}

TPropertyAttributes TStringProperty::GetAttributes() const
{
    return { paMultiSelect, paRevertable };
}

std::string TStringProperty::GetValue() const
{
    return GetStrValue();
}

// The text is stored as typed: spaces at either end stay and an empty text is a valid value.
void TStringProperty::SetValue(const std::string& value)
{
    SetStrValue(value);
}

TPropertyAttributes TEnumProperty::GetAttributes() const
{
    return { paMultiSelect, paValueList, paSortList, paRevertable };
}

std::string TEnumProperty::GetValue() const
{
    return GetPropInfo().GetText(GetComponent(0));
}

// The text is checked against the virtual GetValues, so a derived editor that changes the list
// also changes what is accepted. Case is ignored, and a type that lists no names refuses every
// text.
void TEnumProperty::SetValue(const std::string& value)
{
    bool known = false;
    GetValues([&](const std::string& v) { known = known || vcl::SameText(v, value); });
    if (!known) throw EDesignError("'" + value + "' is not a value of " + GetPropInfo().Type().name);
    SetTextOnAll(value);
}

void TEnumProperty::GetValues(const std::function<void(const std::string&)>& proc) const
{
    const vcl::TypeInfo& t = GetPropInfo().Type();
    if (t.kind == vcl::TypeKind::Boolean) {
        // False comes first so that the position in the list equals the ordinal, as it does for
        // the enumeration names below.
        proc("False");
        proc("True");
        return;
    }
    if (!t.enumInfo) return;
    for (int i = 0; i < t.enumInfo->Count(); ++i)
        proc(t.enumInfo->Name(i));
}

TPropertyAttributes TClassProperty::GetAttributes() const
{
    // paReadOnly makes SetValueChecked refuse before SetValue is reached; SetValue raises as well,
    // for callers that go to it directly.
    return { paMultiSelect, paSubProperties, paReadOnly };
}

std::string TClassProperty::GetValue() const
{
    return "(" + GetPropInfo().Type().name + ")";
}

void TClassProperty::SetValue(const std::string&)
{
    throw EDesignError("Property " + GetName() + " is edited through its own properties");
}

TPropertyAttributes TMethodProperty::GetAttributes() const
{
    return { paMultiSelect, paValueList, paSortList, paRevertable };
}

std::string TMethodProperty::GetValue() const
{
    const auto* c = dynamic_cast<const vcl::TComponent*>(GetComponent(0));
    // Handler names are kept by components, so an object that is not one shows an empty name.
    return c ? c->EventHandlerName(GetPropInfo()) : std::string();
}

// Works in two passes: the first checks the name against each component and looks up its handler,
// the second binds. An empty name skips the checks and leaves each handler null, so the second
// pass clears the event.
void TMethodProperty::SetValue(const std::string& value)
{
    const vcl::PropInfo& p = GetPropInfo();
    const std::string name = vcl::Trim(value);
    if (!name.empty() && !vcl::IsValidIdent(name))
        throw EDesignError("'" + value + "' is not a valid handler name");
    // Every check before the first change: a refused name changes no component.
    std::vector<std::pair<vcl::TComponent*, const std::any*>> targets;
    for (int i = 0; i < PropCount(); ++i) {
        auto* c = dynamic_cast<vcl::TComponent*>(GetComponent(i));
        if (!c) throw EDesignError("Events of " + GetComponent(i)->ClassName() + " cannot be bound");
        const std::any* handler = nullptr;
        if (!name.empty()) {
            vcl::TComponent* root = HandlerRoot(c);
            // A name already used on the form must keep its handler type, even when no code exists
            // for it yet. If a click event uses DoIt, a key event with another signature cannot
            // take that name.
            if (const vcl::PropInfo* other = HandlerUse(root, name); other && other->HandlerType() != p.HandlerType())
                throw EDesignError("Handler " + name + " is used by an event of another type (" + other->Name() + ")");
            handler = root->FindHandler(name);
            // This second check covers a handler the root knows but no event uses yet, which
            // HandlerUse cannot find.
            if (handler && handler->type() != p.HandlerType())
                throw EDesignError("Handler " + name + " does not fit event " + p.Name());
        }
        targets.emplace_back(c, handler);
    }
    for (auto& [c, handler] : targets) {
        // The component keeps the entry it is told about: its class's own.
        const vcl::PropInfo* own = c->ClassType().FindProperty(p.Name());
        const vcl::PropInfo& e = own && own->IsEvent() ? *own : p;
        // SetHandler is tried only when the root has a handler. If it returns false, the name is
        // still recorded through the branch below, with false as the last argument to mark it as
        // not bound.
        if (handler && e.SetHandler(c, *handler)) {
            c->SetEventHandlerName(e, name, true);
        } else {
            // No code behind the name yet: it is kept for the form file.
            e.ClearHandler(c);
            c->SetEventHandlerName(e, name, false);
        }
    }
    Modified();
}

void TMethodProperty::GetValues(const std::function<void(const std::string&)>& proc) const
{
    const auto* first = dynamic_cast<const vcl::TComponent*>(GetComponent(0));
    if (!first) return;
    const vcl::PropInfo& p = GetPropInfo();
    std::vector<std::string> names;
    // The cast is needed only because HandlerRoot takes a non-const pointer; the walk itself just
    // reads.
    ForEachEvent(HandlerRoot(const_cast<vcl::TComponent*>(first)), [&](const vcl::TComponent* c, const vcl::PropInfo& e) {
        if (e.HandlerType() != p.HandlerType()) return false;
        std::string n = c->EventHandlerName(e);
        // Names that differ only in case count as one, and the spelling met first is kept:
        // Button1Click followed by button1click gives one entry.
        if (!n.empty() && std::none_of(names.begin(), names.end(), [&](const std::string& x) { return vcl::SameText(x, n); }))
            names.push_back(std::move(n));
        // Returning false keeps the walk going; true would end the list at the first match.
        return false;
    });
    for (const std::string& n : names)
        proc(n);
}

// With a class set, the name plays no part in the match and serves only as a label. The classType
// pointer is tested before the call because a type entry may lack it.
bool TPropertyType::Matches(const vcl::TypeInfo& type) const
{
    if (cls) return IsClassKind(type.kind) && type.classType && type.classType().InheritsFrom(*cls);
    return vcl::SameText(name, type.name);
}

std::unique_ptr<TPropertyEditor> CreateDefaultPropertyEditor(
    IFormDesigner* designer, std::vector<vcl::TObject*> components, const vcl::PropInfo& prop)
{
    using K = vcl::TypeKind;
    switch (prop.Kind()) {
    case K::Integer:
        return std::make_unique<TIntegerProperty>(designer, std::move(components), prop);
    case K::Float:
        return std::make_unique<TFloatProperty>(designer, std::move(components), prop);
    case K::String:
        return std::make_unique<TStringProperty>(designer, std::move(components), prop);
    // Both kinds choose from a fixed list of names, and TEnumProperty tells them apart in
    // GetValues.
    case K::Boolean:
    case K::Enumeration:
        return std::make_unique<TEnumProperty>(designer, std::move(components), prop);
    case K::Class:
        return std::make_unique<TClassProperty>(designer, std::move(components), prop);
    case K::Method:
        return std::make_unique<TMethodProperty>(designer, std::move(components), prop);
    default:
        // Char, sets, colours, cursors, character sets and references: the table's text.
        return std::make_unique<TPropertyEditor>(designer, std::move(components), prop);
    }
}

// ---- component editors ------------------------------------------------------------

TComponentEditor::TComponentEditor(vcl::TComponent* component, IFormDesigner* designer)
    : component_(component)
    , designer_(designer)
{
    if (!component_) throw EDesignError("A component editor needs a component");
}

// Goes through the virtual verb methods, so a derived editor that lists verbs gets its first one
// on a double click without overriding this.
void TComponentEditor::Edit()
{
    if (GetVerbCount() > 0) ExecuteVerb(0);
}

// ---- tool services -----------------------------------------------------------------

void SetToolServices(TIToolServices* services)
{
    gToolServices = services;
}

TIToolServices* ToolServices()
{
    return gToolServices;
}

// ---- the registry ------------------------------------------------------------------

TDesignRegistry::~TDesignRegistry()
{
    // Clear fixes the order in which experts are freed; destroying the vector alone would not
    // promise last to first.
    Clear();
}

// The whole list is checked before any page changes, so one bad class leaves the registry as it
// was and creates no page. Page names are compared with case, so "Tools" and "tools" are two
// pages.
void TDesignRegistry::RegisterComponents(const std::string& page, const std::vector<const vcl::TClass*>& classes)
{
    if (page.empty()) throw EDesignError("A palette page needs a name");
    for (std::size_t i = 0; i < classes.size(); ++i) {
        const vcl::TClass* c = classes[i];
        if (!c) throw EDesignError("Cannot register an empty class on page " + page);
        // Searches only the entries before i: for i = 2 it looks at 0 and 1. PageOf cannot catch
        // such a repeat, because the classes of this call are not on a page yet.
        if (std::find(classes.begin(), classes.begin() + std::ptrdiff_t(i), c) != classes.begin() + std::ptrdiff_t(i))
            throw EDesignError(c->ClassName() + " is named twice for page " + page);
        if (!c->InheritsFrom<vcl::TComponent>())
            throw EDesignError(c->ClassName() + " is not a component");
        if (const TPalettePage* on = PageOf(*c))
            throw EDesignError(c->ClassName() + " is already on page " + on->name);
    }
    auto it = std::find_if(pages_.begin(), pages_.end(), [&](const TPalettePage& p) { return p.name == page; });
    // Adding a page can move the existing ones in memory, so a pointer obtained earlier from
    // PageOf or Pages must not be kept across a registration.
    if (it == pages_.end()) it = pages_.insert(pages_.end(), TPalettePage { page, {} });
    it->classes.insert(it->classes.end(), classes.begin(), classes.end());
}

const TPalettePage* TDesignRegistry::PageOf(const vcl::TClass& cls) const
{
    for (const TPalettePage& p : pages_)
        if (std::find(p.classes.begin(), p.classes.end(), &cls) != p.classes.end()) return &p;
    return nullptr;
}

// Repeated registrations are accepted, and FindPropertyEditor lets the later of two equal ones
// win. Only the address of `editor` is stored, so the descriptor must live as long as the
// registration; the static one from PropertyEditorClassOf does.
void TDesignRegistry::RegisterPropertyEditor(const TPropertyType& type, const vcl::TClass* componentClass,
    const std::string& propertyName, const TPropertyEditorClass& editor)
{
    if (type.name.empty()) throw EDesignError("A property editor registration needs a property type");
    propertyEditors_.push_back({ type, componentClass, propertyName, &editor });
}

void TDesignRegistry::RegisterComponentEditor(const vcl::TClass& componentClass, const TComponentEditorClass& editor)
{
    // Keeps both addresses, so the class and the descriptor must outlive the registration.
    componentEditors_.push_back({ &componentClass, &editor });
}

// Ownership passes with the call, so an expert that is refused is destroyed when the error leaves
// this method. IDs are compared with case.
void TDesignRegistry::RegisterLibraryExpert(std::unique_ptr<TIExpert> expert)
{
    if (!expert) throw EDesignError("Cannot register an empty expert");
    const std::string id = expert->GetIDString();
    if (id.empty()) throw EDesignError("An expert needs an ID string");
    for (const auto& e : experts_)
        if (e->GetIDString() == id) throw EDesignError("An expert with ID " + id + " is already registered");
    experts_.push_back(std::move(expert));
}

const TPropertyEditorClass* TDesignRegistry::FindPropertyEditor(const vcl::TClass& cls, const vcl::PropInfo& prop) const
{
    // The most specific registration wins: a named one over one for every property of
    // the type, then the nearer property type, then the nearer component class; among
    // equally specific ones the later registration.
    const TPropertyEditorRegistration* best = nullptr;
    int bestKey[3] = { 0, 0, 0 };
    for (const TPropertyEditorRegistration& r : propertyEditors_) {
        if (!r.type.Matches(prop.Type())) continue;
        if (r.componentClass && !cls.InheritsFrom(*r.componentClass)) continue;
        if (!r.propertyName.empty() && !vcl::SameText(r.propertyName, prop.Name())) continue;
        // The parts are compared from left to right. A registration for a named property with key
        // 1, -1, 2 beats one for any property with key 0, 4, 5, because the first part decides. A
        // type given only by name has no class and counts as -1, below any class type.
        const int key[3] = { r.propertyName.empty() ? 0 : 1, Depth(r.type.cls), Depth(r.componentClass) };
        // The test is "not less than the best", so an equal key also replaces it; this is what
        // makes the later registration win.
        if (!best || !std::lexicographical_compare(key, key + 3, bestKey, bestKey + 3)) {
            best = &r;
            std::copy(key, key + 3, bestKey);
        }
    }
    return best ? best->editor : nullptr;
}

std::unique_ptr<TPropertyEditor> TDesignRegistry::CreatePropertyEditor(
    IFormDesigner* designer, std::vector<vcl::TObject*> components, const vcl::PropInfo& prop) const
{
    // The class is read from the first component before any editor exists, so the check cannot be
    // left to the editor's constructor. That constructor still refuses a null further along the
    // list.
    if (components.empty() || !components.front())
        throw EDesignError("A property editor needs at least one component");
    // The first component's class chooses; a selection shares the property anyway.
    if (const TPropertyEditorClass* e = FindPropertyEditor(components.front()->ClassType(), prop))
        return e->create(designer, std::move(components), prop);
    return CreateDefaultPropertyEditor(designer, std::move(components), prop);
}

const TComponentEditorClass* TDesignRegistry::FindComponentEditor(const vcl::TClass& cls) const
{
    const TComponentEditorRegistration* best = nullptr;
    int bestDepth = -1;
    for (const TComponentEditorRegistration& r : componentEditors_) {
        if (!cls.InheritsFrom(*r.componentClass)) continue;
        const int d = Depth(r.componentClass);
        // The classes that match are ancestors of `cls` or `cls` itself, so the deepest is the
        // nearest. Using >= lets a later registration for the same class replace an earlier one.
        if (d >= bestDepth) {
            best = &r;
            bestDepth = d;
        }
    }
    return best ? best->editor : nullptr;
}

std::unique_ptr<TComponentEditor> TDesignRegistry::CreateComponentEditor(
    vcl::TComponent* component, IFormDesigner* designer) const
{
    if (!component) throw EDesignError("A component editor needs a component");
    if (const TComponentEditorClass* e = FindComponentEditor(component->ClassType()))
        return e->create(component, designer);
    // The plain editor has no verbs, so its Edit does nothing and callers need no null test.
    return std::make_unique<TComponentEditor>(component, designer);
}

void TDesignRegistry::Clear()
{
    // Experts go first and from the back, so one registered later can still rely on earlier ones
    // in its destructor. The other lists are still filled at that point.
    while (!experts_.empty())
        experts_.pop_back();
    pages_.clear();
    propertyEditors_.clear();
    componentEditors_.clear();
}

TDesignRegistry& DesignRegistry()
{
    // Built on the first call, so a registration made during static initialisation already finds
    // it ready. It is destroyed at program exit, which frees experts that were not cleared before.
    static TDesignRegistry registry;
    return registry;
}

void RegisterComponents(const std::string& page, const std::vector<const vcl::TClass*>& classes)
{
    DesignRegistry().RegisterComponents(page, classes);
}

void RegisterPropertyEditor(const TPropertyType& type, const vcl::TClass* componentClass,
    const std::string& propertyName, const TPropertyEditorClass& editor)
{
    DesignRegistry().RegisterPropertyEditor(type, componentClass, propertyName, editor);
}

void RegisterComponentEditor(const vcl::TClass& componentClass, const TComponentEditorClass& editor)
{
    DesignRegistry().RegisterComponentEditor(componentClass, editor);
}

void RegisterLibraryExpert(std::unique_ptr<TIExpert> expert)
{
    DesignRegistry().RegisterLibraryExpert(std::move(expert));
}

} // namespace designtime
