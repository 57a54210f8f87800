// Base of every event record: one integer id per record class, and Clear() to empty it for reuse.
// A record is taken from its class's pool, owned by the event bus from Fire until delivered, then returned.
#pragma once

namespace Framework {

class EventArgs {
public:
    virtual ~EventArgs() = default;
    EventArgs(const EventArgs&) = delete;
    EventArgs& operator=(const EventArgs&) = delete;

    // The id shared by every record of this class; handlers subscribe to it.
    virtual int Id() const = 0;
    // Empties the record before it goes back to its pool, so nothing outlives a delivery.
    virtual void Clear() = 0;

protected:
    EventArgs() = default;

private:
    friend class EventBus;
    // Clears the record and returns it to the pool it came from. Only the bus calls this, once per take.
    virtual void Release() = 0;

    bool m_InFlight = false;  // fired and not yet delivered; a second Fire of the same record is refused
};

// Hands out ids in the order classes first ask for one; stable for the run of the program.
int NextEventId();

// The id of record class T, taken once from its type identity.
template <class T>
int EventIdOf() {
    static const int id = NextEventId();
    return id;
}

}  // namespace Framework
