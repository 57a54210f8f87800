// A world that loads scene text with the behaviour components and a few scripted and game-like tasks,
// each writing what the runtime does to it into the Journal of the tree's object.
#pragma once

#include <map>
#include <stdexcept>
#include <string>

#include "engine/SceneLoader.h"
#include "engine/behaviour/BehaviourTaskRegistry.h"
#include "engine/behaviour/BehaviourTree.h"

namespace BehaviourTest {

using namespace Engine;

constexpr float Dt = 1.0f / 60;

// Shared by the tasks of one object: "a+" start, "a:S" an update and its status, "a-" end, "a~" reset.
struct Journal : Component {
    std::string m_Text;
    void Write(const std::string& entry) { m_Text += (m_Text.empty() ? "" : " ") + entry; }
};

inline char Letter(TaskStatus status) {
    return status == TaskStatus::Running ? 'R' : status == TaskStatus::Success ? 'S' : 'F';
}

// A leaf that journals every hook under m_Name.
struct JournalTask : BehaviourTask {
    std::string m_Name = "?";
    void Write(const std::string& what) const { GetComponent<Journal>()->Write(m_Name + what); }
    void OnStart() override { Write("+"); }
    void OnEnd() override { Write("-"); }
    void OnReset() override { Write("~"); }
};

// Its n-th update over its whole life answers the n-th letter of m_Script (R, S or F); the last repeats.
struct ScriptTask : JournalTask {
    std::string m_Script = "S";
    size_t m_Updates = 0;
    TaskStatus OnUpdate() override {
        const char c = m_Script[std::min(m_Updates++, m_Script.size() - 1)];
        const TaskStatus status = c == 'R'   ? TaskStatus::Running
                                  : c == 'S' ? TaskStatus::Success
                                             : TaskStatus::Failure;
        Write(std::string(":") + Letter(status));
        return status;
    }
};

// Like the game's delay condition: the first start since the last reset fixes when the wait began.
struct FirstStartDelay : JournalTask {
    float m_Delay = 0;
    double m_StartTime = 0;
    void OnStart() override {
        JournalTask::OnStart();
        if (m_StartTime <= 0) m_StartTime = GetTime().GameTime;
    }
    TaskStatus OnUpdate() override {
        return GetTime().GameTime - m_StartTime >= m_Delay ? TaskStatus::Success : TaskStatus::Failure;
    }
    void OnReset() override {
        JournalTask::OnReset();
        m_StartTime = 0;
    }
};

// Stops every tree from inside its own update, as a victory reached mid-tick would.
struct StopAllTask : JournalTask {
    TaskStatus OnUpdate() override {
        Write(":stop");
        BehaviourTree::DisableAll();
        return TaskStatus::Failure;
    }
};

// Tries to replace its own tree while it ticks.
struct ReplaceTreeTask : JournalTask {
    TaskStatus OnUpdate() override {
        Tree().SetRoot(nullptr);
        return TaskStatus::Success;
    }
};

// Game-like pieces: a lock the player opens, a walker, a condition on the lock and an action on the walker.
struct Lock : Component {
    bool m_Open = false;
};

struct Walker : Component {
    Vec3 m_Destination;
    int m_Commands = 0;
};

struct LockConditional : BehaviourTask {
    Ref<Lock> m_Lock;
    bool m_Open = true;
    TaskStatus OnUpdate() override {
        return m_Lock && m_Lock->m_Open == m_Open ? TaskStatus::Success : TaskStatus::Failure;
    }
};

struct WalkAction : BehaviourTask {
    Ref<Transform> m_Target;
    TaskStatus OnUpdate() override {
        Walker* walker = GetComponent<Walker>();
        if (!walker || !m_Target) return TaskStatus::Failure;
        walker->m_Destination = m_Target->Position();
        ++walker->m_Commands;
        return TaskStatus::Success;
    }
};

struct BehaviourRig {
    World world;
    TypeRegistry types;
    BehaviourTaskRegistry tasks;
    std::map<std::string, Json, std::less<>> templates;
    SceneLoader loader{world, types, [this](std::string_view name) -> const Json& {
                           auto it = templates.find(name);
                           if (it == templates.end()) throw std::runtime_error("no such template");
                           return it->second;
                       }};

    BehaviourRig() {
        types.Register<Journal>("Journal");
        types.Register<Lock>("Lock").Field("m_Open", &Lock::m_Open);
        types.Register<Walker>("Walker");
        RegisterBehaviourComponents(types, tasks);
        tasks.Register<ScriptTask>("Script")
            .Field("m_Name", &ScriptTask::m_Name)
            .Field("m_Script", &ScriptTask::m_Script);
        tasks.Register<FirstStartDelay>("FirstStartDelay")
            .Field("m_Name", &FirstStartDelay::m_Name)
            .Field("m_Delay", &FirstStartDelay::m_Delay);
        tasks.Register<StopAllTask>("StopAll").Field("m_Name", &StopAllTask::m_Name);
        tasks.Register<ReplaceTreeTask>("ReplaceTree");
        tasks.Register<LockConditional>("LockConditional")
            .Field("m_Lock", &LockConditional::m_Lock)
            .Field("m_Open", &LockConditional::m_Open);
        tasks.Register<WalkAction>("WalkAction").Field("m_Target", &WalkAction::m_Target);
    }

    std::vector<SceneObject*> Load(const std::string& text) {
        return loader.LoadScene(SceneLoader::Parse(text, "level.json"), "level.json", 1);
    }

    // One object `name` with a Journal and a BehaviourTree whose root is `root` (JSON text).
    BehaviourTree& LoadTree(const std::string& root, bool runOnce = false, const std::string& name = "Hero") {
        Load(R"({"objects": [{"name": ")" + name + R"(", "components": [{"type": "Journal"},
              {"type": "BehaviourTree", "m_RunOnce": )" +
             (runOnce ? "true" : "false") + R"(, "m_Root": )" + root + "}]}]}");
        return *world.Find(name)->GetComponent<BehaviourTree>();
    }

    std::string JournalOf(const std::string& name = "Hero") const {
        return world.Find(name)->GetComponent<Journal>()->m_Text;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) world.Frame(Dt);
    }
};

}  // namespace BehaviourTest
