// The procedure state machine: owns the registered procedures, enters the entrance one, updates the
// current one each frame and performs the changes they ask for. Owned by the procedure host component.
#pragma once

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "framework/procedure/ProcedureBase.h"

namespace Framework {

class ProcedureManager {
public:
    // owner is handed to every procedure hook; not owned, may be none.
    explicit ProcedureManager(ProcedureComponent* owner = nullptr) : m_Owner(owner) {}
    // Shuts down if that has not happened yet.
    ~ProcedureManager();
    ProcedureManager(const ProcedureManager&) = delete;
    ProcedureManager& operator=(const ProcedureManager&) = delete;

    // Takes the procedure and runs its OnInit. A second procedure of the same type is refused (false).
    bool Add(std::unique_ptr<ProcedureBase> procedure);
    template <class T>
    T* Get() const {
        return static_cast<T*>(Find(typeid(T)));
    }

    // Enters the entrance procedure T. Only once, and only a registered type; otherwise logged, false.
    template <class T>
    bool Start() {
        return Start(typeid(T));
    }
    bool Start(std::type_index entrance);

    // The active procedure; none before Start and after Shutdown.
    ProcedureBase* Current() const { return m_Current; }
    // The active procedure's class name, for the debugger; empty when there is none.
    std::string CurrentName() const;
    // Game seconds spent in the active procedure since it was entered.
    float CurrentTime() const { return m_CurrentTime; }

    // Once per frame: the current procedure's OnUpdate.
    void Update(float elapseSeconds, float realElapseSeconds);

    // The current procedure leaves (isShutdown true), then every procedure's OnDestroy in the order added.
    void Shutdown();

private:
    friend class ProcedureBase;

    ProcedureBase* Find(std::type_index type) const;
    void Change(ProcedureBase& from, std::type_index to);
    void Enter(ProcedureBase& procedure);

    ProcedureComponent* m_Owner;
    std::vector<std::unique_ptr<ProcedureBase>> m_Procedures;
    ProcedureBase* m_Current = nullptr;
    float m_CurrentTime = 0;
    bool m_Leaving = false;  // the current OnLeave is running; no change may start from it
    bool m_Started = false;
    bool m_ShutDown = false;
};

}  // namespace Framework
