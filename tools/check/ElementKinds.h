// The kinds of element a campaign is built from, as a designer names them, and which of them a component
// stands for. The report counts the levels each kind appears in.
#pragma once

#include <span>
#include <string_view>

#include "engine/Component.h"

namespace Check {

// Every kind the campaign must show, in the order the report lists them.
std::span<const std::string_view> CampaignKinds();
// The kind a component stands for, or empty for one that is no element of a kind the campaign counts.
std::string_view KindOf(const Engine::Component& component);
// Whether a component is one molecule of a fluid pool.
bool IsMolecule(const Engine::Component& component);

}  // namespace Check
