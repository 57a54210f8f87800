// The contact rule every interaction element reports by: when another collider starts touching its
// contact volume, skip a collider whose object has the element's tag (where the kind asks for that test),
// find the nearest interaction element on the collider's object or its ancestors, and publish the kind's
// record with it as target, queued or at once as the record class says. Stateless.
#pragma once

#include <type_traits>
#include <utility>

#include "engine/physics/Collider.h"
#include "framework/event/EventBus.h"
#include "game/play/BaseElementEventArgs.h"
#include "game/play/BaseInteractionElement.h"
#include "game/shell/GameEntry.h"

namespace GameMain {

enum class TagTest {
    SkipSameTag,  // a collider whose object has the element's tag is no contact
    None,         // every collider counts (hero, companion, end)
};

class ElementContact {
public:
    // Whether the other collider's object has the tag of element's object.
    static bool HasSameTag(const Engine::Component& element, const Engine::Collider& other);
    // The nearest interaction element on other's object or an ancestor; none when there is none.
    static BaseInteractionElement* FindTarget(const Engine::Collider& other);

    // Applies the rule for element against other and publishes a TRecord; the target, or none when the
    // rule found no contact.
    template <class TRecord>
    static BaseInteractionElement* Report(Engine::Component& element, const Engine::Collider& other,
                                          TagTest tagTest = TagTest::SkipSameTag) {
        if (tagTest == TagTest::SkipSameTag && HasSameTag(element, other)) return nullptr;
        BaseInteractionElement* target = FindTarget(other);
        if (target) Publish<TRecord>(element, *target);
        return target;
    }

    // Publishes TRecord::Create(args...) with element as sender on the game's event bus, queued or at once
    // as the record class says. Without a bus nothing is taken from the pool.
    template <class TRecord, class... Args>
    static void Publish(const Engine::Component& element, Args&&... args) {
        static_assert(std::is_base_of_v<BaseElementEventArgs, TRecord>);
        Framework::EventBus* bus = GameEntry::Event();
        if (!bus) return;
        TRecord& record = TRecord::Create(std::forward<Args>(args)...);
        if constexpr (TRecord::Delivery == ElementEventDelivery::Immediate)
            bus->FireNow(&element, record);
        else
            bus->Fire(&element, record);
    }
};

}  // namespace GameMain
