// Loading a table by name: the name rule and its warnings, then the asynchronous read through the resource
// manager, whose outcome arrives as a load event carrying the caller's user data.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "datatables/TableTestSupport.h"
#include "framework/datatable/DataTableManager.h"
#include "framework/datatable/LoadDataTableFailureEventArgs.h"
#include "framework/datatable/LoadDataTableSuccessEventArgs.h"
#include "framework/event/EventBus.h"
#include "framework/resource/ResourceManager.h"
#include "framework_support/TempDirectory.h"
#include "game/datatables/DRConstant.h"
#include "game/datatables/DRLevel.h"
#include "game/datatables/DataTableExtension.h"

namespace {

using Framework::LoadDataTableFailureEventArgs;
using Framework::LoadDataTableSuccessEventArgs;
using GameMain::DataTableExtension;
using GameMain::DRConstant;
using GameMain::DRLevel;
using testing::HasSubstr;

// LoadDataTable creates the table during the call and leaves the file to be read by the resource
// manager. RunFrame then serves the read and lets the bus deliver the outcome, which Listener
// stores as one of these records for the test to inspect. A test that needs a file writes it
// before asking for the load. The user data is a plain pointer to a fixture member, handed back so
// the caller can recognise its own request.
struct Outcome {
    std::string AssetName;
    std::string ErrorMessage;
    Framework::UserData Data;
};

// Hears both load events and keeps what they carried.
struct Listener {
    std::vector<Outcome> Successes;
    std::vector<Outcome> Failures;

    void OnSuccess(Framework::EventSender, const Framework::EventArgs& e) {
        // The cast is unchecked. It holds because the fixture subscribes this handler under the
        // success event's id alone; binding it to another id would misread the arguments.
        const auto& record = static_cast<const LoadDataTableSuccessEventArgs&>(e);
        Successes.push_back({record.DataTableAssetName(), "", record.GetUserData()});
    }
    void OnFailure(Framework::EventSender, const Framework::EventArgs& e) {
        const auto& record = static_cast<const LoadDataTableFailureEventArgs&>(e);
        Failures.push_back({record.DataTableAssetName(), record.ErrorMessage(), record.GetUserData()});
    }
};

class LoadDataTableTest : public testing::Test {
protected:
    LoadDataTableTest() : m_Resource(Framework::AssetRoot(m_Root.Path())), m_Manager(m_Resource, m_Event) {
        m_Event.Subscribe(LoadDataTableSuccessEventArgs::EventId(),
                          Framework::EventHandler::Bind<&Listener::OnSuccess>(&m_Listener));
        m_Event.Subscribe(LoadDataTableFailureEventArgs::EventId(),
                          Framework::EventHandler::Bind<&Listener::OnFailure>(&m_Listener));
    }

    // The temporary directory stands for the "Assets" folder, so the file written here is asked
    // for as "Assets/GameMain/DataTables/" plus name.
    void WriteAsset(const std::string& name, std::string_view content) {
        m_Root.Write("GameMain/DataTables/" + name, content);
    }
    // One frame: the resource manager serves the read, then the bus delivers its event.
    void RunFrame() {
        // The order matters: with the bus first, an event raised by the read would still be
        // waiting when the frame ends.
        m_Resource.Update();
        m_Event.Update();
    }

    // Members are built in the order declared here, whatever the constructor's list says. The
    // directory must exist before the resource manager takes its path, and the bus and resource
    // manager before the table manager that refers to them.
    FrameworkTest::TempDirectory m_Root;
    Framework::EventBus m_Event;
    Framework::ResourceManager m_Resource;
    Framework::DataTableManager m_Manager;
    Listener m_Listener;
    // Only its address is used, as user data; the value means nothing.
    const int m_Requester = 0;
};

struct BadNameCase {
    const char* Name;
    const char* Warning;
};

// LoadDataTableTest is already a testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class BadTableName : public LoadDataTableTest, public testing::WithParamInterface<BadNameCase> {};

TEST_P(BadTableName, WarnsAndStartsNothing) {
    // The capture has to be in place before the call that logs.
    PinfallTest::LogCapture log;
    DataTableExtension::LoadDataTable(m_Manager, GetParam().Name, "Assets/GameMain/DataTables/Level.txt",
                                      &m_Requester);
    EXPECT_THAT(log.Text(), HasSubstr(std::string("warning: ") + GetParam().Warning));
    // A refused name leaves neither a table nor a pending read. The frame run afterwards shows
    // that no event turns up late.
    EXPECT_EQ(m_Manager.Count(), 0);
    EXPECT_EQ(m_Resource.PendingCount(), 0u);
    RunFrame();
    EXPECT_TRUE(m_Listener.Successes.empty());
    EXPECT_TRUE(m_Listener.Failures.empty());
}

// A name may hold at most one underscore: "A_B_C" splits into three parts, and so does "Level__",
// with two of them empty. The row type's name is matched with its case, so "level" finds nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadTableName,
    testing::Values(BadNameCase{"", "Data table name is invalid."},
                    BadNameCase{"A_B_C", "Data table name is invalid."},
                    BadNameCase{"Level__", "Data table name is invalid."},
                    BadNameCase{"Nothing", "Can not get data row type with class name 'GameMain.DRNothing'."},
                    BadNameCase{"level", "Can not get data row type with class name 'GameMain.DRlevel'."}));

TEST_F(LoadDataTableTest, ANameMapsToItsRowTypeAndOptionalTableName) {
    DataTableExtension::LoadDataTable(m_Manager, "Constant", "Assets/GameMain/DataTables/Constant.txt");
    // The part before the underscore picks the row type and the part after it names the table, so
    // two tables can share one row type. No file is written because the tables exist as soon as
    // the call returns.
    DataTableExtension::LoadDataTable(m_Manager, "Constant_Extra", "Assets/GameMain/DataTables/Constant.txt");
    EXPECT_TRUE(m_Manager.HasDataTable<DRConstant>());
    EXPECT_TRUE(m_Manager.HasDataTable<DRConstant>("Extra"));
    EXPECT_EQ(m_Manager.Count(), 2);
    EXPECT_TRUE(DataTableExtension::HasDataRowType("GameMain.DRMonsterAttackTarget"));
}

TEST_F(LoadDataTableTest, ASuccessfulReadArrivesOnALaterFrameWithItsUserData) {
    WriteAsset("Level.txt", "#\tId\n\t1\t\tLevel1\t25\t10\n\t2\t\tLevel2\t25\t10\n");
    DataTableExtension::LoadDataTable(m_Manager, "Level", "Assets/GameMain/DataTables/Level.txt",
                                      &m_Requester);
    // The table can already be fetched but has no rows until the read is served, so callers must
    // wait for the success event before using them.
    EXPECT_EQ(m_Manager.GetDataTable<DRLevel>()->Count(), 0);

    RunFrame();
    ASSERT_EQ(m_Listener.Successes.size(), 1u);
    EXPECT_EQ(m_Listener.Successes[0].AssetName, "Assets/GameMain/DataTables/Level.txt");
    EXPECT_TRUE(m_Listener.Successes[0].Data.Is(&m_Requester));
    EXPECT_TRUE(m_Listener.Failures.empty());
    EXPECT_EQ(m_Manager.GetDataTable<DRLevel>()->GetMaxIdDataRow()->LevelName(), "Level2");
}

TEST_F(LoadDataTableTest, AMalformedTableFailsNamingLineAndCell) {
    // The row stops after AwardSkinProgress: cells 0 to 4 are there and cell 5 is not.
    WriteAsset("Level.txt", "\t1\t\tLevel1\t25\n");
    DataTableExtension::LoadDataTable(m_Manager, "Level", "Assets/GameMain/DataTables/Level.txt",
                                      &m_Requester);
    RunFrame();
    ASSERT_EQ(m_Listener.Failures.size(), 1u);
    EXPECT_EQ(m_Listener.Failures[0].ErrorMessage,
              "Data table 'Assets/GameMain/DataTables/Level.txt' line 1: cell 5 (AwardCoin) is missing: the "
              "row has "
              "5 cells.");
    EXPECT_TRUE(m_Listener.Failures[0].Data.Is(&m_Requester));
    EXPECT_TRUE(m_Listener.Successes.empty());
    // The failure leaves the table in place, still empty.
    EXPECT_EQ(m_Manager.GetDataTable<DRLevel>()->Count(), 0);
}

TEST_F(LoadDataTableTest, AMissingFileFailsWithTheResourceMessage) {
    // No file was written. The call itself reports nothing; the failure comes as an event one
    // frame later.
    DataTableExtension::LoadDataTable(m_Manager, "Level", "Assets/GameMain/DataTables/Level.txt",
                                      &m_Requester);
    RunFrame();
    ASSERT_EQ(m_Listener.Failures.size(), 1u);
    // Only the file name is checked, since the wording belongs to the resource manager.
    EXPECT_THAT(m_Listener.Failures[0].ErrorMessage, HasSubstr("Level.txt"));
    EXPECT_EQ(m_Listener.Failures[0].AssetName, "Assets/GameMain/DataTables/Level.txt");
}

TEST_F(LoadDataTableTest, ABinaryAssetIsReadAsRecords) {
    // One record: 0x0A announces 10 bytes, then id 1, the length 6 with "Level1", 0x19 = 25 and
    // 0x0A = 10. With the length byte that makes 11 bytes.
    WriteAsset("Level.bytes", std::string("\x0A\x01\x06Level1\x19\x0A", 11));
    DataTableExtension::LoadDataTable(m_Manager, "Level", "Assets/GameMain/DataTables/Level.bytes");
    RunFrame();
    ASSERT_EQ(m_Listener.Successes.size(), 1u);
    EXPECT_EQ(m_Manager.GetDataTable<DRLevel>()->GetDataRow(1)->AwardSkinProgress(), 25);
}

TEST_F(LoadDataTableTest, ATableDestroyedBeforeItsReadCompletesFails) {
    WriteAsset("Level.txt", "\t1\t\tLevel1\t25\t10\n");
    DataTableExtension::LoadDataTable(m_Manager, "Level", "Assets/GameMain/DataTables/Level.txt");
    // The table goes while its read is still pending. The read must end in a failure event,
    // without bringing the table back.
    EXPECT_TRUE(m_Manager.DestroyDataTable<DRLevel>());
    RunFrame();
    EXPECT_EQ(m_Listener.Failures.size(), 1u);
    EXPECT_FALSE(m_Manager.HasDataTable<DRLevel>());
}

TEST_F(LoadDataTableTest, AReloadThatFailsKeepsTheRowsOfTheLastGoodRead) {
    WriteAsset("Level.txt", "\t1\t\tLevel1\t25\t10\n");
    DataTableExtension::LoadDataTable(m_Manager, "Level", "Assets/GameMain/DataTables/Level.txt");
    RunFrame();
    WriteAsset("Level.txt", "\t1\t\tLevel1\tbad\t10\n");
    // The table exists by now, so this load reads into it again. The bad cell fails the parse, and
    // the 25 from the first read must survive.
    DataTableExtension::LoadDataTable(m_Manager, "Level", "Assets/GameMain/DataTables/Level.txt");
    RunFrame();
    EXPECT_EQ(m_Listener.Successes.size(), 1u);
    EXPECT_EQ(m_Listener.Failures.size(), 1u);
    EXPECT_EQ(m_Manager.GetDataTable<DRLevel>()->GetDataRow(1)->AwardSkinProgress(), 25);
}

}  // namespace
