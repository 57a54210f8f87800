// Teaches scene files the animator component and its authored fields.
#pragma once

namespace Engine {

class TypeRegistry;

// Registers "Animator" (m_Controller: the controller's asset path; m_UpdateMode: "Normal" or "Physics");
// call once per registry at start-up.
void RegisterAnimatorComponents(TypeRegistry& types);

}  // namespace Engine
