// Writes down the senders of one element event class as the bus delivers them, for as long as it lives.
#pragma once

#include <functional>
#include <vector>

#include "framework/event/EventBus.h"

namespace MechanismTest {

template <class Record>
class EventTally {
public:
    explicit EventTally(Framework::EventBus& bus) : m_Bus(bus) {
        m_Bus.Subscribe(Record::EventId(), Framework::EventHandler::Bind<&EventTally::On>(this));
    }
    ~EventTally() {
        m_Bus.Unsubscribe(Record::EventId(), Framework::EventHandler::Bind<&EventTally::On>(this));
    }
    EventTally(const EventTally&) = delete;
    EventTally& operator=(const EventTally&) = delete;

    int Count() const { return static_cast<int>(Senders.size()); }

    std::vector<Framework::EventSender> Senders;
    // Called with each record while it is delivered.
    std::function<void(const Record&)> OnRecord;

private:
    void On(Framework::EventSender sender, const Framework::EventArgs& e) {
        Senders.push_back(sender);
        if (OnRecord) OnRecord(static_cast<const Record&>(e));
    }

    Framework::EventBus& m_Bus;
};

}  // namespace MechanismTest
