// Root of every element of a level: a behaviour placed on a scene object by the level designer.
// Owned by its SceneObject; abstract, it only names the family.
#pragma once

#include "engine/Component.h"

namespace GameMain {

class BaseElement : public Engine::Component {
protected:
    BaseElement() = default;
};

}  // namespace GameMain
