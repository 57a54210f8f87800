/*
 * Shows and hides entities by serial id, moving a show from m_Loading to m_Shown. Show takes an
 * instance from the group's pool, which a later Update finishes, or requests a read that answers
 * through OnAssetRead or OnAssetFailed; the paths meet in Finish and Fail. HideEntity cancels a
 * loading show or takes down a shown entity, and a live instance is offered back to its group.
 * OnShow and OnHide can re-enter the manager, so records leave their list before those run.
 */
#include "framework/entity/EntityManager.h"

#include <algorithm>

#include "engine/Log.h"
#include "engine/SceneObject.h"
#include "framework/entity/HideEntityCompleteEventArgs.h"
#include "framework/entity/ShowEntityFailureEventArgs.h"
#include "framework/entity/ShowEntitySuccessEventArgs.h"
#include "framework/event/EventBus.h"
#include "framework/resource/ResourceManager.h"
#include "framework/scene/SceneManager.h"

namespace Framework {

EntityManager::EntityManager(SceneManager& scene, ResourceManager& resource, EventBus& event)
    : m_Scene(scene), m_Resource(resource), m_Event(event) {}

// The groups destroy what they have pooled, so only shown instances and those taken out for a
// pending show are handled here.
EntityManager::~EntityManager() {
    for (Shown& shown : m_Shown) ForgetInstance(shown.Logic.Get());
    for (Loading& loading : m_Loading) ForgetInstance(loading.Reused.Get());
}

void EntityManager::ForgetInstance(EntityLogic* logic) {
    if (!logic) return;
    // With the pointer cleared, a later Hide() on this instance returns false instead of reaching
    // a dead manager.
    logic->m_Manager = nullptr;
    logic->Owner().Destroy();
}

bool EntityManager::AddEntityGroup(std::string_view groupName, int poolCapacity) {
    if (HasEntityGroup(groupName)) {
        Engine::Log::Warning("Entity group '{0}' already exists.", groupName);
        return false;
    }
    // Groups are held by pointer, so the group pointers kept in m_Loading and m_Shown stay valid
    // when this vector grows.
    m_Groups.push_back(std::make_unique<EntityGroup>(std::string(groupName), poolCapacity));
    return true;
}

bool EntityManager::HasEntityGroup(std::string_view groupName) const {
    return GetEntityGroup(groupName) != nullptr;
}

const EntityGroup* EntityManager::GetEntityGroup(std::string_view groupName) const {
    return FindGroup(groupName);
}

EntityGroup* EntityManager::FindGroup(std::string_view groupName) const {
    auto it = std::find_if(m_Groups.begin(), m_Groups.end(), [&](auto& g) { return g->Name() == groupName; });
    return it == m_Groups.end() ? nullptr : it->get();
}

EntityGroup& EntityManager::GetOrAddGroup(std::string_view groupName) {
    if (!HasEntityGroup(groupName)) AddEntityGroup(groupName);
    return *FindGroup(groupName);
}

bool EntityManager::Show(int serialId, std::string_view assetPath, std::string_view groupName, int priority,
                         UserData userData, LogicTest test) {
    if (HasEntity(serialId) || IsLoadingEntity(serialId)) {  // one id, one entity
        Engine::Log::Warning("Entity '{0}' is already {1}.", serialId,
                             HasEntity(serialId) ? "shown" : "loading");
        return false;
    }
    if (groupName.empty()) {
        Engine::Log::Warning("Entity '{0}' from '{1}' has no group name.", serialId, assetPath);
        return false;
    }
    EntityGroup& group = GetOrAddGroup(groupName);
    Loading loading{serialId, ++m_LastTicket, std::string(assetPath), &group, userData, test, priority,
                    {},       false};
    loading.Reused = group.TakePooled(assetPath);
    // Remembered apart from Reused, which reads none once the instance is destroyed: Update can
    // then tell a lost instance from a show that waits for a read.
    loading.FromPool = static_cast<bool>(loading.Reused);
    if (!loading.FromPool) RequestAsset(loading);
    m_Loading.push_back(std::move(loading));
    return true;
}

// The answer is matched by ticket, not by serial id, because an id can be used again while a read
// is pending: show 7 gets ticket 1, is hidden, and is shown again with ticket 2; the answer to
// ticket 1 then finds nothing. The weak pointer to m_Alive stops an answer that comes after the
// manager is gone.
void EntityManager::RequestAsset(const Loading& loading) {
    std::weak_ptr<char> alive = m_Alive;
    const std::uint64_t ticket = loading.Ticket;
    m_Resource.LoadAsset(
        loading.AssetPath, loading.Priority,
        [this, alive, ticket](std::string_view, std::string_view, UserData) {
            if (!alive.expired()) OnAssetRead(ticket);
        },
        [this, alive, ticket](std::string_view, std::string_view message, UserData) {
            if (!alive.expired()) OnAssetFailed(ticket, message);
        });
}

void EntityManager::Update() {
    // Only shows asked for before this update: one asked for by an OnShow waits for the next.
    const std::uint64_t lastTicket = m_LastTicket;
    for (size_t i = 0; i < m_Loading.size();) {
        Loading& loading = m_Loading[i];
        if (!loading.FromPool || loading.Ticket > lastTicket) {
            ++i;
        } else if (!loading.Reused) {
            // The World destroyed the kept instance in the meantime: read the asset after all.
            loading.FromPool = false;
            // The index stays put; with FromPool now false, the next pass steps over this record.
            RequestAsset(loading);
        } else {
            // Moved out and erased before Finish, since OnShow may show or hide entities and so
            // change m_Loading under the reference.
            Loading ready = std::move(loading);
            m_Loading.erase(m_Loading.begin() + static_cast<std::ptrdiff_t>(i));
            Finish(ready, ready.Reused->Owner());
            i = 0;  // its OnShow may have hidden other loading entities
        }
    }
}

void EntityManager::OnAssetRead(std::uint64_t ticket) {
    Loading loading;
    if (!TakeLoading(ticket, loading)) return;  // hidden while it was loading
    // Built from the resource manager's parsed copy, which every later show of this asset shares.
    std::string error;
    Engine::SceneObject* root = m_Scene.TryInstantiate(loading.AssetPath, nullptr, {}, {}, error);
    if (root)
        Finish(loading, *root);
    else
        Fail(loading, error);
}

void EntityManager::OnAssetFailed(std::uint64_t ticket, std::string_view message) {
    Loading loading;
    if (TakeLoading(ticket, loading)) Fail(loading, message);
}

bool EntityManager::TakeLoading(std::uint64_t ticket, Loading& out) {
    auto it = std::find_if(m_Loading.begin(), m_Loading.end(), [&](auto& l) { return l.Ticket == ticket; });
    if (it == m_Loading.end()) return false;
    out = std::move(*it);
    m_Loading.erase(it);
    return true;
}

// Turns an instance, new or reused, into a shown entity. A root whose logic is missing or does not
// pass loading.Test is destroyed and reported through Fail, before anything is listed or counted.
void EntityManager::Finish(Loading& loading, Engine::SceneObject& root) {
    EntityLogic* logic = root.GetComponent<EntityLogic>();
    if (!logic || !loading.Test(*logic)) {
        root.Destroy();
        Fail(loading, fmt::format("Entity asset '{0}' has no entity logic of the type asked for on its root.",
                                  loading.AssetPath));
        return;
    }
    logic->m_Manager = this;
    logic->m_SerialId = loading.SerialId;
    logic->m_EntityAssetName = loading.AssetPath;
    logic->m_EntityGroupName = loading.Group->Name();
    logic->m_UserData = loading.Data;
    logic->m_Shown = true;
    // A reused instance starts where a new one would.
    root.GetTransform().SetPositionAndRotation({}, {});
    root.SetActive(true);
    // Listed, counted and marked as shown before OnShow, so OnShow can already look the entity up
    // or hide it.
    m_Shown.push_back(Shown{loading.SerialId, logic, loading.Group});
    ++loading.Group->m_EntityCount;
    m_Event.Fire(nullptr, ShowEntitySuccessEventArgs::Create(*logic, loading.Data));
    logic->OnShow(loading.Data);
}

void EntityManager::Fail(const Loading& loading, std::string_view message) {
    Engine::Log::Error("Can not show entity '{0}' from '{1}': {2}", loading.SerialId, loading.AssetPath,
                       message);
    m_Event.Fire(nullptr, ShowEntityFailureEventArgs::Create(loading.SerialId, loading.AssetPath,
                                                             loading.Group->Name(), message, loading.Data));
}

bool EntityManager::HideEntity(int serialId) {
    auto loading =
        std::find_if(m_Loading.begin(), m_Loading.end(), [&](auto& l) { return l.SerialId == serialId; });
    if (loading != m_Loading.end()) {
        CancelLoading(static_cast<size_t>(loading - m_Loading.begin()));
        return true;
    }
    auto shown = FindShown(serialId);
    if (shown == m_Shown.end()) {
        Engine::Log::Warning("Can not find entity '{0}'.", serialId);
        return false;
    }
    HideShown(static_cast<size_t>(shown - m_Shown.cbegin()));
    return true;
}

// Drops a show that has not finished. An instance it had taken is offered back to the pool without
// OnHide, since OnShow did not run for this show; the hide event is still fired.
void EntityManager::CancelLoading(size_t index) {
    Loading loading = std::move(m_Loading[index]);
    m_Loading.erase(m_Loading.begin() + static_cast<std::ptrdiff_t>(index));
    // A read still pending finds no show when it answers, so nothing appears.
    if (EntityLogic* reused = loading.Reused.Get()) loading.Group->Keep(*reused);
    m_Event.Fire(nullptr, HideEntityCompleteEventArgs::Create(loading.SerialId, loading.AssetPath,
                                                              loading.Group->Name(), loading.Data));
}

// Works on a copy and erases the entry first: OnHide may change m_Shown, and a second hide of the
// same entity from there returns false.
void EntityManager::HideShown(size_t index) {
    const Shown shown = m_Shown[index];
    m_Shown.erase(m_Shown.begin() + static_cast<std::ptrdiff_t>(index));
    --shown.Group->m_EntityCount;
    EntityLogic* logic = shown.Logic.Get();
    if (!logic) return;  // destroyed from outside; its OnDestroy was its goodbye
    logic->m_Shown = false;
    logic->OnHide(logic->m_UserData);
    m_Event.Fire(nullptr, HideEntityCompleteEventArgs::Create(shown.SerialId, logic->EntityAssetName(),
                                                              shown.Group->Name(), logic->m_UserData));
    // Cleared only now, as OnHide and the event both take the show's data from here.
    logic->m_UserData = {};
    // OnHide may have destroyed the object, and such an instance must not go into the pool.
    if (logic->IsDestroying()) return;
    logic->Owner().SetActive(false);
    shown.Group->Keep(*logic);
}

// The size is read anew on each pass, since an OnHide may hide other entities. A Show made from an
// OnHide goes to m_Loading and is not undone here.
void EntityManager::HideAllLoadedEntities() {
    while (!m_Shown.empty()) HideShown(m_Shown.size() - 1);
}

void EntityManager::HideAllLoadingEntities() {
    while (!m_Loading.empty()) CancelLoading(m_Loading.size() - 1);
}

bool EntityManager::IsLoadingEntity(int serialId) const {
    return std::any_of(m_Loading.begin(), m_Loading.end(), [&](auto& l) { return l.SerialId == serialId; });
}

// True also for an entity whose object was destroyed from outside: its entry stays until it is
// hidden, while GetEntity returns none for it.
bool EntityManager::HasEntity(int serialId) const {
    return FindShown(serialId) != m_Shown.end();
}

EntityLogic* EntityManager::GetEntity(int serialId) const {
    auto it = FindShown(serialId);
    return it == m_Shown.end() ? nullptr : it->Logic.Get();
}

std::vector<EntityManager::Shown>::const_iterator EntityManager::FindShown(int serialId) const {
    return std::find_if(m_Shown.begin(), m_Shown.end(), [&](auto& s) { return s.SerialId == serialId; });
}

}  // namespace Framework
