#include "engine/behaviour/BehaviourTree.h"

#include <vector>

#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/behaviour/BehaviourTaskRegistry.h"

namespace Engine {

namespace {

// The trees that are enabled on active objects, in the order they were enabled.
std::vector<Ref<BehaviourTree>>& EnabledTrees() {
    static std::vector<Ref<BehaviourTree>> trees;
    return trees;
}

}  // namespace

BehaviourTree::BehaviourTree() = default;
BehaviourTree::~BehaviourTree() = default;

void BehaviourTree::SetRoot(std::unique_ptr<BehaviourTask> root) {
    if (m_Ticking) {
        Log::Error("Behaviour tree of '{0}' cannot take a new root while it ticks.", Owner().Name());
        return;
    }
    if (m_Root) m_Root->Abort();
    m_Root = std::move(root);
    m_Finished = false;
    if (m_Root) m_Root->Bind(*this);
}

void BehaviourTree::ResetTasks() {
    m_Finished = false;
    if (!m_Root) return;
    m_Root->Abort();
    m_Root->Reset();
}

void BehaviourTree::DisableAll() {
    // Disabling takes each tree out of the registry, so walk a copy.
    std::vector<Ref<BehaviourTree>> trees;
    trees.swap(EnabledTrees());
    for (auto& tree : trees)
        if (tree) tree->SetEnabled(false);
}

void BehaviourTree::OnCreate() {
    // A tree read from a file was built before this component knew it.
    if (m_Root) m_Root->Bind(*this);
}

void BehaviourTree::OnEnable() {
    m_Finished = false;
    EnabledTrees().emplace_back(*this);
}

void BehaviourTree::OnDisable() {
    if (m_Root) m_Root->Abort();
    std::erase_if(EnabledTrees(), [this](const Ref<BehaviourTree>& tree) { return !tree || tree == this; });
}

void BehaviourTree::OnUpdate() {
    if (!m_Root || m_Finished) return;
    m_Ticking = true;
    const TaskStatus status = m_Root->Tick();
    m_Ticking = false;
    if (status != TaskStatus::Running && m_RunOnce) m_Finished = true;
}

void RegisterBehaviourComponents(TypeRegistry& types, const BehaviourTaskRegistry& tasks) {
    types.Register<BehaviourTree>("BehaviourTree")
        .Field("m_RunOnce", &BehaviourTree::m_RunOnce)
        .Field("m_Root", &BehaviourTree::m_Root,
               [&tasks](const Json& j, std::unique_ptr<BehaviourTask>& root, const FieldContext& ctx) {
                   root = tasks.Load(j, ctx);
               });
}

}  // namespace Engine
