// A component that writes every hook it receives into a shared journal, for lifecycle tests.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/SceneObject.h"

namespace EngineTest {

using Journal = std::vector<std::string>;

class Recorder : public Engine::Component {
public:
    Recorder() = default;
    explicit Recorder(Journal* journal) : m_Journal(journal) {}
    Journal* m_Journal = nullptr;
    std::string m_Label;

protected:
    void Write(const char* hook) {
        if (m_Journal) m_Journal->push_back((m_Label.empty() ? Owner().Name() : m_Label) + "." + hook);
    }
    void OnCreate() override { Write("Create"); }
    void OnEnable() override { Write("Enable"); }
    void OnStart() override { Write("Start"); }
    void OnUpdate() override { Write("Update"); }
    void OnDisable() override { Write("Disable"); }
    void OnDestroy() override { Write("Destroy"); }
};

}  // namespace EngineTest
