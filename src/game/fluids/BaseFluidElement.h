// The common base of the liquids (lava, water, poison water): one molecule of a pool, a small body whose
// solid circle is its contact volume. Switching that volume off silences the molecule but keeps it solid,
// so lava cooling into stone stays where it is until the stone takes its place. Owned by its SceneObject.
#pragma once

#include "game/play/BaseInteractionElement.h"

namespace GameMain {

class BaseFluidElement : public BaseInteractionElement {
public:
    bool CanTrigger() const override;
    void DisableTrigger() override;
    void EnableTrigger() override;

protected:
    BaseFluidElement() = default;

private:
    // Whether the contact volume is the molecule's solid shape rather than a trigger of its own.
    bool VolumeIsSolid() const;

    bool m_Silenced = false;
};

}  // namespace GameMain
