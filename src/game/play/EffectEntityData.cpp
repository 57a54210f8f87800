#include "game/play/EffectEntityData.h"

#include "framework/event/EventPool.h"

namespace GameMain {

EffectEntityData& EffectEntityData::Create(Engine::Vec3 position) {
    EffectEntityData& data = Framework::EventPool<EffectEntityData>::Instance().Take();
    data.m_Position = position;
    return data;
}

void EffectEntityData::Release(const EffectEntityData& data) {
    // The pool owns every record and hands them out mutable; shows carry them as const notes.
    auto& record = const_cast<EffectEntityData&>(data);
    record.Clear();
    Framework::EventPool<EffectEntityData>::Instance().Return(record);
}

}  // namespace GameMain
