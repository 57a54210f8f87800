/*
 * Sorts components into the named kinds a campaign report counts. Most kinds come from looking up
 * the component's type name in a fixed table; monsters are told apart by their numeric type
 * instead, so they are tested first. The list of all kinds is put together at compile time from
 * the same two tables, which keeps the names returned for a component and the names listed in
 * step. All the views handed out point at static data and stay valid for the whole run.
 */
#include "check/ElementKinds.h"

#include <algorithm>
#include <array>
#include <utility>

#include "game/characters/MonsterElement.h"

namespace Check {

namespace {

// Component type name -> the kind it stands for.
constexpr std::array<std::pair<std::string_view, std::string_view>, 23> Kinds{{
    {"RoleElement", "hero"},
    {"WomanElement", "companion"},
    {"MagmaElement", "lava"},
    {"WaterElement", "water"},
    {"PoisonElement", "poison water"},
    {"PoisonGasElement", "gas"},
    {"TreasureElement", "treasure"},
    {"CoinElement", "coins"},
    {"ThornElement", "thorns"},
    {"SawElement", "saw"},
    {"ArrowElement", "arrow trap"},
    {"StoneElement", "stone"},
    {"RockElement", "rock"},
    {"CageElement", "cage"},
    {"EndElement", "end zone"},
    {"LaserElement", "laser"},
    {"MirrorElement", "mirror"},
    {"RopeElement", "rope"},
    {"BoltElement", "pins"},
    {"BoltParallelElement", "parallel pins"},
    {"RotarySwitchElement", "rotary switch"},
    {"SwitcherElement", "switcher"},
    {"LadderElement", "ladder"},
}};

// Monsters count by their type: the campaign shows each of them.
constexpr std::array<std::string_view, 3> MonsterKinds{"monster type 1", "monster type 2", "monster type 3"};

// The transform writes the table's 23 names and its .out marks the place after them, where the
// copy puts the three monster names: 26 in all, with monsters last.
constexpr auto KindNames = [] {
    std::array<std::string_view, Kinds.size() + MonsterKinds.size()> names{};
    std::ranges::copy(MonsterKinds, std::ranges::transform(Kinds, names.begin(), [](const auto& kind) {
                                        return kind.second;
                                    }).out);
    return names;
}();

constexpr std::array<std::string_view, 4> Fluids{"MagmaElement", "WaterElement", "PoisonElement",
                                                 "PoisonGasElement"};

}  // namespace

std::span<const std::string_view> CampaignKinds() { return KindNames; }

// Type 2 gives MonsterKinds[1], "monster type 2". A type outside 1..3 gives plain "monster", which
// isn't in CampaignKinds, so a caller must not expect each non-empty answer to be listed there.
std::string_view KindOf(const Engine::Component& component) {
    if (const auto* monster = dynamic_cast<const GameMain::MonsterElement*>(&component)) {
        const int type = monster->MonsterTypeId();
        return type >= 1 && type <= static_cast<int>(MonsterKinds.size()) ? MonsterKinds[type - 1] : "monster";
    }
    const auto found = std::ranges::find(Kinds, component.TypeName(), [](const auto& kind) { return kind.first; });
    return found == Kinds.end() ? std::string_view{} : found->second;
}

bool IsMolecule(const Engine::Component& component) {
    return std::ranges::find(Fluids, component.TypeName()) != Fluids.end();
}

}  // namespace Check
