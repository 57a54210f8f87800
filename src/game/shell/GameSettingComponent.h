// Owns the saved game record: loads it from the settings store, saves it every SaveTime seconds, when the
// application goes to the background and when it quits. One of the game's own persistent components,
// reached as GameEntry::GameSetting(); the settings store is GameEntry::Setting().
#pragma once

#include <memory>
#include <string_view>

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

    // Data = the record stored under "Setting.GameData", repaired where it breaks the record's rules, or the
    // defaults when nothing readable is stored (unreadable text is kept aside by the store, never dropped).
    void Load();
    // Stores Data under "Setting.GameData" and writes the settings store.
    void Save();

    // Called by the host: saves when the application goes to the background; returning does nothing.
    void OnApplicationPause(bool paused);
    void OnApplicationQuit();

    std::string_view TypeName() const override { return "GameSettingComponent"; }

protected:
    void OnStart() override;

private:
    friend void RegisterShellComponents(Engine::TypeRegistry& types);

    static GameSettingData ReadStored();

    float m_SaveTime = DefaultSaveTime;
    std::unique_ptr<GameSettingData> m_Data;
};

}  // namespace GameMain
