// The game's thirteen row types as one list, for the table registry, the designers' tool and the tests.
// Compile-time only; adding a row type here registers it everywhere.
#pragma once

#include "game/datatables/DRChapter.h"
#include "game/datatables/DRConstant.h"
#include "game/datatables/DRElementInteraction.h"
#include "game/datatables/DREntity.h"
#include "game/datatables/DRInteractiveResult.h"
#include "game/datatables/DRLevel.h"
#include "game/datatables/DRMonsterAttackTarget.h"
#include "game/datatables/DRMusic.h"
#include "game/datatables/DRSkin.h"
#include "game/datatables/DRSound.h"
#include "game/datatables/DRStory.h"
#include "game/datatables/DRUIForm.h"
#include "game/datatables/DRUISound.h"

namespace GameMain {

template <class... TRows>
struct DataRowTypeList {};

using AllDataRowTypes =
    DataRowTypeList<DRConstant, DRMusic, DRSound, DRUISound, DRUIForm, DRChapter, DRLevel, DREntity, DRSkin,
                    DRStory, DRElementInteraction, DRInteractiveResult, DRMonsterAttackTarget>;

// Calls visit.template operator()<TRow>() once per row type, in list order.
template <class Visitor>
void ForEachDataRowType(Visitor&& visit) {
    [&]<class... TRows>(DataRowTypeList<TRows...>) {
        (visit.template operator()<TRows>(), ...);
    }(AllDataRowTypes{});
}

}  // namespace GameMain
