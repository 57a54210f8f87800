// The entrance procedure: initialises the resources, puts up the banner and its refresh, and moves on to
// preloading once the resources report ready. Owned by the procedure manager.
#pragma once

#include "game/shell/ProcedureBase.h"

namespace GameMain {

class ProcedureLaunch final : public ProcedureBase {
protected:
    void OnEnter(Framework::ProcedureComponent* owner) override;
    void OnUpdate(Framework::ProcedureComponent* owner, float elapseSeconds,
                  float realElapseSeconds) override;

private:
    void OnInitResourcesComplete();

    bool m_InitResourcesComplete = false;
};

}  // namespace GameMain
