// Base of the element events that report a contact: carries the other party, which may be gone by the
// time a queued record is delivered (it then reads as none). Pooled like every event record.
#pragma once

#include "engine/Ref.h"
#include "framework/event/PooledEventArgs.h"
#include "game/play/BaseElementEventArgs.h"

namespace GameMain {

class BaseInteractionElement;

class BaseInteractionElementEventArgs : public BaseElementEventArgs {
public:
    BaseInteractionElement* TargetElement() const { return m_TargetElement.Get(); }

    void Clear() override { m_TargetElement.Reset(); }

protected:
    BaseInteractionElementEventArgs() = default;
    void SetTargetElement(BaseInteractionElement& target) { m_TargetElement = &target; }

private:
    Engine::Ref<BaseInteractionElement> m_TargetElement;
};

// A contact record class of its own id and pool: `class X final : public InteractionEventArgs<X> {};`.
template <class Derived>
class InteractionEventArgs : public Framework::PooledEventArgs<Derived, BaseInteractionElementEventArgs> {
public:
    static Derived& Create(BaseInteractionElement& target) {
        Derived& record = InteractionEventArgs::Take();
        record.SetTargetElement(target);
        return record;
    }
};

}  // namespace GameMain
