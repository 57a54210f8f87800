// The pictures the skin list's cards show: one picture per skin (skin picture n is entry n - 1) and the two
// card bases, shining under the worn skin and grey under every other. Plain values set in the "RoleForm"
// asset; a component of the form, read by its cards.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "game/ui/forms/ImageLook.h"

namespace Engine {
class TypeRegistry;
}

namespace GameMain {

class RoleFormSprites final : public Engine::Component {
public:
    // PNG asset paths, in the order of the skin table's Image column.
    const std::vector<std::string>& RoleSprites() const { return m_RoleSprites; }
    const ImageLook& BaseSpriteShinning() const { return m_BaseSpriteShinning; }
    const ImageLook& BaseSpriteGray() const { return m_BaseSpriteGray; }

    std::string_view TypeName() const override { return "RoleFormSprites"; }

private:
    friend void RegisterGameForms(Engine::TypeRegistry& types);

    std::vector<std::string> m_RoleSprites;
    ImageLook m_BaseSpriteShinning;
    ImageLook m_BaseSpriteGray;
};

}  // namespace GameMain
