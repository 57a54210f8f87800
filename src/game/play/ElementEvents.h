// The element events, one record class (and so one event id and one pool) per publishing kind. Bolts
// report a finished slide; every other kind reports a contact with the element it touched. Treasure
// contacts are delivered at once, all others queued.
#pragma once

#include "framework/event/PooledEventArgs.h"
#include "game/play/BaseElementEventArgs.h"
#include "game/play/BaseInteractionElementEventArgs.h"

namespace GameMain {

class CommonBoltElementEventArgs final
    : public Framework::PooledEventArgs<CommonBoltElementEventArgs, BaseElementEventArgs> {
public:
    static CommonBoltElementEventArgs& Create() { return Take(); }
    void Clear() override {}
};

class RoleElementEventArgs final : public InteractionEventArgs<RoleElementEventArgs> {};
class WomanElementEventArgs final : public InteractionEventArgs<WomanElementEventArgs> {};
class MonsterElementEventArgs final : public InteractionEventArgs<MonsterElementEventArgs> {};
class WeaponElementEventArgs final : public InteractionEventArgs<WeaponElementEventArgs> {};
class EndElementEventArgs final : public InteractionEventArgs<EndElementEventArgs> {};
class WaterElementEventArgs final : public InteractionEventArgs<WaterElementEventArgs> {};
class MagmaElementEventArgs final : public InteractionEventArgs<MagmaElementEventArgs> {};
class PoisonGasElementEventArgs final : public InteractionEventArgs<PoisonGasElementEventArgs> {};
class CoinElementEventArgs final : public InteractionEventArgs<CoinElementEventArgs> {};
class StoneElementEventArgs final : public InteractionEventArgs<StoneElementEventArgs> {};
class RockElementEventArgs final : public InteractionEventArgs<RockElementEventArgs> {};
class CageElementEventArgs final : public InteractionEventArgs<CageElementEventArgs> {};
class MirrorElementEventArgs final : public InteractionEventArgs<MirrorElementEventArgs> {};
// Thorns report as weapons; the level still listens for a thorn record of its own.
class ThornElementEventArgs final : public InteractionEventArgs<ThornElementEventArgs> {};

// Delivered inside the physics callback, so the outcome is settled before anything else moves.
class TreasureElementEventArgs final : public InteractionEventArgs<TreasureElementEventArgs> {
public:
    static constexpr ElementEventDelivery Delivery = ElementEventDelivery::Immediate;
};

}  // namespace GameMain
