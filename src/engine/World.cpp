/*
 * Takes trees of objects through their life and through each frame. Attaching links a tree, then
 * creates and enables its components; enabled ones enter m_Listening, and their OnStart waits for
 * the next fixed step or update. Frame runs the physics steps, then update, late update and
 * drawing. Destroy only marks and queues; the sweep after late update calls the hooks and frees
 * the memory. Hooks may change m_Listening during a pass, so removals leave null holes that are
 * closed after the sweep.
 */
#include "engine/World.h"

#include <algorithm>
#include <cmath>

namespace Engine {

namespace {

// Visits a parent before its children. The size is read again each round because a hook called
// from visit may add children, which are then visited too.
template <class F>
void ForEachInTree(SceneObject& root, F&& visit) {
    visit(root);
    const auto& children = root.GetTransform().Children();
    for (size_t i = 0; i < children.size(); ++i) ForEachInTree(children[i]->Owner(), visit);
}

}  // namespace

World::World() = default;

World::~World() {
    Clear();
}

SceneObject& World::CreateObject(std::string name, Transform* parent, int sceneId) {
    return Attach(CreateDetached(std::move(name)), parent, sceneId);
}

std::unique_ptr<SceneObject> World::CreateDetached(std::string name) {
    return std::make_unique<SceneObject>(*this, std::move(name));
}

SceneObject& World::Attach(std::unique_ptr<SceneObject> root, Transform* parent, int sceneId) {
    SceneObject& object = *root;
    Link(std::move(root), parent, sceneId);
    CreateAll(object);
    EnableAll(object);
    return object;
}

// Links every root before the first hook runs, so an OnCreate can find objects in roots that come
// later in the list.
std::vector<SceneObject*> World::AttachRoots(std::vector<std::unique_ptr<SceneObject>> roots, int sceneId) {
    std::vector<SceneObject*> live;
    for (auto& root : roots) {
        live.push_back(root.get());
        Link(std::move(root), nullptr, sceneId);
    }
    for (SceneObject* o : live) CreateAll(*o);
    for (SceneObject* o : live) EnableAll(*o);
    return live;
}

void World::Link(std::unique_ptr<SceneObject> root, Transform* parent, int sceneId) {
    SceneObject& object = *root;
    if (parent) {
        object.m_Transform.m_Parent = parent;
        parent->m_Children.push_back(&object.m_Transform);
        parent->Owner().m_Children.push_back(std::move(root));
        // MarkDirty returns at once on a dirty transform, and a new one starts dirty. Clearing the
        // flag first forces the walk into the children, whose cached poses may predate the new
        // parent.
        object.m_Transform.m_WorldDirty = false;
        object.m_Transform.MarkDirty();
    } else {
        AdoptRoot(std::move(root));
    }
    bool parentActive = parent ? parent->Owner().ActiveInHierarchy() : true;
    ForEachInTree(object, [&](SceneObject& o) {
        o.m_Live = true;
        if (sceneId != 0) o.m_SceneId = sceneId;
        SceneObject* p = o.Parent();
        // Parents are visited first, so p already holds its new value; only the top object takes
        // parentActive. One inactive object therefore makes its whole subtree inactive, whatever
        // m_ActiveSelf says further down.
        o.m_ActiveInHierarchy = o.m_ActiveSelf && (&o == &object ? parentActive : p->m_ActiveInHierarchy);
    });
}

void World::CreateAll(SceneObject& root) {
    // Every component is created before any is enabled, so OnCreate sees the whole hierarchy.
    ForEachInTree(root, [](SceneObject& o) {
        for (size_t i = 0; i < o.m_Components.size(); ++i) {
            Component& c = *o.m_Components[i];
            // A hook may attach objects that this walk reaches later; the flag keeps OnCreate to
            // one call per component.
            if (c.m_Created) continue;
            c.m_Created = true;
            c.OnCreate();
        }
    });
}

void World::EnableAll(SceneObject& root) {
    ForEachInTree(root, [](SceneObject& o) {
        for (size_t i = 0; i < o.m_Components.size(); ++i) {
            Component& c = *o.m_Components[i];
            if (o.m_ActiveInHierarchy && c.m_Enabled) o.SetListening(c, true);
        }
    });
}

void World::AdoptRoot(std::unique_ptr<SceneObject> object) {
    m_Roots.push_back(std::move(object));
}

std::unique_ptr<SceneObject> World::ReleaseRoot(SceneObject& object) {
    auto it = std::find_if(m_Roots.begin(), m_Roots.end(), [&](auto& r) { return r.get() == &object; });
    if (it == m_Roots.end()) return nullptr;
    std::unique_ptr<SceneObject> owned = std::move(*it);
    m_Roots.erase(it);
    return owned;
}

void World::Listen(Component& c) {
    c.m_Listening = true;
    c.m_UpdateIndex = static_cast<int>(m_Listening.size());
    m_Listening.push_back(&c);
    if (!c.m_Started) QueueStart(c);
    c.OnEnable();
}

void World::Unlisten(Component& c) {
    c.m_Listening = false;
    if (c.m_UpdateIndex >= 0) {
        // Leaves a hole rather than erasing, since a pass may be walking the list and the other
        // components' indices must stay valid.
        m_Listening[static_cast<size_t>(c.m_UpdateIndex)] = nullptr;
        m_ListeningHoles = true;
    }
    c.m_UpdateIndex = -1;
    c.OnDisable();
}

void World::QueueStart(Component& c) {
    if (c.m_StartQueued) return;
    c.m_StartQueued = true;
    m_PendingStart.emplace_back(c);
}

// Swaps the queue out first, so a component queued by an OnStart waits for the next call. One
// disabled before its turn is skipped and loses its queued flag, which lets Listen queue it again
// when it is next enabled.
void World::RunPendingStarts() {
    m_StartBatch.swap(m_PendingStart);
    for (Ref<Component>& ref : m_StartBatch) {
        Component* c = ref.Get();
        if (!c) continue;
        c->m_StartQueued = false;
        if (c->m_Listening && !c->m_Started) {
            c->m_Started = true;
            c->OnStart();
        }
    }
    m_StartBatch.clear();
}

// Marks the whole subtree at once but frees nothing, so running hooks can go on using the objects
// until the sweep. A second call on the object, or on one below it, returns early.
void World::Destroy(SceneObject& object) {
    if (object.IsDestroying()) return;
    ForEachInTree(object, [](SceneObject& o) {
        o.MarkDestroying();
        for (auto& c : o.m_Components) c->MarkDestroying();
    });
    m_DestroyObjects.emplace_back(object);
}

void World::Destroy(Component& component) {
    if (component.IsDestroying()) return;
    component.MarkDestroying();
    m_DestroyComponents.emplace_back(component);
}

void World::DestroyScene(int sceneId) {
    for (auto& root : m_Roots)
        if (root->m_SceneId == sceneId) Destroy(*root);
}

void World::Clear() {
    for (auto& root : m_Roots) Destroy(*root);
    while (!m_DestroyObjects.empty() || !m_DestroyComponents.empty()) LateUpdateAndSweep();
    m_Roots.clear();
    m_Listening.clear();
}

// Unlisten comes first so that StopAll and CancelAll also catch what OnDisable started. OnDestroy
// is paired with OnCreate and skipped if that never ran.
void World::DestroyComponentNow(Component& c) {
    if (c.m_Listening) Unlisten(c);
    m_Scheduler.StopAll(c);
    m_Scheduler.CancelAll(c);
    if (c.m_Created) c.OnDestroy();
}

void World::DestroyNow(SceneObject& object) {
    ForEachInTree(object, [&](SceneObject& o) {
        for (size_t i = 0; i < o.m_Components.size(); ++i) DestroyComponentNow(*o.m_Components[i]);
    });
    if (SceneObject* parent = object.Parent()) {
        auto& siblings = parent->m_Children;
        auto it = std::find_if(siblings.begin(), siblings.end(), [&](auto& s) { return s.get() == &object; });
        // Holds the object past the erase, because DetachFromParent still uses it; the memory goes
        // when this block ends.
        std::unique_ptr<SceneObject> owned = std::move(*it);
        siblings.erase(it);
        object.m_Transform.DetachFromParent();
    } else {
        ReleaseRoot(object);
    }
}

SceneObject* World::FindRoot(std::string_view name) const {
    for (auto& root : m_Roots)
        if (root->Name() == name && !root->IsDestroying()) return root.get();
    return nullptr;
}

SceneObject* World::Find(std::string_view path) const {
    size_t slash = path.find('/');
    SceneObject* root = FindRoot(path.substr(0, slash));
    if (!root || slash == std::string_view::npos) return root;
    Transform* t = root->GetTransform().Find(path.substr(slash + 1));
    return t ? &t->Owner() : nullptr;
}

void World::AddSubsystem(Subsystem& subsystem) {
    m_Subsystems.push_back(&subsystem);
}

void World::RemoveSubsystem(Subsystem& subsystem) {
    std::erase(m_Subsystems, &subsystem);
}

// Turns game time into whole physics steps and carries the rest over. With 0.05 s at scale 1 and
// nothing carried, floor(2.5) gives 2 steps, 0.01 s stays and StepAlpha is 0.5. With 0.3 s, 15
// steps are cut to 5 and nothing is carried. The 1e-9 counts a sum that rounding left just short
// of a step; the clamp at 0 absorbs the slightly negative rest.
int World::StepsForFrame(float realDt) {
    m_Accumulator += static_cast<double>(realDt) * m_Time.TimeScale;
    constexpr double step = Time::FixedDeltaTime;
    int steps = static_cast<int>(std::floor((m_Accumulator + 1e-9) / step));
    if (steps > Time::MaxStepsPerFrame) {
        steps = Time::MaxStepsPerFrame;
        m_Accumulator = step * steps;  // drop the time a slow frame cannot catch up
    }
    m_Accumulator = std::max(0.0, m_Accumulator - step * steps);
    m_Time.StepAlpha = static_cast<float>(m_Accumulator / step);
    return steps;
}

void World::FixedStep() {
    m_Time.InFixedStep = true;
    m_Time.DeltaTime = Time::FixedDeltaTime;
    RunPendingStarts();
    // The count is fixed up front, so components enabled during the pass wait for the next one.
    const size_t count = m_Listening.size();
    for (size_t i = 0; i < count; ++i)
        if (Component* c = m_Listening[i]; c && c->m_Started) c->OnFixedUpdate();
    for (Subsystem* s : m_Subsystems) s->OnFixedUpdate(Time::FixedDeltaTime);
    m_Time.InFixedStep = false;
}

void World::Update(float realDt) {
    m_Time.DeltaTime = realDt * m_Time.TimeScale;
    RunPendingStarts();
    for (Subsystem* s : m_Subsystems) s->OnUpdate(m_Time.DeltaTime, realDt);
    const size_t count = m_Listening.size();
    for (size_t i = 0; i < count; ++i)
        if (Component* c = m_Listening[i]; c && c->m_Started) c->OnUpdate();
    for (Subsystem* s : m_Subsystems) s->OnPostUpdate(m_Time.DeltaTime);
    m_Scheduler.Update(m_Time.GameTime, m_Time.FrameCount);
}

void World::LateUpdateAndSweep() {
    const size_t count = m_Listening.size();
    for (size_t i = 0; i < count; ++i)
        if (Component* c = m_Listening[i]; c && c->m_Started) c->OnLateUpdate();
    for (Subsystem* s : m_Subsystems) s->OnLateUpdate(m_Time.DeltaTime);
    m_Scheduler.EndOfFrame(m_Time.GameTime, m_Time.FrameCount);

    // Destruction may destroy more (OnDestroy hooks); run until nothing is left.
    while (!m_DestroyObjects.empty() || !m_DestroyComponents.empty()) {
        // Takes the queue into a local because hooks may queue more while it is walked. Components
        // go before objects, so one queued on its own has left its object's list before DestroyNow
        // walks that list, and gets its hooks once.
        std::vector<Ref<Component>> components;
        components.swap(m_DestroyComponents);
        for (auto& ref : components) {
            Component* c = ref.Get();
            if (!c) continue;
            DestroyComponentNow(*c);
            auto& list = c->m_Owner->m_Components;
            std::erase_if(list, [&](auto& owned) { return owned.get() == c; });
        }
        std::vector<Ref<SceneObject>> objects;
        objects.swap(m_DestroyObjects);
        for (auto& ref : objects)
            if (SceneObject* o = ref.Get()) DestroyNow(*o);
    }
    CompactUpdateList();
}

void World::CompactUpdateList() {
    if (!m_ListeningHoles) return;
    std::erase(m_Listening, nullptr);
    for (size_t i = 0; i < m_Listening.size(); ++i) m_Listening[i]->m_UpdateIndex = static_cast<int>(i);
    m_ListeningHoles = false;
}

void World::Render() {
    for (Subsystem* s : m_Subsystems) s->OnRender(m_Time.StepAlpha);
}

void World::Frame(float realDt) {
    ++m_Time.FrameCount;
    m_Time.UnscaledDeltaTime = realDt;
    m_Time.RealTime += realDt;
    for (Subsystem* s : m_Subsystems) s->OnFrameBegin();
    const int steps = StepsForFrame(realDt);
    for (int i = 0; i < steps; ++i) FixedStep();
    // Advances after the physics steps, so OnFixedUpdate still reads the previous frame's
    // GameTime.
    m_Time.GameTime += static_cast<double>(realDt) * m_Time.TimeScale;
    Update(realDt);
    LateUpdateAndSweep();
    Render();
}

}  // namespace Engine
