// Base for a record class that gets its id and its pool for free: derive as
// `class X : public PooledEventArgs<X>`, write `static X& Create(...)` over Take(), and override Clear().
// A family of records sharing fields names their common base: `PooledEventArgs<X, FamilyBase>`, where
// FamilyBase derives from EventArgs.
#pragma once

#include <type_traits>

#include "framework/event/EventArgs.h"
#include "framework/event/EventPool.h"

namespace Framework {

template <class Derived, class Base = EventArgs>
class PooledEventArgs : public Base {
    static_assert(std::is_base_of_v<EventArgs, Base>, "a record's base derives from EventArgs");

public:
    static int EventId() { return EventIdOf<Derived>(); }
    int Id() const final { return EventId(); }

protected:
    // A cleared record from this class's pool; Create fills it.
    static Derived& Take() { return EventPool<Derived>::Instance().Take(); }

private:
    void Release() final {
        this->Clear();
        EventPool<Derived>::Instance().Return(static_cast<Derived&>(*this));
    }
};

}  // namespace Framework
