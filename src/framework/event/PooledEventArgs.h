// Base for a record class that gets its id and its pool for free: derive as
// `class X : public PooledEventArgs<X>`, write `static X& Create(...)` over Take(), and override Clear().
#pragma once

#include "framework/event/EventArgs.h"
#include "framework/event/EventPool.h"

namespace Framework {

template <class Derived>
class PooledEventArgs : public EventArgs {
public:
    static int EventId() { return EventIdOf<Derived>(); }
    int Id() const final { return EventId(); }

protected:
    // A cleared record from this class's pool; Create fills it.
    static Derived& Take() { return EventPool<Derived>::Instance().Take(); }

private:
    void Release() final {
        Clear();
        EventPool<Derived>::Instance().Return(static_cast<Derived&>(*this));
    }
};

}  // namespace Framework
