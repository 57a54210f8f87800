/*
 * Gives the result forms their shared access to settings, levels, tweens and stage events, and
 * copes with services that are absent. Tweens are filed under the component they act for, so a
 * form can end them through Kill with that component. Without a tween manager, GrowIn and
 * TweenFloat put the end value in place at once.
 */
#include "game/ui/results/ResultForms.h"

#include "engine/SceneObject.h"
#include "engine/anim/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIImage.h"
#include "framework/datatable/DataTableManager.h"
#include "framework/event/EventBus.h"
#include "framework/ui/UIManager.h"
#include "game/datatables/DRLevel.h"
#include "game/shell/GameEntry.h"
#include "game/shell/GameSettingComponent.h"
#include "game/shell/GameStageEventArgs.h"

namespace GameMain {

GameSettingData* ResultForms::Data() {
    GameSettingComponent* setting = GameEntry::GameSetting();
    return setting ? setting->Data() : nullptr;
}

// The highest id in the level table, or 0 when there is no table or no row.
int ResultForms::LastLevelId() {
    const Framework::DataTableManager* tables = GameEntry::DataTable();
    const auto* levels = tables ? tables->GetDataTable<DRLevel>() : nullptr;
    const DRLevel* last = levels ? levels->GetMaxIdDataRow() : nullptr;
    return last ? last->Id() : 0;
}

Engine::Component* ResultForms::SequenceHost(const Framework::UIFormLogic& form) {
    Framework::UIManager* manager = form.Manager();
    // The root canvas is made with the manager and lives as long as it.
    return manager ? manager->InstanceRoot().GetComponent<Engine::Canvas>() : nullptr;
}

Engine::TweenManager* ResultForms::Tweens(const Engine::Component& on) {
    return Engine::TweenManager::Find(on.GetWorld());
}

void ResultForms::SetScale(Engine::RectTransform* rect, float scale) {
    if (rect) rect->GetTransform().SetLocalScale(Engine::Vec3{scale, scale, scale});
}

void ResultForms::GrowIn(Engine::RectTransform* rect) {
    if (!rect) return;
    Engine::TweenManager* tweens = Tweens(*rect);
    if (!tweens) return SetScale(rect, 1);
    // Scales from whatever size the rect has now, so callers set 0 first. The target is set to the
    // rect rather than its transform, because Kill is called with the rect.
    tweens->Scale(rect->GetTransform(), 1, GrowSeconds).SetTarget(*rect);
}

// `get` supplies the starting value and `set` receives each step. Both often hold a bare pointer
// to the target, so the tween must be killed before that component goes away.
void ResultForms::TweenFloat(Engine::Component& target, std::function<float()> get,
                             std::function<void(float)> set, float to, float seconds, Engine::Ease ease,
                             std::function<void()> done) {
    Engine::TweenManager* tweens = Tweens(target);
    if (!tweens) {
        set(to);
        // Here `done` runs inside the call, before TweenFloat returns, so callers must have their
        // state ready beforehand.
        if (done) done();
        return;
    }
    Engine::Tween tween = tweens->To<float>(target, std::move(get), std::move(set), to, seconds);
    tween.SetEase(ease);
    if (done) tween.OnComplete(std::move(done));
}

void ResultForms::FillTo(Engine::UIImage* image, float to, float seconds, Engine::Ease ease,
                         std::function<void()> done) {
    // Without an image `done` does not run either, unlike the case of a missing tween manager.
    if (!image) return;
    TweenFloat(
        *image, [image] { return image->FillAmount(); }, [image](float fill) { image->SetFillAmount(fill); },
        to, seconds, ease, std::move(done));
}

void ResultForms::Kill(const Engine::Component* target) {
    if (!target) return;
    if (Engine::TweenManager* tweens = Tweens(*target)) tweens->Kill(*target);
}

void ResultForms::Publish(Framework::EventSender sender, GameStage stage) {
    // Without an event bus the stage change is dropped silently.
    if (Framework::EventBus* events = GameEntry::Event())
        events->Fire(sender, GameStageEventArgs::Create(stage));
}

}  // namespace GameMain
