// How an authored field of a component is read from a scene or template file. Specialise FieldCodec<T> (or
// EnumNames<T> for an enumeration) to teach the loader a new type; references are resolved after the whole
// file is built, by path inside the file that wrote them.
#pragma once

#include <cmath>
#include <concepts>
#include <cstdint>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/SceneFileError.h"
#include "engine/SceneObject.h"

namespace Engine {

using Json = nlohmann::json;

// A reference waiting for the whole file to exist, and the field it will write.
struct DeferredResolve {
    const void* Target = nullptr;  // the field written; none for resolutions that guard themselves
    std::function<void()> Resolve;
};

// Where a value is being read, for errors and for resolving references.
class FieldContext {
public:
    using Resolver = std::function<SceneObject*(std::string_view path)>;

    FieldContext(std::string file, std::string jsonPath, Resolver resolve,
                 std::vector<DeferredResolve>& deferred)
        : m_File(std::move(file)),
          m_Path(std::move(jsonPath)),
          m_Resolve(std::move(resolve)),
          m_Deferred(deferred) {}

    [[noreturn]] void Fail(const std::string& what) const { throw SceneFileError(m_File, m_Path, what); }
    FieldContext Child(std::string_view key) const {
        return FieldContext(m_File, m_Path + "/" + std::string(key), m_Resolve, m_Deferred);
    }
    FieldContext Child(size_t index) const { return Child(std::to_string(index)); }
    // Runs `resolve` once every object of the file exists.
    void Defer(std::function<void()> resolve) const { m_Deferred.push_back({nullptr, std::move(resolve)}); }
    // The same for a resolution that writes the field at `target`.
    void Defer(const void* target, std::function<void()> resolve) const {
        m_Deferred.push_back({target, std::move(resolve)});
    }
    // Drops the pending writes into [begin, end): an override replaced that field (or freed its storage).
    void CancelDeferred(const void* begin, const void* end) const {
        for (auto& d : m_Deferred)
            if (d.Target && std::less_equal<>()(begin, d.Target) && std::less<>()(d.Target, end))
                d.Resolve = nullptr;
    }
    SceneObject* Resolve(std::string_view path) const { return m_Resolve(path); }
    const std::string& File() const { return m_File; }
    const std::string& Path() const { return m_Path; }

private:
    std::string m_File;
    std::string m_Path;
    Resolver m_Resolve;
    std::vector<DeferredResolve>& m_Deferred;
};

// Names of an enumeration's values, for fields written by name: specialise with
// `static constexpr std::pair<std::string_view, T> Values[] = {...};`.
template <class T>
struct EnumNames;

template <class T>
concept NamedEnum = std::is_enum_v<T> && requires {
    EnumNames<T>::Values;
};

template <class T>
struct FieldCodec;

namespace Detail {
// A number that a float holds; anything beyond (1e39, an overflowed 1e400) would reach physics and
// drawing as infinity.
inline float ReadNumber(const Json& j, const FieldContext& ctx) {
    if (!j.is_number()) ctx.Fail("expected a number, got " + j.dump());
    const double value = j.get<double>();
    if (!(std::abs(value) <= std::numeric_limits<float>::max()))
        ctx.Fail("the number " + j.dump() + " is out of range");
    return static_cast<float>(value);
}
inline void ReadFloats(const Json& j, const FieldContext& ctx, float* out, size_t min, size_t max) {
    if (!j.is_array() || j.size() < min || j.size() > max)
        ctx.Fail("expected an array of " + std::to_string(min) +
                 (min == max ? "" : " to " + std::to_string(max)) + " numbers, got " + j.dump());
    for (size_t i = 0; i < j.size(); ++i) out[i] = ReadNumber(j[i], ctx.Child(i));
}
}  // namespace Detail

template <>
struct FieldCodec<bool> {
    static void Read(const Json& j, bool& out, const FieldContext& ctx) {
        if (!j.is_boolean()) ctx.Fail("expected true or false, got " + j.dump());
        out = j.get<bool>();
    }
};

template <std::integral T>
requires(!std::same_as<T, bool>) struct FieldCodec<T> {
    static void Read(const Json& j, T& out, const FieldContext& ctx) {
        if (!j.is_number_integer()) ctx.Fail("expected a whole number, got " + j.dump());
        out = j.get<T>();
    }
};

template <std::floating_point T>
struct FieldCodec<T> {
    static void Read(const Json& j, T& out, const FieldContext& ctx) { out = Detail::ReadNumber(j, ctx); }
};

template <>
struct FieldCodec<std::string> {
    static void Read(const Json& j, std::string& out, const FieldContext& ctx) {
        if (!j.is_string()) ctx.Fail("expected a string, got " + j.dump());
        out = j.get<std::string>();
    }
};

template <>
struct FieldCodec<Vec2> {
    static void Read(const Json& j, Vec2& out, const FieldContext& ctx) {
        float v[2] = {};
        Detail::ReadFloats(j, ctx, v, 2, 2);
        out = {v[0], v[1]};
    }
};

template <>
struct FieldCodec<Vec3> {
    static void Read(const Json& j, Vec3& out, const FieldContext& ctx) {
        float v[3] = {};
        Detail::ReadFloats(j, ctx, v, 2, 3);
        out = {v[0], v[1], v[2]};
    }
};

template <>
struct FieldCodec<Vec4> {
    static void Read(const Json& j, Vec4& out, const FieldContext& ctx) {
        float v[4] = {};
        Detail::ReadFloats(j, ctx, v, 4, 4);
        out = {v[0], v[1], v[2], v[3]};
    }
};

// A rotation is written as degrees about z, or as [x, y, z] Euler degrees.
template <>
struct FieldCodec<Quat> {
    static void Read(const Json& j, Quat& out, const FieldContext& ctx) {
        if (j.is_number()) {
            out = Quat::FromZ(Detail::ReadNumber(j, ctx));
            return;
        }
        float v[3] = {};
        Detail::ReadFloats(j, ctx, v, 3, 3);
        out = Quat::Euler({v[0], v[1], v[2]});
    }
};

// A colour is "#RRGGBB", "#RRGGBBAA", or [r, g, b] / [r, g, b, a] with components from 0 to 1.
template <>
struct FieldCodec<Color> {
    static void Read(const Json& j, Color& out, const FieldContext& ctx);
};

template <NamedEnum T>
struct FieldCodec<T> {
    static void Read(const Json& j, T& out, const FieldContext& ctx) {
        if (j.is_number_integer()) {
            out = static_cast<T>(j.get<int>());
            return;
        }
        if (j.is_string()) {
            for (auto& [name, value] : EnumNames<T>::Values)
                if (name == j.get<std::string>()) {
                    out = value;
                    return;
                }
        }
        std::string names;
        for (auto& [name, value] : EnumNames<T>::Values)
            names += (names.empty() ? "" : ", ") + std::string(name);
        ctx.Fail("expected one of " + names + ", got " + j.dump());
    }
};

// A field kept as raw JSON, for structures that their own type reads later (curves, free-form data).
template <>
struct FieldCodec<Json> {
    static void Read(const Json& j, Json& out, const FieldContext&) { out = j; }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static void Read(const Json& j, std::vector<T>& out, const FieldContext& ctx) {
        if (!j.is_array()) ctx.Fail("expected an array, got " + j.dump());
        // A template's pending references into the old elements must not outlive them.
        ctx.CancelDeferred(out.data(), out.data() + out.size());
        out.clear();
        out.resize(j.size());
        for (size_t i = 0; i < j.size(); ++i) FieldCodec<T>::Read(j[i], out[i], ctx.Child(i));
    }
};

// A reference is the path of an object inside the file ("Hero/Body"), or null for none. A reference to a
// component takes the first component of that type on the named object.
template <class T>
struct FieldCodec<Ref<T>> {
    static void Read(const Json& j, Ref<T>& out, const FieldContext& ctx) {
        out = nullptr;
        ctx.CancelDeferred(&out, &out + 1);
        if (j.is_null()) return;
        if (!j.is_string()) ctx.Fail("expected the path of an object or null, got " + j.dump());
        ctx.Defer(&out, [&out, path = j.get<std::string>(), ctx] {
            SceneObject* object = ctx.Resolve(path);
            if (!object) ctx.Fail("no object at path '" + path + "'");
            if constexpr (std::is_same_v<T, SceneObject>) {
                out = object;
            } else if constexpr (std::is_same_v<T, Transform>) {
                out = &object->GetTransform();
            } else {
                T* target = object->GetComponent<T>();
                if (!target) ctx.Fail("object '" + path + "' has no component of the referenced type");
                out = target;
            }
        });
    }
};

}  // namespace Engine
