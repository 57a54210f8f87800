/*
 * Checks that Opener passes web addresses, and nothing else, to the program named by
 * Opener::Program and found through PATH. FakeOpenerPath puts a directory of its own first in
 * PATH, with a shell script in it that records its arguments; the tests read that record, or check
 * that there is none, and compare the log. PATH belongs to the whole process, so a test that calls
 * OpenURL keeps its FakeOpenerPath alive until the call and its checks are done.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>
#include <thread>

#include "datatables/TableTestSupport.h"
#include "game/platform/Opener.h"
#include "game/shell/Constant.h"

namespace {

namespace fs = std::filesystem;
using GameMain::Opener;

// A temporary directory put in front of PATH, for the life of the object; with a fake opener in it when
// asked. The fake writes each argument it got on a line of its own into "argv", whole once it is there.
class FakeOpenerPath {
public:
    explicit FakeOpenerPath(bool withOpener) {
        std::string pattern = (fs::temp_directory_path() / "pinfall-opener-XXXXXX").string();
        // mkdtemp replaces the X's in place with the name it chose, so it needs a writable buffer.
        m_Directory = mkdtemp(pattern.data());
        if (withOpener) WriteOpener();
        const char* path = std::getenv("PATH");
        // getenv returns null when PATH is unset, and a std::string must not be built from null.
        m_PreviousPath = path ? path : "";
        // Coming first, the fake wins over an installed opener. The old entries stay because the
        // script itself needs mv.
        setenv("PATH", (m_Directory.string() + ":" + m_PreviousPath).c_str(), 1);
    }
    ~FakeOpenerPath() {
        setenv("PATH", m_PreviousPath.c_str(), 1);
        fs::remove_all(m_Directory);
    }
    // A copy would restore PATH and delete the directory a second time.
    FakeOpenerPath(const FakeOpenerPath&) = delete;
    FakeOpenerPath& operator=(const FakeOpenerPath&) = delete;

    fs::path Record() const { return m_Directory / "argv"; }
    // What the opener recorded, once it has; empty if it never ran.
    std::string WaitForRecord() const {
        // The opener is a separate process and may still be writing, so this polls for up to 1000
        // * 10 ms = 10 s.
        for (int i = 0; i < 1000 && !fs::exists(Record()); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(Record());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    // The script fills argv.part and then renames it within the same directory, so a reader that
    // sees argv finds it complete.
    void WriteOpener() const {
        const fs::path opener = m_Directory / Opener::Program;
        const fs::path part = m_Directory / "argv.part";
        // The stream is a temporary, closed at the end of this statement; the script is fully
        // written before it is made executable and run.
        std::ofstream(opener) << "#!/bin/sh\n"
                              << "for argument in \"$@\"; do printf '%s\\n' \"$argument\"; done > '"
                              << part.string() << "'\n"
                              << "mv '" << part.string() << "' '" << Record().string() << "'\n";
        fs::permissions(opener, fs::perms::owner_all);
    }

    fs::path m_Directory;
    std::string m_PreviousPath;
};

TEST(OpenerTest, TheAddressReachesTheOpenerAsOneArgumentUntouched) {
    FakeOpenerPath path(true);
    // Full of characters a shell would act on. Splitting at the space would give two recorded
    // lines instead of one.
    const std::string address = "https://example.org/join?a=1&b=$(touch pwned);c d*|e";
    EXPECT_TRUE(Opener::OpenURL(address));
    EXPECT_EQ(path.WaitForRecord(), address + "\n");
}

TEST(OpenerTest, WithNoOpenerOnThePathItWarnsAndGoesOn) {
    FakeOpenerPath path(false);
    // Replaces the whole PATH, so an installed opener can't be found either; the destructor still
    // restores the value from before the test.
    setenv("PATH", "/nonexistent-pinfall-path", 1);
    PinfallTest::LogCapture log;
    EXPECT_FALSE(Opener::OpenURL("https://example.org/"));
    EXPECT_EQ(log.Text(),
              "warning: Can not open 'https://example.org/': xdg-open could not be started (No such file or "
              "directory).\n");
}

TEST(OpenerTest, TheBuildsChatGroupLinkIsAnAddressItOpens) {
    EXPECT_TRUE(Opener::IsWebAddress(GameMain::Constant::Game::QQGroupURL))
        << GameMain::Constant::Game::QQGroupURL;
}

struct AddressCase {
    const char* Name;
    const char* Address;
    bool Web;
};

// googletest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const AddressCase& c, std::ostream* out) {
    *out << c.Name;
}

class OpenerAddressTest : public testing::TestWithParam<AddressCase> {};

TEST_P(OpenerAddressTest, OnlyWebAddressesAreHandedOn) {
    const AddressCase& c = GetParam();
    EXPECT_EQ(Opener::IsWebAddress(c.Address), c.Web);
    if (c.Web) return;
    // With a working opener in place, a missing record means that the address was refused, not
    // that no program was found.
    FakeOpenerPath path(true);
    PinfallTest::LogCapture log;
    EXPECT_FALSE(Opener::OpenURL(c.Address));
    EXPECT_EQ(
        log.Text(),
        fmt::format("warning: Can not open '{0}': only http and https addresses are opened.\n", c.Address));
    EXPECT_FALSE(fs::exists(path.Record()));
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, OpenerAddressTest,
    testing::Values(AddressCase{"Https", "https://example.org/players", true},
                    AddressCase{"Http", "http://example.org", true},
                    AddressCase{"SchemeInCapitals", "HTTPS://EXAMPLE.ORG", true},
                    AddressCase{"Empty", "", false}, AddressCase{"NoHost", "https://", false},
                    AddressCase{"File", "file:///etc/passwd", false},
                    AddressCase{"Ftp", "ftp://example.org", false},
                    AddressCase{"Script", "javascript:alert(1)", false},
                    AddressCase{"AnOption", "--help", false},
                    AddressCase{"SchemeWithoutColon", "https//example.org", false},
                    AddressCase{"WebAddressLater", "file:///tmp/x?https://example.org", false},
                    AddressCase{"ControlCharacter", "https://example.org/\nrm", false}),
    [](const testing::TestParamInfo<AddressCase>& info) { return info.param.Name; });

}  // namespace
