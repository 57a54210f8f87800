// Owns the saved game record: loads it from the settings store, saves it every SaveTime seconds, when the
// application goes to the background and when it quits. One of the game's own persistent components,
// reached as GameEntry::GameSetting(); the settings store is GameEntry::Setting().
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "game/shell/GameSettingData.h"

namespace Engine {
class TypeRegistry;
}

namespace GameMain {

class GameSettingComponent final : public Engine::Component {
public:
    static constexpr float DefaultSaveTime = 300;

    // The live record; none before the first Load. Replaced by every Load.
    GameSettingData* Data() const { return m_Data.get(); }
    float SaveTime() const { return m_SaveTime; }

    // Data = the record stored under "Setting.GameData", repaired where it breaks the record's rules (into
    // the tables' ranges too once they are loaded), or the defaults when nothing readable is stored. The
    // text of a repaired or unreadable record is kept aside in the store, never dropped.
    void Load();
    // Brings Data into the ranges of the level and skin tables, with a warning for each repair; called once
    // the tables are loaded. Does nothing before.
    void FitToTables();
    // Stores Data under "Setting.GameData" and writes the settings store, opening it again first when it
    // could not be opened before (then a record stored earlier that was never read is loaded first).
    void Save();
    // Whether the last save could not reach the disk (or the store could not be opened for writing); the
    // menu tells the player once.
    bool SavingFails() const;
    // True once while saving fails (again after a save that worked): whoever tells the player takes it.
    bool TakeSaveFailureNotice();

    // Called by the host: saves when the application goes to the background; returning does nothing.
    void OnApplicationPause(bool paused);
    void OnApplicationQuit();

    std::string_view TypeName() const override { return "GameSettingComponent"; }

protected:
    void OnStart() override;

private:
    friend void RegisterShellComponents(Engine::TypeRegistry& types);

    static GameSettingData ReadStored();
    static void Report(const std::vector<std::string>& repairs, const GameSettingData& repaired);

    float m_SaveTime = DefaultSaveTime;
    std::unique_ptr<GameSettingData> m_Data;
    bool m_SaveFailed = false;
    bool m_SaveFailureTold = false;
};

}  // namespace GameMain
