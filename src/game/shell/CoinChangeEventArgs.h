// Published, with no sender, after the coin purse of the saved game data has changed; coin counters then
// read the purse again. A pooled record of the event bus without fields.
#pragma once

#include "framework/event/PooledEventArgs.h"

namespace GameMain {

class CoinChangeEventArgs final : public Framework::PooledEventArgs<CoinChangeEventArgs> {
public:
    static CoinChangeEventArgs& Create() { return Take(); }

    void Clear() override {}
};

}  // namespace GameMain
