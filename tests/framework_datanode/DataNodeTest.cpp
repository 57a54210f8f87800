/*
 * Checks a store that keeps values of several types under string keys. A read gives the stored
 * value only if the key exists and holds the type asked for; otherwise it gives the fallback, or
 * the type's default value when none is passed. Each test works on its own node.
 */
#include <gtest/gtest.h>

#include "framework/datanode/DataNode.h"

namespace {

using Framework::DataNode;

TEST(DataNodeTest, MissingKeysGiveTheFallback) {
    const DataNode node;
    EXPECT_EQ(node.Get("Game.NeedPlayMainFormAnimation", true), true);
    EXPECT_EQ(node.Get("Game.CoinRoleInteractiveCount", 3), 3);
    EXPECT_EQ(node.Get<float>("Missing"), 0.0f);
    EXPECT_EQ(node.Get("Missing", "none"), "none");
    EXPECT_EQ(node.Find<int>("Missing"), nullptr);
    EXPECT_FALSE(node.Has("Missing"));
}

TEST(DataNodeTest, EachTypeReadsBackAsSet) {
    DataNode node;
    node.Set("bool", true);
    node.Set("int", -7);
    node.Set("float", 0.25f);
    node.Set("string", "第1关");
    EXPECT_EQ(node.Get("bool", false), true);
    EXPECT_EQ(node.Get("int", 0), -7);
    EXPECT_EQ(node.Get("float", 0.0f), 0.25f);
    EXPECT_EQ(node.Get<std::string>("string"), "第1关");
    EXPECT_EQ(node.Count(), 4u);
}

TEST(DataNodeTest, ReadingAnotherTypeGivesTheFallbackAndKeepsTheValue) {
    DataNode node;
    node.Set("Game.CoinRoleInteractiveCount", 2);
    // Nothing is converted: the stored int 2 read as a bool gives the fallback false, not true,
    // and read as a float gives 1.5, not 2.
    EXPECT_EQ(node.Get("Game.CoinRoleInteractiveCount", false), false);
    EXPECT_EQ(node.Get("Game.CoinRoleInteractiveCount", 1.5f), 1.5f);
    EXPECT_EQ(node.Get("Game.CoinRoleInteractiveCount", 0), 2);
}

TEST(DataNodeTest, SetReplacesValueAndTypeAndRemoveForgets) {
    DataNode node;
    node.Set("key", 1);
    node.Set("key", 2);
    EXPECT_EQ(node.Get("key", 0), 2);
    node.Set("key", "text");
    // The key now holds a string, so the int read falls back to 0 and the old 2 is gone.
    EXPECT_EQ(node.Get("key", 0), 0);
    EXPECT_EQ(node.Get("key", ""), "text");
    EXPECT_EQ(node.Count(), 1u);

    EXPECT_TRUE(node.Remove("key"));
    EXPECT_FALSE(node.Remove("key"));
    EXPECT_FALSE(node.Has("key"));
}

}  // namespace
