/*
 * Opens forms from templates into named groups and keeps closed instances for reuse. OpenUIForm
 * takes a pooled instance at once, or records a pending load that OnTemplateRead later turns into
 * an object; both ways end in Open, which fills in the form's fields, runs its hooks and refreshes
 * the group. Closing takes the form out of its group, runs the closing hooks and puts it in the
 * pool under its asset path. Groups have to be added before forms can open in them, and serial ids
 * tie a request to its pending load and its open form.
 */
#include "framework/ui/UIManager.h"

#include <algorithm>

#include "engine/FieldCodec.h"
#include "engine/Log.h"
#include "engine/SceneLoader.h"
#include "engine/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "framework/resource/ResourceManager.h"
#include "framework/scene/SceneManager.h"

namespace Framework {

namespace {

// Without a game helper, a group's canvas simply draws at its depth.
class DepthCanvasHelper final : public Engine::Component, public IUIGroupHelper {
public:
    // UIGroup calls this from its constructor and again when its depth changes, so the canvas is
    // made on the first call and reused after that.
    void SetDepth(int depth) override {
        Engine::Canvas* canvas = GetComponent<Engine::Canvas>();
        if (!canvas) canvas = &Owner().AddComponent<Engine::Canvas>();
        canvas->SetOverrideSorting(true);
        canvas->SetSortingOrder(depth);
    }
};

// Reads a settings document's groups, all or nothing.
struct GroupSetting {
    std::string Name;
    int Depth = 0;
};

}  // namespace

UIManager::UIManager(Engine::World& world, const Engine::TypeRegistry& types, ResourceManager& resource)
    : m_World(world), m_Types(types), m_Resource(resource) {
    // Group objects are created under this root, and LoadUIGroups writes the resolution settings
    // to its scaler.
    Engine::SceneObject& root = world.CreateObject("UI Form Instances");
    root.AddComponent<Engine::Canvas>();
    root.AddComponent<Engine::CanvasScaler>();
    root.AddComponent<Engine::GraphicRaycaster>();
    m_Root = root;
}

UIManager::~UIManager() {
    Shutdown();
}

IUIGroupHelper& UIManager::MakeHelper(Engine::SceneObject& groupObject) const {
    if (m_HelperFactory) return m_HelperFactory(groupObject);
    return groupObject.AddComponent<DepthCanvasHelper>();
}

bool UIManager::AddUIGroup(std::string_view name, int depth) {
    if (HasUIGroup(name)) {
        Engine::Log::Warning("UI group '{0}' is already exist.", name);
        return false;
    }
    Engine::SceneObject& object =
        m_World.CreateObject("UI Group - " + std::string(name), &m_Root->GetTransform());
    object.AddComponent<Engine::RectTransform>().StretchOverParent();
    // The helper has to exist first, because the UIGroup constructor passes the depth to it
    // straight away.
    m_Groups.push_back(std::make_unique<UIGroup>(std::string(name), depth, object, MakeHelper(object)));
    return true;
}

// Everything is read into locals before anything is applied, so a fault anywhere in the document
// leaves the groups and the scaler as they were. The fault's text is returned in error.
bool UIManager::LoadUIGroups(const nlohmann::json& settings, std::string& error) {
    std::vector<Engine::DeferredResolve> unused;
    Engine::FieldContext at(
        "UI groups", "", [](std::string_view) { return nullptr; }, unused);
    std::vector<GroupSetting> groups;
    // Starting from the current values means a setting the document omits stays unchanged.
    Engine::Vec2 resolution = m_Root->GetComponent<Engine::CanvasScaler>()->ReferenceResolution();
    float match = m_Root->GetComponent<Engine::CanvasScaler>()->MatchWidthOrHeight();
    try {
        if (!settings.is_object() || !settings.contains("groups") || !settings["groups"].is_array())
            at.Fail("expected an object with a \"groups\" array");
        const auto& list = settings["groups"];
        for (size_t i = 0; i < list.size(); ++i) {
            Engine::FieldContext item = at.Child("groups").Child(i);
            if (!list[i].is_object() || !list[i].contains("name"))
                item.Fail("expected {\"name\": ..., \"depth\": ...}");
            GroupSetting group;
            Engine::FieldCodec<std::string>::Read(list[i]["name"], group.Name, item.Child("name"));
            if (list[i].contains("depth"))
                Engine::FieldCodec<int>::Read(list[i]["depth"], group.Depth, item.Child("depth"));
            // Names are checked against existing groups and those read earlier in this document.
            // AddUIGroup therefore finds no duplicate below, but loading the same non-empty
            // document a second time fails.
            bool twice = HasUIGroup(group.Name) ||
                         std::any_of(groups.begin(), groups.end(),
                                     [&](const GroupSetting& g) { return g.Name == group.Name; });
            if (twice) item.Child("name").Fail("group '" + group.Name + "' is named twice");
            groups.push_back(std::move(group));
        }
        if (settings.contains("referenceResolution"))
            Engine::FieldCodec<Engine::Vec2>::Read(settings["referenceResolution"], resolution,
                                                   at.Child("referenceResolution"));
        if (settings.contains("matchWidthOrHeight"))
            Engine::FieldCodec<float>::Read(settings["matchWidthOrHeight"], match,
                                            at.Child("matchWidthOrHeight"));
    } catch (const Engine::SceneFileError& fault) {
        error = fault.what();
        return false;
    }
    auto& scaler = *m_Root->GetComponent<Engine::CanvasScaler>();
    scaler.SetReferenceResolution(resolution);
    scaler.SetMatchWidthOrHeight(match);
    for (const GroupSetting& group : groups) AddUIGroup(group.Name, group.Depth);
    return true;
}

UIGroup* UIManager::GetUIGroup(std::string_view name) const {
    for (const auto& group : m_Groups)
        if (group->Name() == name) return group.get();
    return nullptr;
}

std::optional<int> UIManager::OpenUIForm(std::string_view assetPath, std::string_view groupName, int priority,
                                         bool pauseCoveredUIForm, UserData userData) {
    UIGroup* group = GetUIGroup(groupName);
    if (!group) {
        Engine::Log::Error("UI group '{0}' is not exist; UI form '{1}' is not opened.", groupName, assetPath);
        return std::nullopt;
    }
    // Taken after the group check, so a refused request uses up no id.
    const int serialId = m_NextSerialId++;
    // A pooled form opens inside this call: its OnOpen has run before the caller receives the
    // serial id. It skips OnInit, which it had when it was first built.
    if (UIFormLogic* pooled = TakePooled(assetPath)) {
        Open(*pooled, {serialId, assetPath, *group, pauseCoveredUIForm, userData}, false);
        return serialId;
    }
    // Recorded before the read is requested, so the answer can find it by id. Two requests for one
    // asset keep separate records and give two forms.
    m_Loading.push_back(
        {serialId, std::string(assetPath), std::string(groupName), pauseCoveredUIForm, userData});
    // Expires with the manager, which makes a late answer do nothing.
    std::weak_ptr<char> alive = m_Alive;
    m_Resource.LoadAsset(
        std::string(assetPath), priority,
        [this, alive, serialId](std::string_view, std::string_view bytes, UserData) {
            if (!alive.expired()) OnTemplateRead(serialId, bytes);
        },
        [this, alive, serialId](std::string_view, std::string_view message, UserData) {
            if (!alive.expired()) OnTemplateFailed(serialId, message);
        });
    return serialId;
}

// Takes the most recently closed instance first. References to instances that are gone or being
// destroyed are discarded on the way, and null tells the caller to load the template.
UIFormLogic* UIManager::TakePooled(std::string_view assetPath) {
    auto found = m_Pool.find(assetPath);
    if (found == m_Pool.end()) return nullptr;
    auto& instances = found->second;
    while (!instances.empty()) {
        UIFormLogic* form = instances.back().Get();
        instances.pop_back();
        if (form && !form->IsDestroying()) return form;
    }
    return nullptr;
}

std::optional<UIManager::Loading> UIManager::FinishLoading(int serialId) {
    auto found = std::find_if(m_Loading.begin(), m_Loading.end(),
                              [&](const Loading& l) { return l.SerialId == serialId; });
    if (found == m_Loading.end()) return std::nullopt;
    Loading loading = std::move(*found);
    m_Loading.erase(found);
    // The cancelled record has already been erased, so a form closed while loading ends here
    // without being built and without a message.
    if (loading.Cancelled) return std::nullopt;
    return loading;
}

void UIManager::OnTemplateRead(int serialId, std::string_view bytes) {
    std::optional<Loading> loading = FinishLoading(serialId);
    if (!loading) return;
    // The group is looked up again by name, since the pending record does not hold a pointer to
    // it.
    UIGroup* group = GetUIGroup(loading->GroupName);
    std::string error;
    UIFormLogic* form = group ? Instantiate(*loading, bytes, *group, error) : nullptr;
    if (!form) {
        OnTemplateFailed(serialId, error);
        return;
    }
    Open(*form, {serialId, loading->AssetPath, *group, loading->PauseCoveredUIForm, loading->Data}, true);
}

void UIManager::OnTemplateFailed(int serialId, std::string_view message) {
    auto found = std::find_if(m_Loading.begin(), m_Loading.end(),
                              [&](const Loading& l) { return l.SerialId == serialId; });
    // Copied before the record is erased, as the iterator is no longer usable afterwards.
    std::string assetPath = found != m_Loading.end() ? found->AssetPath : std::string();
    if (found != m_Loading.end()) m_Loading.erase(found);
    Engine::Log::Error("Open UI form failure, serial id '{0}' ('{1}'): {2}", serialId, assetPath, message);
}

// Serves both form opening, which already has the file's bytes, and InstantiateTemplate, which
// passes none. Exceptions stop here: the caller gets null and the reason in error.
Engine::SceneObject* UIManager::Build(std::string_view templateName, std::string_view bytes,
                                      Engine::Transform& parent, std::string& error) {
    try {
        const std::string path = SceneManager::TemplateAssetPath(templateName);
        Engine::Json read = bytes.empty() ? Engine::Json() : Engine::SceneLoader::Parse(bytes, path);
        // The loader asks for templates by name. The one whose bytes were passed in comes from the
        // parsed copy; others, such as nested templates, are read synchronously. The parsed copy
        // is returned by reference and lives until the instantiation below is done.
        Engine::SceneLoader loader(m_World, m_Types, [&](std::string_view name) -> const Engine::Json& {
            if (!bytes.empty() && name == templateName) return read;
            std::string why;
            const Engine::Json* json = m_Resource.LoadJsonNow(SceneManager::TemplateAssetPath(name), why);
            // Thrown through the loader to the catch below, so a template that cannot be read
            // fails the whole build.
            if (!json) throw std::runtime_error(why);
            return *json;
        });
        return &loader.Instantiate(templateName, &parent, {}, {});
    } catch (const std::exception& fault) {
        error = fault.what();
        return nullptr;
    }
}

Engine::SceneObject* UIManager::InstantiateTemplate(std::string_view templateName,
                                                    Engine::Transform& parent) {
    std::string error;
    Engine::SceneObject* object = Build(templateName, {}, parent, error);
    if (!object) Engine::Log::Error("Can not instantiate template '{0}': {1}", templateName, error);
    return object;
}

UIFormLogic* UIManager::Instantiate(const Loading& loading, std::string_view bytes, UIGroup& group,
                                    std::string& error) {
    Engine::SceneObject* object = Build(loading.AssetPath, bytes, group.Root()->GetTransform(), error);
    if (!object) return nullptr;
    UIFormLogic* form = object->GetComponent<UIFormLogic>();
    if (!form) {
        error = "'" + loading.AssetPath + "' has no form logic on its root object";
        // Without this, an object that cannot act as a form would stay under the group with
        // nothing to close it.
        object->Destroy();
    }
    return form;
}

void UIManager::Open(UIFormLogic& form, const Opening& opening, bool isNew) {
    // The fields are set before any hook runs, so OnInit and OnOpen can already ask the form for
    // its id, group and manager.
    form.m_SerialId = opening.SerialId;
    form.m_AssetName = std::string(opening.AssetPath);
    form.m_Manager = this;
    form.m_Group = &opening.Group;
    form.m_PauseCoveredUIForm = opening.PauseCoveredUIForm;
    // A pooled instance still hangs under the group it was last opened in, which may be a
    // different one.
    if (form.Owner().Parent() != opening.Group.Root())
        form.GetTransform().SetParent(&opening.Group.Root()->GetTransform(), false);
    if (isNew) form.OnInit(opening.Data);
    // Added before OnOpen, so the form can be found by id from inside that hook. Refresh comes
    // last, so the depth, cover and pause hooks follow OnOpen.
    opening.Group.AddUIForm(form);
    form.OnOpen(opening.Data);
    opening.Group.Refresh();
}

// A cancelled load keeps its record until the read answers, but no longer counts as loading.
bool UIManager::IsLoadingUIForm(int serialId) const {
    return std::any_of(m_Loading.begin(), m_Loading.end(),
                       [&](const Loading& l) { return l.SerialId == serialId && !l.Cancelled; });
}

bool UIManager::IsLoadingUIForm(std::string_view assetPath) const {
    return std::any_of(m_Loading.begin(), m_Loading.end(),
                       [&](const Loading& l) { return l.AssetPath == assetPath && !l.Cancelled; });
}

bool UIManager::IsLoadingAnyUIForm() const {
    return std::any_of(m_Loading.begin(), m_Loading.end(), [](const Loading& l) { return !l.Cancelled; });
}

// Groups are searched in the order they were added.
UIFormLogic* UIManager::GetUIForm(int serialId) const {
    for (const auto& group : m_Groups)
        if (UIFormLogic* form = group->GetUIForm(serialId)) return form;
    return nullptr;
}

UIFormLogic* UIManager::GetUIForm(std::string_view assetPath) const {
    for (const auto& group : m_Groups)
        if (UIFormLogic* form = group->GetUIForm(assetPath)) return form;
    return nullptr;
}

std::vector<UIFormLogic*> UIManager::GetAllLoadedUIForms() const {
    std::vector<UIFormLogic*> forms;
    for (const auto& group : m_Groups) group->GetAllUIForms(forms);
    return forms;
}

UIFormLogic* UIManager::GetTopUIForm() const {
    const UIGroup* top = nullptr;
    // Groups without forms are passed over: with depths 0 and 100 and nothing open at 100, the top
    // form of the group at 0 is returned. On equal depths the group added first wins.
    for (const auto& group : m_Groups)
        if (group->CurrentUIForm() && (!top || group->Depth() > top->Depth())) top = group.get();
    return top ? top->CurrentUIForm() : nullptr;
}

void UIManager::CloseUIForm(int serialId, UserData userData) {
    if (UIFormLogic* form = GetUIForm(serialId)) {
        CloseUIForm(*form, userData);
        return;
    }
    for (Loading& loading : m_Loading)
        if (loading.SerialId == serialId && !loading.Cancelled) {
            // The read itself is not stopped. The mark makes FinishLoading drop the result when it
            // arrives.
            loading.Cancelled = true;
            return;
        }
    Engine::Log::Warning("Can not find UI form '{0}'.", serialId);
}

void UIManager::CloseUIForm(UIFormLogic& form, UserData userData) {
    UIGroup* group = form.GetUIGroup();
    // A pooled form still remembers its group and serial id, so membership in the group is what
    // shows that it is open.
    if (!group || !group->HasUIForm(form.SerialId())) {
        Engine::Log::Warning("Can not find UI form '{0}'.", form.SerialId());
        return;
    }
    Close(form, false, userData);
    // Forms beneath the closed one get their new depth and are resumed or revealed where nothing
    // above holds them back.
    group->Refresh();
}

// RemoveUIForm runs the cover and pause hooks, so they come before OnClose and OnRecycle. Pooling
// is last: a hook that opens the same asset meanwhile cannot be given this instance. The caller
// refreshes the group if it needs to.
void UIManager::Close(UIFormLogic& form, bool isShutdown, UserData userData) {
    form.GetUIGroup()->RemoveUIForm(form);
    form.OnClose(isShutdown, userData);
    form.OnRecycle();
    m_Pool[form.UIFormAssetName()].emplace_back(form);
}

// The list is a snapshot, and Available skips forms that an earlier form's hook has closed. This
// relies on overrides of OnClose calling the base, which clears that flag. Loads still pending are
// not affected.
void UIManager::CloseAllLoadedUIForms(UserData userData) {
    // Objects are freed only at the end of a frame, so the list stays valid while hooks close forms.
    for (UIFormLogic* form : GetAllLoadedUIForms())
        if (form->Available()) CloseUIForm(*form, userData);
}

void UIManager::CloseAllLoadingUIForms() {
    for (Loading& loading : m_Loading) loading.Cancelled = true;
}

void UIManager::RefocusUIForm(UIFormLogic& form, UserData userData) {
    UIGroup* group = form.GetUIGroup();
    if (!group || !group->HasUIForm(form.SerialId())) {
        Engine::Log::Warning("Can not find UI form '{0}'.", form.SerialId());
        return;
    }
    group->RefocusUIForm(form);
    // Refreshing before OnRefocus means the hook sees the form at its new depth, with the cover
    // and pause states already settled.
    group->Refresh();
    form.OnRefocus(userData);
}

void UIManager::Update(float elapseSeconds, float realElapseSeconds) {
    for (const auto& group : m_Groups) group->Update(elapseSeconds, realElapseSeconds);
}

int UIManager::PooledCount(std::string_view assetPath) const {
    auto found = m_Pool.find(assetPath);
    if (found == m_Pool.end()) return 0;
    // References whose form no longer exists stay in the list until TakePooled reaches them, so
    // they are left out of the count.
    return static_cast<int>(std::count_if(found->second.begin(), found->second.end(),
                                          [](const auto& form) { return static_cast<bool>(form); }));
}

void UIManager::Shutdown() {
    // Cancelling first means a read that answers later opens nothing.
    CloseAllLoadingUIForms();
    // Close is used directly, without a refresh after each form, so the forms beneath are not
    // resumed or revealed just before they close too.
    for (UIFormLogic* form : GetAllLoadedUIForms())
        if (form->Available()) Close(*form, true, {});
    // The destructor calls Shutdown as well, so the root may already be gone by then.
    if (m_Root) m_Root->Destroy();
}

}  // namespace Framework
