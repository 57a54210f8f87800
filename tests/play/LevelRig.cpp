/*
 * Implements the level rig and its form journal. StartLevel boots the shell into level 1 and
 * removes the level's own objects, after which tests add probes, change constants and move time on
 * by frames or by bare physics steps. The journal notes the open and close requests the level
 * makes and keeps a list of open forms to answer its questions.
 */
#include "play/LevelRig.h"

#include <algorithm>

#include "framework/procedure/ProcedureComponent.h"
#include "game/datatables/DRConstant.h"

namespace PlayTest {

using GameMain::UIFormId;

namespace {

const char* FormName(UIFormId id) {
    switch (id) {
        case UIFormId::Success:
            return "Success";
        case UIFormId::Fail:
            return "Fail";
        case UIFormId::Game:
            return "Game";
        default:
            return "Other";
    }
}

}  // namespace

std::optional<int> FormJournal::OpenUIForm(UIFormId id) {
    // Noted before the refusal, so ResultOpens also lists attempts that opened nothing.
    Journal.push_back(std::string("open ") + FormName(id));
    if (Refuse) return std::nullopt;
    m_Open.push_back(id);
    return m_NextSerial++;
}

bool FormJournal::HasUIForm(UIFormId id) const {
    return std::ranges::find(m_Open, id) != m_Open.end();
}

void FormJournal::CloseUIForm(UIFormId id) {
    Journal.push_back(std::string("close ") + FormName(id));
    // Removes each entry of this id; closing a form that is not open changes only the journal.
    std::erase(m_Open, id);
}

std::vector<std::string> FormJournal::ResultOpens() const {
    std::vector<std::string> opens;
    for (const std::string& entry : Journal)
        if (entry == "open Success" || entry == "open Fail") opens.push_back(entry.substr(5));
    return opens;
}

void LevelRig::StartLevel(GameMain::IFormService* forms) {
    Boot(1, forms);
    ASSERT_TRUE(RunUntilIn("GameMain::ProcedureGame"));
    // The tests' elements play alone; a new level run brings the level's own back.
    if (Engine::SceneObject* level = World().FindRoot("Level1")) World().Destroy(*level);
    // One frame lets the running level go on without its own elements before a test adds any.
    Frames(1);
}

GameMain::ProcedureGame& LevelRig::Level() const {
    return *m_Game->Procedure().Manager().Get<GameMain::ProcedureGame>();
}

ProbeElement& LevelRig::AddProbe(GameMain::ElementId kind, std::string name, std::optional<Engine::Vec2> at) {
    ProbeElement& probe = AddElement(std::move(name), at ? *at : NextSpot());
    // Set only after the element was added; until then it answers with the default kind, Water.
    probe.Kind = kind;
    return probe;
}

void LevelRig::SetCoinNums(int getCoinNum, int burnCoinNum) {
    // AnimationCrossFadeTime ... ArrowForce, the shipped values but for the two counts.
    ReplaceRows<GameMain::DRConstant>("\t1\tTest\t0.15\t10\t0.3\t1\t0.5\t0.8\t2\t" +
                                      std::to_string(getCoinNum) + "\t" + std::to_string(burnCoinNum) +
                                      "\t1.5\t0.6\t2.5\t12\t50\n");
}

void LevelRig::RunSeconds(double seconds) {
    // Stops at the first frame that reaches the time, so it may overshoot by part of a frame.
    const double until = Now() + seconds;
    while (Now() < until) Frames(1);
}

void LevelRig::Steps(int count) {
    // Advances physics alone, without running a whole frame of the game.
    for (int i = 0; i < count; ++i) World().FixedStep();
}

double LevelRig::Now() const {
    return m_Game->World().GetTime().GameTime;
}

}  // namespace PlayTest
