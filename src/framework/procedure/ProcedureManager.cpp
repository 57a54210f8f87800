/*
 * Runs the state machine over the procedures it owns. Add registers them, Start enters the first,
 * Update drives the current one, and a procedure's own request comes back through Change, which
 * runs OnLeave and then Enter. Procedures are looked up by their exact run-time type. Hooks run
 * synchronously inside these calls, so the flags are set before a hook is called.
 */
#include "framework/procedure/ProcedureManager.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/Log.h"

namespace Framework {
namespace {

std::string Demangle(const char* name) {
    int status = 0;
    // __cxa_demangle returns a malloc'ed buffer, hence std::free as the deleter. On failure the
    // raw name is used.
    std::unique_ptr<char, decltype(&std::free)> readable(abi::__cxa_demangle(name, nullptr, nullptr, &status),
                                                         &std::free);
    return status == 0 ? readable.get() : name;
}

}  // namespace

ProcedureManager::~ProcedureManager() {
    Shutdown();
}

bool ProcedureManager::Add(std::unique_ptr<ProcedureBase> procedure) {
    // Reads the dynamic type through the base pointer, so procedure must not be null.
    const std::type_index type = typeid(*procedure);
    if (Find(type)) {
        Engine::Log::Error("Procedure '{0}' is already registered.", Demangle(type.name()));
        return false;
    }
    procedure->m_Manager = this;
    // Stored before OnInit, so the hook can already find its own procedure with Get.
    m_Procedures.push_back(std::move(procedure));
    m_Procedures.back()->OnInit(m_Owner);
    return true;
}

bool ProcedureManager::Start(std::type_index entrance) {
    ProcedureBase* procedure = Find(entrance);
    if (m_Started || !procedure) {
        Engine::Log::Error("Can not start procedure '{0}': {1}.", Demangle(entrance.name()),
                           m_Started ? "the procedures have already started" : "it is not registered");
        return false;
    }
    // Set before Enter, so a second Start from within OnEnter is refused.
    m_Started = true;
    Enter(*procedure);
    return true;
}

std::string ProcedureManager::CurrentName() const {
    return m_Current ? Demangle(typeid(*m_Current).name()) : std::string();
}

void ProcedureManager::Update(float elapseSeconds, float realElapseSeconds) {
    if (!m_Current) return;
    // Added before OnUpdate: with 0.02 s frames, the first update after entering reads 0.02, not
    // 0.
    m_CurrentTime += elapseSeconds;
    m_Current->OnUpdate(m_Owner, elapseSeconds, realElapseSeconds);
}

void ProcedureManager::Shutdown() {
    if (m_ShutDown) return;
    // Set first, so a nested call, or the destructor after an explicit Shutdown, does not run the
    // hooks twice.
    m_ShutDown = true;
    if (m_Current) {
        m_Leaving = true;
        m_Current->OnLeave(m_Owner, true);
        m_Current = nullptr;
    }
    for (auto& procedure : m_Procedures) procedure->OnDestroy(m_Owner);
}

ProcedureBase* ProcedureManager::Find(std::type_index type) const {
    for (const auto& procedure : m_Procedures) {
        if (std::type_index(typeid(*procedure)) == type) return procedure.get();
    }
    return nullptr;
}

void ProcedureManager::Change(ProcedureBase& from, std::type_index to) {
    // Looked up before anything moves, so an unregistered target leaves the current procedure
    // active.
    ProcedureBase* next = Find(to);
    const char* refusal = nullptr;
    if (&from != m_Current)
        refusal = "only the current procedure may change";
    else if (m_Leaving)
        refusal = "the current procedure is leaving";
    else if (!next)
        refusal = "it is not registered";
    if (refusal) {
        Engine::Log::Error("Can not change procedure '{0}' to '{1}': {2}.", Demangle(typeid(from).name()),
                           Demangle(to.name()), refusal);
        return;
    }
    m_Leaving = true;
    from.OnLeave(m_Owner, false);
    m_Leaving = false;
    Enter(*next);
}

void ProcedureManager::Enter(ProcedureBase& procedure) {
    // Current before OnEnter, so the entered procedure may change on at once.
    m_Current = &procedure;
    m_CurrentTime = 0;
    procedure.OnEnter(m_Owner);
}

}  // namespace Framework
