// Type descriptions for published properties: the kinds of value a property can hold,
// enumerations with their names, sets of enumerations, and the Variant in which generic
// code passes property values around.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace vcl {

class TObject;
class TClass;

enum class TypeKind {
    Boolean,
    Integer, // every integer type and subrange
    Char, // one 8-bit character
    Enumeration, // names from VCL_ENUM
    Set, // TSet of an enumeration
    Float, // Extended and double
    String,
    Color, // TColor: written by name where one exists
    Cursor, // TCursor: written by name where one exists
    Charset, // a font character set: written by name where one exists
    Class, // a TPersistent sub-object, assigned with Assign
    Component, // a reference to a component, written by name
    Method, // an event
};

// Names of an enumeration, in ordinal order. Look-up is case-insensitive.
class EnumInfo {
public:
    // `names` is the stringised enumerator list: "lctRed, lctBlue, ...".
    EnumInfo(const char* typeName, const char* names);
    const std::string& TypeName() const { return typeName_; }
    int Count() const { return int(names_.size()); }
    const std::string& Name(int ordinal) const { return names_.at(std::size_t(ordinal)); }
    // -1 when no enumerator has this name.
    int IndexOf(std::string_view name) const;

private:
    std::string typeName_;
    std::vector<std::string> names_;
};

// Declares an enumeration with ordinals 0, 1, 2, ... and its names for the property
// table:  VCL_ENUM(LedStyleType, lstRound, lstSquare, lstSimpleRound);
// Use it at namespace scope.
#define VCL_ENUM(Name, ...)                                                                        \
    enum Name { __VA_ARGS__ };                                                                     \
    inline const ::vcl::EnumInfo& vcl_enum_info(Name*)                                             \
    {                                                                                              \
        static const ::vcl::EnumInfo info(#Name, #__VA_ARGS__);                                    \
        return info;                                                                               \
    }

// Enumerations whose names the property table knows.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E* p)
{
    {
        vcl_enum_info(p)
        } -> std::same_as<const EnumInfo&>;
};

template <NamedEnum E> const EnumInfo& EnumInfoOf()
{
    return vcl_enum_info(static_cast<E*>(nullptr));
}

// A set of up to 64 enumerators (the classic `set of`), stored as a bit mask.
template <class E> class TSet {
public:
    constexpr TSet() = default;
    constexpr TSet(std::initializer_list<E> items)
    {
        for (E e : items)
            bits_ |= bit(e);
    }
    static constexpr TSet FromMask(std::uint64_t mask)
    {
        TSet s;
        s.bits_ = mask;
        return s;
    }
    constexpr std::uint64_t Mask() const { return bits_; }
    constexpr bool Contains(E e) const { return (bits_ & bit(e)) != 0; }
    constexpr bool Empty() const { return bits_ == 0; }
    constexpr TSet& Include(E e)
    {
        bits_ |= bit(e);
        return *this;
    }
    constexpr TSet& Exclude(E e)
    {
        bits_ &= ~bit(e);
        return *this;
    }
    constexpr TSet& operator+=(TSet o)
    {
        bits_ |= o.bits_;
        return *this;
    }
    constexpr TSet& operator-=(TSet o)
    {
        bits_ &= ~o.bits_;
        return *this;
    }
    constexpr TSet& operator*=(TSet o)
    {
        bits_ &= o.bits_;
        return *this;
    }
    constexpr TSet& operator+=(E e) { return Include(e); }
    constexpr TSet& operator-=(E e) { return Exclude(e); }
    friend constexpr TSet operator+(TSet a, TSet b) { return a += b; }
    friend constexpr TSet operator-(TSet a, TSet b) { return a -= b; }
    friend constexpr TSet operator*(TSet a, TSet b) { return a *= b; }
    friend constexpr TSet operator+(TSet a, E e) { return a.Include(e); }
    friend constexpr TSet operator-(TSet a, E e) { return a.Exclude(e); }
    friend constexpr bool operator==(TSet a, TSet b) = default;

private:
    static constexpr std::uint64_t bit(E e) { return std::uint64_t(1) << unsigned(e); }
    std::uint64_t bits_ = 0;
};

template <class T> struct IsTSet : std::false_type {
};
template <class E> struct IsTSet<TSet<E>> : std::true_type {
    using Element = E;
};

// Describes the type of a property.
struct TypeInfo {
    TypeKind kind = TypeKind::Integer;
    std::string name; // "Integer", "Byte", "LedColorType", "TFont", ...
    std::int64_t min = 0; // bounds of integer kinds and of Char
    std::int64_t max = 0;
    const EnumInfo* enumInfo = nullptr; // Enumeration, and the element type of a Set
    const TClass& (*classType)() = nullptr; // Class and Component
};

// A property value passed around by generic code. Enumerations, sets (as their mask),
// colours and cursors travel as integers, Char as a one-character string, Class and
// Component as the object pointer. Events do not travel as Variants.
using Variant
    = std::variant<std::monostate, bool, std::int64_t, long double, std::string, TObject*>;

} // namespace vcl
