// Changes the level scene behind the scene-wait form: unloads the level scene it loaded last, loads the
// scene of the current level, uncovers it and enters the installed level procedure. The steps run as a timed
// sequence on the procedure host. A level without a table row or a scene that fails to load leads back to the
// menu. Owned by the procedure manager.
#pragma once

#include <optional>
#include <string>
#include <typeindex>

#include "engine/Sequence.h"
#include "framework/event/EventHandler.h"
#include "game/shell/ProcedureBase.h"

namespace GameMain {

class ISceneWaitForm;

class ProcedureChangeScene final : public ProcedureBase {
public:
    static constexpr int LevelMusicId = 2;
    static constexpr double RevealSeconds = 0.3;

    // levelProcedure: the type of the procedure that plays a loaded level (installed by the play layer);
    // none: a loaded level leads back to the menu.
    explicit ProcedureChangeScene(std::optional<std::type_index> levelProcedure)
        : m_LevelProcedure(levelProcedure) {}

    // The asset path of the level scene loaded last; empty before the first level.
    const std::string& LevelSceneName() const { return m_LevelSceneName; }
    // The level this change could not play (no table row, or its scene did not load), until the next
    // change begins; none otherwise.
    std::optional<int> UnplayableLevel() const { return m_UnplayableLevel; }

protected:
    void OnEnter(Framework::ProcedureComponent* owner) override;
    void OnLeave(Framework::ProcedureComponent* owner, bool isShutdown) override;

private:
    void ListenToScenes(bool listen);
    Engine::Sequence ChangeScene();
    void UnloadLevelScene();
    bool LevelSceneIsUnloading() const;
    bool LoadLevelScene();
    void ReturnToMenu();
    void OnLoadSceneSuccess(Framework::EventSender sender, const Framework::EventArgs& e);
    void OnLoadSceneFailure(Framework::EventSender sender, const Framework::EventArgs& e);
    // The wait form of that serial id, asked afresh; none without forms or once it is gone.
    static ISceneWaitForm* WaitForm(std::optional<int> serialId);
    static bool WaitFormIsFading(std::optional<int> serialId);

    bool m_ChangeSceneComplete = false;
    bool m_ChangeSceneFailed = false;
    std::optional<int> m_UnplayableLevel;
    std::string m_LevelSceneName;
    Engine::SequenceHandle m_Sequence;
    std::optional<std::type_index> m_LevelProcedure;
};

}  // namespace GameMain
