// The level's cutscenes: plays the opening cutscene on its timeline player before the level's first frame
// and, when there is one, the victory cutscene at the success moment. While the opening cutscene runs the
// player's input on the level is blocked and every interaction element it animates is out of play (its
// behaviour and contact volume off), so scripted motion makes no contacts; when it stops they come back,
// characters stand idle, and the OnStartPlayableEnd listeners are told once. A track that animates the
// hero's model plays on the model of the skin the hero wears. Per-level singleton; owned by its SceneObject.
#pragma once

#include <functional>
#include <vector>

#include "engine/Ref.h"
#include "engine/anim/timeline/TimelinePlayer.h"
#include "framework/event/EventHandler.h"
#include "game/play/BaseInteractionElement.h"
#include "game/play/LevelSingleton.h"

namespace Engine {
class TypeRegistry;
}

namespace GameMain {

class PlayableController final : public LevelSingleton<PlayableController> {
public:
    using Listener = std::function<void()>;

    // Told when the opening cutscene stops, then dropped; all are dropped when the controller is switched
    // off. Returns the id that removes it (never 0).
    int AddStartPlayableEndListener(Listener listener);
    void RemoveStartPlayableEndListener(int id);

    // The opening cutscene has stopped at least once: a listener added now would wait for nothing.
    bool StartPlayableEnded() const { return m_StartPlayableEnded; }
    bool HasSuccessCutscenePlayer() const { return m_SuccessCutscenePlayer.Get() != nullptr; }
    // Pause and resume the opening cutscene (for level content to bind).
    void Pause();
    void Play();

    // The elements taken out of play by the opening cutscene; kept after it stops.
    const std::vector<Engine::Ref<BaseInteractionElement>>& InteractionElements() const {
        return m_InteractionElements;
    }

    std::string_view TypeName() const override { return "PlayableController"; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend void RegisterHintComponents(Engine::TypeRegistry& types);

    void OnCutscenePlayerStart(Engine::TimelinePlayer& player);
    void OnCutscenePlayerStop(Engine::TimelinePlayer& player);
    void OnSuccessMoment(Framework::EventSender sender, const Framework::EventArgs& e);
    // A track on the hero's model moves the worn skin's model instead.
    static Engine::Object* RedirectToWornSkin(Engine::Object* bound);
    void TakeOutOfPlay(Engine::Object* bound);
    void Subscribe(bool subscribe);

    struct Entry {
        int Id;
        Listener Call;
    };

    Engine::Ref<Engine::TimelinePlayer> m_StartCutscenePlayer;
    Engine::Ref<Engine::TimelinePlayer> m_SuccessCutscenePlayer;
    std::vector<Engine::Ref<BaseInteractionElement>> m_InteractionElements;
    std::vector<Entry> m_OnStartPlayableEnd;
    int m_NextListenerId = 1;
    int m_StartedId = 0;
    int m_StoppedId = 0;
    bool m_StartPlayableEnded = false;
};

}  // namespace GameMain
