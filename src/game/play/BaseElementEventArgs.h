// Base of every element event: a pooled record of the event bus published with the element as sender.
// The level procedure is its only subscriber; the bus owns a record from publishing until delivered.
#pragma once

#include "framework/event/EventArgs.h"

namespace GameMain {

// When the bus hands a record to its subscribers.
enum class ElementEventDelivery {
    Queued,     // at the bus's next processing of its queue, once per frame
    Immediate,  // before the publishing call returns
};

class BaseElementEventArgs : public Framework::EventArgs {
public:
    static constexpr ElementEventDelivery Delivery = ElementEventDelivery::Queued;

protected:
    BaseElementEventArgs() = default;
};

}  // namespace GameMain
