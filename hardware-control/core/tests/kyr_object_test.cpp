// The hardware-object base: the shared recordset, kinds, status, errors and the root queries.
#include "config_fixture.h"

#include <hardware-control/core/kyr_object.h>
#include <hardware-control/core/string_table.h>

#include <thread>

namespace mavik {
namespace {

using test_support::FakeRoot;

// A bare object on the test table, as a collection stands on its table while reading.
class TableObject : public CKyrObject {
public:
    TableObject() { SetTableName("Test Devices"); }
    using CKyrObject::SetTableName;
};

class KyrObjectTest : public test_support::ConfigFixture {
protected:
    platform::ComPtr<TableObject> object = platform::makeCom<TableObject>();
};

TEST_F(KyrObjectTest, OpenTableCountsTheRowsAndStandsOnTheFirst) {
    EXPECT_EQ(object->OpenTable(), 7);
    std::string name;
    object->ReadStringField(name, "ID Available");
    EXPECT_EQ(name, "Alpha");
    EXPECT_TRUE(object->MoveToRecord(6));
    object->ReadStringField(name, "ID Available");
    EXPECT_EQ(name, "O'Brien");
    EXPECT_FALSE(object->MoveNextRecord() && object->MoveNextRecord());
    EXPECT_FALSE(object->MoveToRecord(7));
}

TEST_F(KyrObjectTest, ObjectRecordMatchesTheNameLiterallyWithoutRegardToCase) {
    EXPECT_EQ(object->OpenObjectRecord("o'brien"), 1);
    std::string summary;
    object->ReadStringField(summary, "Summary");
    EXPECT_EQ(summary, "quoted");
    // A quote or SQL in a name is data, never statement text.
    EXPECT_EQ(object->OpenObjectRecord("x' OR '1'='1"), 0);
    EXPECT_EQ(object->OpenObjectRecord("ALPHA"), 2);
    EXPECT_TRUE(root.reports().empty());
}

TEST_F(KyrObjectTest, ReadersGiveZeroForEmptyNumbersAndReportThem) {
    ASSERT_EQ(object->OpenObjectRecord("Beta"), 1);
    std::int32_t value = 5;
    object->ReadLongField(value, "Value");
    EXPECT_EQ(value, 0);
    EXPECT_TRUE(reported("Field: Value is Empty"));

    std::string text = "old";
    object->ReadStringField(text, "SubBus Delay"); // a number is no text
    EXPECT_EQ(text, "");
    double delay = -1;
    object->ReadDoubleField(delay, "SubBus Delay");
    EXPECT_EQ(delay, 0.0);

    ASSERT_EQ(object->OpenObjectRecord("Gamma"), 1);
    std::int32_t fromText = 0;
    object->ReadLongField(fromText, "Control Subaddress"); // "5" converts
    EXPECT_EQ(fromText, 5);
    object->ReadLongField(fromText, "Kind"); // "Shutter" does not
    EXPECT_EQ(fromText, 0);

    root.clearReports();
    object->ReadLongField(value, "No Such Column");
    ASSERT_EQ(root.reports().size(), 1u);
    EXPECT_NE(root.reports()[0].find("Field: No Such Column"), std::string::npos);
}

TEST_F(KyrObjectTest, NothingIsReadWithoutAnOpenRecordset) {
    std::string text = "kept?";
    object->ReadStringField(text, "Summary");
    EXPECT_EQ(text, "");
    bool flag = true;
    object->ReadBoolField(flag, "Calibrated");
    EXPECT_FALSE(flag);
    EXPECT_FALSE(object->MoveNextRecord());
    EXPECT_FALSE(object->WriteLongField("Value", 1));
}

TEST_F(KyrObjectTest, KindsOfRowsAsTheFamiliesSeeThem) {
    struct Case {
        const char* row;
        std::int32_t kind;
    };
    const Case cases[] = {
        {"Alpha", hwtype::kShutter},  {"Beta", hwtype::kSlider},
        {"Gamma", hwtype::kDoNotUse}, {"Delta", hwtype::kNone}, // "shutter": wrong case
        {"Epsilon", hwtype::kServo},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        ASSERT_GE(object->OpenObjectRecord(c.row), 1);
        EXPECT_EQ(object->ReadHWType("Kind"), c.kind);
    }
}

TEST_F(KyrObjectTest, WrittenColumnsAreStoredAtOnceAndNewRowsTakeEveryColumn) {
    ASSERT_EQ(object->OpenObjectRecord("Beta"), 1);
    EXPECT_TRUE(object->WriteLongField("Value", 42));
    EXPECT_TRUE(object->WriteBoolField("Calibrated", true));
    EXPECT_TRUE(object->AddNewRecord());
    EXPECT_TRUE(object->WriteStringField("ID Available", "Theta"));
    EXPECT_TRUE(object->WriteDoubleField("SubBus Delay", 0.25));
    CKyrObject::CloseRecordset();

    ASSERT_EQ(object->OpenObjectRecord("Beta"), 1);
    std::int32_t value = 0;
    bool calibrated = false;
    object->ReadLongField(value, "Value");
    object->ReadBoolField(calibrated, "Calibrated");
    EXPECT_EQ(value, 42);
    EXPECT_TRUE(calibrated);
    ASSERT_EQ(object->OpenObjectRecord("Theta"), 1);
    double delay = 0;
    object->ReadDoubleField(delay, "SubBus Delay");
    EXPECT_EQ(delay, 0.25);
}

TEST_F(KyrObjectTest, AddedRowsCanBeDeletedAndFailedWritesAreReported) {
    ASSERT_EQ(object->OpenObjectRecord("Alpha"), 2);
    ASSERT_TRUE(object->AddNewRecord());
    ASSERT_TRUE(object->WriteStringField("ID Available", "Iota"));
    ASSERT_TRUE(object->DeleteRecord());
    EXPECT_EQ(object->OpenObjectRecord("Iota"), 0);
    EXPECT_FALSE(object->WriteLongField("Value", 1)); // no current row: nothing to write

    ASSERT_EQ(object->OpenObjectRecord("Beta"), 1);
    EXPECT_FALSE(object->WriteStringField("Value", "not a number"));
    ASSERT_FALSE(root.reports().empty());
    EXPECT_NE(root.reports().back().find(
                  "Field Name: Value, Data: COleVariant, Couldn't write data back to database!"),
              std::string::npos);
}

TEST_F(KyrObjectTest, AMissingTableIsReportedAndCountsNoRows) {
    object->SetTableName("No Such Table");
    EXPECT_EQ(object->OpenTable(), 0);
    ASSERT_EQ(root.reports().size(), 1u);
    EXPECT_EQ(root.reports()[0].rfind("Error ", 0), 0u);
    EXPECT_NE(root.reports()[0].find("\nField: No Such Table"), std::string::npos);
}

TEST_F(KyrObjectTest, BaseOperationsReportThatTheyWereNotOverridden) {
    object->Update();
    EXPECT_FALSE(object->Init());
    CKyrObject* found = nullptr;
    EXPECT_FALSE(object->ReturnObject("Alpha", found));
    EXPECT_EQ(root.reports(), (std::vector<std::string>{
                                  "Base class should not be called!!->CKyrObject::Update()",
                                  "Base class should not be called!!->CKyrObject::Init()",
                                  "Base class should not be called!!->CKyrObject::ReturnObject()",
                              }));
    EXPECT_EQ(object->GetReflection(488), 1.0);
}

TEST_F(KyrObjectTest, StatusStringsSetTheStatusCode) {
    struct Case {
        std::uint32_t id;
        std::int32_t code;
    };
    const Case cases[] = {{200, eStatusCodeInaccessible},
                          {201, eStatusCodeConnected},
                          {209, eStatusCodeVersionMismatch},
                          {244, eStatusCodeWarmingUp},
                          {245, eStatusCodeCooling},
                          {246, eStatusCodeReady},
                          {232, eStatusCodeReady}}; // any other string keeps the code
    for (const Case& c : cases) {
        object->SetStatus(c.id);
        EXPECT_EQ(object->GetStatusText(), LoadResourceString(c.id));
        EXPECT_EQ(object->GetStatusCode(), c.code) << c.id;
    }
}

TEST_F(KyrObjectTest, ErrorStringsSetTheLastErrorCodeEvenWhenErrorsAreHidden) {
    object->ReportErrorId(206);
    EXPECT_EQ(object->GetLastErrorCode(), eErrorCodeTimeout);
    EXPECT_TRUE(reported("Read Time Out"));
    object->ReportErrorId(228); // "No answer from: " keeps the code
    EXPECT_EQ(object->GetLastErrorCode(), eErrorCodeTimeout);

    root.clearReports();
    object->SetHideErrorMessages(true);
    object->ReportErrorId(243);
    EXPECT_EQ(object->GetLastErrorCode(), eErrorCodeSelectPosition);
    EXPECT_TRUE(root.reports().empty());
}

TEST_F(KyrObjectTest, ErrorsFromOtherThreadsArePostedToTheUserInterfaceThread) {
    std::thread worker([&] {
        object->ReportError("from worker");
        object->ReportErrorId(232);
    });
    worker.join();
    EXPECT_TRUE(root.reports().empty());
    const auto posted = root.posted();
    ASSERT_EQ(posted.size(), 2u);
    EXPECT_EQ(posted[0].text, "from worker");
    EXPECT_EQ(posted[0].id, 0u);
    EXPECT_EQ(posted[1].id, 232u);
    EXPECT_EQ(posted[1].source, object.get());
    // The code is set when the user-interface thread reports the posted id.
    EXPECT_EQ(object->GetLastErrorCode(), eErrorCodeOK);
}

TEST_F(KyrObjectTest, SimulationAndSystemQueriesFollowTheRoot) {
    EXPECT_FALSE(object->IsDummy());
    root.offline = true;
    EXPECT_TRUE(object->IsDummy());
    root.offline = false;

    system.quintelo = true;
    EXPECT_TRUE(object->IsQuinteloWithoutFs());
    system.fs = true;
    EXPECT_FALSE(object->IsQuinteloWithoutFs());
    EXPECT_TRUE(object->IsFsStand());
    system.fcs = true;
    EXPECT_TRUE(object->IsFcsSystem());
    root.systemInformation = nullptr;
    EXPECT_FALSE(object->IsFcsSystem());
    EXPECT_FALSE(object->IsFsStand());
}

TEST_F(KyrObjectTest, UpdateListMembershipGoesThroughTheRootAndEndsWithTheObject) {
    EXPECT_TRUE(object->AddToUpdateList());
    EXPECT_TRUE(object->IsInUpdateList());
    EXPECT_TRUE(root.listed(*object));
    EXPECT_TRUE(object->RemoveFromUpdateList());
    EXPECT_FALSE(root.listed(*object));

    auto listed = platform::makeCom<TableObject>();
    ASSERT_TRUE(listed->AddToUpdateList());
    const CKyrObject* address = listed.get();
    listed.reset();
    EXPECT_FALSE(root.listed(*address));
}

TEST(KyrObjectWithoutRoot, IsSimulatedAndHasNoDatabaseOrUpdateList) {
    ASSERT_EQ(CurrentRoot(), nullptr);
    auto object = platform::makeCom<TableObject>();
    EXPECT_TRUE(object->IsDummy());
    EXPECT_EQ(object->GetDatabase(), nullptr);
    EXPECT_EQ(object->OpenTable(), 0);
    EXPECT_FALSE(object->AddToUpdateList());
    EXPECT_FALSE(object->IsInUpdateList());
    EXPECT_FALSE(object->IsVeltanSystem());
    EXPECT_EQ(object->GetInterfaces(), nullptr);
    object->ReportErrorId(211); // nowhere to log, but the code is kept
    EXPECT_EQ(object->GetLastErrorCode(), eErrorCodeNoInterface);
}

TEST(StringTable, EveryHardwareKindHasItsTextAndMatchesOnlyExactly) {
    for (std::uint32_t id = ids::kHardwareTypeFirst; id <= ids::kHardwareTypeLast; ++id)
        EXPECT_NE(LoadResourceString(id), nullptr) << id;
    EXPECT_EQ(HardwareTypeOfKindText("CanBusMk1"), hwtype::kCanBusMk1);
    EXPECT_EQ(HardwareTypeOfKindText("AA.MOD.1C 90 - 130 MHz"), hwtype::kAaMod1C);
    EXPECT_EQ(HardwareTypeOfKindText("ALMEMO Sensor"), hwtype::kAlmemoSensor);
    EXPECT_EQ(HardwareTypeOfKindText("dummy first"), hwtype::kNone);
    EXPECT_EQ(HardwareTypeOfKindText("dummy last"), hwtype::kNone);
    EXPECT_EQ(HardwareTypeOfKindText("canbusmk1"), hwtype::kNone);
    EXPECT_EQ(HardwareTypeOfKindText(""), hwtype::kNone);
    // Every error or status string the code tables name exists.
    for (std::uint32_t id = 200; id < 250; ++id) {
        if (ErrorCodeOfStringId(id) || StatusCodeOfStringId(id)) {
            EXPECT_NE(LoadResourceString(id), nullptr) << id;
        }
    }
}

} // namespace
} // namespace mavik
