// Typed access to the tuning constants: caches row 1 of the constants table once every table has loaded.
// One of the game's own persistent components, reached as GameEntry::GameDataTable(); the row is owned by
// the data table manager.
#pragma once

#include <string_view>

#include "engine/Component.h"
#include "game/datatables/DRConstant.h"

namespace GameMain {

class GameDataTableComponent final : public Engine::Component {
public:
    // None until Init has found the row.
    const GameMain::DRConstant* DRConstant() const { return m_DRConstant; }
    // The row of GameEntry::GameDataTable(); none while there is no such component or row.
    static const GameMain::DRConstant* Current();

    // Takes the row with id 1 of the constants table from GameEntry::DataTable(); logged when it is missing.
    void Init();

    std::string_view TypeName() const override { return "GameDataTableComponent"; }

private:
    const GameMain::DRConstant* m_DRConstant = nullptr;
};

}  // namespace GameMain
