/*
 * Checks, converts and compares property values held as Variants, and translates them to and from
 * text. Check brings a value into the form its kind stores; SetDefault and ValueToText both go
 * through it, so defaults and output see one representation. PropSink gathers the descriptions a
 * class declares and clones an inherited one when a subclass publishes it. GetText and SetText add
 * the object to the conversion, and the free functions after them find the property by its
 * published name first. The float routines at the end serve both directions.
 */
#include "foundation/vcl/core/properties.h"

#include <charconv>
#include <cmath>

#include "foundation/vcl/core/classes.h"
#include "foundation/vcl/core/charsets.h"
#include "foundation/vcl/core/colornames.h"
#include "foundation/vcl/core/textutil.h"

namespace vcl {

namespace detail {

void BadValue(const PropInfo& prop, const char* why)
{
    throw EPropertyError("Invalid value for property " + prop.Name() + ": " + why);
}

// Returns the ordinal in v if the property's type allows it and throws otherwise. Sets are tested
// by their bits, other kinds against MinValue and MaxValue.
std::int64_t CheckedInt(const PropInfo& prop, const Variant& v)
{
    const std::int64_t* i = std::get_if<std::int64_t>(&v);
    if (!i) BadValue(prop, "an ordinal value is expected");
    if (prop.Kind() == TypeKind::Set) {
        int n = prop.Type().enumInfo ? prop.Type().enumInfo->Count() : 0;
        // With three enumerators the allowed bits are (1 << 3) - 1 = 7, so 8 is refused. From 64
        // on the shift would be undefined, so all bits are allowed. Without enumInfo only the
        // empty set passes.
        std::uint64_t allowed = n >= 64 ? ~std::uint64_t(0) : ((std::uint64_t(1) << n) - 1);
        if (std::uint64_t(*i) & ~allowed) BadValue(prop, "the set has elements outside its type");
        return *i;
    }
    if (*i < prop.MinValue() || *i > prop.MaxValue())
        throw EPropertyError("Value " + std::to_string(*i) + " of property " + prop.Name()
            + " is out of range (" + std::to_string(prop.MinValue()) + ".."
            + std::to_string(prop.MaxValue()) + ")");
    return *i;
}

std::string TrimTypeName(const char* spelled)
{
    std::string s = Trim(spelled);
    // Drops pointer marks, so "TFont *" becomes "TFont".
    while (!s.empty() && (s.back() == '*' || s.back() == ' '))
        s.pop_back();
    std::size_t colon = s.rfind(':');
    // Removes the namespace, so "std::uint8_t" becomes "uint8_t" and then "Byte" through the
    // table. Template spellings are left whole, since their last colon may lie inside the
    // arguments.
    if (colon != std::string::npos && s.find('<') == std::string::npos) s = s.substr(colon + 1);
    // The names tools show for the C++ spellings of the classic types.
    static const std::pair<const char*, const char*> kTypeNameOfSpelling[] = {
        { "bool", "Boolean" },
        { "int", "Integer" },
        { "int32_t", "Integer" },
        { "unsigned", "Cardinal" },
        { "unsigned int", "Cardinal" },
        { "uint32_t", "Cardinal" },
        { "int64_t", "Int64" },
        { "long long", "Int64" },
        { "uint64_t", "UInt64" },
        { "uint8_t", "Byte" },
        { "unsigned char", "Byte" },
        { "int8_t", "Shortint" },
        { "uint16_t", "Word" },
        { "unsigned short", "Word" },
        { "int16_t", "Smallint" },
        { "short", "Smallint" },
        { "char", "Char" },
        { "string", "string" },
        { "long double", "Extended" },
        { "double", "Double" },
        { "float", "Single" },
    };
    // Only an exact, case-sensitive match is replaced; other type names are returned as they are.
    for (const auto& [cpp, name] : kTypeNameOfSpelling)
        if (s == cpp) return name;
    return s;
}

TypeInfo EventTypeInfo(const char* spelled)
{
    TypeInfo t;
    t.kind = TypeKind::Method;
    t.name = TrimTypeName(spelled);
    return t;
}

PropInfo& PropSink::add(std::unique_ptr<PropInfo> prop, bool published)
{
    items_.push_back({ std::move(prop), published });
    // The reference stays valid when items_ grows, because the vector moves the pointer and not
    // the PropInfo it points to.
    return *items_.back().prop;
}

std::unique_ptr<PropInfo> PropSink::CloneInherited(const char* name) const
{
    // Searches the declared properties, not just the published ones, because the purpose is to
    // publish what the parent kept unpublished.
    const PropInfo* p = parent_ ? parent_->FindDeclaredProperty(name) : nullptr;
    if (!p)
        throw EPropertyError(
            std::string("Cannot publish ") + name + ": no such inherited property");
    // A copy, so that a new default or range set by the subclass does not alter the parent's
    // description.
    return p->Clone();
}

// Explicit instantiations put the code for these common property types into this object file.
template class TypedProp<bool>;
template class TypedProp<int>;
template class TypedProp<unsigned>;
template class TypedProp<std::uint8_t>;
template class TypedProp<std::int64_t>;
template class TypedProp<long double>;
template class TypedProp<double>;
template class TypedProp<std::string>;
template class EventProp<std::function<void(TObject*)>>;
template std::unique_ptr<PropInfo> NewTypedProp<bool>(
    const char*, const char*, const PropOps<bool>*, OwnerFn);
template std::unique_ptr<PropInfo> NewTypedProp<int>(
    const char*, const char*, const PropOps<int>*, OwnerFn);
template std::unique_ptr<PropInfo> NewTypedProp<std::string>(
    const char*, const char*, const PropOps<std::string>*, OwnerFn);
template std::unique_ptr<PropInfo> NewEventProp<std::function<void(TObject*)>>(
    const char*, const char*, const PropOps<std::function<void(TObject*)>>*, OwnerFn);

} // namespace detail

KindOption AsColor()
{
    return { TypeKind::Color };
}
KindOption AsCursor()
{
    return { TypeKind::Cursor };
}
KindOption AsCharset()
{
    return { TypeKind::Charset };
}

// ---- PropInfo ----------------------------------------------------------------------

PropInfo::PropInfo(std::string name, TypeInfo type)
    : name_(std::move(name))
    , type_(std::move(type))
{
}

// Converts a value into the form its kind stores: integer to float, name to ordinal, number to
// character, colour to the signedness of its type. Anything else passes through unchanged, even if
// it has the wrong type, so this alone does not prove that a value fits.
Variant PropInfo::Check(const Variant& value) const
{
    switch (type_.kind) {
    case TypeKind::Float:
        // Lets a whole number stand for a float, which is how the form writer puts down values
        // such as 2.0.
        if (const std::int64_t* i = std::get_if<std::int64_t>(&value))
            return static_cast<long double>(*i);
        break;
    case TypeKind::Enumeration:
        if (const std::string* s = std::get_if<std::string>(&value)) {
            int ord = type_.enumInfo->IndexOf(*s);
            if (ord < 0) detail::BadValue(*this, "unknown enumerator");
            return std::int64_t(ord);
        }
        break;
    case TypeKind::Char:
        if (const std::int64_t* i = std::get_if<std::int64_t>(&value)) {
            // The range is tested before the number is cut down to one byte.
            detail::CheckedInt(*this, value);
            return std::string(1, char(static_cast<unsigned char>(*i)));
        }
        break;
    case TypeKind::Color:
        if (const std::int64_t* i = std::get_if<std::int64_t>(&value)) {
            // Colours are 32-bit patterns; keep the signed form the type stores.
            if (*i < INT32_MIN || *i > UINT32_MAX) detail::BadValue(*this, "not a colour");
            // A lower bound of zero or more marks an unsigned type, which keeps 0x8000000F as
            // 2147483663. A signed type stores the same pattern as -2147483633. Without this,
            // equal colours could compare as different.
            if (type_.min >= 0) return std::int64_t(std::uint32_t(*i));
            return std::int64_t(std::int32_t(std::uint32_t(*i)));
        }
        break;
    default:
        break;
    }
    return value;
}

void PropInfo::SetDefault(const Variant& value)
{
    // The default is kept in its checked form because IsDefault compares variants, and two
    // variants holding different types are unequal. An integer 0 given for a float property is
    // therefore stored as a long double.
    Variant v = Check(value);
    // Check does not test the range of most ordinal kinds, so it is done here; a default outside
    // the type throws.
    if (type_.kind == TypeKind::Integer || type_.kind == TypeKind::Enumeration
        || type_.kind == TypeKind::Set || type_.kind == TypeKind::Cursor
        || type_.kind == TypeKind::Charset
        || type_.kind == TypeKind::Color)
        detail::CheckedInt(*this, v);
    default_ = v;
    hasDefault_ = true;
}

void PropInfo::SetStored(StoredRule rule, std::function<bool(const TObject*)> method)
{
    // With StoredRule::Method the function must not be empty, since IsStored calls it without a
    // test.
    stored_ = rule;
    storedMethod_ = std::move(method);
}

void PropInfo::SetAsInteger()
{
    if (type_.kind != TypeKind::Set)
        throw EPropertyError("Only sets can be stored as integers: " + name_);
    // Makes the form writer put down the set as its bit mask instead of a list of names.
    asInteger_ = true;
}

void PropInfo::SetRange(std::int64_t lo, std::int64_t hi)
{
    // A range can only be narrowed: after 0..100, a call with 0..200 throws. It must also come
    // before SetKind, because a changed kind is no longer Integer.
    if (type_.kind != TypeKind::Integer || lo > hi || lo < type_.min || hi > type_.max)
        throw EPropertyError("Invalid subrange for property " + name_);
    type_.min = lo;
    type_.max = hi;
}

void PropInfo::SetKind(TypeKind kind)
{
    // Since the property must still be Integer, a kind such as Color can be set once and not
    // changed again.
    if (type_.kind != TypeKind::Integer)
        throw EPropertyError("Only integer properties can change kind: " + name_);
    type_.kind = kind;
}

TObject* PropInfo::GetObject(const TObject* obj) const
{
    Variant v = GetValue(obj);
    TObject* const* o = std::get_if<TObject*>(&v);
    // Gives nullptr both for a null object and for a property whose value is not an object.
    return o ? *o : nullptr;
}

bool PropInfo::IsStored(const TObject* obj) const
{
    switch (stored_) {
    case StoredRule::Always:
        return true;
    case StoredRule::Never:
        return false;
    case StoredRule::Method:
        return storedMethod_(obj);
    }
    return true;
}

bool PropInfo::IsDefault(const TObject* obj) const
{
    // Without a declared default a property does not count as default, so the form writer keeps it
    // whatever its value. Events and sub-objects are treated the same way.
    if (!hasDefault_ || IsEvent() || IsSubObject()) return false;
    return GetValue(obj) == default_;
}

std::string PropInfo::ValueToText(const Variant& value) const
{
    Variant v = Check(value);
    auto asInt = [&]() -> std::int64_t {
        const std::int64_t* i = std::get_if<std::int64_t>(&v);
        // A value of the wrong type reads as 0 here, so showing text does not throw on it. The
        // later branches fall back to empty text or zero in the same way.
        return i ? *i : 0;
    };
    switch (type_.kind) {
    case TypeKind::Boolean:
        return std::get_if<bool>(&v) && std::get<bool>(v) ? "True" : "False";
    case TypeKind::Integer:
        return std::to_string(asInt());
    case TypeKind::Char:
    case TypeKind::String: {
        const std::string* s = std::get_if<std::string>(&v);
        return s ? *s : std::string();
    }
    case TypeKind::Enumeration: {
        std::int64_t o = asInt();
        // An ordinal without a name is shown as a number, where the form writer throws for it.
        if (o >= 0 && o < type_.enumInfo->Count()) return type_.enumInfo->Name(int(o));
        return std::to_string(o);
    }
    case TypeKind::Set: {
        std::uint64_t mask = std::uint64_t(asInt());
        std::string r = "[";
        for (int i = 0; i < type_.enumInfo->Count() && i < 64; ++i)
            if (mask & (std::uint64_t(1) << i)) {
                // A length above 1 means that something already follows the bracket. Mask 5 over
                // the names a, b, c gives "[a,c]".
                if (r.size() > 1) r += ',';
                r += type_.enumInfo->Name(i);
            }
        return r + "]";
    }
    case TypeKind::Float: {
        const long double* f = std::get_if<long double>(&v);
        return FloatToText(f ? *f : 0);
    }
    case TypeKind::Color:
        return ColorToString(asInt());
    case TypeKind::Cursor:
        return CursorToString(int(asInt()));
    case TypeKind::Charset:
        return CharsetToString(int(asInt()));
    case TypeKind::Class: {
        TObject* const* o = std::get_if<TObject*>(&v);
        // Shows only the class of the object, as in "(TFont)". TextToValue refuses this kind, so
        // the text cannot be read back.
        return (o && *o) ? "(" + (*o)->ClassName() + ")" : std::string();
    }
    case TypeKind::Component: {
        TObject* const* o = std::get_if<TObject*>(&v);
        auto* c = (o && *o) ? dynamic_cast<TComponent*>(*o) : nullptr;
        return c ? c->GetName() : std::string();
    }
    case TypeKind::Method:
        // An event's text is its handler name, which needs the object; GetText handles that before
        // coming here.
        return {};
    }
    return {};
}

// Reads text according to the kind and throws EPropertyError if it does not fit. The context
// object matters only for component references, where it gives the tree to search.
Variant PropInfo::TextToValue(std::string_view text, const TObject* context) const
{
    std::string t = Trim(text);
    // Declared to return a Variant so that a branch can write return bad(), though it always
    // throws. The message quotes the text before trimming.
    auto bad = [&]() -> Variant {
        throw EPropertyError(
            "'" + std::string(text) + "' is not a valid value for property " + name_);
    };
    // Accepts decimal or $hex after an optional sign, and requires the whole text to be used. out
    // is set only on success.
    auto parseInt = [&](std::string_view s, std::int64_t& out) {
        bool neg = false;
        if (!s.empty() && (s[0] == '-' || s[0] == '+')) {
            neg = s[0] == '-';
            s.remove_prefix(1);
        }
        int base = 10;
        if (!s.empty() && s[0] == '$') {
            base = 16;
            s.remove_prefix(1);
        }
        std::uint64_t u = 0;
        auto r = std::from_chars(s.data(), s.data() + s.size(), u, base);
        if (s.empty() || r.ec != std::errc() || r.ptr != s.data() + s.size()) return false;
        if (u > std::uint64_t(INT64_MAX) + (neg ? 1u : 0u)) return false;
        out = neg ? std::int64_t(0 - u) : std::int64_t(u);
        return true;
    };
    std::int64_t i = 0;
    switch (type_.kind) {
    case TypeKind::Boolean:
        if (SameText(t, "True")) return true;
        if (SameText(t, "False")) return false;
        return bad();
    case TypeKind::Integer:
        if (!parseInt(t, i)) return bad();
        return i;
    case TypeKind::Char:
        // Uses the untrimmed text, so a single space is accepted as a character.
        if (text.size() == 1) return std::string(text);
        // A code after #, in decimal or hex: "#65" and "#$41" both give "A".
        if (t.size() > 1 && t[0] == '#' && parseInt(std::string_view(t).substr(1), i) && i >= 0
            && i <= 255)
            return std::string(1, char(i));
        return bad();
    case TypeKind::String:
        // Strings keep their leading and trailing blanks.
        return std::string(text);
    case TypeKind::Enumeration: {
        int o = type_.enumInfo->IndexOf(t);
        if (o >= 0) return std::int64_t(o);
        // A number is accepted as the ordinal, without a test here that it has a name.
        if (parseInt(t, i)) return i;
        return bad();
    }
    case TypeKind::Set: {
        // A plain number is taken as the bit mask; otherwise the text must be a bracketed list.
        if (parseInt(t, i)) return i;
        if (t.size() < 2 || t.front() != '[' || t.back() != ']') return bad();
        std::string_view body = std::string_view(t).substr(1, t.size() - 2);
        std::uint64_t mask = 0;
        while (true) {
            std::size_t comma = body.find(',');
            std::string item = Trim(body.substr(0, comma));
            // An empty item followed by a comma is refused, as in "[a,,b]". At the end it is
            // allowed, which is what makes "[]" the empty set.
            if (!item.empty()) {
                int o = type_.enumInfo->IndexOf(item);
                // The element must have a bit in the 64-bit mask.
                if (o < 0 || o >= 64) return bad();
                mask |= std::uint64_t(1) << o;
            } else if (comma != std::string_view::npos) {
                return bad();
            }
            if (comma == std::string_view::npos) break;
            body.remove_prefix(comma + 1);
        }
        return std::int64_t(mask);
    }
    case TypeKind::Float: {
        long double f = 0;
        if (!TextToFloat(t, f)) return bad();
        return f;
    }
    case TypeKind::Color:
        // The conversion error is replaced by a property error, so the caller sees one exception
        // type and the name of the property. Cursors and character sets do the same.
        try {
            return std::int64_t(StringToColor(t));
        } catch (const EConvertError&) {
            return bad();
        }
    case TypeKind::Cursor:
        try {
            return std::int64_t(StringToCursor(t));
        } catch (const EConvertError&) {
            return bad();
        }
    case TypeKind::Charset:
        try {
            return std::int64_t(StringToCharset(t));
        } catch (const EConvertError&) {
            return bad();
        }
    case TypeKind::Component: {
        // Empty text clears the reference.
        if (t.empty()) return static_cast<TObject*>(nullptr);
        const auto* c = dynamic_cast<const TComponent*>(context);
        // The search starts at the owner of the context object, or at the object itself when it
        // has no owner. Without a component as context there is nothing to search, and the text is
        // refused.
        const TComponent* root = c ? (c->GetOwner() ? c->GetOwner() : c) : nullptr;
        TComponent* found = root ? root->FindComponent(t) : nullptr;
        // The root is also accepted under its own name when the search among its components finds
        // nothing. The cast is needed because a Variant holds a non-const pointer.
        if (!found && root && SameText(root->GetName(), t)) found = const_cast<TComponent*>(root);
        if (!found) return bad();
        return static_cast<TObject*>(found);
    }
    case TypeKind::Class:
    case TypeKind::Method:
        return bad();
    }
    return bad();
}

std::string PropInfo::GetText(const TObject* obj) const
{
    // Handler names are held by components, so for other objects an event gives empty text.
    if (IsEvent()) {
        const auto* c = dynamic_cast<const TComponent*>(obj);
        return c ? c->EventHandlerName(*this) : std::string();
    }
    return ValueToText(GetValue(obj));
}

void PropInfo::SetText(TObject* obj, std::string_view text) const
{
    // The object itself is the context, so a component name is looked up among the components of
    // its owner.
    SetValue(obj, TextToValue(text, obj));
}

// ---- generic access ----------------------------------------------------------------

const PropInfo& GetPropInfo(const TObject* obj, std::string_view name)
{
    // Only published properties are found; one that is declared but unpublished raises the same
    // error as an unknown name.
    const PropInfo* p = obj->ClassType().FindProperty(name);
    if (!p) throw EPropertyError("Property " + std::string(name) + " does not exist");
    return *p;
}

Variant GetPropValue(const TObject* obj, std::string_view name)
{
    return GetPropInfo(obj, name).GetValue(obj);
}

void SetPropValue(TObject* obj, std::string_view name, const Variant& value)
{
    GetPropInfo(obj, name).SetValue(obj, value);
}

std::string GetPropText(const TObject* obj, std::string_view name)
{
    return GetPropInfo(obj, name).GetText(obj);
}

void SetPropText(TObject* obj, std::string_view name, std::string_view text)
{
    GetPropInfo(obj, name).SetText(obj, text);
}

// ---- floats ------------------------------------------------------------------------

std::string FloatToText(long double value)
{
    // The special values are handled first, so that the spelling matches what TextToFloat looks
    // for.
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    char buf[80];
    // Without a precision argument to_chars gives the shortest text that reads back as exactly the
    // same value.
    auto r = std::to_chars(buf, buf + sizeof buf, value);
    std::string s(buf, r.ptr);
    // "1e+20" -> "1E20", "1e-05" -> "1E-5"
    std::size_t e = s.find('e');
    if (e != std::string::npos) {
        std::string mant = s.substr(0, e);
        std::string exp = s.substr(e + 1);
        bool neg = !exp.empty() && exp[0] == '-';
        // The sign is removed and only a minus is put back. The loop below then strips leading
        // zeros but leaves one digit, so an exponent does not become empty.
        if (!exp.empty() && (exp[0] == '-' || exp[0] == '+')) exp.erase(0, 1);
        while (exp.size() > 1 && exp[0] == '0')
            exp.erase(0, 1);
        s = mant + "E" + (neg ? "-" : "") + exp;
    }
    return s;
}

// Reads what FloatToText writes, ignoring case in the special names. Callers must go by the
// result: for "1.5x" it is false although value has already been set to 1.5.
bool TextToFloat(std::string_view text, long double& value)
{
    std::string t = Trim(text);
    if (SameText(t, "NAN")) {
        value = NAN;
        return true;
    }
    if (SameText(t, "INF") || SameText(t, "+INF")) {
        value = INFINITY;
        return true;
    }
    if (SameText(t, "-INF")) {
        value = -INFINITY;
        return true;
    }
    std::string_view s = t;
    // from_chars does not accept a leading plus, so it is removed here.
    if (!s.empty() && s[0] == '+') s.remove_prefix(1);
    if (s.empty()) return false;
    auto r = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
    // The number must fill the whole text and fit the type.
    return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

} // namespace vcl
