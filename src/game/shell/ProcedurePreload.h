// Reloads the saved record and loads the thirteen data tables, then caches the constants row and moves on
// to the menu. A table that fails stays unloaded and the procedure keeps waiting. Owned by the procedure
// manager.
#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>

#include "framework/event/EventHandler.h"
#include "game/shell/ProcedureBase.h"

namespace GameMain {

class ProcedurePreload final : public ProcedureBase {
public:
    // In the order of the load requests; table N holds rows of type DRN.
    static constexpr std::array<std::string_view, 13> DataTableNames = {"Constant",
                                                                        "Music",
                                                                        "Sound",
                                                                        "UISound",
                                                                        "UIForm",
                                                                        "Chapter",
                                                                        "Level",
                                                                        "Entity",
                                                                        "Skin",
                                                                        "Story",
                                                                        "ElementInteraction",
                                                                        "InteractiveResult",
                                                                        "MonsterAttackTarget"};

protected:
    void OnEnter(Framework::ProcedureComponent* owner) override;
    void OnUpdate(Framework::ProcedureComponent* owner, float elapseSeconds,
                  float realElapseSeconds) override;
    void OnLeave(Framework::ProcedureComponent* owner, bool isShutdown) override;

private:
    void ListenToTables(bool listen);
    void LoadDataTable(std::string_view dataTableName);
    void OnLoadDataTableSuccess(Framework::EventSender sender, const Framework::EventArgs& e);
    void OnLoadDataTableFailure(Framework::EventSender sender, const Framework::EventArgs& e);
    bool AllLoaded() const;

    std::map<std::string, bool, std::less<>> m_LoadedFlag;  // table asset path -> loaded
};

}  // namespace GameMain
