/*
 * Turns a live component tree into a FormObject tree, and from there into form text or a file. The
 * free functions at the end build on one another: file from text, text from tree, tree from a
 * FormWriter. writeComponent recurses over the components, and writeProperties walks the property
 * table of each one, flattening sub-objects under a dotted prefix and recursing into collection
 * items. valueOf turns one property into a FormValue or reports that there is nothing to write.
 * root_ is the shared reference point: names are made relative to it and children are asked for
 * with it.
 */
#include "foundation/vcl/core/formwriter.h"

#include <cmath>
#include <fstream>

#include "foundation/vcl/core/collections.h"
#include "foundation/vcl/core/charsets.h"
#include "foundation/vcl/core/colornames.h"
#include "foundation/vcl/core/filer.h"
#include "foundation/vcl/core/textutil.h"

namespace vcl {

namespace {

// Collects the defined properties that have data, in the order declared.
class WriterFiler final : public TFiler {
public:
    struct Entry {
        std::string name;
        FormValue value;
    };
    void DefineProperty(
        const std::string& Name, ReadProc, WriteProc WriteData, bool HasData) override
    {
        // A property without data or without a write callback leaves no trace in the form.
        if (!HasData || !WriteData) return;
        // A new writer for each property keeps its value apart from the others. A callback that
        // writes nothing adds no entry.
        TWriter w;
        WriteData(w);
        if (w.HasValue()) entries.push_back({ Name, w.Result() });
    }
    void DefineBinaryProperty(
        const std::string& Name, BinaryReadProc, BinaryWriteProc WriteData, bool HasData) override
    {
        if (!HasData || !WriteData) return;
        FormValue v;
        v.kind = FormValue::Kind::Binary;
        // Unlike the other overload, there is no test for an empty result: once HasData is true an
        // entry is added, even with no bytes.
        v.bytes = WriteData();
        entries.push_back({ Name, std::move(v) });
    }
    std::vector<Entry> entries;
};

} // namespace

FormObject FormWriter::Write()
{
    return writeComponent(root_);
}

FormObject FormWriter::writeComponent(TComponent* comp)
{
    comp->SetStateFlag(csWriting, true);
    // Clears the flag on every way out, because writing properties or children can throw. The flag
    // stays set on a parent while its children are being written.
    struct Clear {
        TComponent* c;
        ~Clear() { c->FComponentState.Exclude(csWriting); }
    } clear { comp };
    FormObject node;
    // The root is written as Object even when it carries csInline; only a component below it can
    // become Inline.
    node.kind = (comp != root_ && comp->ComponentState.get().Contains(csInline))
        ? FormObject::Kind::Inline
        : FormObject::Kind::Object;
    node.name = comp->GetName();
    node.className = comp->ClassName();
    writeProperties(comp, std::string(), node.properties, 0);
    // The children are gathered first and written afterwards, so the recursion does not run inside
    // the GetChildren callback.
    std::vector<TComponent*> children;
    comp->GetChildren(
        [&](TComponent* c) {
            if (!c->IsSubComponent()) children.push_back(c);
        },
        root_);
    for (TComponent* c : children)
        node.children.push_back(writeComponent(c));
    return node;
}

// Builds the dotted name by walking up the owners until root_ or an ownerless component is
// reached. For Button1 owned by Frame1, owned by the root, the path grows from "Button1" to
// "Frame1.Button1" and the walk stops at the root. An empty result means that the component cannot
// be named, and the caller then leaves the property out.
std::string FormWriter::referenceName(TComponent* ref) const
{
    // A component of this root by its name, one inside an inline frame as
    // Frame1.Button1, and one of another root as Form2.Button1.
    if (ref == root_) return ref->GetName();
    std::string path = ref->GetName();
    for (TComponent* o = ref->GetOwner(); o != root_; o = o->GetOwner()) {
        // The owner can be null only on the first pass, for a component other than root_ that has
        // no owner; later passes have already returned below.
        if (path.empty() || !o) return {};
        if (o->GetName().empty()) return {};
        path = o->GetName() + "." + path;
        // The top of another tree: its name is already in the path, as in Form2.Button1.
        if (!o->GetOwner()) return path;
    }
    return path;
}

// Returns false when the property should be left out, such as a null reference or an event without
// a handler name. The std::get calls rely on the variant holding the type that belongs to the
// kind, and throw otherwise.
bool FormWriter::valueOf(TObject* obj, const PropInfo& p, FormValue& out) const
{
    Variant v = p.GetValue(obj);
    auto asInt = [&] { return std::get<std::int64_t>(v); };
    switch (p.Kind()) {
    case TypeKind::Boolean:
        out = FormValue::Ident(std::get<bool>(v) ? "True" : "False");
        return true;
    case TypeKind::Integer:
        out = FormValue::Int(asInt());
        return true;
    case TypeKind::Char: {
        // The char's code as a character, so that codes above 127 stay one character.
        std::string s;
        // The cast keeps the code in 0..255 where char is signed. Byte 0xE9 becomes code 233,
        // written as the two UTF-8 bytes C3 A9.
        AppendUtf8(s, static_cast<unsigned char>(std::get<std::string>(v)[0]));
        out = FormValue::Str(s);
        return true;
    }
    case TypeKind::String:
        out = FormValue::Str(std::get<std::string>(v));
        return true;
    case TypeKind::Enumeration: {
        // An ordinal outside the name list stops the whole write with an error instead of being
        // written as a number.
        std::int64_t o = asInt();
        if (o >= 0 && o < p.Type().enumInfo->Count())
            out = FormValue::Ident(p.Type().enumInfo->Name(int(o)));
        else
            throw EWriteError("Value " + std::to_string(o) + " of " + p.Name() + " has no name");
        return true;
    }
    case TypeKind::Set: {
        std::uint64_t mask = std::uint64_t(asInt());
        if (p.StoredAsInteger()) {
            out = FormValue::Int(std::int64_t(mask));
            return true;
        }
        out = FormValue();
        out.kind = FormValue::Kind::Set;
        // Bit i stands for the enumerator at position i, so mask 5 (binary 101) lists the first
        // and third names. The bound of 64 keeps the shift defined.
        for (int i = 0; i < p.Type().enumInfo->Count() && i < 64; ++i)
            if (mask & (std::uint64_t(1) << i)) out.items.push_back(p.Type().enumInfo->Name(i));
        return true;
    }
    case TypeKind::Float: {
        // An integral value is written as an integer, the shorter text, which a float
        // property reads back exactly.
        long double f = std::get<long double>(v);
        // The limit lies below 2^63 (about 9.22e18), so the conversion cannot overflow. Negative
        // zero stays a float because an integer would lose its sign. Thus 2.0 is written as 2,
        // while 2.5, infinities and NaN take the other branch.
        if (std::isfinite(f) && f == std::trunc(f) && std::fabs(f) < 9.0e18L
            && !(f == 0 && std::signbit(f)))
            out = FormValue::Int(std::int64_t(f));
        else
            out = FormValue::Float(f);
        return true;
    }
    case TypeKind::Color: {
        std::string name;
        // A value without a name in the table is written as its number, so nothing is lost.
        if (ColorToIdent(asInt(), name))
            out = FormValue::Ident(name);
        else
            out = FormValue::Int(asInt());
        return true;
    }
    case TypeKind::Cursor: {
        std::string name;
        if (CursorToIdent(int(asInt()), name))
            out = FormValue::Ident(name);
        else
            out = FormValue::Int(asInt());
        return true;
    }
    case TypeKind::Charset: {
        std::string name;
        if (CharsetToIdent(int(asInt()), name))
            out = FormValue::Ident(name);
        else
            out = FormValue::Int(asInt());
        return true;
    }
    case TypeKind::Component: {
        auto* ref = dynamic_cast<TComponent*>(std::get<TObject*>(v));
        if (!ref) return false;
        std::string name = referenceName(ref);
        if (name.empty()) return false;
        out = FormValue::Ident(name);
        return true;
    }
    case TypeKind::Method: {
        // Handler names are kept by components, so an event on any other object yields no name and
        // is left out.
        auto* comp = dynamic_cast<TComponent*>(obj);
        std::string name = comp ? comp->EventHandlerName(p) : std::string();
        if (name.empty()) return false;
        out = FormValue::Ident(name);
        return true;
    }
    case TypeKind::Class:
        return false;
    }
    return false;
}

// Appends to out, so a sub-object's properties land in the same list as those of its owner. The
// prefix is either empty or ends in a dot. The depth grows with each sub-object or collection
// item, and the limit ends runaway or cyclic nesting with an error.
void FormWriter::writeProperties(
    TObject* obj, const std::string& prefix, std::vector<FormProperty>& out, int depth)
{
    if (depth > kMaxFormNesting) throw EWriteError("Sub-objects nested too deeply at " + prefix);
    for (const PropInfo* p : obj->ClassType().Properties()) {
        if (p->IsPrivate() || !p->IsStored(obj)) continue;
        if (p->IsSubObject()) {
            TObject* sub = p->GetObject(obj);
            if (!sub) continue;
            // A collection becomes one property holding its items, and is written even when it has
            // none. Each item starts with an empty prefix, since its names are local to the item.
            if (auto* coll = dynamic_cast<TCollection*>(sub)) {
                FormProperty fp;
                fp.name = prefix + p->Name();
                fp.value.kind = FormValue::Kind::Collection;
                for (int i = 0; i < coll->GetCount(); ++i) {
                    FormCollectionItem item;
                    writeProperties(coll->GetItem(i), std::string(), item.properties, depth + 1);
                    fp.value.collection.push_back(std::move(item));
                }
                out.push_back(std::move(fp));
                continue;
            }
            // A sub-object gets no entry of its own: property Size of sub-object Font comes out as
            // "Font.Size".
            writeProperties(sub, prefix + p->Name() + ".", out, depth + 1);
            continue;
        }
        if (p->IsDefault(obj)) continue;
        FormProperty fp;
        if (!valueOf(obj, *p, fp.value)) continue;
        fp.name = prefix + p->Name();
        out.push_back(std::move(fp));
    }
    // This also runs for sub-objects and collection items, so their defined properties carry the
    // same prefix as their published ones.
    if (auto* persistent = dynamic_cast<TPersistent*>(obj)) {
        WriterFiler filer;
        persistent->DefineProperties(filer);
        for (auto& e : filer.entries) {
            FormProperty fp;
            fp.name = prefix + e.name;
            fp.value = std::move(e.value);
            out.push_back(std::move(fp));
        }
    }
}

FormObject WriteComponentToTree(TComponent* Root)
{
    FormWriter w(Root);
    return w.Write();
}

std::string WriteComponentToText(TComponent* Root)
{
    return PrintFormText(WriteComponentToTree(Root));
}

void WriteComponentToFile(TComponent* Root, const std::string& path)
{
    // The text is complete before the file is opened, because opening truncates it. If writing the
    // tree throws, an existing file keeps its contents.
    std::string text = WriteComponentToText(Root);
    // Binary mode stops the stream from translating line ends, so the file holds exactly the bytes
    // of the text.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) throw EFilerError("Cannot create file " + path);
    out << text;
    if (!out) throw EFilerError("Cannot write file " + path);
}

} // namespace vcl
