#pragma once
// The reflection registry: each behaviour class names its type, its public fields and its
// callable methods in one place next to the class. The scene loader, the validator, the state
// dump, button bindings, animation events and instantiation use nothing else.
//
//   // ui_levels.cpp
//   VELMORA_BEHAVIOUR(UiLevels, t) {
//       t.Field("NextLvlImg", &UiLevels::NextLvlImg);
//       t.Method("OnNextPress", &UiLevels::OnNextPress);
//   }
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/field_codec.h"
#include "platform/core/ui.h"

namespace velmora {

enum class ArgKind { None, Int, Float, String };

struct FieldInfo {
    std::string name;
    std::string typeName;  // "float", "GameObject", "Image", "Sprite[]" ...
    std::function<std::string(Behaviour&, const nlohmann::json&, const ResolveContext&)> read;
    std::function<nlohmann::json(const Behaviour&)> write;
    std::function<void(Behaviour&, const RemapTable&)> remap;
    std::function<void(const Behaviour&, std::vector<std::string>&)> assets;  // files it names
};

struct MethodInfo {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Behaviour&, const MethodArg&)> call;
};

struct TypeInfo {
    std::string name;
    // type_index has no default constructor, so the field starts as void until Registrar sets the
    // class.
    std::type_index type = typeid(void);
    std::function<std::shared_ptr<Behaviour>()> create;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    const FieldInfo* FindField(const std::string& n) const;
    const MethodInfo* FindMethod(const std::string& n) const;
};

class Reflection {
  public:
    static void Register(TypeInfo info);
    // Gives nullptr for an unknown name. Entries are never removed, so a pointer found here can be
    // kept while the program runs.
    static const TypeInfo* Find(const std::string& name);
    static const TypeInfo* Of(const Behaviour& behaviour);
    static std::vector<const TypeInfo*> All();
    // Calls a registered method by name; returns an error message, empty on success.
    static std::string Invoke(Behaviour& target, const std::string& method, const MethodArg& arg);
};

template <class T>
class TypeBuilder {
  public:
    // Holds a reference, so the TypeInfo must outlive the builder; Registrar keeps both within one
    // constructor.
    explicit TypeBuilder(TypeInfo& info) : info(info) {}

    // A public field; it may be declared in a base class of T.
    template <class F, class C>
    requires std::is_base_of_v<C, T>
    void Field(const std::string& name, F C::*member) {
        FieldInfo f;
        f.name = name;
        f.typeName = FieldCodec<F>::Name();
        f.read = [member](Behaviour& b, const nlohmann::json& j, const ResolveContext& ctx) {
            return FieldCodec<F>::Read(j, static_cast<T&>(b).*member, ctx);
        };
        f.write = [member](const Behaviour& b) {
            return FieldCodec<F>::Write(static_cast<const T&>(b).*member);
        };
        f.remap = [member](Behaviour& b, const RemapTable& table) {
            FieldCodec<F>::Remap(static_cast<T&>(b).*member, table);
        };
        f.assets = [member](const Behaviour& b, std::vector<std::string>& out) {
            FieldCodec<F>::Assets(static_cast<const T&>(b).*member, out);
        };
        info.fields.push_back(std::move(f));
    }

    // A field held inside a member (an element of an array, a part of a struct): get returns it.
    template <class F, class Get>
    void FieldAt(const std::string& name, Get get) {
        FieldInfo f;
        f.name = name;
        f.typeName = FieldCodec<F>::Name();
        f.read = [get](Behaviour& b, const nlohmann::json& j, const ResolveContext& ctx) {
            return FieldCodec<F>::Read(j, get(static_cast<T&>(b)), ctx);
        };
        f.write = [get](const Behaviour& b) {
            return FieldCodec<F>::Write(get(const_cast<T&>(static_cast<const T&>(b))));
        };
        f.remap = [get](Behaviour& b, const RemapTable& table) {
            FieldCodec<F>::Remap(get(static_cast<T&>(b)), table);
        };
        f.assets = [get](const Behaviour& b, std::vector<std::string>& out) {
            FieldCodec<F>::Assets(get(const_cast<T&>(static_cast<const T&>(b))), out);
        };
        info.fields.push_back(std::move(f));
    }

    // Callable methods, by name; they too may be declared in a base class of T.
    template <class C>
    requires std::is_base_of_v<C, T>
    void Method(const std::string& name, void (C::*m)()) {
        Add(name, ArgKind::None,
            [m](Behaviour& b, const MethodArg&) { (static_cast<T&>(b).*m)(); });
    }
    template <class C>
    requires std::is_base_of_v<C, T>
    void Method(const std::string& name, void (C::*m)(int)) {
        Add(name, ArgKind::Int,
            [m](Behaviour& b, const MethodArg& a) { (static_cast<T&>(b).*m)(std::get<int>(a)); });
    }
    template <class C>
    requires std::is_base_of_v<C, T>
    void Method(const std::string& name, void (C::*m)(float)) {
        Add(name, ArgKind::Float,
            [m](Behaviour& b, const MethodArg& a) { (static_cast<T&>(b).*m)(std::get<float>(a)); });
    }
    template <class C>
    requires std::is_base_of_v<C, T>
    void Method(const std::string& name, void (C::*m)(std::string)) {
        Add(name, ArgKind::String, [m](Behaviour& b, const MethodArg& a) {
            (static_cast<T&>(b).*m)(std::get<std::string>(a));
        });
    }

  private:
    void Add(const std::string& name, ArgKind kind,
             std::function<void(Behaviour&, const MethodArg&)> fn) {
        info.methods.push_back({name, kind, std::move(fn)});
    }
    TypeInfo& info;
};

// Gives a behaviour class its type name and Clone() from the registry. Base, a behaviour class
// that is not registered itself, lets one behaviour be registered under several names, each a
// small class that configures it (decor_item.h: FootRingTrigger, FootNeckTrigger, ...).
template <class Derived, class Base = Behaviour>
class BehaviourOf : public Base {
  public:
    using Base::Base;
    std::string TypeName() const override {
        // The lookup uses the object's runtime class, so a subclass registered separately reports
        // its own name.
        const TypeInfo* t = Reflection::Of(*this);
        return t ? t->name : "Behaviour";
    }
    std::shared_ptr<Component> Clone() const override {
        // Uses Derived's copy constructor, so a Ref field in the copy still points at the
        // original's target.
        return std::make_shared<Derived>(static_cast<const Derived&>(*this));
    }
};

template <class T>
struct Registrar {
    Registrar(const char* name, void (*describe)(TypeBuilder<T>&)) {
        TypeInfo info;
        info.name = name;
        info.type = typeid(T);
        // Requires T to be default constructible.
        info.create = [] { return std::make_shared<T>(); };
        TypeBuilder<T> builder(info);
        // Must come before Register, which takes the filled description by move.
        describe(builder);
        Reflection::Register(std::move(info));
    }
};

// Declares the describing function so the registrar can take its address, then ends on that
// function's header, whose body is the block written after the macro. Type is pasted into both
// names and becomes the registered name, so it must be a plain identifier without a namespace.
#define VELMORA_BEHAVIOUR(Type, builder)                                             \
    static void Describe##Type(::velmora::TypeBuilder<Type>& builder);               \
    static const ::velmora::Registrar<Type> registrar##Type(#Type, &Describe##Type); \
    static void Describe##Type(::velmora::TypeBuilder<Type>& builder)

}  // namespace velmora
