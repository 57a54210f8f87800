/*
 * Fills the game's component registry with the types used in level play, then hands the game the
 * procedure that runs levels.
 */
#include "game/play/level/LevelPlayInstall.h"

#include <memory>

#include "game/characters/CharacterComponents.h"
#include "game/fluids/FluidComponents.h"
#include "game/hints/HintComponents.h"
#include "game/mechanisms/MechanismComponents.h"
#include "game/play/PlayComponents.h"
#include "game/play/level/ProcedureGame.h"
#include "game/shell/GameApplication.h"

namespace GameMain {

void InstallLevelPlay(GameApplication& game, LevelPlayOptions options) {
    RegisterPlayComponents(game.ComponentTypes());
    RegisterCharacterComponents(game.ComponentTypes());
    RegisterMechanismComponents(game.ComponentTypes(), game.BehaviourTasks());
    RegisterFluidComponents(game.ComponentTypes());
    RegisterHintComponents(game.ComponentTypes());
    // The game takes ownership of the procedure, which keeps its own copy of the hint flag.
    game.SetLevelProcedure(std::make_unique<ProcedureGame>(options.StartTipOnEveryEntry));
}

}  // namespace GameMain
