// How a fluid molecule reports: its one solid circle is also its contact volume, so what it touches comes
// either as a trigger (another element's contact volume meets the circle) or as a collision (another
// solid). Both go through the contact rule, same-tag shapes skipped, while the molecule can still report.
#pragma once

#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "game/play/BaseInteractionElement.h"
#include "game/play/ElementContact.h"

namespace GameMain {

template <class TRecord>
struct MoleculeContact {
    static void Touched(BaseInteractionElement& molecule, const Engine::Collider& other) {
        if (molecule.CanTrigger()) ElementContact::Report<TRecord>(molecule, other);
    }
    static void Touched(BaseInteractionElement& molecule, const Engine::Collision& collision) {
        if (collision.OtherCollider) Touched(molecule, *collision.OtherCollider);
    }
};

}  // namespace GameMain
