// One state of the procedure state machine (launch, preload, menu, ...). Each procedure object exists
// once, is owned by the ProcedureManager and keeps its fields between visits.
#pragma once

#include <typeindex>
#include <typeinfo>

namespace Framework {

// The scene component that hosts the procedure manager and runs the procedures' timed sequences.
class ProcedureComponent;
class ProcedureManager;

class ProcedureBase {
public:
    virtual ~ProcedureBase() = default;

protected:
    ProcedureBase() = default;

    // owner is the host handed to the manager (none in tests); never owned by the procedure.
    virtual void OnInit(ProcedureComponent* /*owner*/) {}
    virtual void OnEnter(ProcedureComponent* /*owner*/) {}
    virtual void OnUpdate(ProcedureComponent* /*owner*/, float /*elapseSeconds*/,
                          float /*realElapseSeconds*/) {}
    // isShutdown: the machine is being shut down, no other procedure follows.
    virtual void OnLeave(ProcedureComponent* /*owner*/, bool /*isShutdown*/) {}
    virtual void OnDestroy(ProcedureComponent* /*owner*/) {}

    // Leaves this procedure and enters T at once (this one's OnLeave, then T's OnEnter). Only the current
    // procedure may change, and not from its OnLeave; a refused change is logged and nothing moves.
    template <class T>
    void ChangeState() {
        ChangeState(typeid(T));
    }
    // The same for a procedure known only by its type at run time (one a higher layer installed).
    void ChangeState(std::type_index next);

private:
    friend class ProcedureManager;

    ProcedureManager* m_Manager = nullptr;
};

}  // namespace Framework
