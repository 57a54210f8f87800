// Conditions on the player's bolts: each tick answers at once whether the bolts are in the state asked
// for; they keep nothing across their starts, so a reset has nothing to undo.
#include <vector>

#include "engine/Ref.h"
#include "engine/behaviour/BehaviourTask.h"
#include "engine/behaviour/BehaviourTaskRegistry.h"
#include "game/mechanisms/BoltElement.h"
#include "game/mechanisms/BoltParallelElement.h"
#include "game/mechanisms/MechanismTasks.h"
#include "game/mechanisms/TaskAnswers.h"

namespace GameMain {

namespace {

using Engine::TaskStatus;

// A list field that tells "never authored" (absent or null) from an empty list.
template <class T>
struct AuthoredList {
    bool Authored = false;
    std::vector<T> Items;
};

using TaskAnswers::Answer;
using TaskAnswers::Missing;

// Every element in `elements`, in order, is in `state`; the first that is not (or is gone) decides.
template <class Element, class State>
bool AllIn(const std::vector<Engine::Ref<Element>>& elements, State state) {
    for (const Engine::Ref<Element>& element : elements)
        if (!element || element->State() != state) return false;
    return true;
}

class BoltConditional final : public Engine::BehaviourTask {
public:
    Engine::Ref<BoltElement> boltElement;
    BoltState boltState = BoltState::Close;

protected:
    TaskStatus OnUpdate() override {
        if (!boltElement) return Missing();
        return Answer(boltElement->State() == boltState);
    }
};

class BoltsConditional final : public Engine::BehaviourTask {
public:
    std::vector<Engine::Ref<BoltElement>> boltElements;
    BoltState boltState = BoltState::Close;

protected:
    TaskStatus OnUpdate() override {
        if (boltElements.empty()) return Missing();
        return Answer(AllIn(boltElements, boltState));
    }
};

class BoltParallelConditional final : public Engine::BehaviourTask {
public:
    Engine::Ref<BoltParallelElement> boltParallelElement;
    BoltParallelState boltParallelState = BoltParallelState::Left;

protected:
    TaskStatus OnUpdate() override {
        if (!boltParallelElement) return Missing();
        return Answer(boltParallelElement->State() == boltParallelState);
    }
};

// Unlike the bolts' condition, an empty list holds: only a list that was never authored is missing.
class BoltsParallelConditional final : public Engine::BehaviourTask {
public:
    AuthoredList<Engine::Ref<BoltParallelElement>> boltParallelElements;
    BoltParallelState boltParallelState = BoltParallelState::Left;

protected:
    TaskStatus OnUpdate() override {
        if (!boltParallelElements.Authored) return Missing();
        return Answer(AllIn(boltParallelElements.Items, boltParallelState));
    }
};

}  // namespace

}  // namespace GameMain

template <class T>
struct Engine::FieldCodec<GameMain::AuthoredList<T>> {
    static void Read(const Json& j, GameMain::AuthoredList<T>& out, const FieldContext& ctx) {
        out.Authored = !j.is_null();
        if (out.Authored) FieldCodec<std::vector<T>>::Read(j, out.Items, ctx);
    }
};

namespace GameMain {

void RegisterBoltTasks(Engine::BehaviourTaskRegistry& tasks) {
    tasks.Register<BoltConditional>("BoltConditional")
        .Field("boltElement", &BoltConditional::boltElement)
        .Field("boltState", &BoltConditional::boltState);
    tasks.Register<BoltsConditional>("BoltsConditional")
        .Field("boltElements", &BoltsConditional::boltElements)
        .Field("boltState", &BoltsConditional::boltState);
    tasks.Register<BoltParallelConditional>("BoltParallelConditional")
        .Field("boltParallelElement", &BoltParallelConditional::boltParallelElement)
        .Field("boltParallelState", &BoltParallelConditional::boltParallelState);
    tasks.Register<BoltsParallelConditional>("BoltsParallelConditional")
        .Field("boltParallelElements", &BoltsParallelConditional::boltParallelElements)
        .Field("boltParallelState", &BoltsParallelConditional::boltParallelState);
}

}  // namespace GameMain
