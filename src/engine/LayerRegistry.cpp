/*
 * Keeps layer names in an array indexed by layer number and turns names into numbers or bit masks.
 */
#include "engine/LayerRegistry.h"

namespace Engine {

LayerRegistry::LayerRegistry() {
    m_Names[0] = "Default";
}

void LayerRegistry::SetName(int layer, std::string name) {
    if (layer >= 0 && layer < Count) m_Names[static_cast<size_t>(layer)] = std::move(name);
}

int LayerRegistry::NameToLayer(std::string_view name) const {
    // Unnamed layers hold empty strings, so an empty name would otherwise match one of them.
    if (name.empty()) return -1;
    for (int i = 0; i < Count; ++i)
        if (m_Names[static_cast<size_t>(i)] == name) return i;
    return -1;
}

const std::string& LayerRegistry::LayerToName(int layer) const {
    static const std::string none;
    return layer >= 0 && layer < Count ? m_Names[static_cast<size_t>(layer)] : none;
}

std::uint32_t LayerRegistry::GetMask(std::initializer_list<std::string_view> names) const {
    std::uint32_t mask = 0;
    for (std::string_view name : names) {
        int layer = NameToLayer(name);
        // Layers 0 and 3 give 1 | 8 = 9. Shifting by -1 would be undefined.
        if (layer >= 0) mask |= 1u << layer;
    }
    return mask;
}

}  // namespace Engine
