// What the mechanism conditions answer a tick with; private to this folder's task files.
#pragma once

#include "engine/Log.h"
#include "engine/behaviour/BehaviourTask.h"

namespace GameMain::TaskAnswers {

inline Engine::TaskStatus Answer(bool success) {
    return success ? Engine::TaskStatus::Success : Engine::TaskStatus::Failure;
}

// The designers' tools have always said this when a condition lacks its element.
inline Engine::TaskStatus Missing() {
    Engine::Log::Warning("Animation is null");
    return Engine::TaskStatus::Failure;
}

}  // namespace GameMain::TaskAnswers
