// A headless level for the character tests: a World with the game's physics settings, tweens, an event
// bus, the shipped constants and skins, a saved record, and GameEntry pointing at them. Scenes are small
// JSON texts that instance the shipped templates ("ElementTemplates/Role", "ElementTemplates/Woman").
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/SceneLoader.h"
#include "engine/TypeRegistry.h"
#include "engine/World.h"
#include "engine/anim/tween/TweenManager.h"
#include "engine/physics/PhysicsWorld.h"
#include "framework/datatable/DataTableManager.h"
#include "framework/event/EventBus.h"
#include "framework/resource/ResourceManager.h"
#include "game/characters/RoleElement.h"
#include "game/characters/WomanElement.h"
#include "game/datatables/DRSkin.h"
#include "game/play/BaseInteractionElement.h"
#include "game/shell/GameDataTableComponent.h"
#include "game/shell/GameSettingComponent.h"
#include "game/shell/GameSettingData.h"

namespace CharacterTest {

// An interaction element for the characters to touch: reports nothing itself.
class ProbeElement final : public GameMain::BaseInteractionElement {
public:
    std::string_view TypeName() const override { return "ProbeElement"; }
    GameMain::ElementId ElementId() const override { return m_Kind; }
    GameMain::ElementId m_Kind = GameMain::ElementId::Magma;
};

class CharacterRig : public testing::Test {
protected:
    CharacterRig();
    ~CharacterRig() override;

    // Loads scene text ({"objects": [...]}) into the world; returns the first object of that name.
    Engine::SceneObject& Load(std::string_view sceneText);
    Engine::SceneObject& Find(std::string_view path) const;
    template <class T>
    T& Element(std::string_view path) const {
        T* element = Find(path).GetComponent<T>();
        EXPECT_TRUE(element) << path;
        return *element;
    }

    // An instance of a shipped template ("Role", "Woman") standing at (x, 0) on a floor of its own.
    template <class T>
    T& Standing(std::string_view templateName, std::string_view name, float x) {
        LoadStanding(templateName, name, x);
        return Element<T>(name);
    }
    void LoadStanding(std::string_view templateName, std::string_view name, float x);

    // Physics steps, and whole frames of the fixed 1/60 s each followed by the bus's queue.
    void Steps(int count);
    void Frames(int count);
    void Seconds(float seconds);

    GameMain::GameSettingData& Saved() { return *m_GameSetting->Data(); }
    const GameMain::DRConstant& Constants() const { return *m_GameDataTable->DRConstant(); }
    const Framework::DataTable<GameMain::DRSkin>& Skins() const {
        return *m_Tables.GetDataTable<GameMain::DRSkin>();
    }
    // The shipped table file (DataTables/{file}.txt) parsed into the rig's table of TRow.
    template <class TRow>
    const Framework::DataTable<TRow>& LoadTable(std::string_view file) {
        Framework::DataTable<TRow>& table = m_Tables.CreateDataTable<TRow>();
        ReadTable(table, file);
        return table;
    }

    void ReadTable(Framework::DataTableBase& table, std::string_view file) const;

    Engine::World m_World;
    std::unique_ptr<Engine::PhysicsWorld> m_Physics;
    std::unique_ptr<Engine::TweenManager> m_Tweens;
    Framework::EventBus m_Event;
    Framework::ResourceManager m_Resource;
    Framework::DataTableManager m_Tables;
    Engine::TypeRegistry m_Types;
    std::unique_ptr<Engine::SceneLoader> m_Loader;
    GameMain::GameSettingComponent* m_GameSetting = nullptr;
    GameMain::GameDataTableComponent* m_GameDataTable = nullptr;
    int m_NextScene = 1;
};

// A floor on the "Wall" layer: a static box whose top is at `top`, from x `left` to `right`.
std::string Floor(std::string_view name, float left, float right, float top,
                  std::string_view tag = "Untagged");
// An instance of a shipped template at a position, facing right.
std::string Instance(std::string_view name, std::string_view templateName, float x, float y);

}  // namespace CharacterTest
