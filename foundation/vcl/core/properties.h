// Published properties and events.
//
// A class declares each published property once, inside its body, in the order it is to
// be streamed:
//
//     VCL_PROPERTY(bool, Blink, FBlink, SetBlink, vcl::Default(false));
//     VCL_EVENT(TNotifyEvent, OnChange);
//
// The declaration gives a member `Blink` that reads through the getter and writes
// through the setter (`Led->Blink = true; bool b = Led->Blink;`) at no cost in object
// size, and an entry in the class's run-time table (TClass::Properties) that the form
// reader and writer, the designer and generic tools use. Getters and setters may be
// member functions or fields. See docs/properties.md.
//
// Sections: PropInfo (one table entry) and generic access by name; the declaration
// options; detail: value conversion, typed entries, the collector that walks a class's
// declarations in line order, the zero-size property members; the macros.
#pragma once

#include <any>
#include <bit>
#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "foundation/vcl/core/cursors.h"
#include "foundation/vcl/core/exceptions.h"
#include "foundation/vcl/core/object.h"
#include "foundation/vcl/core/typeinfo.h"

namespace vcl {

class TPersistent;
class TComponent;

// Marks a type as TColor for the property table when it is a type of its own; when the
// colour type is a plain integer alias, use the vcl::AsColor() option instead.
template <class T> struct IsColorType : std::false_type {
};

enum class StoredRule { Always, Never, Method };

class PropInfo {
public:
    virtual ~PropInfo() = default;
    virtual std::unique_ptr<PropInfo> Clone() const = 0;

    const std::string& Name() const { return name_; }
    const TypeInfo& Type() const { return type_; }
    TypeKind Kind() const { return type_.kind; }
    bool IsEvent() const { return type_.kind == TypeKind::Method; }
    // Class-typed property whose object is a TPersistent sub-object.
    bool IsSubObject() const { return type_.kind == TypeKind::Class; }

    bool HasDefault() const { return hasDefault_; }
    const Variant& DefaultValue() const { return default_; }
    // Effective bounds of integer kinds (the type's, or a declared subrange).
    std::int64_t MinValue() const { return type_.min; }
    std::int64_t MaxValue() const { return type_.max; }
    // Private information is never written to a form file.
    bool IsPrivate() const { return private_; }
    // A set written as its integer mask.
    bool StoredAsInteger() const { return asInteger_; }

    virtual Variant GetValue(const TObject* obj) const = 0;
    // Converts and range-checks the value, then calls the setter. Raises EPropertyError
    // for a value of the wrong kind or out of range.
    virtual void SetValue(TObject* obj, const Variant& value) const = 0;
    // The object of a Class or Component property (nullptr when unset).
    TObject* GetObject(const TObject* obj) const;

    // The stored rule alone (stored, not stored, or the class's method).
    bool IsStored(const TObject* obj) const;
    // True when the value equals the declared default (false without a default).
    bool IsDefault(const TObject* obj) const;

    // The value as the object inspector shows it: True, 12, lctRed, [a,b], clRed, text.
    std::string GetText(const TObject* obj) const;
    void SetText(TObject* obj, std::string_view text) const;
    // Text of an arbitrary value of this property's type.
    std::string ValueToText(const Variant& value) const;
    Variant TextToValue(std::string_view text, const TObject* context = nullptr) const;

    // Events. HandlerType is the std::function type of the event.
    virtual bool IsAssigned(const TObject*) const { return false; }
    // Assigns a handler held in a std::any of the exact event type; false on mismatch.
    virtual bool SetHandler(TObject*, const std::any&) const { return false; }
    virtual void ClearHandler(TObject*) const { }
    virtual const std::type_info& HandlerType() const { return typeid(void); }
    // The std::type_info of the callable stored in the event (typeid(void) if none).
    virtual const std::type_info& HandlerTarget(const TObject*) const { return typeid(void); }

    // Used by the declaration options.
    void SetDefault(const Variant& value);
    void ClearDefault() { hasDefault_ = false, default_ = {}; }
    void SetStored(StoredRule rule, std::function<bool(const TObject*)> method = {});
    void SetPrivate() { private_ = true; }
    void SetAsInteger();
    void SetRange(std::int64_t lo, std::int64_t hi);
    void SetKind(TypeKind kind);

protected:
    PropInfo(std::string name, TypeInfo type);
    PropInfo(const PropInfo&) = default;
    // Normalises a value to this property's Variant form or raises EPropertyError.
    Variant Check(const Variant& value) const;

private:
    std::string name_;
    TypeInfo type_;
    bool hasDefault_ = false;
    Variant default_;
    StoredRule stored_ = StoredRule::Always;
    std::function<bool(const TObject*)> storedMethod_;
    bool private_ = false;
    bool asInteger_ = false;
};

// Generic access by name. Raise EPropertyError "Property X does not exist".
const PropInfo& GetPropInfo(const TObject* obj, std::string_view name);
Variant GetPropValue(const TObject* obj, std::string_view name);
void SetPropValue(TObject* obj, std::string_view name, const Variant& value);
std::string GetPropText(const TObject* obj, std::string_view name);
void SetPropText(TObject* obj, std::string_view name, std::string_view text);

// Shortest text that reads back to exactly the same Extended ("0.1", "1E20", "NAN").
std::string FloatToText(long double value);
// Parses what FloatToText writes (also "1.5e+3"); false when malformed.
bool TextToFloat(std::string_view text, long double& value);

// ---- declaration options ---------------------------------------------------------

template <class V> struct DefaultOption {
    V value;
};
template <class V> DefaultOption<V> Default(V value)
{
    return { value };
}
inline DefaultOption<std::string> Default(const char* value)
{
    return { value };
}
struct NoDefaultOption { };
// For strings and floats, whose implicit defaults are '' and 0: always written.
inline NoDefaultOption NoDefault()
{
    return {};
}
struct StoredConstOption {
    bool value;
};
inline StoredConstOption Stored(bool value)
{
    return { value };
}
inline StoredConstOption NotStored()
{
    return { false };
}
template <class C> struct StoredMethodOption {
    bool (C::*method)() const;
};
template <class C> StoredMethodOption<C> Stored(bool (C::*method)() const)
{
    return { method };
}
template <class C> struct StoredMutableMethodOption {
    bool (C::*method)();
};
template <class C> StoredMutableMethodOption<C> Stored(bool (C::*method)())
{
    return { method };
}
struct PrivateOption { };
inline PrivateOption Private()
{
    return {};
}
struct RangeOption {
    std::int64_t lo, hi;
};
inline RangeOption Range(std::int64_t lo, std::int64_t hi)
{
    return { lo, hi };
}
struct AsIntegerOption { };
inline AsIntegerOption AsInteger()
{
    return {};
}
struct KindOption {
    TypeKind kind;
};
inline KindOption AsColor()
{
    return { TypeKind::Color };
}
inline KindOption AsCursor()
{
    return { TypeKind::Cursor };
}
inline KindOption AsCharset()
{
    return { TypeKind::Charset };
}

namespace detail {

inline constexpr int kMaxClassLines = 2048;

// ---- value conversion --------------------------------------------------------------

template <class T> struct IsPointerTo : std::false_type {
};

template <class T> Variant AnyToVariant(const T& v)
{
    if constexpr (std::is_same_v<T, bool>)
        return v;
    else if constexpr (std::is_same_v<T, char>)
        return std::string(1, v);
    else if constexpr (std::is_integral_v<T>)
        return std::int64_t(v);
    else if constexpr (std::is_enum_v<T>)
        return std::int64_t(v);
    else if constexpr (IsTSet<T>::value)
        return std::int64_t(v.Mask());
    else if constexpr (std::is_floating_point_v<T>)
        return static_cast<long double>(v);
    else if constexpr (std::is_convertible_v<T, std::string_view>)
        return std::string(std::string_view(v));
    else if constexpr (std::is_null_pointer_v<T>)
        return static_cast<TObject*>(nullptr);
    else if constexpr (std::is_pointer_v<T>)
        return static_cast<TObject*>(const_cast<std::remove_const_t<std::remove_pointer_t<T>>*>(v));
    else
        static_assert(sizeof(T) == 0, "type cannot be a published property");
}

[[noreturn]] void BadValue(const PropInfo& prop, const char* why);
std::int64_t CheckedInt(const PropInfo& prop, const Variant& v);
std::string TrimTypeName(const char* spelled);
const TClass& ClassOfObject(const TObject* obj);

template <class T> TypeInfo MakeTypeInfo(const char* spelled)
{
    TypeInfo t;
    t.name = TrimTypeName(spelled);
    if constexpr (std::is_same_v<T, bool>) {
        t.kind = TypeKind::Boolean;
        t.max = 1;
    } else if constexpr (std::is_same_v<T, char>) {
        t.kind = TypeKind::Char;
        t.max = 255;
    } else if constexpr (IsColorType<T>::value) {
        t.kind = TypeKind::Color;
        t.min = std::numeric_limits<std::int32_t>::min();
        t.max = std::numeric_limits<std::uint32_t>::max();
    } else if constexpr (std::is_same_v<T, TCursor>) {
        t.kind = TypeKind::Cursor;
        t.min = std::numeric_limits<std::int16_t>::min();
        t.max = std::numeric_limits<std::int16_t>::max();
    } else if constexpr (std::is_integral_v<T>) {
        t.kind = TypeKind::Integer;
        t.min = std::int64_t(std::numeric_limits<T>::min());
        t.max = std::numeric_limits<T>::max()
                > std::uint64_t(std::numeric_limits<std::int64_t>::max())
            ? std::numeric_limits<std::int64_t>::max()
            : std::int64_t(std::numeric_limits<T>::max());
    } else if constexpr (NamedEnum<T>) {
        t.kind = TypeKind::Enumeration;
        t.enumInfo = &EnumInfoOf<T>();
        t.max = t.enumInfo->Count() - 1;
    } else if constexpr (IsTSet<T>::value) {
        t.kind = TypeKind::Set;
        t.enumInfo = &EnumInfoOf<typename IsTSet<T>::Element>();
        t.max = t.enumInfo->Count() - 1;
        if (t.enumInfo->Count() > 64)
            throw EPropertyError("A set holds at most 64 elements: " + t.name);
    } else if constexpr (std::is_floating_point_v<T>) {
        t.kind = TypeKind::Float;
    } else if constexpr (std::is_same_v<T, std::string>) {
        t.kind = TypeKind::String;
    } else if constexpr (std::is_pointer_v<T>) {
        using C = std::remove_cv_t<std::remove_pointer_t<T>>;
        static_assert(std::is_base_of_v<TPersistent, C>,
            "class-typed properties hold TPersistent descendants");
        t.kind = std::is_base_of_v<TComponent, C> ? TypeKind::Component : TypeKind::Class;
        t.classType = &C::StaticClass;
    } else {
        static_assert(sizeof(T) == 0, "type cannot be a published property");
    }
    return t;
}

template <class T> T FromVariant(const Variant& v, const PropInfo& prop)
{
    if constexpr (std::is_same_v<T, bool>) {
        if (const bool* b = std::get_if<bool>(&v)) return *b;
        BadValue(prop, "a Boolean is expected");
    } else if constexpr (std::is_same_v<T, char>) {
        if (const std::string* s = std::get_if<std::string>(&v); s && s->size() == 1)
            return (*s)[0];
        if (std::holds_alternative<std::int64_t>(v))
            return char(static_cast<unsigned char>(CheckedInt(prop, v)));
        BadValue(prop, "one character is expected");
    } else if constexpr (IsTSet<T>::value) {
        return T::FromMask(std::uint64_t(CheckedInt(prop, v)));
    } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
        return static_cast<T>(CheckedInt(prop, v));
    } else if constexpr (std::is_floating_point_v<T>) {
        if (const long double* f = std::get_if<long double>(&v)) return static_cast<T>(*f);
        if (const std::int64_t* i = std::get_if<std::int64_t>(&v)) return static_cast<T>(*i);
        BadValue(prop, "a number is expected");
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (const std::string* s = std::get_if<std::string>(&v)) return *s;
        BadValue(prop, "a string is expected");
    } else if constexpr (std::is_pointer_v<T>) {
        using C = std::remove_cv_t<std::remove_pointer_t<T>>;
        if (const auto* o = std::get_if<TObject*>(&v)) {
            if (!*o) return nullptr;
            if (C* c = dynamic_cast<C*>(*o)) return c;
            BadValue(prop, "an object of another class is given");
        }
        if (std::holds_alternative<std::monostate>(v)) return nullptr;
        BadValue(prop, "an object is expected");
    }
}

// ---- accessors ---------------------------------------------------------------------

template <auto P, class C> decltype(auto) ReadVia(const C* obj)
{
    C* o = const_cast<C*>(obj);
    if constexpr (std::is_member_function_pointer_v<decltype(P)>)
        return (o->*P)();
    else
        return static_cast<const std::remove_reference_t<decltype(o->*P)>&>(o->*P);
}

template <auto P, class C, class V> void WriteVia(C* obj, V&& value)
{
    if constexpr (std::is_member_function_pointer_v<decltype(P)>)
        (obj->*P)(std::forward<V>(value));
    else
        obj->*P = std::forward<V>(value);
}

// The object a zero-size proxy member belongs to. Data member pointers are byte
// offsets in the Itanium C++ ABI, which GCC and Clang use on every platform we build.
template <class C, class M> C* OwnerOf(const M* member, M C::*mp)
{
    static_assert(sizeof(mp) == sizeof(std::ptrdiff_t));
    auto offset = std::bit_cast<std::ptrdiff_t>(mp);
    return reinterpret_cast<C*>(reinterpret_cast<char*>(const_cast<M*>(member)) - offset);
}

template <class C, class T, auto Read, auto Write> class TypedProp final : public PropInfo {
public:
    TypedProp(std::string name, TypeInfo type)
        : PropInfo(std::move(name), std::move(type))
    {
    }
    std::unique_ptr<PropInfo> Clone() const override { return std::make_unique<TypedProp>(*this); }
    Variant GetValue(const TObject* obj) const override
    {
        return AnyToVariant<T>(static_cast<T>(ReadVia<Read>(cast(obj))));
    }
    void SetValue(TObject* obj, const Variant& value) const override
    {
        Variant v = Check(value);
        WriteVia<Write>(cast(obj), FromVariant<T>(v, *this));
    }

private:
    static C* cast(const TObject* obj) { return const_cast<C*>(static_cast<const C*>(obj)); }
};

template <class C, class F, F C::*Member> class EventProp final : public PropInfo {
public:
    EventProp(std::string name, TypeInfo type)
        : PropInfo(std::move(name), std::move(type))
    {
    }
    std::unique_ptr<PropInfo> Clone() const override { return std::make_unique<EventProp>(*this); }
    Variant GetValue(const TObject*) const override { return {}; }
    void SetValue(TObject*, const Variant&) const override
    {
        BadValue(*this, "events are bound by handler name");
    }
    bool IsAssigned(const TObject* obj) const override { return bool(cast(obj)->*Member); }
    bool SetHandler(TObject* obj, const std::any& handler) const override
    {
        const F* f = std::any_cast<F>(&handler);
        if (!f) return false;
        cast(obj)->*Member = *f;
        return true;
    }
    void ClearHandler(TObject* obj) const override { cast(obj)->*Member = nullptr; }
    const std::type_info& HandlerType() const override { return typeid(F); }
    const std::type_info& HandlerTarget(const TObject* obj) const override
    {
        return (cast(obj)->*Member).target_type();
    }

private:
    static C* cast(const TObject* obj) { return const_cast<C*>(static_cast<const C*>(obj)); }
};

// ---- options -----------------------------------------------------------------------

template <class V> void ApplyOption(PropInfo& p, const DefaultOption<V>& o)
{
    p.SetDefault(AnyToVariant(o.value));
}
inline void ApplyOption(PropInfo& p, NoDefaultOption)
{
    p.ClearDefault();
}
inline void ApplyOption(PropInfo& p, StoredConstOption o)
{
    p.SetStored(o.value ? StoredRule::Always : StoredRule::Never);
}
template <class C> void ApplyOption(PropInfo& p, StoredMethodOption<C> o)
{
    auto m = o.method;
    p.SetStored(
        StoredRule::Method, [m](const TObject* obj) { return (static_cast<const C*>(obj)->*m)(); });
}
template <class C> void ApplyOption(PropInfo& p, StoredMutableMethodOption<C> o)
{
    auto m = o.method;
    p.SetStored(StoredRule::Method,
        [m](const TObject* obj) { return (const_cast<C*>(static_cast<const C*>(obj))->*m)(); });
}
inline void ApplyOption(PropInfo& p, PrivateOption)
{
    p.SetPrivate();
}
inline void ApplyOption(PropInfo& p, RangeOption o)
{
    p.SetRange(o.lo, o.hi);
}
inline void ApplyOption(PropInfo& p, AsIntegerOption)
{
    p.SetAsInteger();
}
inline void ApplyOption(PropInfo& p, KindOption o)
{
    p.SetKind(o.kind);
}

class PropSink {
public:
    explicit PropSink(const TClass* parent)
        : parent_(parent)
    {
    }
    void Add(std::unique_ptr<PropInfo> prop, bool published);
    template <class... O> void Publish(const char* name, const O&... options)
    {
        std::unique_ptr<PropInfo> p = CloneInherited(name);
        (ApplyOption(*p, options), ...);
        Add(std::move(p), true);
    }
    struct Item {
        std::unique_ptr<PropInfo> prop;
        bool published;
    };
    std::vector<Item>& Items() { return items_; }

private:
    std::unique_ptr<PropInfo> CloneInherited(const char* name) const;
    const TClass* parent_;
    std::vector<Item> items_;
};

template <class C, class T, auto Read, auto Write, class... O>
std::unique_ptr<PropInfo> MakeProp(const char* name, const char* spelled, const O&... options)
{
    auto p = std::make_unique<TypedProp<C, T, Read, Write>>(name, MakeTypeInfo<T>(spelled));
    if constexpr (std::is_same_v<T, std::string> || std::is_floating_point_v<T>)
        p->SetDefault(AnyToVariant(T {}));
    if (p->Kind() == TypeKind::Component) p->SetDefault(static_cast<TObject*>(nullptr));
    (ApplyOption(*p, options), ...);
    return p;
}

template <class C, class F, F C::*Member, class... O>
std::unique_ptr<PropInfo> MakeEvent(const char* name, const char* spelled, const O&... options)
{
    TypeInfo t;
    t.kind = TypeKind::Method;
    t.name = TrimTypeName(spelled);
    auto p = std::make_unique<EventProp<C, F, Member>>(name, std::move(t));
    (ApplyOption(*p, options), ...);
    return p;
}

struct PropAccess {
    template <class C, int I> static void One(PropSink& sink)
    {
        if constexpr (requires { C::vcl_describe(Idx<I> {}, Tag<C> {}, sink); })
            C::vcl_describe(Idx<I> {}, Tag<C> {}, sink);
    }
    template <class C, int Base, int... I>
    static void Chunk(std::integer_sequence<int, I...>, PropSink& sink)
    {
        (One<C, Base + I>(sink), ...);
    }
    template <class C, int... K> static void All(std::integer_sequence<int, K...>, PropSink& sink)
    {
        (Chunk<C, K * 128>(std::make_integer_sequence<int, 128> {}, sink), ...);
    }
};

template <class C> void CollectProperties(PropSink& sink)
{
    PropAccess::All<C>(std::make_integer_sequence<int, kMaxClassLines / 128> {}, sink);
}

// ---- proxies -----------------------------------------------------------------------

// Base of the property members. D supplies vcl_get() and vcl_set(). Deliberately no
// common base class: that would stop empty members from sharing an address.
template <class D, class T> class Proxy {
public:
    using value_type = T;
    static constexpr bool vcl_is_proxy = true;
    T get() const { return static_cast<const D*>(this)->vcl_get(); }
    operator T() const { return get(); } // NOLINT: reads like the field it stands for

    template <class U>
    requires std::convertible_to<U&&, T> D& operator=(U&& value)
    {
        self().vcl_set(T(std::forward<U>(value)));
        return self();
    }
    T operator->() const requires std::is_pointer_v<T> { return get(); }

#define VCL_PROXY_COMPOUND_(op)                                                                    \
    template <class U>                                                                             \
    requires requires(T t, const U& u)                                                             \
    {                                                                                              \
        t op u;                                                                                    \
    }                                                                                              \
    D& operator op(const U& u)                                                                     \
    {                                                                                              \
        T t = get();                                                                               \
        t op u;                                                                                    \
        self().vcl_set(t);                                                                         \
        return self();                                                                             \
    }
    VCL_PROXY_COMPOUND_(+=)
    VCL_PROXY_COMPOUND_(-=)
    VCL_PROXY_COMPOUND_(*=)
    VCL_PROXY_COMPOUND_(/=)
    VCL_PROXY_COMPOUND_(|=)
    VCL_PROXY_COMPOUND_(&=)
#undef VCL_PROXY_COMPOUND_

    D& operator++() requires std::integral<T>
    {
        self().vcl_set(T(get() + 1));
        return self();
    }
    D& operator--() requires std::integral<T>
    {
        self().vcl_set(T(get() - 1));
        return self();
    }
    T operator++(int) requires std::integral<T>
    {
        T old = get();
        self().vcl_set(T(old + 1));
        return old;
    }
    T operator--(int) requires std::integral<T>
    {
        T old = get();
        self().vcl_set(T(old - 1));
        return old;
    }

    template <class U>
    requires(!requires { U::vcl_is_proxy; }) && requires(const T& t, const U& u)
    {
        {
            t == u
            } -> std::convertible_to<bool>;
    }
    friend bool operator==(const D& a, const U& b)
    {
        return a.get() == b;
    }
    friend bool operator==(const D& a, const D& b)
    {
        return a.get() == b.get();
    }
    friend std::ostream& operator<<(std::ostream& os, const D& p) requires
        requires(std::ostream& s, const T& v)
    {
        s << v;
    }
    {
        return os << p.get();
    }

private:
    D& self()
    {
        return *static_cast<D*>(this);
    }
};

// Read-only member: converts, no assignment.
template <class D, class T> class ReadOnlyProxy {
public:
    using value_type = T;
    static constexpr bool vcl_is_proxy = true;
    T get() const { return static_cast<const D*>(this)->vcl_get(); }
    operator T() const { return get(); } // NOLINT
    T operator->() const requires std::is_pointer_v<T> { return get(); }
    template <class U>
    requires(!requires { U::vcl_is_proxy; }) && requires(const T& t, const U& u)
    {
        {
            t == u
            } -> std::convertible_to<bool>;
    }
    friend bool operator==(const D& a, const U& b) { return a.get() == b; }
};

// One element of an indexed property, as returned by operator[].
template <class Owner, class T, auto Read, auto Write> class IndexedElement {
public:
    IndexedElement(Owner* owner, int index)
        : owner_(owner)
        , index_(index)
    {
    }
    operator T() const { return (owner_->*Read)(index_); } // NOLINT
    T get() const { return (owner_->*Read)(index_); }
    IndexedElement& operator=(const T& value)
    {
        (owner_->*Write)(index_, value);
        return *this;
    }
    IndexedElement& operator=(const IndexedElement& other) { return *this = other.get(); }
    T operator->() const requires std::is_pointer_v<T> { return get(); }
    static constexpr bool vcl_is_proxy = true;
    template <class U>
    requires(!requires { U::vcl_is_proxy; }) && requires(const T& t, const U& u)
    {
        {
            t == u
            } -> std::convertible_to<bool>;
    }
    friend bool operator==(const IndexedElement& a, const U& b) { return a.get() == b; }

private:
    Owner* owner_;
    int index_;
};

} // namespace detail
} // namespace vcl

// ---- declaration macros ------------------------------------------------------------

#define VCL_PROXY_TYPE_(Type, Name, Read, Write)                                                   \
    struct vcl_proxy_##Name : ::vcl::detail::Proxy<vcl_proxy_##Name, Type> {                       \
        using ::vcl::detail::Proxy<vcl_proxy_##Name, Type>::operator=;                             \
        vcl_proxy_##Name() = default;                                                              \
        /* A copy would live apart from its object: `auto x = obj->Prop` must not compile. */      \
        vcl_proxy_##Name(const vcl_proxy_##Name&) = delete;                                        \
        vcl_proxy_##Name& operator=(const vcl_proxy_##Name& other)                                 \
        {                                                                                          \
            vcl_set(other.get());                                                                  \
            return *this;                                                                          \
        }                                                                                          \
        vcl_self* vcl_owner() const { return ::vcl::detail::OwnerOf(this, &vcl_self::Name); }      \
        Type vcl_get() const { return ::vcl::detail::ReadVia<&vcl_self::Read>(vcl_owner()); }      \
        void vcl_set(Type const& v) { ::vcl::detail::WriteVia<&vcl_self::Write>(vcl_owner(), v); } \
    };                                                                                             \
    [[no_unique_address]] vcl_proxy_##Name Name

#define VCL_DESCRIBE_(Expr)                                                                        \
    static void vcl_describe(::vcl::detail::Idx<__LINE__ - vcl_line0>,                             \
        ::vcl::detail::Tag<vcl_self>, ::vcl::detail::PropSink& vcl_sink)                           \
    {                                                                                              \
        Expr;                                                                                      \
    }                                                                                              \
    static_assert(__LINE__ - vcl_line0 < ::vcl::detail::kMaxClassLines,                            \
        "property declared too far from VCL_CLASS")

// A published property: type, name, getter, setter (member functions or fields), then
// options: vcl::Default(v), vcl::NoDefault(), vcl::Stored(&C::IsXStored),
// vcl::NotStored(), vcl::Private(), vcl::Range(lo, hi), vcl::AsInteger(), vcl::AsColor().
// One declaration per line.
#define VCL_PROPERTY(Type, Name, Read, Write, ...)                                                 \
    VCL_PROXY_TYPE_(Type, Name, Read, Write);                                                      \
    VCL_DESCRIBE_(                                                                                 \
        vcl_sink.Add(::vcl::detail::MakeProp<vcl_self, Type, &vcl_self::Read, &vcl_self::Write>(   \
                         #Name, #Type __VA_OPT__(, ) __VA_ARGS__),                                 \
            true))

// Declared with everything a published property has, but published only by a
// descendant that names it in VCL_PUBLISH (the classic protected property).
#define VCL_PROTECTED_PROPERTY(Type, Name, Read, Write, ...)                                       \
    VCL_PROXY_TYPE_(Type, Name, Read, Write);                                                      \
    VCL_DESCRIBE_(                                                                                 \
        vcl_sink.Add(::vcl::detail::MakeProp<vcl_self, Type, &vcl_self::Read, &vcl_self::Write>(   \
                         #Name, #Type __VA_OPT__(, ) __VA_ARGS__),                                 \
            false))

// Publishes (or republishes with other options, e.g. a new default) an inherited
// property or event. Write it in a public section: it also makes the member public.
#define VCL_PUBLISH(Name, ...)                                                                     \
    using inherited::Name;                                                                         \
    VCL_DESCRIBE_(vcl_sink.Publish(#Name __VA_OPT__(, ) __VA_ARGS__))

// A published event: a std::function member, fired only when assigned.
#define VCL_EVENT(Type, Name, ...)                                                                 \
    Type Name;                                                                                     \
    VCL_DESCRIBE_(vcl_sink.Add(::vcl::detail::MakeEvent<vcl_self, Type, &vcl_self::Name>(          \
                                   #Name, #Type __VA_OPT__(, ) __VA_ARGS__),                       \
        true))
#define VCL_PROTECTED_EVENT(Type, Name, ...)                                                       \
    Type Name;                                                                                     \
    VCL_DESCRIBE_(vcl_sink.Add(::vcl::detail::MakeEvent<vcl_self, Type, &vcl_self::Name>(          \
                                   #Name, #Type __VA_OPT__(, ) __VA_ARGS__),                       \
        false))

// A public property that is not in the table (run-time only).
#define VCL_PUBLIC_PROPERTY(Type, Name, Read, Write) VCL_PROXY_TYPE_(Type, Name, Read, Write)

#define VCL_READONLY(Type, Name, Read)                                                             \
    struct vcl_proxy_##Name : ::vcl::detail::ReadOnlyProxy<vcl_proxy_##Name, Type> {               \
        vcl_proxy_##Name() = default;                                                              \
        vcl_proxy_##Name(const vcl_proxy_##Name&) = delete;                                        \
        vcl_proxy_##Name& operator=(const vcl_proxy_##Name&) = delete;                             \
        vcl_self* vcl_owner() const { return ::vcl::detail::OwnerOf(this, &vcl_self::Name); }      \
        Type vcl_get() const { return ::vcl::detail::ReadVia<&vcl_self::Read>(vcl_owner()); }      \
    };                                                                                             \
    [[no_unique_address]] vcl_proxy_##Name Name

// Indexed property: Name[i] reads Read(i) and writes Write(i, value).
#define VCL_INDEXED(Type, Name, Read, Write)                                                       \
    struct vcl_proxy_##Name {                                                                      \
        vcl_proxy_##Name() = default;                                                              \
        vcl_proxy_##Name(const vcl_proxy_##Name&) = delete;                                        \
        vcl_proxy_##Name& operator=(const vcl_proxy_##Name&) = delete;                             \
        vcl_self* vcl_owner() const { return ::vcl::detail::OwnerOf(this, &vcl_self::Name); }      \
        auto operator[](int index)                                                                 \
        {                                                                                          \
            return ::vcl::detail::IndexedElement<vcl_self, Type, &vcl_self::Read,                  \
                &vcl_self::Write>(vcl_owner(), index);                                             \
        }                                                                                          \
        Type operator[](int index) const { return (vcl_owner()->*(&vcl_self::Read))(index); }      \
    };                                                                                             \
    [[no_unique_address]] vcl_proxy_##Name Name

#define VCL_INDEXED_READONLY(Type, Name, Read)                                                     \
    struct vcl_proxy_##Name {                                                                      \
        vcl_proxy_##Name() = default;                                                              \
        vcl_proxy_##Name(const vcl_proxy_##Name&) = delete;                                        \
        vcl_proxy_##Name& operator=(const vcl_proxy_##Name&) = delete;                             \
        vcl_self* vcl_owner() const { return ::vcl::detail::OwnerOf(this, &vcl_self::Name); }      \
        Type operator[](int index) const { return (vcl_owner()->*(&vcl_self::Read))(index); }      \
    };                                                                                             \
    [[no_unique_address]] vcl_proxy_##Name Name
