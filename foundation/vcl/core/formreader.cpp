/*
 * Builds or fills a tree of components from parsed form text. Read walks the tree with readObject,
 * which finds or creates each component, sets its properties through readProperty and assign, and
 * then descends to the children. References to other components are only queued during the walk
 * and are set by resolveFixups once every object exists; after that the Loaded calls run. The
 * lists of created and touched components let Read undo its work on an error. Failures while
 * building the tree are raised as EReadError with a line and column where the cause is the form's
 * content.
 */
#include "foundation/vcl/core/formreader.h"

#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>

#include "foundation/vcl/core/collections.h"
#include "foundation/vcl/core/charsets.h"
#include "foundation/vcl/core/colornames.h"
#include "foundation/vcl/core/filer.h"
#include "foundation/vcl/core/textutil.h"

namespace vcl {

namespace {

// Guards the function returned by globalLookup(). Both are function-local statics, built on first
// use, so a lookup can be installed even during static initialisation.
std::mutex& lookupMutex()
{
    static std::mutex m;
    return m;
}
std::function<TComponent*(std::string_view)>& globalLookup()
{
    static std::function<TComponent*(std::string_view)> f;
    return f;
}

// Finds the one defined property a reader asks for.
class ReaderFiler final : public TFiler {
public:
    // The filer is handed to an object's DefineProperties, which declares everything it has; only
    // the callback whose name matches is kept, and it is not run here. The first match wins, and a
    // declaration without a read callback is passed over.
    explicit ReaderFiler(const std::string& name)
        : name_(name)
    {
    }
    void DefineProperty(const std::string& Name, ReadProc ReadData, WriteProc, bool) override
    {
        if (!found_ && SameText(Name, name_) && ReadData) {
            read_ = std::move(ReadData);
            found_ = true;
        }
    }
    void DefineBinaryProperty(
        const std::string& Name, BinaryReadProc ReadData, BinaryWriteProc, bool) override
    {
        if (!found_ && SameText(Name, name_) && ReadData) {
            binary_ = std::move(ReadData);
            found_ = true;
        }
    }
    bool found_ = false;
    ReadProc read_;
    BinaryReadProc binary_;

private:
    std::string name_;
};

// The words carry their article so that they fit after "expected, not", as in "an integer
// expected, not a string".
const char* kindName(FormValue::Kind k)
{
    switch (k) {
    case FormValue::Kind::Integer:
        return "an integer";
    case FormValue::Kind::Float:
        return "a number";
    case FormValue::Kind::String:
        return "a string";
    case FormValue::Kind::Ident:
        return "an identifier";
    case FormValue::Kind::Set:
        return "a set";
    case FormValue::Kind::List:
        return "a list";
    case FormValue::Kind::Binary:
        return "binary data";
    case FormValue::Kind::Collection:
        return "a collection";
    }
    return "a value";
}

} // namespace

// Replaces any earlier lookup; an empty function turns the global search off, since resolveFixups
// tests it before calling.
void SetGlobalComponentLookup(std::function<TComponent*(std::string_view)> lookup)
{
    std::lock_guard lock(lookupMutex());
    globalLookup() = std::move(lookup);
}

void FormReader::fail(const std::string& message, int line, int column) const
{
    throw EReadError(
        "Line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + message,
        line, column);
}

// Points at the value rather than at the property name, which matters when the value starts on a
// later line.
void FormReader::failValue(
    const FormValue& v, const std::string& path, const std::string& why) const
{
    fail("Invalid value for " + path + ": " + why, v.line, v.column);
}

// With a Root the existing object is filled and Owner plays no part; without one the root is
// created with Owner as its owner.
TComponent* FormReader::Read(TComponent* Root, TComponent* Owner)
{
    TComponent* result = nullptr;
    try {
        result = readObject(tree_, nullptr, Context { nullptr, nullptr }, true, Root, Owner);
        // The order counts: references are set first, then csReading is cleared on all components,
        // so each Loaded call sees a fully linked tree in which no component is still reading.
        // csLoading goes only after the last Loaded.
        resolveFixups();
        for (TComponent* c : read_)
            c->SetStateFlag(csReading, false);
        for (TComponent* c : read_)
            c->Loaded();
        for (TComponent* c : read_)
            c->SetStateFlag(csLoading, false);
    } catch (...) {
        // Free what was made here, newest first (a component made later may be owned
        // by one made earlier); components that existed before stay, with their
        // reading state cleared.
        for (auto it = created_.rbegin(); it != created_.rend(); ++it) {
            // Taken out of read_ before it is freed, because the loop below touches every
            // component left in that list.
            std::erase(read_, *it);
            (*it)->Free();
        }
        for (TComponent* c : read_) {
            c->SetStateFlag(csReading, false);
            c->SetStateFlag(csLoading, false);
        }
        throw;
    }
    return result;
}

// Finds or creates the component for one node, then reads its properties and children. A given
// root is used as it is, an inherited node must already exist in the owner, and any other node is
// created from the class registry.
TComponent* FormReader::readObject(const FormObject& node, TComponent* parent, Context ctx,
    bool isRoot, TComponent* existingRoot, TComponent* rootOwner)
{
    TComponent* comp = nullptr;
    bool isNew = false;
    if (isRoot && existingRoot) {
        // The class may be unregistered if the names match; otherwise the registered class must be
        // an ancestor of the existing object's class, so text for a base class can fill a derived
        // object.
        const TClass* cls = GetClass(node.className);
        if (!SameText(existingRoot->ClassName(), node.className)
            && !(cls && existingRoot->ClassType().InheritsFrom(*cls)))
            fail("Class " + node.className + " does not match " + existingRoot->ClassName(),
                node.classLine, node.classColumn);
        comp = existingRoot;
    } else if (node.kind == FormObject::Kind::Inherited) {
        // A root has no owner to search, so an inherited root is accepted only when the caller
        // passes an existing object.
        TComponent* owner = isRoot ? nullptr : ctx.owner;
        comp = owner ? owner->FindComponent(node.name) : nullptr;
        if (!comp) fail("Ancestor for '" + node.name + "' not found", node.line, node.column);
        if (!SameText(comp->ClassName(), node.className))
            fail("Class " + node.className + " does not match " + comp->ClassName(), node.classLine,
                node.classColumn);
    } else {
        const TClass* cls = GetClass(node.className);
        if (!cls) fail("Class " + node.className + " not found", node.classLine, node.classColumn);
        // Checked before Create, so that the cast to TComponent below holds for whatever the class
        // makes.
        if (!cls->InheritsFrom(TComponent::StaticClass()))
            fail("Class " + node.className + " is not a component", node.classLine,
                node.classColumn);
        if (!cls->CanCreate())
            fail(
                "Class " + node.className + " cannot be created", node.classLine, node.classColumn);
        TComponent* owner = isRoot ? rootOwner : ctx.owner;
        TObject* obj = nullptr;
        try {
            obj = cls->Create(owner);
        } catch (const EReadError&) {
            // An error that already has a position passes unchanged; others get the position of
            // the class name.
            throw;
        } catch (const std::exception& e) {
            fail("Cannot create " + node.className + ": " + e.what(), node.classLine,
                node.classColumn);
        }
        comp = dynamic_cast<TComponent*>(obj);
        // Recorded at once, so that a failure in the name, a property or a child still frees this
        // component.
        created_.push_back(comp);
        isNew = true;
    }
    // Set before any property is read, because assign and resolveFixups fall back to root_ when
    // the context gives no owner or handlers.
    if (isRoot) root_ = comp;
    comp->SetStateFlag(csLoading, true);
    comp->SetStateFlag(csReading, true);
    // Parents enter the list before their children, and Loaded is later called in that same order.
    read_.push_back(comp);
    if (node.kind == FormObject::Kind::Inline) comp->SetInline(true);
    // A new component takes the node's name even when it is empty; an existing root keeps its own
    // name if the text gives none. An inherited child was found by its name and is not renamed.
    if (isNew || (isRoot && !node.name.empty())) {
        try {
            if (!node.name.empty() || isNew) comp->SetName(node.name);
        } catch (const std::exception& e) {
            // A zero nameLine or nameColumn means no recorded position, so the start of the object
            // is used.
            fail(e.what(), node.nameLine ? node.nameLine : node.line,
                node.nameColumn ? node.nameColumn : node.column);
        }
    }
    // Inherited components and an existing root keep the parent they have.
    if (parent && isNew) comp->SetParentComponent(parent);

    // A root or inline object opens a new scope: it owns the components below it, and their
    // handlers are looked up in it. If root A holds inline B, B holds C and C holds D, then D has
    // C as parent but B as owner, while B itself is owned by A.
    Context inner = ctx;
    if (isRoot || node.kind == FormObject::Kind::Inline) {
        inner.owner = comp;
        inner.handlers = comp;
    }
    Context own = isRoot ? inner : ctx;
    if (node.kind == FormObject::Kind::Inline) own = inner;
    // Used only in error messages; an unnamed component is shown by its class.
    std::string path = comp->GetName().empty() ? comp->ClassName() : comp->GetName();
    for (const FormProperty& p : node.properties)
        readProperty(comp, p, own, path);
    for (const FormObject& child : node.children)
        readObject(child, comp, inner, false, nullptr, nullptr);
    return comp;
}

// Walks a dotted name one object at a time. For Lines.Strings the loop moves target to the Lines
// object and leaves Strings, which is then looked up as a published property and, failing that, as
// defined data.
void FormReader::readProperty(
    TObject* obj, const FormProperty& prop, Context ctx, const std::string& path)
{
    std::string_view name = prop.name;
    TObject* target = obj;
    std::string where = path;
    while (true) {
        std::size_t dot = name.find('.');
        if (dot == std::string_view::npos) break;
        std::string part(name.substr(0, dot));
        const PropInfo* p = target->ClassType().FindProperty(part);
        // Only sub-object properties may be stepped through; a reference to another component does
        // not qualify just by having an object.
        if (!p || !p->IsSubObject())
            fail("Property " + where + "." + part + " does not exist", prop.line, prop.column);
        TObject* sub = p->GetObject(target);
        if (!sub) fail("Property " + where + "." + part + " has no object", prop.line, prop.column);
        target = sub;
        where += "." + part;
        name.remove_prefix(dot + 1);
    }
    std::string last(name);
    where += "." + last;
    // A published property wins over defined data of the same name.
    if (const PropInfo* p = target->ClassType().FindProperty(last)) {
        assign(target, *p, prop.value, ctx, where);
        return;
    }
    if (readDefined(target, last, prop.value)) return;
    fail("Property " + where + " does not exist", prop.line, prop.column);
}

// Returns false when the object declares no such name, which the caller reports as an unknown
// property; a declared name with bad data raises instead.
bool FormReader::readDefined(TObject* obj, const std::string& name, const FormValue& v)
{
    auto* persistent = dynamic_cast<TPersistent*>(obj);
    if (!persistent) return false;
    ReaderFiler filer(name);
    // This only collects the callback; the data is read further down, once the name is known to
    // match.
    persistent->DefineProperties(filer);
    if (!filer.found_) return false;
    try {
        if (filer.binary_) {
            if (v.kind != FormValue::Kind::Binary)
                fail("Binary data expected for " + name, v.line, v.column);
            filer.binary_(v.bytes);
        } else {
            TReader reader(v);
            filer.read_(reader);
        }
    } catch (const EReadError&) {
        throw;
    } catch (const std::exception& e) {
        fail("Error reading " + name + ": " + e.what(), v.line, v.column);
    }
    return true;
}

// Checks the value against the property's type and converts it to a Variant for the shared
// SetValue at the end. Component references other than nil, collections and events return early,
// because they are stored in other ways.
void FormReader::assign(
    TObject* obj, const PropInfo& p, const FormValue& v, Context ctx, const std::string& path)
{
    using K = FormValue::Kind;
    Variant value;
    switch (p.Kind()) {
    case TypeKind::Boolean:
        if (v.kind == K::Ident && SameText(v.text, "True"))
            value = true;
        else if (v.kind == K::Ident && SameText(v.text, "False"))
            value = false;
        else
            failValue(v, path, std::string("True or False expected, not ") + kindName(v.kind));
        break;
    case TypeKind::Integer:
        if (v.kind != K::Integer)
            failValue(v, path, std::string("an integer expected, not ") + kindName(v.kind));
        value = v.integer;
        break;
    case TypeKind::Char: {
        // A char holds codes up to 255; the string is UTF-8.
        std::size_t i = 0;
        char32_t cp = 0;
        if (v.kind == K::String && NextUtf8(v.text, i, cp) && i == v.text.size() && cp <= 255)
            value = std::int64_t(cp);
        else
            failValue(v, path, "one character expected");
        break;
    }
    case TypeKind::Enumeration: {
        if (v.kind != K::Ident)
            failValue(v, path, std::string("an identifier expected, not ") + kindName(v.kind));
        int ord = p.Type().enumInfo->IndexOf(v.text);
        if (ord < 0)
            failValue(v, path, "'" + v.text + "' is not a " + p.Type().enumInfo->TypeName());
        value = std::int64_t(ord);
        break;
    }
    case TypeKind::Set: {
        // A plain integer is taken as the bit mask itself.
        if (v.kind == K::Integer) {
            value = v.integer;
            break;
        }
        if (v.kind != K::Set)
            failValue(v, path, std::string("a set expected, not ") + kindName(v.kind));
        // Each name sets the bit of its ordinal, so ordinals 0 and 3 give 1 + 8 = 9; repeating a
        // name changes nothing. Ordinals from 64 up are refused because the mask has 64 bits.
        std::uint64_t mask = 0;
        for (const std::string& item : v.items) {
            int ord = p.Type().enumInfo->IndexOf(item);
            if (ord < 0 || ord >= 64)
                failValue(v, path, "'" + item + "' is not a " + p.Type().enumInfo->TypeName());
            mask |= std::uint64_t(1) << ord;
        }
        value = std::int64_t(mask);
        break;
    }
    case TypeKind::Float:
        // Integers are accepted too, so 5 and 5.0 set the same value.
        if (v.kind == K::Float)
            value = v.real;
        else if (v.kind == K::Integer)
            value = static_cast<long double>(v.integer);
        else
            failValue(v, path, std::string("a number expected, not ") + kindName(v.kind));
        break;
    case TypeKind::String:
        if (v.kind != K::String)
            failValue(v, path, std::string("a string expected, not ") + kindName(v.kind));
        value = v.text;
        break;
    case TypeKind::Color: {
        std::int64_t c = 0;
        if (v.kind == K::Integer)
            c = v.integer;
        else if (v.kind == K::Ident && IdentToColor(v.text, c)) {
        } else
            failValue(v, path, "a colour expected");
        value = c;
        break;
    }
    case TypeKind::Cursor: {
        int c = 0;
        if (v.kind == K::Integer)
            value = v.integer;
        else if (v.kind == K::Ident && IdentToCursor(v.text, c))
            value = std::int64_t(c);
        else
            failValue(v, path, "a cursor expected");
        break;
    }
    case TypeKind::Charset: {
        int c = 0;
        // Numbers outside 0 to 255 are refused, unlike colours and cursors, which take any integer
        // at this point.
        if (v.kind == K::Integer && v.integer >= 0 && v.integer <= 255)
            value = v.integer;
        else if (v.kind == K::Ident && IdentToCharset(v.text, c))
            value = std::int64_t(c);
        else
            failValue(v, path, "a character set expected");
        break;
    }
    case TypeKind::Component:
        if (v.kind != K::Ident)
            failValue(v, path, std::string("a component name expected, not ") + kindName(v.kind));
        // nil needs no lookup and goes straight to SetValue as a null object.
        if (SameText(v.text, "nil")) {
            value = static_cast<TObject*>(nullptr);
            break;
        }
        // The named component may come later in the text, so the reference waits for
        // resolveFixups. The entry keeps pointers to the object, the property and the value, so
        // all three must stay in place until then.
        fixups_.push_back({ obj, &p, v.text, ctx.owner ? ctx.owner : root_, &v, path });
        return;
    case TypeKind::Class: {
        // Only a collection can be given as a whole; other sub-objects are filled through dotted
        // names, which readProperty resolves. A null sub-object fails the cast and ends in the
        // same error.
        TObject* sub = p.GetObject(obj);
        if (v.kind == K::Collection && dynamic_cast<TCollection*>(sub)) {
            readCollection(sub, v, ctx, path);
            return;
        }
        failValue(v, path, std::string("properties of ") + p.Name() + " are set one by one");
    }
    case TypeKind::Method: {
        if (v.kind != K::Ident || !IsValidIdent(v.text))
            failValue(v, path, "a handler name expected");
        auto* comp = dynamic_cast<TComponent*>(obj);
        // The handler's name is recorded on the component beside the binding, so the event must
        // belong to a component itself.
        if (!comp) failValue(v, path, "events of sub-objects cannot be bound");
        const TComponent* handlers = ctx.handlers ? ctx.handlers : root_;
        const std::any* h = handlers ? handlers->FindHandler(v.text) : nullptr;
        if (!h) {
            if (!options_.keepUnknownHandlers)
                failValue(v, path, "handler " + v.text + " not found");
            // The old handler is cleared, so the event does not stay bound to something else,
            // while the name from the text is still recorded as unbound.
            p.ClearHandler(obj);
            comp->SetEventHandlerName(p, v.text, false);
            return;
        }
        // The handler is type-erased; SetHandler returns false when its type does not match the
        // event.
        if (!p.SetHandler(obj, *h))
            failValue(v, path, "handler " + v.text + " does not fit the event");
        comp->SetEventHandlerName(p, v.text, true);
        return;
    }
    }
    try {
        p.SetValue(obj, value);
    } catch (const EReadError&) {
        // Errors raised by a property setter get the position of the value, unless they carry one
        // already.
        throw;
    } catch (const std::exception& e) {
        fail("Error reading " + path + ": " + e.what(), v.line, v.column);
    }
}

// Replaces the whole content of the collection. assign has already checked the type, which the
// static_cast depends on.
void FormReader::readCollection(
    TObject* collection, const FormValue& v, Context ctx, const std::string& path)
{
    auto* c = static_cast<TCollection*>(collection);
    // Paired with EndUpdate on both the normal and the error path, so a failed read does not leave
    // the collection in its updating state.
    c->BeginUpdate();
    try {
        c->Clear();
        int index = 0;
        for (const FormCollectionItem& item : v.collection) {
            TCollectionItem* it = c->Add();
            // Items count from 0 in messages: a bad second item of Bar.Panels shows up as
            // Bar.Panels[1] followed by the property name.
            std::string where = path + "[" + std::to_string(index++) + "]";
            for (const FormProperty& p : item.properties)
                readProperty(it, p, ctx, where);
        }
    } catch (...) {
        c->EndUpdate();
        throw;
    }
    c->EndUpdate();
}

// Looks up the first part of each queued name in the scope where it was read, then in the
// outermost root, and last, for dotted names only, through the global lookup. Remaining parts are
// searched step by step from there.
void FormReader::resolveFixups()
{
    for (const Fixup& f : fixups_) {
        TComponent* found = nullptr;
        std::string_view name = f.name;
        std::size_t dot = name.find('.');
        // Without a dot, substr takes the whole name.
        std::string first(name.substr(0, dot));
        TComponent* base = f.lookupRoot;
        if (base) {
            found = base->FindComponent(first);
            // A scope's own name is not among the components it owns, so it is compared
            // separately.
            if (!found && SameText(base->GetName(), first)) found = base;
            if (!found && root_ && base != root_) {
                found = root_->FindComponent(first);
                if (!found && SameText(root_->GetName(), first)) found = root_;
            }
        }
        if (!found && dot != std::string_view::npos) {
            // The lookup runs while the mutex is held, so it must not call
            // SetGlobalComponentLookup itself.
            std::lock_guard lock(lookupMutex());
            if (globalLookup()) found = globalLookup()(first);
        }
        // For Form2.Table1, first is Form2; the loop drops that part, finds Table1 inside it and
        // stops, as no dot is left. A part that is not found makes found null and ends the loop
        // too.
        while (found && dot != std::string_view::npos) {
            name.remove_prefix(dot + 1);
            dot = name.find('.');
            found = found->FindComponent(name.substr(0, dot));
        }
        if (!found) failValue(*f.value, f.path, "component " + f.name + " not found");
        try {
            f.prop->SetValue(f.object, static_cast<TObject*>(found));
        } catch (const std::exception& e) {
            fail("Error reading " + f.path + ": " + e.what(), f.value->line, f.value->column);
        }
    }
}

TComponent* ReadComponentFromText(
    std::string_view text, TComponent* Owner, const ReadOptions& options)
{
    FormObject tree = ParseFormText(text);
    FormReader reader(tree, options);
    return reader.Read(nullptr, Owner);
}

// Root stays alive after an error, but properties set before it keep their new values; only
// components created by the read are freed.
void ReadRootFromText(std::string_view text, TComponent* Root, const ReadOptions& options)
{
    FormObject tree = ParseFormText(text);
    FormReader reader(tree, options);
    reader.Read(Root, nullptr);
}

std::string ReadFormFileText(const std::string& path)
{
    std::error_code ec;
    // On some systems a directory opens as a stream and fails only when read, so it is refused by
    // name here. With ec, a missing path does not throw but falls through to the open error.
    if (std::filesystem::is_directory(path, ec))
        throw EFilerError("Cannot read file " + path + ": it is a directory");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw EFilerError("Cannot open file " + path);
    // Read in pieces against the size limit, so an endless stream ends with an error.
    std::string text;
    char buf[65536];
    for (;;) {
        in.read(buf, sizeof buf);
        // The last piece is usually short and sets the fail state, yet gcount still gives its
        // bytes; the loop ends on the next read, which yields none.
        const std::size_t n = std::size_t(in.gcount());
        if (n == 0) break;
        // Tested before appending, so the text never grows past the limit; a file of exactly that
        // size is accepted.
        if (text.size() + n > kMaxFormFileBytes)
            throw EFilerError("Cannot read file " + path + ": larger than "
                + std::to_string(kMaxFormFileBytes >> 20) + " MiB");
        text.append(buf, n);
    }
    // A normal end of file sets only the eof and fail bits; bad() singles out a real read error,
    // which would otherwise pass as a shorter file.
    if (in.bad()) throw EFilerError("Cannot read file " + path);
    return text;
}

TComponent* ReadComponentFromFile(
    const std::string& path, TComponent* Owner, const ReadOptions& options)
{
    return ReadComponentFromText(ReadFormFileText(path), Owner, options);
}

} // namespace vcl
