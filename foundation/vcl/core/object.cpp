/*
 * Keeps the run-time description of classes: their ancestry, creation and property tables, and a
 * registry that finds them by name. Property tables are built on first request, each starting from
 * a copy of the parent's. The registry is guarded by a mutex and filled by AutoRegister objects
 * while statics are initialised, so it is created on first use.
 */
#include "foundation/vcl/core/object.h"

#include <algorithm>

#include "foundation/vcl/core/exceptions.h"
#include "foundation/vcl/core/properties.h"
#include "foundation/vcl/core/textutil.h"

namespace vcl {

// ---- TClass ------------------------------------------------------------------------

TClass::TClass(std::string_view qualifiedName, ParentFn parent, FactoryFn factory, PropsFn props)
    : parent_(parent)
    , factory_(factory)
    , props_(props)
{
    // Keeps what follows the last colon: "vcl::TButton" becomes "TButton".
    std::size_t colon = qualifiedName.rfind(':');
    name_ = std::string(
        colon == std::string_view::npos ? qualifiedName : qualifiedName.substr(colon + 1));
}

// Defined here, where PropInfo is a complete type; own_ needs that to delete its elements.
TClass::~TClass() = default;

const TClass* TClass::ClassParent() const
{
    return parent_ ? &parent_() : nullptr;
}

bool TClass::InheritsFrom(const TClass& other) const
{
    // Classes are compared by address, and the walk starts at the class itself, so a class
    // inherits from itself.
    for (const TClass* c = this; c; c = c->ClassParent())
        if (c == &other) return true;
    return false;
}

TObject* TClass::Create(TComponent* owner) const
{
    if (!factory_)
        throw EInvalidOperation("Cannot create an instance of the abstract class " + name_);
    return factory_(owner);
}

void TClass::build() const
{
    const TClass* parent = ClassParent();
    if (parent) {
        // Properties() builds the parent first. The direct read of its declared_ list on the next
        // line depends on that order.
        published_ = parent->Properties();
        declared_ = parent->declared_;
    }
    if (!props_) return;
    detail::PropSink sink(parent);
    props_(sink);
    // A redeclared property takes the place of the inherited one, so it keeps its position in the
    // order; a new name goes to the end.
    auto place = [](std::vector<const PropInfo*>& list, const PropInfo* p) {
        for (const PropInfo*& q : list)
            if (SameText(q->Name(), p->Name())) {
                q = p;
                return;
            }
        list.push_back(p);
    };
    for (auto& item : sink.Items()) {
        // The raw pointer is taken before the move. own_ keeps the object alive for the pointers
        // in both lists, including the copies held by subclasses.
        const PropInfo* p = item.prop.get();
        own_.push_back(std::move(item.prop));
        place(declared_, p);
        if (item.published) place(published_, p);
    }
}

const std::vector<const PropInfo*>& TClass::Properties() const
{
    // Makes the first call build the table, once, even when several threads ask together.
    std::call_once(built_, [this] { build(); });
    return published_;
}

const PropInfo* TClass::FindProperty(std::string_view name) const
{
    for (const PropInfo* p : Properties())
        if (SameText(p->Name(), name)) return p;
    return nullptr;
}

const PropInfo* TClass::FindDeclaredProperty(std::string_view name) const
{
    // Called only to make sure declared_ has been built.
    Properties();
    for (const PropInfo* p : declared_)
        if (SameText(p->Name(), name)) return p;
    return nullptr;
}

// ---- registry ----------------------------------------------------------------------

namespace {

struct Registry {
    std::mutex mutex;
    std::vector<const TClass*> classes;
};

// A local static exists from the first call on, whatever order source files are initialised in.
Registry& registry()
{
    static Registry r;
    return r;
}

} // namespace

void RegisterClass(const TClass& cls)
{
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    // The whole list is checked before adding, so names stay unique without regard to case.
    for (const TClass* c : r.classes) {
        if (c == &cls) return;
        if (SameText(c->ClassName(), cls.ClassName()))
            throw EFilerError("A class named " + cls.ClassName() + " already exists");
    }
    r.classes.push_back(&cls);
}

void RegisterClasses(std::initializer_list<const TClass*> classes)
{
    for (const TClass* c : classes)
        RegisterClass(*c);
}

void UnRegisterClass(const TClass& cls)
{
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    std::erase(r.classes, &cls);
}

const TClass* GetClass(std::string_view name)
{
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    for (const TClass* c : r.classes)
        if (SameText(c->ClassName(), name)) return c;
    return nullptr;
}

const TClass& FindClass(std::string_view name)
{
    if (const TClass* c = GetClass(name)) return *c;
    throw EClassNotFound("Class " + std::string(name) + " not found");
}

std::vector<const TClass*> RegisteredClasses()
{
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    // Returns a copy, so the caller can iterate without holding the lock.
    return r.classes;
}

detail::AutoRegister::AutoRegister(const TClass& (*cls)())
{
    RegisterClass(cls());
}

// ---- TObject -----------------------------------------------------------------------

const TClass& TObject::StaticClass()
{
    static const TClass cls("TObject", nullptr, nullptr, nullptr);
    return cls;
}

// ---- EnumInfo ----------------------------------------------------------------------

EnumInfo::EnumInfo(const char* typeName, const char* names)
    : typeName_(typeName)
{
    std::string_view s(names);
    // Splits at commas, trims each name and skips empty ones. The position in names_ is the
    // ordinal: "a, b" gives a = 0 and b = 1.
    while (!s.empty()) {
        std::size_t comma = s.find(',');
        std::string item = Trim(s.substr(0, comma));
        if (!item.empty()) names_.push_back(item);
        if (comma == std::string_view::npos) break;
        s.remove_prefix(comma + 1);
    }
}

int EnumInfo::IndexOf(std::string_view name) const
{
    for (std::size_t i = 0; i < names_.size(); ++i)
        if (SameText(names_[i], name)) return int(i);
    return -1;
}

} // namespace vcl
