// Teaches scene files the timeline player component and its authored fields.
#pragma once

namespace Engine {

class TypeRegistry;

// Registers "TimelinePlayer": m_Asset (the timeline's asset path), m_PlayOnCreate, m_WrapMode ("None",
// "Hold", "Loop") and m_Bindings ([{"Track": name, "Object": path}, ...]); call once per registry at
// start-up.
void RegisterTimelineComponents(TypeRegistry& types);

}  // namespace Engine
