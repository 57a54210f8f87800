// A level run of the whole game, headless: the shell with level play boots on the shipped assets and
// plays level 1, with physics and tweens as the desktop host adds them, and clears the level's own
// elements away. Tests put their own elements into the running level, replace table rows with their own,
// and run frames or physics steps.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "datatables/TableTestSupport.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "framework/datatable/DataTableManager.h"
#include "framework/event/EventBus.h"
#include "game/play/BaseInteractionElement.h"
#include "game/play/ElementContact.h"
#include "game/play/level/ProcedureGame.h"
#include "game/shell/GameDataTableComponent.h"
#include "game/shell/IFormService.h"
#include "shell/ShellRig.h"

namespace PlayTest {

// An interaction element of any kind, for the kinds whose own class adds nothing the level reads.
class ProbeElement final : public GameMain::BaseInteractionElement {
public:
    GameMain::ElementId Kind = GameMain::ElementId::Water;
    GameMain::ElementId ElementId() const override { return Kind; }
};

// Forms that open at once and write down what the level asks of them.
class FormJournal final : public GameMain::IFormService {
public:
    std::vector<std::string> Journal;
    bool Refuse = false;  // OpenUIForm opens nothing, as with a form missing from the table

    std::optional<int> OpenUIForm(GameMain::UIFormId id) override;
    bool HasUIForm(GameMain::UIFormId id) const override;
    void CloseUIForm(GameMain::UIFormId id) override;
    bool IsLoadingUIForm(int) const override { return false; }
    GameMain::ISceneWaitForm* GetSceneWaitForm(int) override { return nullptr; }
    void CloseAllLoadedUIForms(std::optional<int>) override { m_Open.clear(); }
    void CloseAllLoadingUIForms() override {}

    // The opens of result forms, in order: "Success", "Fail".
    std::vector<std::string> ResultOpens() const;

private:
    std::vector<GameMain::UIFormId> m_Open;
    int m_NextSerial = 1;
};

class LevelRig : public ShellTest::ShellRig {
protected:
    // The game closes its forms as it leaves: it goes before the rig's own forms do.
    ~LevelRig() override { EndGame(); }

    // Boots into level 1's run, without the level's own elements; forms may be none (m_Forms, say).
    void StartLevel(GameMain::IFormService* forms = nullptr);

    GameMain::ProcedureGame& Level() const;
    Engine::World& World() const { return m_Game->World(); }

    // An element of kind at `at` with a trigger box as its contact volume and a body without gravity.
    template <class T = ProbeElement>
    T& AddElement(std::string name, Engine::Vec2 at, std::string tag = "Untagged") {
        Engine::SceneObject& object = World().CreateObject(std::move(name));
        object.SetTag(std::move(tag));
        object.GetTransform().SetPosition(Engine::Vec3(at, 0));
        auto& body = object.AddComponent<Engine::RigidBody>();
        body.SetUseGravity(false);
        auto& trigger = object.AddComponent<Engine::BoxCollider>();
        trigger.SetIsTrigger(true);
        T& element = object.AddComponent<T>();
        element.m_Trigger = &trigger;
        element.m_Rigidbody = &body;
        return element;
    }
    // Without a place, each element gets a spot of its own, apart from all others, so that only the
    // contacts a test reports count.
    ProbeElement& AddProbe(GameMain::ElementId kind, std::string name = "Probe",
                           std::optional<Engine::Vec2> at = {});
    Engine::Vec2 NextSpot() { return {3.0f * static_cast<float>(m_Spots++), 30}; }

    // The record of contact from sender with target, as the contact rule publishes it.
    template <class TRecord>
    void Report(GameMain::BaseInteractionElement& sender, GameMain::BaseInteractionElement& target) {
        GameMain::ElementContact::Publish<TRecord>(sender, target);
    }

    // Replaces the rows of a shipped table with text rows ("\t<id>\t<remark>\t<fields...>" lines).
    template <class TRow>
    void ReplaceRows(std::string_view rows) {
        GameMain::GameEntry::DataTable()->CreateDataTable<TRow>().ParseData("Test.txt",
                                                                            PinfallTest::AsBytes(rows));
        GameMain::GameEntry::GameDataTable()->Init();
    }
    // The constants row with GetCoinNum and BurnCoinNum set.
    void SetCoinNums(int getCoinNum, int burnCoinNum);

    void Frames(int count) { RunFrames(count); }
    // Frames until game time has moved on by seconds.
    void RunSeconds(double seconds);
    void Steps(int count);
    double Now() const;

    FormJournal m_Forms;  // outlives the game, which closes its forms as it leaves

private:
    int m_Spots = 0;
};

}  // namespace PlayTest
