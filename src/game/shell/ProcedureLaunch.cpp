/*
 * Starts the resource initialisation and the banner on entry, then idles in OnUpdate until the
 * completion callback has set a flag.
 */
#include "game/shell/ProcedureLaunch.h"

#include "engine/Log.h"
#include "framework/datanode/DataNode.h"
#include "framework/resource/ResourceManager.h"
#include "game/platform/PlatformComponent.h"
#include "game/shell/Constant.h"
#include "game/shell/GameEntry.h"
#include "game/shell/ProcedurePreload.h"

namespace GameMain {

void ProcedureLaunch::OnEnter(Framework::ProcedureComponent* owner) {
    ProcedureBase::OnEnter(owner);
    // Cleared before InitResources, so that a completion reported at once would not be
    // overwritten.
    m_InitResourcesComplete = false;
    GameEntry::Resource()->InitResources([this] { OnInitResourcesComplete(); });
    GameEntry::Platform()->ShowBannerAd();
    GameEntry::Platform()->RepeateRefreshBannerAd();
    GameEntry::DataNode()->Set(Constant::Game::NeedPlayMainFormAnimation, true);
}

void ProcedureLaunch::OnInitResourcesComplete() {
    // Only notes the completion; the change of procedure is left to OnUpdate, so it happens at a
    // fixed point of the frame, whenever the callback comes.
    m_InitResourcesComplete = true;
    Engine::Log::Info("Init resources complete.");
}

void ProcedureLaunch::OnUpdate(Framework::ProcedureComponent* owner, float elapseSeconds,
                               float realElapseSeconds) {
    ProcedureBase::OnUpdate(owner, elapseSeconds, realElapseSeconds);
    if (m_InitResourcesComplete) ChangeState<ProcedurePreload>();
}

}  // namespace GameMain
