// The display entities by their row id in the entity table.
#pragma once

namespace GameMain {

enum class EntityId : int {
    Smoke = 1,
};

}  // namespace GameMain
