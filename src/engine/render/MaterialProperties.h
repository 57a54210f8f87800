// The named values a material hands its shader: floats, colours and textures, keyed by ShaderProperty id.
// A plain value: a shader keeps its defaults in one, each material its own copy.
#pragma once

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "engine/Math.h"

namespace Engine {

class Texture;

struct MaterialProperties {
    template <class T>
    struct Entry {
        int Id;
        T Value;
    };

    std::vector<Entry<float>> Floats;
    std::vector<Entry<Color>> Colors;
    std::vector<Entry<std::shared_ptr<const Texture>>> Textures;

    template <class T>
    static void Set(std::vector<Entry<T>>& list, int id, T value) {
        auto found = std::find_if(list.begin(), list.end(), [id](const Entry<T>& e) { return e.Id == id; });
        if (found != list.end())
            found->Value = std::move(value);
        else
            list.push_back({id, std::move(value)});
    }
    template <class T>
    static const T* Find(const std::vector<Entry<T>>& list, int id) {
        auto found = std::find_if(list.begin(), list.end(), [id](const Entry<T>& e) { return e.Id == id; });
        return found != list.end() ? &found->Value : nullptr;
    }
};

}  // namespace Engine
