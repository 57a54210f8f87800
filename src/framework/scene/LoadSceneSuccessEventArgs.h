// Published by the scene manager when a scene file has been built into the World, with the note given to
// the load request. A pooled record of the event bus; it lives only while it is delivered.
#pragma once

#include "framework/scene/SceneEventArgs.h"

namespace Framework {

class LoadSceneSuccessEventArgs final : public SceneEventArgs<LoadSceneSuccessEventArgs> {};

}  // namespace Framework
