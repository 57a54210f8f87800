// Frames of a level's worth of animated puppets and a looping cutscene, and the heap allocations one warm
// frame makes (the goal is none): looping clips with events, cross-fades asked every few frames, and a
// timeline whose tracks move, switch and signal.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/AllocationCounter.h"
#include "engine/World.h"
#include "engine/anim/animator/AnimationAssets.h"
#include "engine/anim/animator/AnimationEventReceiver.h"
#include "engine/anim/animator/Animator.h"
#include "engine/anim/timeline/TimelinePlayer.h"

namespace {

using namespace Engine;

// These puppets go into `animators` and take the cross-fades; the cutscene's lead is one more, so
// 41 puppets are in the world.
constexpr int PuppetCount = 40;
constexpr float Frame = 1.0f / 60;

// Keyed by the path an asset is asked for. Curve paths such as "Body/ArmL" follow the object names
// and parents that MakePuppet builds, so a rename has to be made in both places.
const std::map<std::string, std::string, std::less<>> Assets = {
    {"Assets/Bench/Walk.clip.json", R"({"Duration": 0.6, "Curves": [
        {"Path": "Body", "Property": "LocalPosition.y", "Interpolation": "Smooth", "Keys": [[0, 0], [0.3, 0.1], [0.6, 0]]},
        {"Path": "Body/ArmL", "Property": "LocalRotation.z", "Keys": [[0, -30], [0.3, 30], [0.6, -30]]},
        {"Path": "Body/ArmR", "Property": "LocalRotation.z", "Keys": [[0, 30], [0.3, -30], [0.6, 30]]},
        {"Path": "LegL", "Property": "LocalRotation", "Keys": [[0, 20], [0.3, -20], [0.6, 20]]},
        {"Path": "LegR", "Property": "LocalScale", "Keys": [[0, [1, 1, 1]], [0.3, [1, 0.9, 1]], [0.6, [1, 1, 1]]]},
        {"Path": "Hat", "Property": "Active", "Keys": [[0, true], [0.5, false]]}],
        "Events": [{"Time": 0, "Name": "Footstep", "Arg": "Left"}, {"Time": 0.3, "Name": "Footstep", "Arg": "Right"}]})"},
    {"Assets/Bench/Idle.clip.json", R"({"Duration": 1, "Curves": [
        {"Path": "Body", "Property": "LocalPosition.y", "Keys": [[0, 0], [0.5, 0.03], [1, 0]]},
        {"Path": "Body/ArmL", "Property": "LocalRotation.z", "Keys": [[0, 0], [1, 5]]}]})"},
    {"Assets/Bench/Puppet.controller.json", R"({"States": [
        {"Name": "Idle", "Clip": "Assets/Bench/Idle.clip.json"},
        {"Name": "Walk", "Clip": "Assets/Bench/Walk.clip.json"}]})"},
    {"Assets/Bench/Scene.timeline.json", R"({"Tracks": [
        {"Name": "Lead", "Type": "Animation", "Clips": [{"Clip": "Assets/Bench/Walk.clip.json", "Duration": 2, "Loop": true}]},
        {"Name": "Walker", "Type": "Transform", "Curves": [{"Property": "LocalPosition.x", "Keys": [[0, 0], [2, 3]]}]},
        {"Name": "Flag", "Type": "Activation", "Intervals": [{"Start": 0.5, "Duration": 1}]},
        {"Name": "Cues", "Type": "Signal", "Signals": [{"Time": 1, "Name": "Focus", "Arg": "1"}]}]})"},
};

struct Listener : Component, AnimationEventReceiver {
    int Heard = 0;
    void OnAnimationEvent(std::string_view, std::string_view) override { ++Heard; }
};

// Seven objects: the puppet, its body with two arms below it, and two legs and a hat directly
// under the puppet.
SceneObject& MakePuppet(World& world) {
    SceneObject& puppet = world.CreateObject("Puppet");
    SceneObject& body = world.CreateObject("Body", &puppet.GetTransform());
    world.CreateObject("ArmL", &body.GetTransform());
    world.CreateObject("ArmR", &body.GetTransform());
    for (const char* name : {"LegL", "LegR", "Hat"}) world.CreateObject(name, &puppet.GetTransform());
    puppet.AddComponent<Listener>();
    auto animator = std::make_unique<Animator>();
    // Set while the animator is still held here, so the controller path is in place before the
    // component joins the world.
    animator->m_Controller = "Assets/Bench/Puppet.controller.json";
    puppet.AddComponent(std::move(animator));
    return puppet;
}

void BM_PuppetsAndACutscene(benchmark::State& state) {
    std::map<std::string, Json, std::less<>> parsed;
    for (const auto& [path, text] : Assets) parsed[path] = Json::parse(text);
    // Hands out pointers into `parsed`, whose map nodes stay put, so `parsed` must outlive the use
    // of this source. The lookup takes for granted that the path is a key of Assets.
    AnimationAssets::SetSource(
        [&](std::string_view path, std::string&) { return &parsed.find(path)->second; });
    World world;
    std::vector<Animator*> animators;
    for (int i = 0; i < PuppetCount; ++i) animators.push_back(MakePuppet(world).GetComponent<Animator>());

    auto player = std::make_unique<TimelinePlayer>();
    player->m_Asset = "Assets/Bench/Scene.timeline.json";
    player->m_WrapMode = TimelineWrapMode::Loop;
    SceneObject& lead = MakePuppet(world);
    // The keys are the track names in Scene.timeline.json. Lead and Walker share one puppet, which
    // plays the walk clip while it is moved along x; Cues goes to the first puppet, which carries
    // a Listener.
    player->m_Bindings = {{"Lead", &lead},
                          {"Walker", &lead},
                          {"Flag", &world.CreateObject("Flag")},
                          {"Cues", &animators.front()->Owner()}};
    world.CreateObject("Director").AddComponent(std::move(player));

    std::uint64_t frame = 0;
    // A cross-fade is asked every seventh frame, of the puppet at frame % 40: frame 7 picks index
    // 7, frame 42 index 2. As 7 and 40 share no factor, 280 frames reach all 40 puppets once. A
    // fade of 0.2 s lasts about 12 frames, so neighbouring fades overlap.
    auto step = [&] {
        ++frame;
        Animator& a = *animators[frame % animators.size()];
        if (frame % 7 == 0) a.CrossFade(a.CurrentStateName() == "Walk" ? "Idle" : "Walk", 0.2f);
        world.Frame(Frame);
    };
    // Four seconds of play: two passes of the 2 s cutscene and 34 cross-fades before counting
    // starts.
    for (int i = 0; i < 240; ++i) step();  // warm
    std::uint64_t frames = 0;
    const std::uint64_t before = Bench::AllocationCount();
    for (auto _ : state) {
        step();
        ++frames;
    }
    // The right side is evaluated first, so the map node made for the counter is not in the count.
    state.counters["allocs_per_frame"] =
        static_cast<double>(Bench::AllocationCount() - before) / static_cast<double>(frames);
    world.Clear();
    // The source refers to the local `parsed`, so it is taken away before this function returns;
    // the library may call the function several times, and each call installs its own.
    AnimationAssets::SetSource(nullptr);
}
BENCHMARK(BM_PuppetsAndACutscene)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
