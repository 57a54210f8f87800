/*
 * Tests how asset paths map to files below a root, how queued loads are answered and how parsed
 * JSON is kept. LoadAsset just queues a request; Update takes requests by priority and runs their
 * callbacks, which the fixture turns into Answer records in order of arrival. Failures take the
 * same later route, even when the path alone is enough to refuse them. LoadJsonNow works apart
 * from that queue: it returns its document at once and keeps it until the cache is cleared.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/resource/ResourceManager.h"
#include "framework_support/TempDirectory.h"

namespace {

using Framework::AssetRoot;
using Framework::ResourceManager;
using Framework::UserData;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

struct PathCase {
    const char* AssetPath;
    const char* Expected;  // relative to the root; null when the path must be refused
};

class AssetRootTest : public testing::TestWithParam<PathCase> {};

// Checks the mapping alone, so the root does not have to exist on disk.
TEST_P(AssetRootTest, MapsAssetPathsUnderTheRootAndRefusesEscapes) {
    const AssetRoot root("/game/assets");
    std::string error;
    const auto file = root.Resolve(GetParam().AssetPath, error);
    if (GetParam().Expected) {
        ASSERT_TRUE(file) << error;
        EXPECT_EQ(*file, std::filesystem::path("/game/assets") / GetParam().Expected);
    } else {
        EXPECT_FALSE(file);
        // The message must quote the path as it was asked for; for the empty path that means a
        // bare ''.
        EXPECT_THAT(error, HasSubstr(std::string("'") + GetParam().AssetPath + "'"));
    }
}

// The leading "Assets/" is optional and is dropped. "Assets/GameMain/../../secret.txt" then goes
// down one folder and up two, ending above the root. "Assets//etc/passwd" leaves "/etc/passwd",
// and joining an absolute path with std::filesystem would discard the root altogether.
INSTANTIATE_TEST_SUITE_P(
    Paths, AssetRootTest,
    testing::Values(PathCase{"Assets/GameMain/DataTables/Level.txt", "GameMain/DataTables/Level.txt"},
                    PathCase{"GameMain/Sounds/a.wav", "GameMain/Sounds/a.wav"}, PathCase{"", nullptr},
                    PathCase{"Assets/", nullptr}, PathCase{"../secret.txt", nullptr},
                    PathCase{"Assets/GameMain/../../secret.txt", nullptr}, PathCase{"/etc/passwd", nullptr},
                    PathCase{"Assets//etc/passwd", nullptr}));

// One answer from the manager, success or failure, as the test saw it.
struct Answer {
    std::string Path;
    std::string Text;  // the bytes on success, the message on failure
    bool Ok;
    UserData Data;
};

class ResourceManagerTest : public testing::Test {
protected:
    // Level.txt lies below the root, while secret.txt lies right beside it, so a path that climbed
    // out would find a real file to read.
    ResourceManagerTest() : m_Manager(AssetRoot(m_Dir.Path() / "assets")) {
        m_Dir.Write("assets/GameMain/DataTables/Level.txt", "level rows");
        m_Dir.Write("secret.txt", "outside the root");
    }

    // Queues a load whose two callbacks both end in m_Answers. The views they receive are copied
    // into strings, because the answers are looked at after the callbacks have returned.
    void Load(const std::string& path, int priority = 0, UserData data = {}) {
        m_Manager.LoadAsset(
            path, priority,
            [this](std::string_view p, std::string_view bytes, UserData d) {
                m_Answers.push_back({std::string(p), std::string(bytes), true, d});
            },
            [this](std::string_view p, std::string_view message, UserData d) {
                m_Answers.push_back({std::string(p), std::string(message), false, d});
            },
            data);
    }
    std::vector<std::string> AnsweredPaths() const {
        std::vector<std::string> paths;
        for (const Answer& answer : m_Answers) paths.push_back(answer.Path);
        return paths;
    }

    // Must stay declared before m_Manager, whose initialiser uses this folder's path.
    FrameworkTest::TempDirectory m_Dir;
    ResourceManager m_Manager;
    std::vector<Answer> m_Answers;
};

TEST_F(ResourceManagerTest, ALoadCompletesOnALaterFrameWithTheFileAndTheUserData) {
    // Its address is the identity that has to come back with the answer; the value plays no part.
    const int requester = 0;
    Load("Assets/GameMain/DataTables/Level.txt", 100, &requester);
    EXPECT_THAT(m_Answers, IsEmpty());
    EXPECT_EQ(m_Manager.PendingCount(), 1u);

    m_Manager.Update();
    ASSERT_EQ(m_Answers.size(), 1u);
    EXPECT_TRUE(m_Answers[0].Ok);
    EXPECT_EQ(m_Answers[0].Path, "Assets/GameMain/DataTables/Level.txt");
    EXPECT_EQ(m_Answers[0].Text, "level rows");
    EXPECT_TRUE(m_Answers[0].Data.Is(&requester));
    EXPECT_EQ(m_Manager.PendingCount(), 0u);
}

TEST_F(ResourceManagerTest, HigherPriorityIsServedFirstAndEqualOnesInOrder) {
    for (const char* name : {"a", "b", "c", "d", "e"}) m_Dir.Write(std::string("assets/") + name, name);
    // With two loads a frame, the first Update serves b and d (100), the second c (50) and a (20),
    // the third e (20). Equal priorities keep the order in which they were asked for.
    m_Manager.SetLoadsPerFrame(2);
    Load("a", 20);
    Load("b", 100);
    Load("c", 50);
    Load("d", 100);
    Load("e", 20);

    m_Manager.Update();
    EXPECT_THAT(AnsweredPaths(), ElementsAre("b", "d"));
    m_Manager.Update();
    m_Manager.Update();
    EXPECT_THAT(AnsweredPaths(), ElementsAre("b", "d", "c", "a", "e"));
}

TEST_F(ResourceManagerTest, RequestsMadeInACallbackWaitForTheNextFrame) {
    m_Manager.LoadAsset("Assets/GameMain/DataTables/Level.txt", 0,
                        [this](std::string_view, std::string_view, UserData) {
                            // Asked for while Update is running. It must not be served in that
                            // same call, or a callback that keeps asking would keep one frame
                            // busy.
                            Load("Assets/GameMain/DataTables/Level.txt");
                        },
                        {});
    m_Manager.Update();
    EXPECT_THAT(m_Answers, IsEmpty());
    m_Manager.Update();
    EXPECT_EQ(m_Answers.size(), 1u);
}

TEST_F(ResourceManagerTest, FailuresArriveLaterWithAMessageNamingThePath) {
    Load("Assets/GameMain/DataTables/Missing.txt");
    // Points at the file the fixture wrote beside the root, so the refusal cannot pass for a
    // missing file.
    Load("Assets/../secret.txt");
    Load("Assets/GameMain/DataTables");  // a folder, not a file
    EXPECT_THAT(m_Answers, IsEmpty());

    m_Manager.Update();
    ASSERT_EQ(m_Answers.size(), 3u);
    for (const Answer& answer : m_Answers) {
        EXPECT_FALSE(answer.Ok) << answer.Path;
        EXPECT_THAT(answer.Text, HasSubstr("'" + answer.Path + "'"));
        // None of the answers may carry the contents of secret.txt.
        EXPECT_THAT(answer.Text, testing::Not(HasSubstr("outside the root")));
    }
}

TEST_F(ResourceManagerTest, InitResourcesCompletesOnALaterFrameEvenWithoutAnAssetRoot) {
    ResourceManager nowhere(AssetRoot(m_Dir.Path() / "no-such-folder"));
    int completed = 0;
    nowhere.InitResources([&] { ++completed; });
    EXPECT_EQ(completed, 0);
    nowhere.Update();
    EXPECT_EQ(completed, 1);
    nowhere.Update();
    // The callback belongs to one request, so further updates do not repeat it.
    EXPECT_EQ(completed, 1);
}

TEST_F(ResourceManagerTest, JsonAssetsAreParsedWithCommentsAndKept) {
    m_Dir.Write("assets/GameMain/ElementTemplates/Coin.json",
                "// a coin\n{ \"name\": \"Coin\" /* inline */ }");
    std::string error;
    // Comments are not part of standard JSON, so the parser has to be told to skip them.
    const nlohmann::json* coin = m_Manager.LoadJsonNow("Assets/GameMain/ElementTemplates/Coin.json", error);
    ASSERT_TRUE(coin) << error;
    EXPECT_EQ(coin->at("name"), "Coin");

    m_Dir.Write("assets/GameMain/ElementTemplates/Coin.json", "{ \"name\": \"Changed\" }");
    // Compares pointers: the kept document is returned, and the change on disk goes unnoticed
    // until the cache is cleared.
    EXPECT_EQ(m_Manager.LoadJsonNow("Assets/GameMain/ElementTemplates/Coin.json", error), coin);
    m_Manager.ClearJsonCache();
    // Fetches the asset again instead of going through coin, which was handed out before the cache
    // was cleared.
    EXPECT_EQ(m_Manager.LoadJsonNow("Assets/GameMain/ElementTemplates/Coin.json", error)->at("name"),
              "Changed");
}

TEST_F(ResourceManagerTest, BadOrMissingJsonNamesTheAsset) {
    m_Dir.Write("assets/Bad.json", "{ \"name\": ");
    for (const char* path : {"Assets/Bad.json", "Assets/Missing.json"}) {
        // A fresh string for each path, so the first message cannot satisfy the second check.
        std::string error;
        EXPECT_EQ(m_Manager.LoadJsonNow(path, error), nullptr);
        EXPECT_THAT(error, HasSubstr(std::string("'") + path + "'"));
    }
}

TEST(UserDataTest, MatchesOnlyTheSamePointerOfTheSameType) {
    int number = 0;
    float other = 0;
    const UserData data(&number);
    EXPECT_TRUE(data.Is(&number));
    EXPECT_EQ(data.As<int>(), &number);
    // The type is remembered along with the address: asking for another type gives null and not a
    // reinterpreted pointer.
    EXPECT_EQ(data.As<float>(), nullptr);
    EXPECT_FALSE(data.Is(&other));
    EXPECT_FALSE(UserData().HasValue());
}

}  // namespace
