// The 32 named physics layers shared by scene files, physics and masks. Filled from the physics settings
// file; unnamed layers have empty names. Owned by the World.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace Engine {

class LayerRegistry {
public:
    static constexpr int Count = 32;

    LayerRegistry();
    void SetName(int layer, std::string name);
    // -1 when no layer has this name.
    int NameToLayer(std::string_view name) const;
    const std::string& LayerToName(int layer) const;
    // Bit n set for each named layer n; unknown names add nothing.
    std::uint32_t GetMask(std::initializer_list<std::string_view> names) const;

private:
    std::array<std::string, Count> m_Names;
};

}  // namespace Engine
