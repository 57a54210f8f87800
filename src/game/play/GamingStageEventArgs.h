// Published by the level procedure at the moment a level is won or lost (queued), for the cutscene
// controller. A pooled record of the event bus, live only while delivered.
#pragma once

#include <cstdint>

#include "framework/event/PooledEventArgs.h"

namespace GameMain {

enum class GamingStage : std::uint8_t {
    Undefined = 0,
    FailMoment = 1,
    SuccessMoment = 2,
};

class GamingStageEventArgs final : public Framework::PooledEventArgs<GamingStageEventArgs> {
public:
    static GamingStageEventArgs& Create(GamingStage stage) {
        GamingStageEventArgs& record = Take();
        record.m_Stage = stage;
        return record;
    }

    GamingStage Stage() const { return m_Stage; }

    void Clear() override { m_Stage = GamingStage::Undefined; }

private:
    GamingStage m_Stage = GamingStage::Undefined;
};

}  // namespace GameMain
