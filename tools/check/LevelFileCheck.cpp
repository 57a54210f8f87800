/*
 * Tries out level files by loading them one after another in a single headless game. The game is
 * first run to its menu; each file is then loaded, searched for the pieces a play needs, and
 * unloaded before the next. Loading is asynchronous: the answer arrives over the event bus while
 * frames are run, so each wait has a frame limit. Files with a problem leave the caller's list and
 * add a line to the result.
 */
#include "check/LevelFileCheck.h"

#include "app/GameHost.h"
#include "engine/SceneObject.h"
#include "framework/event/EventHandler.h"
#include "framework/scene/LoadSceneFailureEventArgs.h"
#include "framework/scene/LoadSceneSuccessEventArgs.h"
#include "game/hints/TipController.h"
#include "game/hints/WrongMove.h"
#include "game/shell/GameEntry.h"
#include "game/shell/ProcedureMenu.h"

namespace Check {

namespace {

// Frames a scene may take to load or to leave.
constexpr long SceneFrames = 120;
// The limit for the game to get from its start to the menu.
constexpr long BootFrames = 600;

// The scene manager's answer to one load, taken from the event bus.
class SceneAnswer {
public:
    // The handlers are bound to this object's address, which is why it can't be copied and why the
    // destructor removes the same two. The event bus must exist by then, so the game has to be up
    // first. The handlers don't look at which scene an event is about, so one load at a time may
    // be under way.
    SceneAnswer() {
        Bus().Subscribe(Framework::LoadSceneSuccessEventArgs::EventId(),
                        Framework::EventHandler::Bind<&SceneAnswer::OnSuccess>(this));
        Bus().Subscribe(Framework::LoadSceneFailureEventArgs::EventId(),
                        Framework::EventHandler::Bind<&SceneAnswer::OnFailure>(this));
    }
    ~SceneAnswer() {
        Bus().Unsubscribe(Framework::LoadSceneSuccessEventArgs::EventId(),
                          Framework::EventHandler::Bind<&SceneAnswer::OnSuccess>(this));
        Bus().Unsubscribe(Framework::LoadSceneFailureEventArgs::EventId(),
                          Framework::EventHandler::Bind<&SceneAnswer::OnFailure>(this));
    }
    SceneAnswer(const SceneAnswer&) = delete;
    SceneAnswer& operator=(const SceneAnswer&) = delete;

    bool Answered = false;
    std::string Error;  // empty after a success

private:
    static Framework::EventBus& Bus() { return *GameMain::GameEntry::Event(); }
    void OnSuccess(Framework::EventSender, const Framework::EventArgs&) { Answered = true; }
    void OnFailure(Framework::EventSender, const Framework::EventArgs& e) {
        Answered = true;
        Error = static_cast<const Framework::LoadSceneFailureEventArgs&>(e).ErrorMessage();
    }
};

// The pieces the autoplay needs of a loaded level: a hint with a solution, and a wrong move.
std::string MissingPlay(const Engine::World& world, int sceneId) {
    const GameMain::TipController* tip = nullptr;
    const GameMain::WrongMove* wrong = nullptr;
    for (const auto& root : world.Roots()) {
        // The world also holds objects of other scenes, whose hints must not count for this level.
        if (root->SceneId() != sceneId) continue;
        if (!tip) tip = root->GetComponentInChildren<GameMain::TipController>();
        if (!wrong) wrong = root->GetComponentInChildren<GameMain::WrongMove>();
    }
    // The hint is tested first, so a level lacking both pieces is reported for the hint alone.
    if (!tip || tip->m_HandleElements.empty()) return "no TipController with a solution (m_HandleElements)";
    if (!wrong || wrong->m_HandleElements.empty())
        return "no WrongMove with handles to work (m_HandleElements)";
    return {};
}

std::string CheckOne(App::GameHost& host, const LevelFile& file) {
    Framework::SceneManager& scenes = *GameMain::GameEntry::Scene();
    // Listening starts before the load is asked for, so an answer given during the call isn't
    // missed.
    SceneAnswer answer;
    if (!scenes.LoadScene(file.AssetPath)) return "the scene manager would not load it";
    if (!host.RunHeadlessUntil([&] { return answer.Answered; }, SceneFrames))
        return "it never finished loading";
    if (!answer.Error.empty()) return answer.Error;
    // Looked up while the scene is still loaded; the result is a string of its own and outlasts
    // the unloading.
    std::string missing = MissingPlay(host.Game().World(), scenes.GetSceneId(file.AssetPath));
    scenes.UnloadScene(file.AssetPath);
    // Leaving takes frames too. Waiting here keeps this level's objects from lingering into the
    // next file's load.
    host.RunHeadlessUntil([&] { return !scenes.SceneIsUnloading(file.AssetPath); }, SceneFrames);
    return missing;
}

}  // namespace

std::vector<std::string> CheckLevelFiles(std::vector<LevelFile>& files, const Framework::DataPaths& paths) {
    App::AppOptions options;
    options.Headless = true;
    App::GameHost host(options, paths, nullptr);
    const bool inMenu = host.RunHeadlessUntil(
        [] { return GameMain::GameEntry::Procedure()->IsCurrent<GameMain::ProcedureMenu>(); }, BootFrames);
    if (!inMenu) {
        // Emptied because no file was tested, so the caller is left with none to play.
        files.clear();
        return {"the game did not reach its menu, so no level file could be loaded"};
    }
    std::vector<std::string> problems;
    // The predicate does the real work, loading the level and noting its problem. That relies on
    // erase_if applying it exactly once to each file.
    std::erase_if(files, [&](const LevelFile& file) {
        std::string problem = CheckOne(host, file);
        if (!problem.empty()) problems.push_back(file.Name + ": " + problem);
        return !problem.empty();
    });
    return problems;
}

}  // namespace Check
