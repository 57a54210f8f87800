// Small readers for the members of animation asset files (clips, controllers, timelines), failing
// through the context as scene files do, so every fault names the file and the JSON path.
#pragma once

#include <string>

#include "engine/FieldCodec.h"

namespace Engine::AssetReading {

inline const Json& AsObject(const Json& j, const FieldContext& ctx) {
    if (!j.is_object()) ctx.Fail("expected an object, got " + j.dump());
    return j;
}

template <class T>
void Required(const Json& j, const char* name, T& out, const FieldContext& ctx) {
    auto it = j.find(name);
    if (it == j.end()) ctx.Fail(std::string("missing \"") + name + "\"");
    FieldCodec<T>::Read(*it, out, ctx.Child(name));
}

// Leaves `out` as it is when the member is absent.
template <class T>
void Optional(const Json& j, const char* name, T& out, const FieldContext& ctx) {
    if (auto it = j.find(name); it != j.end()) FieldCodec<T>::Read(*it, out, ctx.Child(name));
}

// Calls each(item, itemContext) for every object of the array member `name`; none when it is absent.
template <class Each>
void ForEachObject(const Json& j, const char* name, const FieldContext& ctx, Each&& each) {
    auto it = j.find(name);
    if (it == j.end()) return;
    const FieldContext list = ctx.Child(name);
    if (!it->is_array()) list.Fail("expected an array, got " + it->dump());
    for (size_t i = 0; i < it->size(); ++i) each(AsObject((*it)[i], list.Child(i)), list.Child(i));
}

}  // namespace Engine::AssetReading
