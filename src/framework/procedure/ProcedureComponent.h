// The scene component that hosts the procedure manager: every procedure hook receives it as owner, and the
// procedures run their timed sequences on it, so those stop with it. Lives on a persistent object made at
// start-up; the framework's frame update calls UpdateProcedures once per frame.
#pragma once

#include <memory>
#include <string_view>

#include "engine/Component.h"
#include "framework/procedure/ProcedureManager.h"

namespace Framework {

class ProcedureComponent final : public Engine::Component {
public:
    ProcedureComponent() : m_Manager(this) {}

    ProcedureManager& Manager() { return m_Manager; }
    const ProcedureManager& Manager() const { return m_Manager; }

    // Registers a procedure (its OnInit runs now); false when the manager refuses it.
    bool AddProcedure(std::unique_ptr<ProcedureBase> procedure) {
        return m_Manager.Add(std::move(procedure));
    }
    template <class T>
    bool StartProcedure() {
        return m_Manager.Start<T>();
    }
    ProcedureBase* CurrentProcedure() const { return m_Manager.Current(); }
    template <class T>
    bool IsCurrent() const {
        return m_Manager.Current() && m_Manager.Current() == m_Manager.Get<T>();
    }

    void UpdateProcedures(float elapseSeconds, float realElapseSeconds);
    // The current procedure leaves with isShutdown; afterwards nothing runs. Also done when destroyed.
    void Shutdown();

    std::string_view TypeName() const override { return "ProcedureComponent"; }

protected:
    void OnDestroy() override { Shutdown(); }

private:
    ProcedureManager m_Manager;
};

}  // namespace Framework
