// Published by the scene manager once every object of an unloaded scene has left the World, with the note
// given to the unload request. A pooled record of the event bus; it lives only while it is delivered.
#pragma once

#include "framework/scene/SceneEventArgs.h"

namespace Framework {

class UnloadSceneSuccessEventArgs final : public SceneEventArgs<UnloadSceneSuccessEventArgs> {};

}  // namespace Framework
