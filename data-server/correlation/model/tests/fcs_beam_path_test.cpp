// The beam path on a temporary method database, driven through its automation members against
// a recording correlation controller: what a hardware-bound method sends and in which order,
// resizing and renaming in the database, the write check, refused indices and counts, and its
// block and copy in memory.
#include <data-server/correlation/model/fcs_beam_path.h>

#include "fake_fcs_method.h"
#include "method_block_io.h"
#include "method_database_fixture.h"

#include <data-server/core/property_archive.h>
#include <data-server/interface/ole_fcs_beam_path_interface.h>

#include <platform/automation/dispatch_client.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace ostra {
namespace fuzz {
// Defined in the fuzz entry's own source file and declared here by hand. The two must agree: a
// changed parameter list would show up when linking and not when compiling.
int FcsBeamPathBlockOneInput(const std::uint8_t* data, std::size_t size);
}
namespace {

using platform::ComPtr;
using platform::Variant;
using testing::FakeMethod;
using I = IOleFcsBeamPath;

// The navigator is only ever compared with null by the beam path.
CFcsMethodDatabase* TheNavigator() {
    // The address of a static object is never null, which is all the tests need of it. No
    // navigator lives there, so the pointer must not be followed. The alignment keeps the pointer
    // cast well formed for a class type.
    alignas(8) static char token = 0;
    return reinterpret_cast<CFcsMethodDatabase*>(&token);
}

// Reads a member by its id, as an automation client does, so the first Get on a path with a
// controller can also cause the load. A failed call is recorded and gives an empty variant.
template <class... A>
Variant Get(const ComPtr<CFcsBeamPath>& path, const platform::MemberInfo& row, A... index) {
    auto value = platform::getProperty(path, row.id, index...);
    EXPECT_TRUE(value) << row.name << ": " << value.error().message;
    return value ? *value : Variant();
}

// Takes the value alone for a plain member, or the index and then the value for an indexed one. It
// expects the call itself to succeed. Refused writes pass here too, since they are reported in a
// message box and not as a failed call, so tests of refusals look at the box.
template <class... A>
void Put(const ComPtr<CFcsBeamPath>& path, const platform::MemberInfo& row, A... indexAndValue) {
    const platform::Status put = platform::putProperty(path, row.id, indexAndValue...);
    EXPECT_TRUE(put) << row.name << ": " << put.message();
}

// The apostrophe is deliberate: a statement that put this name between quotes without doubling it
// would break, in any test that opens, renames or deletes the path.
constexpr const char* kPath = "Kim's FITC 3";

class BeamPathTest : public testing::MethodDatabaseFixture {
protected:
    void SetUp() override {
        MethodDatabaseFixture::SetUp();
        // Added first and without details, so it stands at position 0. MoveTo(0) in the tests
        // therefore leads from a full beam path to an empty one.
        AddBeamPath("Cy5 633");
        AddBeamPath(kPath);
        AddDetector(kPath, "Ch 1", "FCS_PH1", 40e-6, 248, 250, 102, "FCS_EF1", "BP 505-550");
        AddDetector(kPath, "Ch 2", "FCS_PH2", 70e-6, 256, 247, 100, "FCS_EF2", "LP 650");
        // The blank name and filter are one space, not an empty text, and must arrive as that
        // space.
        AddDetector(kPath, " ", "FCS_PH3", 90e-6, 1, 2, 3, "FCS_EF3", " ");
        AddAttenuator(kPath, 488e-9, 0.01, true);
        AddBeamSplitter(kPath, "FCS_MBS", "HFT 488");
        AddBeamSplitter(kPath, "FCS_DBS", "Mirror");
        AddCollimator(kPath, "FCS_COLL_VIS", 22);
        // A method that refers to the beam path by name lets the rename and delete tests see
        // whether such methods follow.
        AddMethod("FITC standard", kPath);
    }

    // The fake methods are locals of the test bodies and no longer exist here, so each path drops
    // its owner before it is released.
    void TearDown() override {
        for (auto& path : m_paths)
            path->SetOwner(nullptr);
        m_paths.clear();
    }

    // A beam path opened on the database and moved to `name`, held by `method` or by the
    // navigator.
    ComPtr<CFcsBeamPath> OpenPath(FakeMethod* method, const char* name = kPath) {
        auto path = platform::makeCom<CFcsBeamPath>();
        // Kept from the start, so that TearDown reaches the path even when a test stops at a
        // failed assertion.
        m_paths.push_back(path);
        if (method)
            path->SetOwner(method);
        else
            path->SetNavigator(TheNavigator());
        // The last message box is added to the failure, as it usually names the table that could
        // not be opened.
        EXPECT_TRUE(path->Open(m_source)) << LastBox();
        EXPECT_TRUE(path->FindByName(name)) << name;
        return path;
    }

    // Makes a path that lives in memory alone. With a bound method its members can be put; with
    // null it has neither owner nor navigator and serves as the target of a block load.
    ComPtr<CFcsBeamPath> UnopenedPath(FakeMethod* method) {
        auto path = platform::makeCom<CFcsBeamPath>();
        m_paths.push_back(path);
        path->SetOwner(method);
        return path;
    }

    std::vector<ComPtr<CFcsBeamPath>> m_paths;
};

// The calls expected while row i is loaded. The count grows with the rows, so for i = 1 the list
// begins with "DetectorCount=2" and "DetectorPinholeName[1]=FCS_PH2". The pinhole comes before the
// filter, the reverse of the order SendToController uses.
std::vector<std::string> DetectorSends(int i, const char* pinhole, const char* diameter,
                                       const char* x, const char* y, const char* z,
                                       const char* filterSet, const char* filter) {
    const std::string n = "[" + std::to_string(i) + "]=";
    return {"DetectorCount=" + std::to_string(i + 1), "DetectorPinholeName" + n + pinhole,
            "DetectorPinholeDiameter" + n + diameter, "DetectorPinholePositionX" + n + x,
            "DetectorPinholePositionY" + n + y,       "DetectorPinholePositionZ" + n + z,
            "DetectorFilterSet" + n + filterSet,      "DetectorFilterName" + n + filter};
}

// The whole list of calls is compared, so a call that is added, missing or moved fails the test.
// The order is part of what is promised to the hardware.
TEST_F(BeamPathTest, AHardwareBoundMethodSendsEachRowAsItIsReadBetweenTheLightingPauses) {
    FakeMethod method;
    auto path = OpenPath(&method);
    EXPECT_TRUE(method.controller->calls.empty()) << "the details load on the next access";

    // This read causes the load: all four kinds of detail go out, although the client asked for
    // the detector count alone.
    EXPECT_EQ(Get(path, I::DetectorCount).toI4().valueOr(-1), 3);
    // The lighting is disabled before the first row and enabled again after the last, so
    // everything sent during the load lies between the two calls.
    std::vector<std::string> expected{"DisableLighting(1)"};
    for (const auto& sends :
         {DetectorSends(0, "FCS_PH1", "4e-05", "248", "250", "102", "FCS_EF1", "BP 505-550"),
          DetectorSends(1, "FCS_PH2", "7e-05", "256", "247", "100", "FCS_EF2", "LP 650"),
          DetectorSends(2, "FCS_PH3", "9e-05", "1", "2", "3", "FCS_EF3", " ")})
        expected.insert(expected.end(), sends.begin(), sends.end());
    for (const char* call :
         {"AttenuatorCount=1", "AttenuatorWavelength[0]=4.88e-07",
          "AttenuatorRelativePower[0]=0.01", "AttenuatorAqcuire[0]=-1", "BeamSplitterCount=1",
          "BeamSplitterFilterSet[0]=FCS_MBS", "BeamSplitterFilter[0]=HFT 488",
          "BeamSplitterCount=2", "BeamSplitterFilterSet[1]=FCS_DBS", "BeamSplitterFilter[1]=Mirror",
          "CollimatorCount=1", "CollimatorName[0]=FCS_COLL_VIS", "CollimatorPosition[0]=22",
          "DisableLighting(0)"})
        expected.emplace_back(call);
    EXPECT_EQ(method.controller->calls, expected);

    // Loaded once: reading again sends nothing.
    EXPECT_EQ(Get(path, I::DetectorName, std::int32_t{1}).toString().valueOr(""), "Ch 2");
    // One flag in two forms: the controller was sent -1, and the client reads a boolean true.
    EXPECT_EQ(Get(path, I::AttenuatorAcquire, std::int32_t{0}), Variant(true));
    EXPECT_EQ(method.controller->calls.size(), expected.size());

    // Moving on closes the tables; the next beam path goes out on its next access.
    ASSERT_TRUE(path->MoveTo(0));
    EXPECT_EQ(method.controller->calls.size(), expected.size());
    // "Cy5 633" has no detail rows, so the load sends the lighting pair and nothing else. No count
    // of 0 goes out for any list.
    EXPECT_EQ(Get(path, I::DetectorCount).toI4().valueOr(-1), 0);
    EXPECT_EQ(method.controller->CallsFrom(expected.size()),
              (std::vector<std::string>{"DisableLighting(1)", "DisableLighting(0)"}));
}

TEST_F(BeamPathTest, WithoutAControllerTheDetailsLoadWithTheRecord) {
    // Held by the navigator, the path has no controller to wait for, so FindByName has already
    // filled the lists and they can be read directly.
    auto path = OpenPath(nullptr);
    ASSERT_EQ(path->Detectors().GetCount(), 3);
    const CFcsDetectorEntry& second = *path->Detectors().GetAt(1);
    EXPECT_EQ(second.name.View(), "Ch 2");
    EXPECT_DOUBLE_EQ(second.pinholeDiameter, 70e-6);
    EXPECT_EQ(second.filterName.View(), "LP 650");
    // The entry holds 1 for true, where a controller would be sent -1.
    EXPECT_EQ(path->Attenuators().GetAt(0)->acquire, 1);
    EXPECT_EQ(path->BeamSplitters().GetAt(1)->filter.View(), "Mirror");
    EXPECT_EQ(path->Collimators().GetAt(0)->position, 22);
    EXPECT_EQ(Get(path, I::Name).toString().valueOr(""), kPath);
}

TEST_F(BeamPathTest, ADetailTableThatCannotBeReadIsReportedByNameAndEmptiesTheLists) {
    auto path = OpenPath(nullptr);
    ASSERT_EQ(path->Detectors().GetCount(), 3);
    // The other three detail tables stay in place, so the failure comes from this one table and
    // the message has to name it.
    Execute("DROP TABLE [FcsCollimators]");
    // The move reports the failure itself, because a path without a controller loads its details
    // as part of moving.
    EXPECT_FALSE(path->MoveTo(0));
    EXPECT_EQ(LastBox(), "\"FcsCollimators\"\nUnable to open Recordset!");
    EXPECT_TRUE(path->Detectors().IsEmpty());

    // A column the table lacks fails the load without a message of its own.
    Execute("CREATE TABLE [FcsCollimators] ([IDCollimator] INTEGER PRIMARY KEY, "
            "[IDBeamPath] TEXT, [CollimatorName] TEXT)");
    // The new table has no CollimatorPosition column. It can be opened but not read in full, and
    // the number of boxes shows that this case fails silently.
    const std::size_t shown = Boxes().size();
    EXPECT_FALSE(path->LoadDetails());
    EXPECT_EQ(Boxes().size(), shown);
    EXPECT_EQ(Get(path, I::DetectorCount), Variant(std::int32_t{0}));
}

// Covers the two ways a path in memory deals with a controller: taking over another path's
// content, and sending all of it.
TEST_F(BeamPathTest, SendingTheWholeBeamPathPutsTheFilterBeforeThePinhole) {
    auto loaded = OpenPath(nullptr);
    FakeMethod method;
    auto path = UnopenedPath(&method);
    // The source belongs to the navigator, so loading it has sent nothing to this controller, and
    // the calls compared next come from the copy alone.
    ASSERT_TRUE(path->CopyFrom(loaded.get()));
    EXPECT_EQ(method.controller->calls,
              (std::vector<std::string>{"DisableLighting(1)", "DisableLighting(0)"}))
        << "a copy touches no other controller property";
    // Emptied so that the positions counted below start with the first call of SendToController.
    method.controller->calls.clear();

    ASSERT_TRUE(path->SendToController());
    const auto& calls = method.controller->calls;
    ASSERT_GE(calls.size(), 10U);
    // The first ten calls cover the first detector and the start of the second. The count goes out
    // once at its full value of 3, unlike the load, which raises it row by row.
    EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + 10),
              (std::vector<std::string>{
                  "DisableLighting(1)", "DetectorCount=3", "DetectorFilterSet[0]=FCS_EF1",
                  "DetectorFilterName[0]=BP 505-550", "DetectorPinholeName[0]=FCS_PH1",
                  "DetectorPinholeDiameter[0]=4e-05", "DetectorPinholePositionX[0]=248",
                  "DetectorPinholePositionY[0]=250", "DetectorPinholePositionZ[0]=102",
                  "DetectorFilterSet[1]=FCS_EF2"}));
    EXPECT_EQ(calls.back(), "DisableLighting(0)");
    // One call with the count of 1 shows that the attenuators are sent in the same pass and not
    // repeated.
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "AttenuatorCount=1"), 1);
    EXPECT_EQ(std::count(calls.begin(), calls.end(), "CollimatorName[0]=FCS_COLL_VIS"), 1);

    FakeMethod unbound;
    unbound.bound = false;
    // A method without a controller makes the send fail, and the recorder it could have used stays
    // untouched.
    EXPECT_FALSE(UnopenedPath(&unbound)->SendToController());
    EXPECT_TRUE(unbound.controller->calls.empty());
}

TEST_F(BeamPathTest, ShrinkingAndGrowingTheDetectorsResizesTheirRowsFromTheEnd) {
    // The row ids are kept from before the resize, to show below that the remaining row is the old
    // one and not a new row with the same content.
    const auto ids = Texts("SELECT [IDDetector] FROM [FcsDetectors] ORDER BY [IDDetector]");
    FakeMethod method;
    auto path = OpenPath(&method);
    // Going from three to one takes two rows off the end. The first row keeps its id, its entry
    // and its name.
    Put(path, I::DetectorCount, std::int32_t{1});
    EXPECT_EQ(Texts("SELECT [IDDetector] FROM [FcsDetectors]"), std::vector<std::string>{ids[0]});
    EXPECT_EQ(path->Detectors().GetCount(), 1);
    EXPECT_EQ(path->Detectors().GetAt(0)->name.View(), "Ch 1");
    EXPECT_EQ(method.controller->calls.back(), "DetectorCount=1");

    Put(path, I::DetectorCount, std::int32_t{3});
    const auto rows = Rows("SELECT [IDBeamPath], [DetectorName], [DetectorPinholeDiameter], "
                           "[DetectorPinholePositionX] FROM [FcsDetectors] ORDER BY [IDDetector]");
    ASSERT_EQ(rows.size(), 3U);
    // Starts at 1 because row 0 is the one that survived the shrinking and still has its values.
    for (std::size_t i = 1; i < 3; ++i) {
        EXPECT_EQ(rows[i][0], platform::Value(kPath)) << "a new row holds the name";
        EXPECT_TRUE(rows[i][1].isNull()) << "and nothing else";
        // The fallback -1 keeps a failed conversion from passing as the expected 0.
        EXPECT_EQ(rows[i][2].toDouble().valueOr(-1), 0.0);
        EXPECT_EQ(rows[i][3].toDouble().valueOr(-1), 0.0);
    }
    ASSERT_EQ(path->Detectors().GetCount(), 3);
    EXPECT_TRUE(path->Detectors().GetAt(2)->name.IsEmpty());
    EXPECT_EQ(path->Detectors().GetAt(2)->pinholeDiameter, 0.0);
    EXPECT_EQ(method.controller->calls.back(), "DetectorCount=3");
    // Two counts were put, one shrinking and one growing, and each renewed the stamp once.
    EXPECT_EQ(method.stamps, 2) << "a count put renews the method's time stamp";

    // The new rows read back as default entries.
    auto again = OpenPath(nullptr);
    ASSERT_EQ(again->Detectors().GetCount(), 3);
    EXPECT_TRUE(again->Detectors().GetAt(1)->pinholeName.IsEmpty());
}

TEST_F(BeamPathTest, RenamingKeepsTheDetailsAndTheMethodsThatUseTheBeamPath) {
    auto path = OpenPath(nullptr);
    // The bar is not kept in a stored name and becomes a capital I, so the name read back differs
    // from the one put.
    Put(path, I::Name, Variant("FITC | 488"));
    EXPECT_EQ(Get(path, I::Name).toString().valueOr(""), "FITC I 488") << "stored normalised";
    // The methods table is in the list because a method refers to its beam path by name and would
    // otherwise lose it.
    for (const char* table :
         {"FcsDetectors", "FcsAttenuators", "FcsBeamSplitters", "FcsCollimators", "FcsMethods"}) {
        SCOPED_TRACE(table);
        // With DISTINCT a single result means that no row of the table kept the old name, however
        // many rows there are.
        const std::string sql = std::string("SELECT DISTINCT [IDBeamPath] FROM [") + table + "]";
        EXPECT_EQ(Texts(sql.c_str()), std::vector<std::string>{"FITC I 488"});
    }
    // Searching with the bar still finds the record, so the searched name is normalised in the
    // same way as the stored one.
    auto reopened = OpenPath(nullptr, "FITC | 488");
    EXPECT_EQ(reopened->Detectors().GetCount(), 3);
    EXPECT_EQ(reopened->Collimators().GetCount(), 1);
}

// The fixture gave details and the method to this one beam path, so all five tables must end up
// empty.
TEST_F(BeamPathTest, DeletingABeamPathDeletesItsDetailsAndTheMethodsThatUseIt) {
    auto path = OpenPath(nullptr);
    EXPECT_TRUE(path->DeleteCurrent());
    for (const char* table :
         {"FcsDetectors", "FcsAttenuators", "FcsBeamSplitters", "FcsCollimators", "FcsMethods"}) {
        const std::string sql = std::string("SELECT * FROM [") + table + "]";
        EXPECT_TRUE(Rows(sql.c_str()).empty()) << table;
    }
    // The record itself is gone and the other beam path is left alone.
    EXPECT_EQ(Texts("SELECT [IDBeamPath] FROM [FcsBeamPath]"), std::vector<std::string>{"Cy5 633"});
    EXPECT_TRUE(path->Detectors().IsEmpty()) << "it stands after the last beam path";
}

TEST_F(BeamPathTest, AnIndexOutsideTheListIsReportedAndReadsAsEmpty) {
    // Leaves two detectors, so index 2 below is the first one past the end.
    Execute("DELETE FROM [FcsDetectors] WHERE [DetectorName] = ' '");
    auto path = OpenPath(nullptr);
    const std::size_t shown = Boxes().size();
    // Each refused read succeeds as a call and gives the empty value of its own type: 0.0, an
    // empty text, false or 0.
    EXPECT_EQ(Get(path, I::DetectorPinholeDiameter, std::int32_t{5}), Variant(0.0));
    EXPECT_EQ(LastBox(), "Internal program error\nInvalid index for Scan parameter access!");
    EXPECT_EQ(Get(path, I::DetectorName, std::int32_t{-1}), Variant(""));
    EXPECT_EQ(Get(path, I::AttenuatorAcquire, std::int32_t{1}), Variant(false));
    EXPECT_EQ(Get(path, I::CollimatorPosition, std::int32_t{1}), Variant(std::int32_t{0}));
    Put(path, I::DetectorPinholePositionX, std::int32_t{2}, 7.0);
    // Four reads and one put outside their lists make five boxes, one for each refusal.
    EXPECT_EQ(Boxes().size(), shown + 5);
    EXPECT_EQ(Texts("SELECT [DetectorPinholePositionX] FROM [FcsDetectors]"),
              (std::vector<std::string>{"248", "256"}))
        << "no row is written for an index outside the list";

    CSafeString text;
    // Called directly, the getters tell a refusal by their result. This one also shows a box,
    // making six, while the one for the pinhole name stays silent, so the number does not move
    // after it.
    EXPECT_FALSE(path->GetDetectorFilterSet(2, text));
    EXPECT_EQ(Boxes().size(), shown + 6);
    EXPECT_FALSE(path->GetDetectorPinholeName(2, text)) << "reports nothing";
    EXPECT_EQ(Boxes().size(), shown + 6);
    EXPECT_TRUE(path->GetDetectorPinholeName(1, text));
    EXPECT_EQ(text.View(), "FCS_PH2");
}

TEST_F(BeamPathTest, AnEntryPutWritesItsRowItsEntryAndTheController) {
    FakeMethod method;
    auto path = OpenPath(&method);
    (void)Get(path, I::DetectorCount);
    // Taken after the read above has caused the load, so the calls compared below are those of the
    // puts alone.
    const std::size_t before = method.controller->calls.size();
    Put(path, I::DetectorPinholeDiameter, std::int32_t{1}, 45e-6);
    Put(path, I::BeamSplitterFilterName, std::int32_t{0}, Variant("HFT 514"));
    // A number is accepted for the flag; 0 reaches both the row and the controller as 0.
    Put(path, I::AttenuatorAcquire, std::int32_t{0}, Variant(std::int32_t{0}));
    EXPECT_EQ(
        method.controller->CallsFrom(before),
        (std::vector<std::string>{"DetectorPinholeDiameter[1]=4.5e-05",
                                  "BeamSplitterFilter[0]=HFT 514", "AttenuatorAqcuire[0]=0"}));
    // Three puts give two stamps: the beam splitter and the attenuator renew the method's stamp,
    // the pinhole diameter does not.
    EXPECT_EQ(method.stamps, 2) << "the pinhole diameter is the detector's own";
    // Row 1 in id order is the detector with index 1, the one that was put. The row is read
    // directly, past the beam path.
    EXPECT_EQ(Rows("SELECT [DetectorPinholeDiameter] FROM [FcsDetectors] ORDER BY [IDDetector]")
                  .at(1)
                  .at(0)
                  .toDouble()
                  .valueOr(0),
              45e-6);
    // Sorted by the filter text itself, so the order does not depend on which row was written
    // last.
    EXPECT_EQ(Texts("SELECT [BeamSplitterFilter] FROM [FcsBeamSplitters] ORDER BY 1"),
              (std::vector<std::string>{"HFT 514", "Mirror"}));
    EXPECT_EQ(
        Rows("SELECT [AttenuatorAcquire] FROM [FcsAttenuators]").at(0).at(0).toLong().valueOr(9),
        0);
    EXPECT_EQ(path->Detectors().GetAt(1)->pinholeDiameter, 45e-6);

    // A value that is no number reaches neither the row nor the controller.
    Put(path, I::DetectorPinholePositionY, std::int32_t{0}, std::nan(""));
    EXPECT_EQ(LastBox(), "Invalid parameter at ole call.");
    EXPECT_EQ(path->Detectors().GetAt(0)->pinholePositionY, 250.0);
    // Nor does a text that a zero byte would cut short.
    Put(path, I::DetectorFilterName, std::int32_t{0}, Variant(std::string("LP\0 650", 7)));
    EXPECT_EQ(path->Detectors().GetAt(0)->filterName.View(), "BP 505-550");
    // The same three calls as before, so neither refused value was sent.
    EXPECT_EQ(method.controller->calls.size(), before + 3);
}

// The path has an owner, but that owner has no controller, and there is no navigator. Reading
// works in this state and writing does not.
TEST_F(BeamPathTest, APathThatIsNeitherTheNavigatorsNorBoundRefusesEveryWrite) {
    FakeMethod method;
    method.bound = false;
    auto path = OpenPath(&method);
    // The whole rows are kept, so the comparison after the puts covers every column and the number
    // of rows.
    const auto detectorsBefore = Rows("SELECT * FROM [FcsDetectors]");
    const std::size_t shown = Boxes().size();
    Put(path, I::Name, Variant("Other"));
    Put(path, I::PinholeAdjustment, platform::OleDate{40000.0});
    Put(path, I::DetectorCount, std::int32_t{1});
    Put(path, I::DetectorPinholeDiameter, std::int32_t{0}, 1e-4);
    Put(path, I::CollimatorName, std::int32_t{0}, Variant("FCS_COLL_UV"));
    const auto boxes = Boxes();
    // One box for each of the five puts, which cover a plain member, a date, a count and entries
    // of two lists.
    ASSERT_EQ(boxes.size(), shown + 5);
    // Starts at the number of boxes seen before the puts, so earlier messages are left out.
    for (std::size_t i = shown; i < boxes.size(); ++i)
        EXPECT_EQ(boxes[i], "Internal program error.\nOn this path the writing of \"Beam path\" "
                            "properties is not allowed.\nUse the path: \"MethodDB -> Beampath\" "
                            "instead.");
    EXPECT_EQ(Rows("SELECT * FROM [FcsDetectors]"), detectorsBefore);
    // Ordered by rowid, which is the order in which SetUp added the beam paths.
    EXPECT_EQ(Texts("SELECT [IDBeamPath] FROM [FcsBeamPath] ORDER BY rowid"),
              (std::vector<std::string>{"Cy5 633", kPath}));
    EXPECT_EQ(path->Detectors().GetCount(), 3);
    // The entries in memory must be unchanged too, or the path would serve values the database
    // does not have.
    EXPECT_EQ(path->Detectors().GetAt(0)->pinholeDiameter, 40e-6);
    EXPECT_EQ(path->Collimators().GetAt(0)->name.View(), "FCS_COLL_VIS");
    EXPECT_EQ(method.stamps, 0);
    EXPECT_TRUE(method.controller->calls.empty());
}

TEST_F(BeamPathTest, ANegativeOrAbsurdCountNeverReachesAResize) {
    auto path = OpenPath(nullptr);
    const auto detectorsBefore = Rows("SELECT * FROM [FcsDetectors]");
    // One below the range, one above it, and the largest 32-bit number, where adding to the count
    // would overflow.
    for (const std::int32_t count : {-1, kFcsMaxElementCount + 1, 2147483647}) {
        SCOPED_TRACE(count);
        Put(path, I::DetectorCount, count);
        EXPECT_EQ(LastBox(), "Database access error ");
        EXPECT_EQ(Rows("SELECT * FROM [FcsDetectors]"), detectorsBefore);
        // The list keeps its three entries, in step with the rows, after each refusal.
        EXPECT_EQ(Get(path, I::DetectorCount), Variant(std::int32_t{3}));
    }
    // A beam path in memory: the count is refused as the list's.
    FakeMethod method;
    // The method is bound, so the write check lets the puts through and the list itself has to
    // refuse the count.
    auto memory = UnopenedPath(&method);
    Put(memory, I::CollimatorCount, std::int32_t{2});
    Put(memory, I::CollimatorCount, std::int32_t{-1});
    // The message differs from the one above because no database takes part: here the list
    // refuses, there the resize of the rows.
    EXPECT_EQ(LastBox(), "System is low on memory.");
    EXPECT_EQ(Get(memory, I::CollimatorCount), Variant(std::int32_t{2}));
    // The refused count is not sent, so the controller still has the 2 that the list holds.
    EXPECT_EQ(method.controller->calls, std::vector<std::string>{"CollimatorCount=2"});
}

TEST_F(BeamPathTest, TheAttenuatorsOfAMethodThatHasThemStayAsTheyAre) {
    FakeMethod method;
    auto path = OpenPath(&method);
    ASSERT_EQ(Get(path, I::AttenuatorCount), Variant(std::int32_t{1}));
    // The put is ignored without an error: the count stays 1 and so does the number of rows. The
    // read before it has loaded the one attenuator that makes this rule apply.
    Put(path, I::AttenuatorCount, std::int32_t{3});
    EXPECT_EQ(Get(path, I::AttenuatorCount), Variant(std::int32_t{1}));
    EXPECT_EQ(Rows("SELECT * FROM [FcsAttenuators]").size(), 1U);

    auto navigators = OpenPath(nullptr);
    // The navigator is not bound by this rule, so the same put adds a row.
    Put(navigators, I::AttenuatorCount, std::int32_t{2});
    EXPECT_EQ(Rows("SELECT * FROM [FcsAttenuators]").size(), 2U);
}

// A beam path whose values the text form holds exactly (whole micrometres, nanometres and
// drive steps, dates to the second).
void FillInMemory(const ComPtr<CFcsBeamPath>& path) {
    // Given to the whole second, with 0 milliseconds, so the text form loses nothing and can be
    // compared byte by byte.
    Put(path, I::PinholeAdjustment,
        platform::OleDate{platform::oleDateFromCalendar({1999, 8, 6, 16, 12, 20, 0})});
    // Each count is put before the entries of its list, because an index is refused until the list
    // is long enough. Most values go to the second entry, which would expose a reader that mixes
    // up the indices.
    Put(path, I::DetectorCount, std::int32_t{2});
    Put(path, I::DetectorName, std::int32_t{1}, Variant("Rh Green"));
    Put(path, I::DetectorPinholeName, std::int32_t{1}, Variant("FCS_PH2"));
    Put(path, I::DetectorPinholeDiameter, std::int32_t{1}, 40e-6);
    Put(path, I::DetectorPinholePositionZ, std::int32_t{1}, 99.0);
    Put(path, I::DetectorFilterName, std::int32_t{0}, Variant("LP 650"));
    // This path has no attenuators yet, so the count is taken even though a method holds it.
    Put(path, I::AttenuatorCount, std::int32_t{2});
    Put(path, I::AttenuatorWavelength, std::int32_t{1}, 633e-9);
    Put(path, I::AttenuatorRelativePower, std::int32_t{1}, 0.125);
    Put(path, I::AttenuatorAcquire, std::int32_t{1}, true);
    Put(path, I::BeamSplitterCount, std::int32_t{1});
    Put(path, I::BeamSplitterFilterSet, std::int32_t{0}, Variant("FCS_MBS"));
    Put(path, I::CollimatorCount, std::int32_t{1});
    // A negative position checks that the sign survives in both forms.
    Put(path, I::CollimatorPosition, std::int32_t{0}, std::int32_t{-22});
}

// Returns the block as bytes. An empty result is recorded as a failure here, so that two failed
// stores cannot pass as equal.
std::vector<std::uint8_t> Store(CFcsBeamPath& path, bool text) {
    auto bytes = testing::StoreBlock(path, text);
    EXPECT_FALSE(bytes.empty());
    return bytes;
}

TEST_F(BeamPathTest, TheBeamPathBlockReadsBackAsWrittenInBothForms) {
    // The bound method is there to let the puts below through the write check.
    FakeMethod method;
    auto source = UnopenedPath(&method);
    Put(source, I::Name, Variant("Cross 488/633"));
    FillInMemory(source);
    for (const bool text : {true, false}) {
        SCOPED_TRACE(text ? "text" : "binary");
        const auto bytes = Store(*source, text);
        // The copy has neither owner nor navigator, so loading a block does not depend on being
        // allowed to write.
        auto copy = UnopenedPath(nullptr);
        ASSERT_TRUE(testing::LoadBlock(*copy, bytes, text));
        // Writing the copy again must give the same bytes, which also covers the fields that are
        // not compared one by one below.
        EXPECT_EQ(Store(*copy, text), bytes);
        // The copy came from one form and is written in the other. Equal bytes mean that neither
        // form drops something the other keeps.
        EXPECT_EQ(Store(*copy, !text), Store(*source, !text)) << "and the other form agrees";
        EXPECT_EQ(copy->HeldName().View(), "Cross 488/633");
        ASSERT_EQ(copy->Detectors().GetCount(), 2);
        EXPECT_EQ(copy->Detectors().GetAt(1)->name.View(), "Rh Green");
        EXPECT_DOUBLE_EQ(copy->Detectors().GetAt(1)->pinholeDiameter, 40e-6);
        EXPECT_DOUBLE_EQ(copy->Attenuators().GetAt(1)->wavelength, 633e-9);
        EXPECT_EQ(copy->Collimators().GetAt(0)->position, -22);
        // A beam path that was never opened serves what it holds.
        EXPECT_EQ(Get(copy, I::DetectorFilterName, std::int32_t{0}), Variant("LP 650"));
        EXPECT_EQ(Get(copy, I::PinholeAdjustment).toDate().valueOr({}).value,
                  platform::oleDateFromCalendar({1999, 8, 6, 16, 12, 20, 0}));
    }
    const auto text = Store(*source, true);
    const std::string shown(text.begin(), text.end() - 1);
    // The two escaped bytes are the micro sign in UTF-8. The 40e-6 metres in memory are written as
    // 40 with the unit.
    EXPECT_NE(shown.find("\tDetectorPinholeDiameter = 40 \xC2\xB5m\r\n"), std::string::npos)
        << shown;
    EXPECT_NE(shown.find("\tAttenuatorWavelength = 633 nm\r\n"), std::string::npos);
    EXPECT_EQ(shown.find("Reserved"), std::string::npos);
}

TEST_F(BeamPathTest, ABlockWithANegativeListCountFails) {
    FakeMethod method;
    auto source = UnopenedPath(&method);
    FillInMemory(source);
    auto bytes = Store(*source, true);
    std::string text(bytes.begin(), bytes.end());
    // The detector and attenuator lists hold two entries each, so the first match is the count of
    // a list with one.
    const auto at = text.find("Count = 1");
    ASSERT_NE(at, std::string::npos);
    // Replaces the nine characters of the match with ten. The text form has no fixed field widths,
    // so the rest of the block stays readable and the count is what makes the load fail.
    text.replace(at, 9, "Count = -1");
    auto copy = UnopenedPath(nullptr);
    EXPECT_FALSE(
        testing::LoadBlock(*copy, std::vector<std::uint8_t>(text.begin(), text.end()), true));
}

// Runs the fuzz entry in an ordinary test, so that blocks cut off at any byte are covered without
// a fuzzing build.
TEST_F(BeamPathTest, TheBlockReaderReplaysCutsOfAWrittenBlock) {
    FakeMethod method;
    auto source = UnopenedPath(&method);
    FillInMemory(source);
    for (const bool text : {true, false}) {
        const auto bytes = Store(*source, text);
        // Both ends are included, the empty input and the whole block. The entry reads each cut in
        // both forms, so binary bytes are tried as text and the other way round.
        for (std::size_t n = 0; n <= bytes.size(); ++n)
            EXPECT_EQ(fuzz::FcsBeamPathBlockOneInput(bytes.data(), n), 0);
    }
}

// A file that cannot be opened gives an empty result and no exception, so the caller checks for
// that before it loads the bytes.
std::vector<std::uint8_t> Seed(const char* name) {
    std::ifstream file(std::string(KYR_TEST_SOURCE_DIR) + "/fuzz/corpus/fcs_beam_path_block/" +
                           name,
                       std::ios::binary);
    return {std::istreambuf_iterator<char>(file), {}};
}

// Makes sure the seeds are blocks the reader accepts. A seed refused at its start would lead the
// fuzzer no further than the first checks.
TEST_F(BeamPathTest, TheFuzzSeedsAreBeamPathsInBothForms) {
    for (const auto& [seed, text] : {std::pair{"seed-00", true}, std::pair{"seed-01", false}}) {
        SCOPED_TRACE(seed);
        const auto bytes = Seed(seed);
        ASSERT_FALSE(bytes.empty());
        auto path = UnopenedPath(nullptr);
        ASSERT_TRUE(testing::LoadBlock(*path, bytes, text));
        EXPECT_EQ(path->HeldName().View(), "488/FITC");
        ASSERT_EQ(path->Detectors().GetCount(), 2);
        EXPECT_DOUBLE_EQ(path->Detectors().GetAt(1)->pinholeDiameter, 40e-6);
        EXPECT_EQ(path->BeamSplitters().GetCount(), 2);
        // The same bytes also go through the fuzz entry, which checks that what was read settles
        // when written again.
        EXPECT_EQ(fuzz::FcsBeamPathBlockOneInput(bytes.data(), bytes.size()), 0);
    }
}

// The delivered method database: the empty one with the delivered beam paths applied.
class DeliveredBeamPathsTest : public testing::MethodDatabaseFixture {
protected:
    void SetUp() override {
        MethodDatabaseFixture::SetUp();
        std::ifstream file(
            std::string(KYR_TEST_SOURCE_DIR) +
            "/data-server/correlation/model/schemas/fcs_method_database_delivered.sql");
        const std::string text{std::istreambuf_iterator<char>(file), {}};
        // A file that is missing yields an empty text and stops the set-up here, before the test
        // can look for records that were never added.
        ASSERT_FALSE(text.empty());
        auto db = Raw();
        for (std::size_t start = 0; start < text.size();) {
            // Cuts the text at each semicolon. The last piece may lack one: find then gives its
            // not-found value, and min turns that into the end of the text. For "A;B" the pieces
            // are A and B, and start ends at 4, past the size of 3. A semicolon inside a quoted
            // value would cut its statement in two.
            const std::size_t end = std::min(text.find(';', start), text.size());
            const std::string statement = text.substr(start, end - start);
            // Pieces without an INSERT, such as the blank rest after the last semicolon, are
            // skipped and not executed.
            if (statement.find("INSERT") != std::string::npos) {
                ASSERT_TRUE(db.execute(statement)) << statement;
            }
            start = end + 1;
        }
    }
};

TEST_F(DeliveredBeamPathsTest, EveryDeliveredBeamPathReadsAsListed) {
    auto path = platform::makeCom<CFcsBeamPath>();
    // With a navigator the details load as the path moves, so the lists can be read right after
    // each FindByName.
    path->SetNavigator(TheNavigator());
    ASSERT_TRUE(path->Open(m_source));
    EXPECT_EQ(path->GetCount(), 5);

    ASSERT_TRUE(path->FindByName("514/Rh6G"));
    EXPECT_EQ(Get(path, I::PinholeAdjustment).toDate().valueOr({}).value,
              platform::oleDateFromCalendar({1999, 8, 19, 10, 33, 26, 0}));
    ASSERT_EQ(path->Detectors().GetCount(), 2);
    // A channel that is not used still has its row, with a name of one space, and keeps its
    // pinhole and diameter.
    const CFcsDetectorEntry& unused = *path->Detectors().GetAt(0);
    EXPECT_EQ(unused.name.View(), " ");
    EXPECT_EQ(unused.pinholeName.View(), "FCS_PH1");
    EXPECT_DOUBLE_EQ(unused.pinholeDiameter, 40e-6);
    // The detector in use comes second, so its values are found at index 1 and not at 0.
    const CFcsDetectorEntry& used = *path->Detectors().GetAt(1);
    EXPECT_EQ(used.name.View(), "Rh6G");
    EXPECT_EQ(used.filterSet.View(), "FCS_EF2");
    EXPECT_DOUBLE_EQ(used.pinholeDiameter, 70e-6);
    EXPECT_EQ(used.pinholePositionX, 256.0);
    EXPECT_EQ(used.pinholePositionZ, 100.0);
    EXPECT_EQ(used.filterName.View(), "BP 530-600");
    ASSERT_EQ(path->Attenuators().GetCount(), 1);
    EXPECT_DOUBLE_EQ(path->Attenuators().GetAt(0)->wavelength, 514e-9);
    EXPECT_EQ(path->Attenuators().GetAt(0)->acquire, 1);
    EXPECT_EQ(path->BeamSplitters().GetAt(0)->filter.View(), "HFT 514");
    EXPECT_EQ(path->Collimators().GetAt(0)->position, 22);

    ASSERT_TRUE(path->FindByName("488/633 Cross"));
    ASSERT_EQ(path->Attenuators().GetCount(), 2);
    // The 633 nm line comes before the 488 nm one: the entries keep their stored order and are not
    // sorted by wavelength.
    EXPECT_DOUBLE_EQ(path->Attenuators().GetAt(0)->wavelength, 633e-9);
    EXPECT_DOUBLE_EQ(path->Attenuators().GetAt(1)->wavelength, 488e-9);
    EXPECT_EQ(path->Detectors().GetAt(0)->name.View(), "Cy 5");
    EXPECT_EQ(path->Detectors().GetAt(1)->name.View(), "Rh Green");
}

// Guards the numbering that clients depend on. Moving or inserting a member would shift the ids
// after it and fail here.
TEST(BeamPathTable, EveryMemberIsBoundAtItsPositionWithTheIndexFirst) {
    const auto& map = CFcsBeamPath::dispatchMap();
    EXPECT_TRUE(map.validate()) << map.validate().message();
    for (std::size_t i = 0; i < kIOleFcsBeamPathRows.size(); ++i) {
        const platform::MemberInfo& row = *kIOleFcsBeamPathRows[i];
        // Ids begin at 1 and the rows at 0, so row 0 must have id 1.
        EXPECT_EQ(row.id, static_cast<platform::DispId>(i + 1)) << row.name;
        // Members without parameters, such as the counts, have no first parameter to look at. For
        // the others the index must come first, as a 32-bit number, because the puts pass the
        // index and then the value.
        if (row.paramCount > 0) {
            EXPECT_STREQ(row.params[0].name, "Index");
            EXPECT_EQ(row.params[0].type, platform::VarType::I4);
        }
    }
}

} // namespace
} // namespace ostra
