/*
 * Checks the shipped animation controllers against the data tables. For each character the fixed
 * state names are joined with the animations its interaction results name, and the controller must
 * have them all and start in Idle.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "characters/CharacterRig.h"
#include "engine/anim/animator/AnimationAssets.h"
#include "game/datatables/DRElementInteraction.h"
#include "game/datatables/DRInteractiveResult.h"

namespace CharacterTest {

using CharacterAssetsTest = CharacterRig;

// Every state a character is asked for: the walking states, the shown failure, what the interaction
// results name for its kind, and the hero's ladder climbs.
TEST_F(CharacterAssetsTest, ControllersHaveEveryStateTheGameAsksFor) {
    const auto& interactions = LoadTable<GameMain::DRElementInteraction>("ElementInteraction");
    const auto& results = LoadTable<GameMain::DRInteractiveResult>("InteractiveResult");
    struct Case {
        GameMain::ElementId Kind;
        const char* Controller;
        std::set<std::string> States;
    };
    const Case cases[] = {
        {GameMain::ElementId::Role, "Hero", {"Idle", "Run", "Fall", "Fail02", "ClimbUp", "ClimbDown"}},
        {GameMain::ElementId::Woman, "Woman", {"Idle", "Run", "Fall", "Fail02"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Controller);
        std::set<std::string> states = c.States;
        // Interaction rows are keyed by the number of the element kind.
        const auto* row = interactions.GetDataRow(static_cast<int>(c.Kind));
        ASSERT_TRUE(row);
        for (int i = 0; i < row->InteractiveResultCount(); ++i)
            if (const auto* result = results.GetDataRow(row->GetInteractiveResultAt(i)))
                if (!result->Animation().empty()) states.insert(result->Animation());
        // Dead is in neither fixed list, so finding it proves that the tables did contribute
        // states.
        EXPECT_TRUE(states.contains("Dead"));
        auto controller = Engine::AnimationAssets::LoadController(
            fmt::format("Assets/GameMain/Animations/{0}.controller.json", c.Controller));
        ASSERT_TRUE(controller);
        // Find gives the index of a state, and a negative number counts as missing.
        for (const std::string& state : states) EXPECT_GE(controller->Find(state), 0) << state;
        EXPECT_EQ(controller->States()[static_cast<size_t>(controller->DefaultState())].Name, "Idle");
    }
}

}  // namespace CharacterTest
