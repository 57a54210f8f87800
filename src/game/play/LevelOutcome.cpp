#include "game/play/LevelOutcome.h"

#include "engine/Log.h"
#include "engine/Math.h"
#include "engine/World.h"
#include "engine/behaviour/BehaviourTree.h"
#include "framework/event/EventBus.h"
#include "framework/procedure/ProcedureComponent.h"
#include "game/play/GamingStageEventArgs.h"
#include "game/shell/GameDataTableComponent.h"
#include "game/shell/GameEntry.h"
#include "game/shell/GameSettingComponent.h"
#include "game/shell/GameStageEventArgs.h"
#include "game/shell/IFormService.h"
#include "game/shell/LevelProgress.h"
#include "game/shell/LevelWin.h"

namespace GameMain {

namespace {

float UIDelayTime() {
    const GameDataTableComponent* tables = GameEntry::GameDataTable();
    const DRConstant* constant = tables ? tables->DRConstant() : nullptr;
    return constant ? constant->UIDelayTime() : 0.0f;
}

void Publish(GamingStage stage) {
    if (Framework::EventBus* bus = GameEntry::Event())
        bus->Fire(nullptr, GamingStageEventArgs::Create(stage));
}

bool IsFormOpen(UIFormId form) {
    const IFormService* ui = GameEntry::UI();
    return ui && ui->HasUIForm(form);
}

// What the result form's button would ask for, when the form itself cannot be shown.
GameStage StandInStage(UIFormId form) {
    if (form == UIFormId::Fail) return GameStage::ReStart;
    const GameSettingData* data = GameEntry::GameSetting() ? GameEntry::GameSetting()->Data() : nullptr;
    return data && LevelProgress::FindLevel(Engine::SaturatingAdd(data->CurrentLevel, 1))
               ? GameStage::NextLevel
               : GameStage::Menu;
}

void RecordStandInWin() {
    const GameSettingComponent* setting = GameEntry::GameSetting();
    if (setting && setting->Data()) LevelWin::Record(setting->Data()->CurrentLevel);
}

// Opens form after delay and notes in `asked` (if given) that it was asked for. A form that is never seen
// open (its asset is missing, say) would leave the level without an end, so the level then goes on by itself.
Engine::Sequence OpenFormLater(UIFormId form, float delay, bool* asked) {
    co_await Engine::Seconds(delay);
    if (asked) *asked = true;
    if (IFormService* ui = GameEntry::UI()) ui->OpenUIForm(form);
    const double since = GameEntry::Procedure()->GetTime().GameTime;
    while (GameEntry::Procedure()->GetTime().GameTime - since < LevelOutcome::StandInDelay) {
        if (IsFormOpen(form)) co_return;
        co_await Engine::NextFrame();
    }
    Engine::Log::Warning("The result form {0} did not open; the level goes on by itself.",
                         static_cast<int>(form));
    // The win counts even unseen: its coins and progress must not depend on a form's asset.
    if (form == UIFormId::Success) RecordStandInWin();
    if (Framework::EventBus* bus = GameEntry::Event())
        bus->Fire(nullptr, GameStageEventArgs::Create(StandInStage(form)));
}

}  // namespace

void LevelOutcome::OnSuccessMoment() {
    Engine::BehaviourTree::DisableAll();
    OpenSuccessForm();
    Publish(GamingStage::SuccessMoment);
}

void LevelOutcome::OnFailMoment() {
    Engine::BehaviourTree::DisableAll();
    OpenFailForm();
    Publish(GamingStage::FailMoment);
}

void LevelOutcome::OpenSuccessForm() {
    if (m_SuccessFormSequence || m_FailFormSequence) return;
    m_SuccessFormSequence = StartOpening(UIFormId::Success, &m_SuccessFormAsked);
}

void LevelOutcome::OpenFailForm() {
    // Once the success form is asked for (it may still be loading), a failure comes too late.
    if (m_FailFormSequence || m_SuccessFormAsked || IsFormOpen(UIFormId::Success)) return;
    m_FailFormSequence = StartOpening(UIFormId::Fail, nullptr);
    StopSequence(m_SuccessFormSequence);
}

void LevelOutcome::ClearUIForms() {
    IFormService* ui = GameEntry::UI();
    StopSequence(m_SuccessFormSequence);
    if (ui && ui->HasUIForm(UIFormId::Success)) ui->CloseUIForm(UIFormId::Success);
    StopSequence(m_FailFormSequence);
    if (ui && ui->HasUIForm(UIFormId::Fail)) ui->CloseUIForm(UIFormId::Fail);
    m_SuccessFormAsked = false;
    if (ui && ui->HasUIForm(UIFormId::Game)) ui->CloseUIForm(UIFormId::Game);
}

Engine::SequenceHandle LevelOutcome::StartOpening(UIFormId form, bool* asked) {
    Framework::ProcedureComponent* host = GameEntry::Procedure();
    return host ? host->StartSequence(OpenFormLater(form, UIDelayTime(), asked)) : Engine::SequenceHandle{};
}

void LevelOutcome::StopSequence(Engine::SequenceHandle& handle) {
    if (!handle) return;
    if (Framework::ProcedureComponent* host = GameEntry::Procedure()) host->StopSequence(handle);
    handle = {};
}

}  // namespace GameMain
