// The form manager: form groups with depths, forms opened from their template assets by serial id (read
// through the resource manager on a later frame, or taken at once from the pool of closed instances of
// that asset), closed, refocused, paused, covered and told their depth, and updated once per frame.
// Owns the form objects under one root canvas; owned by the game's service registry. Main thread only.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Ref.h"
#include "framework/resource/UserData.h"
#include "framework/ui/UIFormLogic.h"
#include "framework/ui/UIGroup.h"

namespace Engine {
class SceneObject;
class Transform;
class TypeRegistry;
class World;
}  // namespace Engine

namespace Framework {

class ResourceManager;

class UIManager {
public:
    // Puts a group helper on a new group's object and returns it; the object owns it.
    using GroupHelperFactory = std::function<IUIGroupHelper&(Engine::SceneObject& groupObject)>;

    // Every reference must outlive the manager; `types` names the components form files may use. Makes
    // the root canvas "UI Form Instances" at once.
    UIManager(Engine::World& world, const Engine::TypeRegistry& types, ResourceManager& resource);
    // Closes every form as a shutdown would.
    ~UIManager();
    UIManager(const UIManager&) = delete;
    UIManager& operator=(const UIManager&) = delete;

    // The object every group lives under: a root Canvas with a CanvasScaler and a GraphicRaycaster.
    Engine::SceneObject& InstanceRoot() const { return *m_Root; }
    // Used for the groups added after it; without one a group's canvas draws at its depth.
    void SetGroupHelperFactory(GroupHelperFactory factory) { m_HelperFactory = std::move(factory); }

    // False, with a warning, when a group of that name exists.
    bool AddUIGroup(std::string_view name, int depth = 0);
    // Adds the groups of a settings document {"groups": [{"name": "Default", "depth": 0}, ...]} and takes
    // its optional "referenceResolution" and "matchWidthOrHeight" for the root's scaler. False, with
    // error naming the JSON path and the fault, when it is not such a document; nothing is added then.
    bool LoadUIGroups(const nlohmann::json& settings, std::string& error);
    bool HasUIGroup(std::string_view name) const { return GetUIGroup(name) != nullptr; }
    UIGroup* GetUIGroup(std::string_view name) const;
    int UIGroupCount() const { return static_cast<int>(m_Groups.size()); }

    // Opens a form of the template at assetPath in that group and returns its serial id: at once from the
    // pool of closed instances, else once the template has been read on a later frame (the form is loading
    // until then). None, with an error, when the group does not exist.
    std::optional<int> OpenUIForm(std::string_view assetPath, std::string_view groupName, int priority = 0,
                                  bool pauseCoveredUIForm = false, UserData userData = {});
    bool IsLoadingUIForm(int serialId) const;
    bool IsLoadingUIForm(std::string_view assetPath) const;
    // Whether any form is still being read.
    bool IsLoadingAnyUIForm() const;
    bool HasUIForm(int serialId) const { return GetUIForm(serialId) != nullptr; }
    bool HasUIForm(std::string_view assetPath) const { return GetUIForm(assetPath) != nullptr; }
    // The open form of that serial id, or of that asset (the topmost of the first group that has one).
    UIFormLogic* GetUIForm(int serialId) const;
    UIFormLogic* GetUIForm(std::string_view assetPath) const;
    std::vector<UIFormLogic*> GetAllLoadedUIForms() const;
    // The form drawn over all others: the topmost of the deepest group that has one; none without forms.
    UIFormLogic* GetTopUIForm() const;

    // Closes the open form of that serial id; a form still loading is dropped when it arrives. Any other
    // id is a warning.
    void CloseUIForm(int serialId, UserData userData = {});
    // The form goes back to its asset's pool, hidden, to be reused by the next opening.
    void CloseUIForm(UIFormLogic& form, UserData userData = {});
    void CloseAllLoadedUIForms(UserData userData = {});
    void CloseAllLoadingUIForms();
    // Brings an open form to the top of its group.
    void RefocusUIForm(UIFormLogic& form, UserData userData = {});

    // Once per frame: OnUpdate of every form that is not paused.
    void Update(float elapseSeconds, float realElapseSeconds);
    // Closed instances of that asset waiting in the pool.
    int PooledCount(std::string_view assetPath) const;

    // A live copy of a template ("UI/UIItems/ChapterItem" or a full asset path) under `parent`, read at
    // once (list cells, widgets); none, with the error logged, when it is missing or bad.
    Engine::SceneObject* InstantiateTemplate(std::string_view templateName, Engine::Transform& parent);

private:
    struct Loading {
        int SerialId = 0;
        std::string AssetPath;
        std::string GroupName;
        bool PauseCoveredUIForm = false;
        UserData Data;
        bool Cancelled = false;
    };
    struct Opening {
        int SerialId;
        std::string_view AssetPath;
        UIGroup& Group;
        bool PauseCoveredUIForm;
        UserData Data;
    };

    IUIGroupHelper& MakeHelper(Engine::SceneObject& groupObject) const;
    UIFormLogic* TakePooled(std::string_view assetPath);
    void OnTemplateRead(int serialId, std::string_view bytes);
    void OnTemplateFailed(int serialId, std::string_view message);
    std::optional<Loading> FinishLoading(int serialId);
    // Builds the template; `bytes` is the file of templateName when it was just read, else empty.
    Engine::SceneObject* Build(std::string_view templateName, std::string_view bytes,
                               Engine::Transform& parent, std::string& error);
    UIFormLogic* Instantiate(const Loading& loading, std::string_view bytes, UIGroup& group,
                             std::string& error);
    void Open(UIFormLogic& form, const Opening& opening, bool isNew);
    void Close(UIFormLogic& form, bool isShutdown, UserData userData);
    void Shutdown();

    Engine::World& m_World;
    const Engine::TypeRegistry& m_Types;
    ResourceManager& m_Resource;
    Engine::Ref<Engine::SceneObject> m_Root;
    GroupHelperFactory m_HelperFactory;
    std::vector<std::unique_ptr<UIGroup>> m_Groups;
    std::vector<Loading> m_Loading;
    std::map<std::string, std::vector<Engine::Ref<UIFormLogic>>, std::less<>> m_Pool;
    int m_NextSerialId = 1;
    std::shared_ptr<char> m_Alive = std::make_shared<char>(0);  // watched by pending reads
};

}  // namespace Framework
