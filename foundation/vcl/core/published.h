// Published properties and events: what a class declaration needs.
//
// A class declares each published property once, inside its body, in the order it is to
// be streamed:
//
//     VCL_PROPERTY(bool, Blink, FBlink, SetBlink, vcl::Default(false));
//     VCL_EVENT(TNotifyEvent, OnChange);
//
// The declaration gives a member `Blink` of type vcl::Property<bool> that reads through
// the getter and writes through the setter (`Led->Blink = true; bool b = Led->Blink;`),
// and a describer from which the class's run-time table (TClass::Properties) is built
// where the class is implemented. Getters and setters may be member functions or
// fields. The table side (PropInfo and the generic access by name) is in properties.h;
// a header that only declares components needs this file alone. See docs/properties.md.
//
// Sections: the declaration options; the property members (Property, ReadOnlyProperty,
// IndexedProperty); the declaration counter; the macros.
#pragma once

#include <concepts>
#include <cstdint>
#include <iosfwd>
#include <type_traits>
#include <utility>

#include "foundation/vcl/core/object.h"

namespace vcl {

enum class TypeKind;

// Marks a type as TColor for the property table when it is a type of its own; when the
// colour type is a plain integer alias, use the vcl::AsColor() option instead.
template <class T> struct IsColorType : std::false_type {
};

// ---- declaration options ---------------------------------------------------------

template <class V> struct DefaultOption {
    V value;
};
template <class V> DefaultOption<V> Default(V value)
{
    return { value };
}
inline DefaultOption<const char*> Default(const char* value)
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
// The property table's kind for an integer property (colour, cursor, character set).
struct KindOption {
    TypeKind kind;
};
KindOption AsColor();
KindOption AsCursor();
KindOption AsCharset();

// ---- property members ------------------------------------------------------------

namespace detail {

// How a property member reaches its object's getter and setter: one constant table
// per declaration, shared by every object of the class.
template <class T> struct PropOps {
    T (*get)(const void* owner);
    void (*set)(void* owner, const T& value);
};
template <class T> struct IndexedOps {
    T (*get)(const void* owner, int index);
    void (*set)(void* owner, int index, const T& value);
};

// Getters and setters may be member functions or fields (a field as setter stores).
template <class C, class T, auto Read> T GetThunk(const void* owner)
{
    C* o = const_cast<C*>(static_cast<const C*>(owner));
    if constexpr (std::is_member_function_pointer_v<decltype(Read)>)
        return static_cast<T>((o->*Read)());
    else
        return static_cast<T>(o->*Read);
}
template <class C, class T, auto Write> void SetThunk(void* owner, const T& value)
{
    C* o = static_cast<C*>(owner);
    if constexpr (std::is_member_function_pointer_v<decltype(Write)>)
        (o->*Write)(value);
    else
        o->*Write = value;
}
template <class C, class T, auto Read> T GetIndexedThunk(const void* owner, int index)
{
    return static_cast<T>((static_cast<const C*>(owner)->*Read)(index));
}
template <class C, class T, auto Write> void SetIndexedThunk(void* owner, int index, const T& v)
{
    (static_cast<C*>(owner)->*Write)(index, v);
}

template <class C, class T, auto Read, auto Write>
inline constexpr PropOps<T> kOps { &GetThunk<C, T, Read>, &SetThunk<C, T, Write> };
template <class C, class T, auto Read>
inline constexpr PropOps<T> kReadOps { &GetThunk<C, T, Read>, nullptr };
template <class C, class T, auto Read, auto Write>
inline constexpr IndexedOps<T> kIndexedOps { &GetIndexedThunk<C, T, Read>,
    &SetIndexedThunk<C, T, Write> };
template <class C, class T, auto Read>
inline constexpr IndexedOps<T> kIndexedReadOps { &GetIndexedThunk<C, T, Read>, nullptr };

// The object a table entry's accessors take: the object as the class that declared
// them.
using OwnerFn = void* (*)(const TObject* obj);
template <class C> void* OwnerOfObject(const TObject* obj)
{
    return const_cast<C*>(static_cast<const C*>(obj));
}

// The members below are told apart from the values they stand for.
template <class U> concept NotProperty = !requires { U::vcl_is_property; };

} // namespace detail

// The member a VCL_PROPERTY declaration gives. It holds its object and the constant
// table of that declaration's accessors, so it reads and writes like the field it
// stands for. It cannot be copied: a copy would live apart from its object
// (`auto x = obj->Prop` does not compile; `T x = obj->Prop` reads the value).
template <class T> class Property {
public:
    using value_type = T;
    static constexpr bool vcl_is_property = true;

    Property(void* owner, const detail::PropOps<T>* ops)
        : owner_(owner)
        , ops_(ops)
    {
    }
    Property(const Property&) = delete;
    Property& operator=(const Property& other)
    {
        set(other.get());
        return *this;
    }

    T get() const { return ops_->get(owner_); }
    void set(const T& value) { ops_->set(owner_, value); }
    operator T() const { return get(); } // NOLINT: reads like the field it stands for

    template <class U>
    requires std::convertible_to<U&&, T> Property& operator=(U&& value)
    {
        set(T(std::forward<U>(value)));
        return *this;
    }
    T operator->() const requires std::is_pointer_v<T> { return get(); }

    // Events declared with a setter: `if (obj->OnTimer) ...`. A member is not callable
    // itself (call `obj->OnTimer.get()(sender)`): a callable member would be taken by
    // std::function's converting constructor, which must copy it.
    explicit operator bool() const requires std::is_class_v<T> && std::is_constructible_v<bool, T>
    {
        return bool(get());
    }

    template <class U>
    requires requires(T t, const U& u) { t += u; }
    Property& operator+=(const U& u)
    {
        T t = get();
        t += u;
        set(t);
        return *this;
    }
    template <class U>
    requires requires(T t, const U& u) { t -= u; }
    Property& operator-=(const U& u)
    {
        T t = get();
        t -= u;
        set(t);
        return *this;
    }
    template <class U>
    requires requires(T t, const U& u) { t *= u; }
    Property& operator*=(const U& u)
    {
        T t = get();
        t *= u;
        set(t);
        return *this;
    }
    template <class U>
    requires requires(T t, const U& u) { t /= u; }
    Property& operator/=(const U& u)
    {
        T t = get();
        t /= u;
        set(t);
        return *this;
    }
    template <class U>
    requires requires(T t, const U& u) { t |= u; }
    Property& operator|=(const U& u)
    {
        T t = get();
        t |= u;
        set(t);
        return *this;
    }
    template <class U>
    requires requires(T t, const U& u) { t &= u; }
    Property& operator&=(const U& u)
    {
        T t = get();
        t &= u;
        set(t);
        return *this;
    }

    Property& operator++() requires std::integral<T>
    {
        set(T(get() + 1));
        return *this;
    }
    Property& operator--() requires std::integral<T>
    {
        set(T(get() - 1));
        return *this;
    }
    T operator++(int) requires std::integral<T>
    {
        T old = get();
        set(T(old + 1));
        return old;
    }
    T operator--(int) requires std::integral<T>
    {
        T old = get();
        set(T(old - 1));
        return old;
    }

    template <detail::NotProperty U>
    requires requires(const T& t, const U& u) { { t == u } -> std::convertible_to<bool>; }
    friend bool operator==(const Property& a, const U& b)
    {
        return a.get() == b;
    }
    friend bool operator==(const Property& a, const Property& b) { return a.get() == b.get(); }
    friend std::ostream& operator<<(std::ostream& os, const Property& p)
        requires requires(std::ostream& s, const T& v) { s << v; }
    {
        return os << p.get();
    }

private:
    void* owner_;
    const detail::PropOps<T>* ops_;
};

// A member that reads only.
template <class T> class ReadOnlyProperty {
public:
    using value_type = T;
    static constexpr bool vcl_is_property = true;

    ReadOnlyProperty(const void* owner, const detail::PropOps<T>* ops)
        : owner_(owner)
        , ops_(ops)
    {
    }
    ReadOnlyProperty(const ReadOnlyProperty&) = delete;
    ReadOnlyProperty& operator=(const ReadOnlyProperty&) = delete;

    T get() const { return ops_->get(owner_); }
    operator T() const { return get(); } // NOLINT
    T operator->() const requires std::is_pointer_v<T> { return get(); }

    template <detail::NotProperty U>
    requires requires(const T& t, const U& u) { { t == u } -> std::convertible_to<bool>; }
    friend bool operator==(const ReadOnlyProperty& a, const U& b)
    {
        return a.get() == b;
    }

private:
    const void* owner_;
    const detail::PropOps<T>* ops_;
};

// Indexed member: Name[i] reads Read(i) and, unless read-only, writes Write(i, value).
template <class T> class IndexedProperty {
public:
    // One element, as operator[] gives it.
    class Element {
    public:
        static constexpr bool vcl_is_property = true;
        Element(const IndexedProperty* p, int index)
            : p_(p)
            , index_(index)
        {
        }
        T get() const { return p_->ops_->get(p_->owner_, index_); }
        operator T() const { return get(); } // NOLINT
        Element& operator=(const T& value)
        {
            p_->ops_->set(p_->owner_, index_, value);
            return *this;
        }
        Element& operator=(const Element& other) { return *this = other.get(); }
        T operator->() const requires std::is_pointer_v<T> { return get(); }
        template <detail::NotProperty U>
        requires requires(const T& t, const U& u) { { t == u } -> std::convertible_to<bool>; }
        friend bool operator==(const Element& a, const U& b)
        {
            return a.get() == b;
        }

    private:
        const IndexedProperty* p_;
        int index_;
    };

    IndexedProperty(void* owner, const detail::IndexedOps<T>* ops)
        : owner_(owner)
        , ops_(ops)
    {
    }
    IndexedProperty(const IndexedProperty&) = delete;
    IndexedProperty& operator=(const IndexedProperty&) = delete;

    Element operator[](int index) { return Element(this, index); }
    T operator[](int index) const { return ops_->get(owner_, index); }

private:
    void* owner_;
    const detail::IndexedOps<T>* ops_;
};

// Read-only indexed member.
template <class T> class IndexedReadOnlyProperty {
public:
    IndexedReadOnlyProperty(const void* owner, const detail::IndexedOps<T>* ops)
        : owner_(owner)
        , ops_(ops)
    {
    }
    IndexedReadOnlyProperty(const IndexedReadOnlyProperty&) = delete;
    IndexedReadOnlyProperty& operator=(const IndexedReadOnlyProperty&) = delete;
    T operator[](int index) const { return ops_->get(owner_, index); }

private:
    const void* owner_;
    const detail::IndexedOps<T>* ops_;
};

// ---- the declaration counter -----------------------------------------------------

namespace detail {

// Each declaration in a class body takes the next number: VCL_CLASS declares
// vcl_counter(Rank<0>) returning Idx<0>, and every declaration asks which overload a
// Rank<kMaxDeclarations> argument selects (the highest declared so far, since a deeper
// base is a worse match) and declares the overload one higher. The class's table is
// then built from describers 1..n where the class is implemented.
inline constexpr int kMaxDeclarations = 255;
template <int N> struct Rank : Rank<N - 1> {
};
template <> struct Rank<0> {
};

} // namespace detail
} // namespace vcl

// ---- declaration macros ------------------------------------------------------------

// Takes the next declaration number as the constant vcl_n_<line>; one declaration per line.
#define VCL_NUMBER_(N)                                                                             \
    static constexpr int N                                                                         \
        = decltype(vcl_counter(::vcl::detail::Rank<::vcl::detail::kMaxDeclarations> {}))::value    \
        + 1;                                                                                       \
    static_assert(N < ::vcl::detail::kMaxDeclarations, "too many declarations in one class");   \
    static ::vcl::detail::Idx<N> vcl_counter(::vcl::detail::Rank<N>)

// A describer: adds the declaration to the class's table when the table is built.
#define VCL_DESCRIBER_(N, ...)                                                                     \
    VCL_NUMBER_(N);                                                                                \
    template <class S> static void vcl_describe(::vcl::detail::Idx<N>, S& vcl_sink)                \
    {                                                                                              \
        __VA_ARGS__;                                                                               \
    }                                                                                              \
    static_assert(true)

#define VCL_MEMBER_(Type, Name, Read, Write)                                                       \
    ::vcl::Property<Type> Name                                                                     \
    {                                                                                              \
        this, &::vcl::detail::kOps<vcl_self, Type, &vcl_self::Read, &vcl_self::Write>              \
    }

#define VCL_PROPERTY_(Published, Type, Name, Read, Write, ...)                                     \
    VCL_MEMBER_(Type, Name, Read, Write);                                                          \
    VCL_DESCRIBER_(VCL_CONCAT(vcl_n_, __LINE__),                                                   \
        vcl_sink.Add(&::vcl::detail::kOps<vcl_self, Type, &vcl_self::Read, &vcl_self::Write>,      \
            &::vcl::detail::OwnerOfObject<vcl_self>, #Name, #Type,                                 \
            Published __VA_OPT__(, ) __VA_ARGS__))

// A published property: type, name, getter, setter (member functions or fields), then
// options: vcl::Default(v), vcl::NoDefault(), vcl::Stored(&C::IsXStored),
// vcl::NotStored(), vcl::Private(), vcl::Range(lo, hi), vcl::AsInteger(), vcl::AsColor().
// One declaration per line.
#define VCL_PROPERTY(Type, Name, Read, Write, ...)                                                 \
    VCL_PROPERTY_(true, Type, Name, Read, Write __VA_OPT__(, ) __VA_ARGS__)

// Declared with everything a published property has, but published only by a
// descendant that names it in VCL_PUBLISH (the classic protected property).
#define VCL_PROTECTED_PROPERTY(Type, Name, Read, Write, ...)                                       \
    VCL_PROPERTY_(false, Type, Name, Read, Write __VA_OPT__(, ) __VA_ARGS__)

// Publishes (or republishes with other options, e.g. a new default) an inherited
// property or event. Write it in a public section: it also makes the member public.
#define VCL_PUBLISH(Name, ...)                                                                     \
    using inherited::Name;                                                                         \
    VCL_DESCRIBER_(VCL_CONCAT(vcl_n_, __LINE__), vcl_sink.Publish(#Name __VA_OPT__(, ) __VA_ARGS__))

// A published event: a std::function member, fired only when assigned.
#define VCL_EVENT(Type, Name, ...)                                                                 \
    Type Name;                                                                                     \
    VCL_DESCRIBER_(VCL_CONCAT(vcl_n_, __LINE__),                                                   \
        vcl_sink.AddEvent(&::vcl::detail::kOps<vcl_self, Type, &vcl_self::Name, &vcl_self::Name>,  \
            &::vcl::detail::OwnerOfObject<vcl_self>, #Name, #Type, true __VA_OPT__(, ) __VA_ARGS__))
#define VCL_PROTECTED_EVENT(Type, Name, ...)                                                       \
    Type Name;                                                                                     \
    VCL_DESCRIBER_(VCL_CONCAT(vcl_n_, __LINE__),                                                   \
        vcl_sink.AddEvent(&::vcl::detail::kOps<vcl_self, Type, &vcl_self::Name, &vcl_self::Name>,  \
            &::vcl::detail::OwnerOfObject<vcl_self>, #Name, #Type, false __VA_OPT__(, ) __VA_ARGS__))

// A published event with a getter and a setter: assigning a handler through the member
// (`Timer1->OnTimer = handler`) runs the setter, as assigning any property does.
#define VCL_EVENT_PROPERTY(Type, Name, Read, Write, ...)                                           \
    VCL_MEMBER_(Type, Name, Read, Write);                                                          \
    VCL_DESCRIBER_(VCL_CONCAT(vcl_n_, __LINE__),                                                   \
        vcl_sink.AddEvent(&::vcl::detail::kOps<vcl_self, Type, &vcl_self::Read, &vcl_self::Write>, \
            &::vcl::detail::OwnerOfObject<vcl_self>, #Name, #Type, true __VA_OPT__(, ) __VA_ARGS__))
#define VCL_PROTECTED_EVENT_PROPERTY(Type, Name, Read, Write, ...)                                 \
    VCL_MEMBER_(Type, Name, Read, Write);                                                          \
    VCL_DESCRIBER_(VCL_CONCAT(vcl_n_, __LINE__),                                                   \
        vcl_sink.AddEvent(&::vcl::detail::kOps<vcl_self, Type, &vcl_self::Read, &vcl_self::Write>, \
            &::vcl::detail::OwnerOfObject<vcl_self>, #Name, #Type, false __VA_OPT__(, ) __VA_ARGS__))

// A public property that is not in the table (run-time only).
#define VCL_PUBLIC_PROPERTY(Type, Name, Read, Write) VCL_MEMBER_(Type, Name, Read, Write)

#define VCL_READONLY(Type, Name, Read)                                                             \
    ::vcl::ReadOnlyProperty<Type> Name                                                             \
    {                                                                                              \
        this, &::vcl::detail::kReadOps<vcl_self, Type, &vcl_self::Read>                            \
    }

// Indexed property: Name[i] reads Read(i) and writes Write(i, value).
#define VCL_INDEXED(Type, Name, Read, Write)                                                       \
    ::vcl::IndexedProperty<Type> Name                                                              \
    {                                                                                              \
        this, &::vcl::detail::kIndexedOps<vcl_self, Type, &vcl_self::Read, &vcl_self::Write>       \
    }

#define VCL_INDEXED_READONLY(Type, Name, Read)                                                     \
    ::vcl::IndexedReadOnlyProperty<Type> Name                                                      \
    {                                                                                              \
        this, &::vcl::detail::kIndexedReadOps<vcl_self, Type, &vcl_self::Read>                     \
    }
