// The live scene graph and its frame: owns the root objects of every loaded scene, the update lists,
// the clocks, the scheduler of sequences and delayed calls, the layer names and the seeded random source.
// Subsystems (physics, tweens, forms, drawing) plug into the frame through Subsystem hooks.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/LayerRegistry.h"
#include "engine/Random.h"
#include "engine/Ref.h"
#include "engine/SceneObject.h"
#include "engine/Scheduler.h"
#include "engine/Subsystem.h"
#include "engine/Time.h"

namespace Engine {

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // A new live object, a root of this world (parent none) or a child of `parent`.
    SceneObject& CreateObject(std::string name, Transform* parent = nullptr, int sceneId = 0);
    // A detached object for building a hierarchy that goes live only when attached (scene files).
    std::unique_ptr<SceneObject> CreateDetached(std::string name);
    // Makes a detached hierarchy live under `parent` (none = root): OnCreate for all its components,
    // then OnEnable for those active, and OnStart before their first update.
    SceneObject& Attach(std::unique_ptr<SceneObject> root, Transform* parent = nullptr, int sceneId = 0);
    // Makes several detached roots live together: every OnCreate of all of them before any OnEnable.
    std::vector<SceneObject*> AttachRoots(std::vector<std::unique_ptr<SceneObject>> roots, int sceneId);

    // Destroys an object and its subtree, or one component, at the end of this frame.
    void Destroy(SceneObject& object);
    void Destroy(Component& component);
    // Destroys every root object loaded with this scene id.
    void DestroyScene(int sceneId);
    // Destroys every object now, running their OnDisable and OnDestroy; call before subsystems go away.
    void Clear();

    const std::vector<std::unique_ptr<SceneObject>>& Roots() const { return m_Roots; }
    // The first root object with this name, or none.
    SceneObject* FindRoot(std::string_view name) const;
    // "Root/Child/Grandchild".
    SceneObject* Find(std::string_view path) const;

    void AddSubsystem(Subsystem& subsystem);
    void RemoveSubsystem(Subsystem& subsystem);

    // One frame of `realDt` seconds: frame begin, physics steps, update, late update, frees, drawing.
    void Frame(float realDt);
    // The pieces of Frame, for tests that drive one phase at a time.
    void FixedStep();
    void Update(float realDt);
    void LateUpdateAndSweep();
    void Render();
    int StepsForFrame(float realDt);

    Time& GetTime() { return m_Time; }
    const Time& GetTime() const { return m_Time; }
    Scheduler& GetScheduler() { return m_Scheduler; }
    LayerRegistry& Layers() { return m_Layers; }
    const LayerRegistry& Layers() const { return m_Layers; }
    Random& GetRandom() { return m_Random; }

private:
    friend class SceneObject;
    friend class Component;

    void Listen(Component& c);
    void Unlisten(Component& c);
    void QueueStart(Component& c);
    void RunPendingStarts();
    void Link(std::unique_ptr<SceneObject> root, Transform* parent, int sceneId);
    void CreateAll(SceneObject& object);
    void EnableAll(SceneObject& object);
    void DestroyNow(SceneObject& object);
    void DestroyComponentNow(Component& c);
    void CompactUpdateList();
    std::unique_ptr<SceneObject> ReleaseRoot(SceneObject& object);
    void AdoptRoot(std::unique_ptr<SceneObject> object);

    std::vector<std::unique_ptr<SceneObject>> m_Roots;
    std::vector<Component*> m_Listening;  // active and enabled components, in the order they were enabled
    bool m_ListeningHoles = false;
    std::vector<Ref<Component>> m_PendingStart;
    std::vector<Ref<Component>> m_StartBatch;
    std::vector<Ref<SceneObject>> m_DestroyObjects;
    std::vector<Ref<Component>> m_DestroyComponents;
    std::vector<Subsystem*> m_Subsystems;
    Scheduler m_Scheduler;
    LayerRegistry m_Layers;
    Random m_Random;
    Time m_Time;
    double m_Accumulator = 0;
};

}  // namespace Engine
