#include "game/play/NewElementInfo.h"

#include "framework/event/EventPool.h"

namespace GameMain {

NewElementInfo& NewElementInfo::Create(Engine::Transform& target, bool disappear) {
    NewElementInfo& info = Framework::EventPool<NewElementInfo>::Instance().Take();
    info.m_Target = &target;
    info.m_Disappear = disappear;
    return info;
}

void NewElementInfo::Release(const NewElementInfo& info) {
    // The pool owns every record and hands them out mutable; requests carry them as const notes.
    auto& record = const_cast<NewElementInfo&>(info);
    record.Clear();
    Framework::EventPool<NewElementInfo>::Instance().Return(record);
}

void NewElementInfo::Clear() {
    m_Disappear = false;
    m_Target.Reset();
}

}  // namespace GameMain
