// A procedure with no behaviour of its own, registered beside the others; no procedure changes to it.
// Owned by the procedure manager.
#pragma once

#include "game/shell/ProcedureBase.h"

namespace GameMain {

class ProcedurePreset final : public ProcedureBase {};

}  // namespace GameMain
