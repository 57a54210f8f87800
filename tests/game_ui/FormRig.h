// The game's forms on the form manager without the rest of the game: the shipped form table and form
// files beside a few test forms in a temporary asset folder, FormGroupHelper groups "Default" (0) and
// "Top" (1), and GameEntry filled with the data tables, the event bus and the form service.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/TypeRegistry.h"
#include "engine/World.h"
#include "engine/anim/animator/AnimationAssets.h"
#include "engine/anim/animator/AnimatorComponents.h"
#include "engine/ui/UIComponents.h"
#include "engine/ui/UISystem.h"
#include "framework/datatable/DataTableManager.h"
#include "framework/event/EventBus.h"
#include "framework/resource/ResourceManager.h"
#include "framework/ui/UIManager.h"
#include "framework_support/TempDirectory.h"
#include "game/datatables/DRUIForm.h"
#include "game/shell/GameEntry.h"
#include "game/ui/FormGroupHelper.h"
#include "game/ui/FormService.h"
#include "game/ui/GameUIComponents.h"
#include "game/ui/forms/GameForms.h"

namespace GameUITest {

// Reads from the source tree's assets, whose folder comes from a macro that must be defined when
// this is compiled. A file that cannot be opened gives an empty string and no error.
inline std::string ReadShipped(const std::string& relative) {
    std::ifstream file(std::filesystem::path(PINFALL_SOURCE_ASSET_DIR) / relative, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

class FormRig : public testing::Test {
protected:
    static constexpr float Dt = 1.0f / 60;

    FormRig() {
        // The registrations come before any form is opened, since templates name their components
        // by string.
        Engine::RegisterUIComponents(m_Types);
        GameMain::RegisterGameUIComponents(m_Types);
        Engine::RegisterAnimatorComponents(m_Types);  // the shipped main form's entrance
        GameMain::RegisterGameForms(m_Types);
        // The shipped files are copied, so tests can write their own forms beside them without
        // touching the source tree. They keep their relative paths, because assets are looked up
        // by path; a file that a form starts to need has to be added to these lists.
        for (const char* form : {"MainForm", "SceneWaitForm"})
            m_Assets.Write(std::string("GameMain/UI/UIForms/") + form + ".json",
                           ReadShipped(std::string("GameMain/UI/UIForms/") + form + ".json"));
        for (const char* asset :
             {"UI/UIItems/CoinView.json", "Animations/MainForm.controller.json",
              "Animations/MainFormIdle.clip.json", "Animations/MainFormEntrance.clip.json"})
            m_Assets.Write(std::string("GameMain/") + asset, ReadShipped(std::string("GameMain/") + asset));
        // The source is shared by the whole process and captures this fixture, so the destructor
        // has to reset it, or a later test would call into a destroyed rig.
        Engine::AnimationAssets::SetSource([this](std::string_view path, std::string& error) {
            return m_Resource.LoadJsonNow(path, error);
        });
        // Set before the groups are added, so that both of them get a FormGroupHelper, which the
        // depth tests rely on.
        m_Manager.SetGroupHelperFactory([](Engine::SceneObject& group) -> Framework::IUIGroupHelper& {
            return group.AddComponent<GameMain::FormGroupHelper>();
        });
        m_Manager.AddUIGroup("Default", 0);
        m_Manager.AddUIGroup("Top", 1);
        const std::string table = ReadShipped("GameMain/DataTables/UIForm.txt");
        // UIExtension finds a form's asset and group by its id in this table, so without it only
        // forms opened by path would work. The bytes are passed as a view of the local string
        // above.
        m_Tables.CreateDataTable<GameMain::DRUIForm>().ParseData(
            "UIForm.txt", {reinterpret_cast<const std::uint8_t*>(table.data()), table.size()});
        // Only the three services the forms need here are filled in; the others keep the defaults
        // of the struct.
        GameMain::GameEntry::Services services;
        services.DataTable = &m_Tables;
        services.Event = &m_Events;
        services.UI = &m_Service;
        GameMain::GameEntry::Collect(services);
    }
    ~FormRig() override {
        // Runs before the members are destroyed, so GameEntry does not keep pointers to them.
        // Forms that the manager closes during its own destruction therefore find these services
        // already gone.
        GameMain::GameEntry::Clear();
        Engine::AnimationAssets::SetSource({});
    }

    // The name under which the managers know a form; the temporary folder takes the place of
    // "Assets", so files are written without that prefix.
    static std::string FormPath(const std::string& name) {
        return "Assets/GameMain/UI/UIForms/" + name + ".json";
    }
    void Frame() {
        // Comes first so that finished loads open their forms before the manager and the world
        // take their step.
        m_Resource.Update();
        m_Manager.Update(Dt, Dt);
        m_World.Frame(Dt);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) Frame();
    }

    // The members below depend on those above them: resources on this folder, tables on resources
    // and events, the form manager on world, types and resources, and the service on the manager.
    // Keep this order, because it also sets the reverse order of destruction.
    FrameworkTest::TempDirectory m_Assets;
    Engine::TypeRegistry m_Types;
    Engine::World m_World;
    Engine::UISystem m_UI{m_World};
    Framework::EventBus m_Events;
    Framework::ResourceManager m_Resource{Framework::AssetRoot(m_Assets.Path())};
    Framework::DataTableManager m_Tables{m_Resource, m_Events};
    Framework::UIManager m_Manager{m_World, m_Types, m_Resource};
    GameMain::FormService m_Service{m_Manager};
};

}  // namespace GameUITest
