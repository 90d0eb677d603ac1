// Run-time class information: every framework class has one TClass describing its
// name, its parent, how to create it and its published properties. TObject is the root
// of the hierarchy. Classes are found by name through the class registry, which the
// form reader uses to create what a form file names.
//
// A class takes part by writing VCL_CLASS(Self, Parent) at the top of its body and
// VCL_IMPLEMENT_CLASS(Self) once in its source file (which also registers it).
#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vcl {

class TObject;
class TComponent;
class PropInfo;
class TClass;

namespace detail {
template <int N> struct Idx {
    static constexpr int value = N;
};
template <int N> struct Rank;
class PropSink;
} // namespace detail

class TClass {
public:
    using FactoryFn = TObject* (*)(TComponent* owner);
    using ParentFn = const TClass& (*)();
    using PropsFn = void (*)(detail::PropSink& sink);

    TClass(std::string_view qualifiedName, ParentFn parent, FactoryFn factory, PropsFn props);
    ~TClass();
    TClass(const TClass&) = delete;
    TClass& operator=(const TClass&) = delete;

    const std::string& ClassName() const { return name_; }
    const TClass* ClassParent() const;
    bool InheritsFrom(const TClass& other) const;
    template <class T> bool InheritsFrom() const { return InheritsFrom(T::StaticClass()); }

    // Abstract classes and classes without a public (owner) constructor cannot be
    // created by name.
    bool CanCreate() const { return factory_ != nullptr; }
    // Creates an instance with the given owner; raises EInvalidOperation when the
    // class cannot be created.
    TObject* Create(TComponent* owner = nullptr) const;

    // Published properties and events, inherited ones first, in declaration order.
    const std::vector<const PropInfo*>& Properties() const;
    // Case-insensitive look-up of a published property; nullptr when absent.
    const PropInfo* FindProperty(std::string_view name) const;
    // Also finds properties declared but not published (VCL_PROTECTED_PROPERTY).
    const PropInfo* FindDeclaredProperty(std::string_view name) const;

private:
    void build() const;

    std::string name_;
    ParentFn parent_;
    FactoryFn factory_;
    PropsFn props_;
    mutable std::once_flag built_;
    mutable std::vector<std::unique_ptr<PropInfo>> own_;
    mutable std::vector<const PropInfo*> published_;
    mutable std::vector<const PropInfo*> declared_;
};

// The class registry, keyed by class name (case-insensitive, as identifiers in form
// files are). Registering the same class twice is harmless; registering a different
// class under a name already taken raises EFilerError.
void RegisterClass(const TClass& cls);
void RegisterClasses(std::initializer_list<const TClass*> classes);
void UnRegisterClass(const TClass& cls);
// nullptr when no class of that name is registered.
const TClass* GetClass(std::string_view name);
// Raises EClassNotFound "Class X not found" when no class of that name is registered.
const TClass& FindClass(std::string_view name);
std::vector<const TClass*> RegisteredClasses();
template <class T> void RegisterClass()
{
    RegisterClass(T::StaticClass());
}
// Registers classes whose object files a program does not otherwise pull in (one that
// creates them only by name from form files): RegisterClasses<TvLed, TvKnob>().
template <class... T> void RegisterClasses()
{
    (RegisterClass(T::StaticClass()), ...);
}

class TObject {
public:
    TObject() = default;
    virtual ~TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;

    static const TClass& StaticClass();
    virtual const TClass& ClassType() const { return StaticClass(); }
    const std::string& ClassName() const { return ClassType().ClassName(); }
    const TClass* ClassParent() const { return ClassType().ClassParent(); }
    bool InheritsFrom(const TClass& cls) const { return ClassType().InheritsFrom(cls); }
    template <class T> bool InheritsFrom() const { return InheritsFrom(T::StaticClass()); }

    // Runs while the object is still whole, before any destructor.
    virtual void BeforeDestruction() { }
    // Destroys the object. Use vcl::Free(p) where p may be nullptr.
    void Free()
    {
        BeforeDestruction();
        delete this;
    }
};

inline void Free(TObject* obj)
{
    if (obj) obj->Free();
}
template <class T> void FreeAndNil(T*& obj)
{
    T* old = obj;
    obj = nullptr;
    if (old) old->Free();
}

namespace detail {

template <class C> constexpr TClass::FactoryFn FactoryFor()
{
    if constexpr (std::is_abstract_v<C>)
        return nullptr;
    else if constexpr (std::is_constructible_v<C, TComponent*>)
        return [](TComponent* owner) -> TObject* { return new C(owner); };
    else if constexpr (std::is_default_constructible_v<C>)
        return [](TComponent*) -> TObject* { return new C(); };
    else
        return nullptr;
}

struct AutoRegister {
    explicit AutoRegister(const TClass& (*cls)());
};

// Builds a class's property table from its describers; defined in properties.h, which
// the source file that implements a class includes.
template <class C> struct Collector;

} // namespace detail
} // namespace vcl

#define VCL_CONCAT_(a, b) a##b
#define VCL_CONCAT(a, b) VCL_CONCAT_(a, b)

// First line of every framework class body. Leaves the access at private.
#define VCL_CLASS(Self, Parent)                                                                    \
public:                                                                                            \
    using vcl_self = Self;                                                                         \
    using inherited = Parent;                                                                      \
    static ::vcl::detail::Idx<0> vcl_counter(::vcl::detail::Rank<0>);                              \
    static const ::vcl::TClass& StaticClass();                                                     \
    const ::vcl::TClass& ClassType() const override                                                \
    {                                                                                              \
        return StaticClass();                                                                      \
    }                                                                                              \
    friend struct ::vcl::detail::Collector<Self>;                                                  \
                                                                                                   \
private:

// Once per class, in its source file, at namespace scope.
#define VCL_IMPLEMENT_CLASS(Self)                                                                  \
    const ::vcl::TClass& Self::StaticClass()                                                       \
    {                                                                                              \
        static const ::vcl::TClass cls(#Self, &Self::inherited::StaticClass,                       \
            ::vcl::detail::FactoryFor<Self>(), &::vcl::detail::Collector<Self>::Run);           \
        return cls;                                                                                \
    }                                                                                              \
    static const ::vcl::detail::AutoRegister VCL_CONCAT(vcl_autoregister_, __LINE__)(              \
        &Self::StaticClass)
