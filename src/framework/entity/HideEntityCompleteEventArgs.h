// Published by the entity manager when an entity has been hidden, also one hidden while it was still
// loading (whose logic never heard of it): its user data comes back here for whoever lent it.
// A pooled record of the event bus; it lives only while it is delivered.
#pragma once

#include "framework/entity/EntityEventArgs.h"

namespace Framework {

class HideEntityCompleteEventArgs final : public EntityEventArgs<HideEntityCompleteEventArgs> {};

}  // namespace Framework
