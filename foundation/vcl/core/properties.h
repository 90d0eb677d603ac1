// The property table: one PropInfo per published property, built from the describers
// that the declarations in properties.h give, and generic access to properties by name.
// The form reader and writer, the designer and generic tools use it; the source file
// that implements a class (VCL_IMPLEMENT_CLASS) includes it, a header need not.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "foundation/vcl/core/cursors.h"
#include "foundation/vcl/core/exceptions.h"
#include "foundation/vcl/core/object.h"
#include "foundation/vcl/core/published.h"
#include "foundation/vcl/core/typeinfo.h"

namespace vcl {

class TPersistent;
class TComponent;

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

namespace detail {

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
TypeInfo EventTypeInfo(const char* spelled);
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

// A property's table entry. One class per value type: the accessors are the same
// constant table (PropOps) that the declaration's member uses.
template <class T> class TypedProp final : public PropInfo {
public:
    TypedProp(std::string name, TypeInfo type, const PropOps<T>* ops, OwnerFn owner)
        : PropInfo(std::move(name), std::move(type))
        , ops_(ops)
        , owner_(owner)
    {
    }
    std::unique_ptr<PropInfo> Clone() const override;
    Variant GetValue(const TObject* obj) const override;
    void SetValue(TObject* obj, const Variant& value) const override;

private:
    const PropOps<T>* ops_;
    OwnerFn owner_;
};

template <class T> std::unique_ptr<PropInfo> TypedProp<T>::Clone() const
{
    return std::make_unique<TypedProp>(*this);
}
template <class T> Variant TypedProp<T>::GetValue(const TObject* obj) const
{
    return AnyToVariant<T>(ops_->get(owner_(obj)));
}
template <class T> void TypedProp<T>::SetValue(TObject* obj, const Variant& value) const
{
    Variant v = Check(value);
    ops_->set(owner_(obj), FromVariant<T>(v, *this));
}

// The entries of the common value types are compiled once, in properties.cpp.
extern template class TypedProp<bool>;
extern template class TypedProp<int>;
extern template class TypedProp<unsigned>;
extern template class TypedProp<std::uint8_t>;
extern template class TypedProp<std::int64_t>;
extern template class TypedProp<long double>;
extern template class TypedProp<double>;
extern template class TypedProp<std::string>;

// An event's table entry: a std::function field (VCL_EVENT) or an event reached
// through a getter and a setter (VCL_EVENT_PROPERTY).
template <class F> class EventProp final : public PropInfo {
public:
    EventProp(std::string name, TypeInfo type, const PropOps<F>* ops, OwnerFn owner)
        : PropInfo(std::move(name), std::move(type))
        , ops_(ops)
        , owner_(owner)
    {
    }
    std::unique_ptr<PropInfo> Clone() const override;
    Variant GetValue(const TObject*) const override { return {}; }
    void SetValue(TObject*, const Variant&) const override;
    bool IsAssigned(const TObject* obj) const override;
    bool SetHandler(TObject* obj, const std::any& handler) const override;
    void ClearHandler(TObject* obj) const override;
    const std::type_info& HandlerType() const override;
    const std::type_info& HandlerTarget(const TObject* obj) const override;

private:
    const PropOps<F>* ops_;
    OwnerFn owner_;
};

template <class F> std::unique_ptr<PropInfo> EventProp<F>::Clone() const
{
    return std::make_unique<EventProp>(*this);
}
template <class F> void EventProp<F>::SetValue(TObject*, const Variant&) const
{
    BadValue(*this, "events are bound by handler name");
}
template <class F> bool EventProp<F>::IsAssigned(const TObject* obj) const
{
    return bool(ops_->get(owner_(obj)));
}
template <class F> bool EventProp<F>::SetHandler(TObject* obj, const std::any& handler) const
{
    const F* f = std::any_cast<F>(&handler);
    if (!f) return false;
    ops_->set(owner_(obj), *f);
    return true;
}
template <class F> void EventProp<F>::ClearHandler(TObject* obj) const
{
    ops_->set(owner_(obj), F {});
}
template <class F> const std::type_info& EventProp<F>::HandlerType() const
{
    return typeid(F);
}
template <class F> const std::type_info& EventProp<F>::HandlerTarget(const TObject* obj) const
{
    return ops_->get(owner_(obj)).target_type();
}

// TNotifyEvent's entry is compiled once.
extern template class EventProp<std::function<void(TObject*)>>;

// ---- options -----------------------------------------------------------------------

// Out of line, so that a class's many declarations share one copy per value type.
template <class V> [[gnu::noinline]] void ApplyOption(PropInfo& p, const DefaultOption<V>& o)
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

// A property's entry with the implicit defaults of its type. Out of line, so that a
// class's many declarations share one copy per value type.
template <class T>
[[gnu::noinline]] std::unique_ptr<PropInfo> NewTypedProp(
    const char* name, const char* spelled, const PropOps<T>* ops, OwnerFn owner)
{
    auto p = std::make_unique<TypedProp<T>>(name, MakeTypeInfo<T>(spelled), ops, owner);
    if constexpr (std::is_same_v<T, std::string> || std::is_floating_point_v<T>)
        p->SetDefault(AnyToVariant(T {}));
    if (p->Kind() == TypeKind::Component) p->SetDefault(static_cast<TObject*>(nullptr));
    return p;
}
template <class F>
[[gnu::noinline]] std::unique_ptr<PropInfo> NewEventProp(
    const char* name, const char* spelled, const PropOps<F>* ops, OwnerFn owner)
{
    return std::make_unique<EventProp<F>>(name, EventTypeInfo(spelled), ops, owner);
}

extern template std::unique_ptr<PropInfo> NewTypedProp<bool>(
    const char*, const char*, const PropOps<bool>*, OwnerFn);
extern template std::unique_ptr<PropInfo> NewTypedProp<int>(
    const char*, const char*, const PropOps<int>*, OwnerFn);
extern template std::unique_ptr<PropInfo> NewTypedProp<std::string>(
    const char*, const char*, const PropOps<std::string>*, OwnerFn);
extern template std::unique_ptr<PropInfo> NewEventProp<std::function<void(TObject*)>>(
    const char*, const char*, const PropOps<std::function<void(TObject*)>>*, OwnerFn);

// Receives the describers of one class, in declaration order.
class PropSink {
public:
    explicit PropSink(const TClass* parent)
        : parent_(parent)
    {
    }
    template <class T, class... O>
    void Add(const PropOps<T>* ops, OwnerFn owner, const char* name, const char* spelled,
        bool published, const O&... options)
    {
        PropInfo& p = add(NewTypedProp<T>(name, spelled, ops, owner), published);
        (ApplyOption(p, options), ...);
    }
    template <class F, class... O>
    void AddEvent(const PropOps<F>* ops, OwnerFn owner, const char* name, const char* spelled,
        bool published, const O&... options)
    {
        PropInfo& p = add(NewEventProp<F>(name, spelled, ops, owner), published);
        (ApplyOption(p, options), ...);
    }
    template <class... O> void Publish(const char* name, const O&... options)
    {
        PropInfo& p = add(CloneInherited(name), true);
        (ApplyOption(p, options), ...);
    }
    struct Item {
        std::unique_ptr<PropInfo> prop;
        bool published;
    };
    std::vector<Item>& Items() { return items_; }

private:
    PropInfo& add(std::unique_ptr<PropInfo> prop, bool published);
    std::unique_ptr<PropInfo> CloneInherited(const char* name) const;
    const TClass* parent_;
    std::vector<Item> items_;
};

template <class C> struct Collector {
    static void Run(PropSink& sink)
    {
        constexpr int n = decltype(C::vcl_counter(Rank<kMaxDeclarations> {}))::value;
        if constexpr (n > 0) {
            [&]<int... I>(std::integer_sequence<int, I...>) {
                (C::vcl_describe(Idx<I + 1> {}, sink), ...);
            }(std::make_integer_sequence<int, n> {});
        }
    }
};

} // namespace detail
} // namespace vcl
