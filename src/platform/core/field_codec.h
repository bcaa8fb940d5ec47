#pragma once
// How each kind of behaviour field is read from a scene file, written to the state dump,
// re-pointed when a template is copied, and which content files it names.
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"

namespace velmora {

// A picture: a content-relative SVG path.
struct Sprite {
    // Empty means no picture: Write then gives null and Assets adds nothing.
    std::string path;
    bool operator==(const Sprite&) const = default;
};
// A sound: a content-relative WAV or OGG path.
struct AudioClip {
    std::string path;
    bool operator==(const AudioClip&) const = default;
};
// A template object of the scene, copied with Engine::Instantiate.
struct Template {
    // Stays the same when its owner is copied, so all copies instantiate from one template.
    Ref<GameObject> object;
};

// Finds the objects a scene file names, while the scene is being loaded.
struct ResolveContext {
    // Must be set before a Ref field with a path is read, because calling an empty std::function
    // throws. An empty findTemplate is instead treated as finding nothing.
    std::function<GameObject*(const std::string& path)> findObject;
    std::function<GameObject*(const std::string& name)> findTemplate;
};

// Maps the objects and components of a template to those of its copy.
using RemapTable = std::unordered_map<const Object*, Object*>;

template <class T, class Enable = void>
struct FieldCodec;

// Why a JSON value cannot be read as a float or an int (not a number of that kind, or beyond the
// type's range, where the conversion would be undefined); empty when it can.
std::string FloatProblem(const nlohmann::json& j);
std::string IntProblem(const nlohmann::json& j);

#define VELMORA_SCALAR_CODEC(T, NAME, PROBLEM)                                            \
    template <>                                                                           \
    struct FieldCodec<T> {                                                                \
        static std::string Name() { return NAME; }                                        \
        static std::string Read(const nlohmann::json& j, T& out, const ResolveContext&) { \
            if (std::string problem = PROBLEM; !problem.empty()) return problem;          \
            out = j.get<T>();                                                             \
            return {};                                                                    \
        }                                                                                 \
        static nlohmann::json Write(const T& v) { return v; }                             \
        static void Remap(T&, const RemapTable&) {}                                       \
        static void Assets(const T&, std::vector<std::string>&) {}                        \
    };

VELMORA_SCALAR_CODEC(bool, "bool", j.is_boolean() ? "" : "expected bool")
VELMORA_SCALAR_CODEC(int, "int", IntProblem(j))
VELMORA_SCALAR_CODEC(float, "float", FloatProblem(j))
VELMORA_SCALAR_CODEC(std::string, "string", j.is_string() ? "" : "expected string")
#undef VELMORA_SCALAR_CODEC

// Reads [x, y] or [x, y, z] (and [r, g, b, a] for colours) into floats.
std::string ReadFloats(const nlohmann::json& j, float* out, size_t minCount, size_t maxCount);

template <>
struct FieldCodec<Vec2> {
    static std::string Name() { return "Vec2"; }
    static std::string Read(const nlohmann::json& j, Vec2& v, const ResolveContext&) {
        // Writes both numbers through the address of x, so y must directly follow x in Vec2.
        return ReadFloats(j, &v.x, 2, 2);
    }
    static nlohmann::json Write(const Vec2& v) { return {v.x, v.y}; }
    static void Remap(Vec2&, const RemapTable&) {}
    static void Assets(const Vec2&, std::vector<std::string>&) {}
};

template <>
struct FieldCodec<Vec3> {
    static std::string Name() { return "Vec3"; }
    static std::string Read(const nlohmann::json& j, Vec3& v, const ResolveContext&) {
        // Set first because a two-number array doesn't touch z: [3, 4] reads as (3, 4, 0).
        v.z = 0;
        return ReadFloats(j, &v.x, 2, 3);
    }
    static nlohmann::json Write(const Vec3& v) { return {v.x, v.y, v.z}; }
    static void Remap(Vec3&, const RemapTable&) {}
    static void Assets(const Vec3&, std::vector<std::string>&) {}
};

template <>
struct FieldCodec<Color> {
    static std::string Name() { return "Color"; }
    // [r, g, b] or [r, g, b, a] in 0..1, or "#rrggbb" / "#rrggbbaa".
    static std::string Read(const nlohmann::json& j, Color& c, const ResolveContext&);
    // The output is always four numbers, whatever form was read: "#ff0000" comes back as [1, 0, 0,
    // 1].
    static nlohmann::json Write(const Color& c) { return {c.r, c.g, c.b, c.a}; }
    static void Remap(Color&, const RemapTable&) {}
    static void Assets(const Color&, std::vector<std::string>&) {}
};

// Shared by the field types that hold just a path; the concrete codecs inherit all its functions
// and differ only in type and name.
template <class Asset, const char* NAME>
struct AssetCodec {
    static std::string Name() { return NAME; }
    static std::string Read(const nlohmann::json& j, Asset& a, const ResolveContext&) {
        // The comma clears the path and then returns an empty string, so null counts as a
        // successful read of no file.
        if (j.is_null()) return a.path.clear(), std::string();
        if (!j.is_string()) return std::string("expected a file path for ") + NAME;
        a.path = j.get<std::string>();
        return {};
    }
    static nlohmann::json Write(const Asset& a) {
        return a.path.empty() ? nlohmann::json() : nlohmann::json(a.path);
    }
    static void Remap(Asset&, const RemapTable&) {}
    static void Assets(const Asset& a, std::vector<std::string>& out) {
        if (!a.path.empty()) out.push_back(a.path);
    }
};
// A string literal can't be a template argument, so the names are arrays. Being inline, each has
// one address across the program, which keeps the codec's base the same type in every source file.
inline constexpr char SPRITE_NAME[] = "Sprite";
inline constexpr char AUDIO_CLIP_NAME[] = "AudioClip";
template <>
struct FieldCodec<Sprite> : AssetCodec<Sprite, SPRITE_NAME> {};
template <>
struct FieldCodec<AudioClip> : AssetCodec<AudioClip, AUDIO_CLIP_NAME> {};

// The component type's name for messages ("Image"), from a default-made instance.
template <class T>
std::string ComponentTypeName() {
    // An abstract type can't be made, so it gets a general name; if constexpr keeps T() from being
    // compiled for it.
    if constexpr (std::is_abstract_v<T>)
        return "Component";
    else
        return T().TypeName();
}

// A reference to a scene object (T = GameObject) or to a component on one, written as the
// object's path; null leaves the reference empty.
template <class T>
struct FieldCodec<Ref<T>> {
    static std::string Name() {
        if constexpr (std::is_same_v<T, GameObject>)
            return "GameObject";
        else
            return ComponentTypeName<T>();
    }
    static std::string Read(const nlohmann::json& j, Ref<T>& ref, const ResolveContext& ctx) {
        // Emptied first, so a failed read doesn't leave the old target in place.
        ref = nullptr;
        if (j.is_null()) return {};
        if (!j.is_string()) return "expected an object path for " + Name();
        GameObject* obj = ctx.findObject(j.get<std::string>());
        if (!obj) return "no object \"" + j.get<std::string>() + "\" in the scene";
        if constexpr (std::is_same_v<T, GameObject>) {
            ref = obj;
        } else {
            // The path names only the object; the field's type decides which component on it is
            // meant.
            T* c = obj->GetComponent<T>();
            if (!c) return "object \"" + j.get<std::string>() + "\" has no " + Name();
            ref = c;
        }
        return {};
    }
    static nlohmann::json Write(const Ref<T>& ref) {
        T* p = ref.Get();
        if (!p) return nullptr;
        if constexpr (std::is_same_v<T, GameObject>)
            return p->Path();
        else
            return p->gameObject() ? nlohmann::json(p->gameObject()->Path()) : nlohmann::json();
    }
    static void Remap(Ref<T>& ref, const RemapTable& table) {
        // Targets outside the copied tree aren't in the table and stay as they are, so a copy
        // still refers to the same outside object. An empty reference finds no entry either.
        auto it = table.find(ref.Get());
        // The cast relies on each entry pairing an original with a clone of the same type.
        if (it != table.end()) ref = static_cast<T*>(it->second);
    }
    static void Assets(const Ref<T>&, std::vector<std::string>&) {}
};

template <>
struct FieldCodec<Template> {
    static std::string Name() { return "Template"; }
    static std::string Read(const nlohmann::json& j, Template& t, const ResolveContext& ctx);
    static nlohmann::json Write(const Template& t);
    static void Remap(Template&, const RemapTable&) {}
    static void Assets(const Template&, std::vector<std::string>&) {}
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static std::string Name() { return FieldCodec<T>::Name() + "[]"; }
    static std::string Read(const nlohmann::json& j, std::vector<T>& out,
                            const ResolveContext& ctx) {
        if (!j.is_array()) return "expected an array of " + FieldCodec<T>::Name();
        // Old items are dropped and each new one starts from its default, so nothing from an
        // earlier read remains.
        out.assign(j.size(), T{});
        for (size_t i = 0; i < j.size(); ++i) {
            std::string err = FieldCodec<T>::Read(j[i], out[i], ctx);
            // The index is put before the item's own message: a number at index 2 of a Sprite
            // array gives "item 2: expected a file path for Sprite". Items before it are already
            // filled.
            if (!err.empty()) return "item " + std::to_string(i) + ": " + err;
        }
        return {};
    }
    static nlohmann::json Write(const std::vector<T>& v) {
        // Made an array from the start, so an empty vector is written as [] and not as null.
        nlohmann::json a = nlohmann::json::array();
        for (const T& x : v) a.push_back(FieldCodec<T>::Write(x));
        return a;
    }
    static void Remap(std::vector<T>& v, const RemapTable& table) {
        for (T& x : v) FieldCodec<T>::Remap(x, table);
    }
    static void Assets(const std::vector<T>& v, std::vector<std::string>& out) {
        for (const T& x : v) FieldCodec<T>::Assets(x, out);
    }
};

}  // namespace velmora
