// Base of the game's procedures (launch, preload, menu, scene change, level): the framework's procedure
// with what every game procedure shares, listening on the game's event bus from entry to leave.
#pragma once

#include "framework/event/EventBus.h"
#include "framework/event/EventHandler.h"
#include "framework/procedure/ProcedureBase.h"
#include "game/shell/GameEntry.h"

namespace GameMain {

class ProcedureBase : public Framework::ProcedureBase {
protected:
    // Subscribes Method of procedure to records of TRecord on GameEntry's event bus (listen), or
    // unsubscribes it. A procedure is no scene object, so it must stop listening before it is destroyed.
    template <class TRecord, auto Method, class TProcedure>
    static void Listen(TProcedure* procedure, bool listen) {
        Framework::EventBus& bus = *GameEntry::Event();
        const auto handler = Framework::EventHandler::Bind<Method>(procedure);
        if (listen)
            bus.Subscribe(TRecord::EventId(), handler);
        else
            bus.Unsubscribe(TRecord::EventId(), handler);
    }
};

}  // namespace GameMain
