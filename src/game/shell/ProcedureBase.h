// Base of the game's procedures (launch, preload, menu, scene change, level). Adds nothing to the
// framework's procedure yet; it is where behaviour shared by every game procedure belongs.
#pragma once

#include "framework/procedure/ProcedureBase.h"

namespace GameMain {

class ProcedureBase : public Framework::ProcedureBase {};

}  // namespace GameMain
