// The link collection and IInterfaces: building from the configuration database, the null
// link, the automation members and the guards of the send members.
#include <hardware-control/core/links/interfaces_ole.h>

#include <hardware-control/core/hardware_types.h>
#include <hardware-control/core/kyr_codes.h>
#include <hardware-control/core/links/can_interface.h>
#include <hardware-control/core/links/command_text.h>
#include <hardware-control/core/links/link_family.h>
#include <hardware-control/core/links/null_interface.h>
#include <hardware-control/core/links/scsi_interface.h>
#include <hardware-control/interface/interfaces_interface.h>
#include <hardware-control/testing/links_test_support.h>
#include <hardware-control/testing/offline_links_database.h>
#include <hardware-control/testing/temp_folder.h>

#include <platform/automation/dispatch_map.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace mavik::links_test {
namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

class LinkCollectionTest : public ::testing::Test {
protected:
    LinkCollectionTest() {
        environment->clock = &clock;
        environment->updates = updates;
        collection = platform::makeCom<CInterfacesOle>(environment);
        root.collection = collection.get();
    }
    ~LinkCollectionTest() override { collection->DeleteCollection(); }

    platform::ComPtr<FakeCarrierLink> addCarrier() {
        auto carrier = platform::makeCom<FakeCarrierLink>(environment, "COM1");
        collection->AddLink(carrier);
        return carrier;
    }
    platform::ComPtr<CiCan> addCan() {
        auto can = platform::makeCom<CiCan>(environment, CanRecord("CANI", "COM1", "I", "PIV1"));
        collection->AddLink(can);
        return can;
    }
    platform::ComPtr<CiNull> addNull() {
        LinkRecord record;
        record.name = "NULL";
        record.summary = "Accepts every command";
        auto link = platform::makeCom<CiNull>(environment, record);
        collection->AddLink(link);
        (void)link->Init();
        return link;
    }

    test_support::ScopedRegistry registry; // the SCSI link keeps its delay there
    test_support::TempFolder folder;
    LinksRoot root;
    RecordingClock clock;
    std::shared_ptr<FakeUpdateControl> updates = std::make_shared<FakeUpdateControl>();
    std::shared_ptr<LinkEnvironment> environment = std::make_shared<LinkEnvironment>();
    platform::ComPtr<CInterfacesOle> collection;
};

TEST_F(LinkCollectionTest, OfflineBootBringsEveryLinkOfTheShippedDatabaseToConnected) {
    root.offline = true;
    root.database = OpenOfflineDatabaseCopy(folder.path());
    ASSERT_TRUE(root.database);
    EXPECT_TRUE(collection->CreateObjects());

    EXPECT_EQ(collection->ReadNumOfObjects(), 14);
    for (std::int32_t i = 0; i < collection->ReadNumOfObjects(); ++i) {
        CInterfaces* link = nullptr;
        ASSERT_TRUE(collection->ReturnObjectAt(i, link));
        EXPECT_EQ(link->GetStatusCode(), eStatusCodeConnected) << link->GetName();
        EXPECT_EQ(link->GetStatusText(), "connected") << link->GetName();
    }
    const std::pair<const char*, std::int32_t> kinds[] = {{"COM1", hwtype::kSerialPort},
                                                          {"CANI", hwtype::kCanBusMk1},
                                                          {"HCS1", hwtype::kScsiDevice},
                                                          {"Dsp", hwtype::kC40},
                                                          {"NULL", hwtype::kNull}};
    for (const auto& [name, type] : kinds) {
        ILinkOperations* link = root.GetInterfaces()->FindInterface(name);
        ASSERT_NE(link, nullptr) << name;
        EXPECT_EQ(link->GetHardwareType(), type) << name;
    }
    EXPECT_EQ(root.GetInterfaces()->FindInterface("cani"), nullptr); // names are exact
    auto* board = dynamic_cast<CiSCSI*>(collection->FindLink("HCS1"));
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->GetBoardInfoText(0), "Dummy");
    EXPECT_EQ(board->GetBoardMemory(), 64);
    EXPECT_THAT(root.reports(), IsEmpty());
}

TEST_F(LinkCollectionTest, RowsThatAreNoLinksAreSkippedAndUnknownKindsReported) {
    root.offline = true;
    root.database = OpenOfflineDatabaseCopy(folder.path());
    ASSERT_TRUE(root.database);
    AddLinkRow(*root.database, "Old", "Null", "Do not use");
    AddLinkRow(*root.database, "Gone", "Do not use", "connected");
    AddLinkRow(*root.database, "Odd", "Bogus", "connected");
    AddLinkRow(*root.database, "Spare", "RADedover", "connected");
    EXPECT_TRUE(collection->CreateObjects());

    EXPECT_EQ(collection->FindLink("Old"), nullptr);
    EXPECT_EQ(collection->FindLink("Gone"), nullptr);
    EXPECT_EQ(collection->FindLink("Odd"), nullptr);
    EXPECT_THAT(root.reports(), ElementsAre("Odd: no HWType found"));
    // The placeholder reads nothing, so it stands under the empty name and fails Init.
    CInterfaces* placeholder = collection->FindLink("");
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(placeholder->GetHardwareType(), hwtype::kNone);
    EXPECT_FALSE(placeholder->Init());
    EXPECT_EQ(collection->ReadNumOfObjects(), 15);
}

TEST_F(LinkCollectionTest, NullLinkAcceptsSendsAndAnswersEmptyOrFalse) {
    auto link = addNull();
    EXPECT_EQ(link->GetStatusCode(), eStatusCodeConnected);
    EXPECT_EQ(link->bSendCmd("Cm1"), 1);
    std::string answer = "old";
    EXPECT_EQ(link->bSendCmdWait4Answer("Eb", answer), 1);
    EXPECT_EQ(answer, "");
    answer = "old";
    EXPECT_EQ(link->bSendCmdWait4AnswerTout("Eb", answer, 500), 0);
    EXPECT_EQ(link->bSendCmdWait4AnswerToChar("Eb", answer, ';'), 0);
    EXPECT_FALSE(link->Reset());
    EXPECT_EQ(link->GetFirmwareVersion(), "");
    EXPECT_TRUE(link->WriteChar('x'));
    EXPECT_EQ(link->ReadChar(), 0);
    EXPECT_THAT(root.reports(), IsEmpty());
}

TEST_F(LinkCollectionTest, DummySendMembersSucceedAndLeaveTheAnswer) {
    root.offline = true;
    addCarrier();
    auto can = addCan();
    std::string answer = "kept";
    EXPECT_EQ(can->bSendCmd("Cm1"), 1);
    EXPECT_EQ(can->bSendCmdWait4Answer("Eb", answer), 1);
    EXPECT_EQ(can->bSendCmdWait4AnswerTout("Eb", answer, 100), 1);
    EXPECT_EQ(can->bSendCmdWait4AnswerToChar("Eb\r", answer, '\r'), 1);
    EXPECT_EQ(answer, "kept");
}

TEST_F(LinkCollectionTest, EmbeddedLineBreakCannotInjectASecondCommand) {
    auto carrier = addCarrier();
    auto can = addCan();
    (void)can->Init();
    carrier->carrier.clearSent();
    std::string answer = "kept";
    EXPECT_EQ(can->bSendCmd("Cm1\rTD1,1"), 0);
    EXPECT_EQ(can->bSendCmd("Cm1\nTD1,1"), 0);
    EXPECT_EQ(can->bSendCmdWait4Answer("Eb\rTD0", answer), 0);
    EXPECT_EQ(answer, "kept");
    EXPECT_TRUE(carrier->carrier.sent().empty());
    EXPECT_THAT(root.reports(), Contains(::testing::HasSubstr("Command refused")));

    root.offline = true; // refused in dummy mode too, rather than pretending it was sent
    EXPECT_EQ(can->bSendCmd("Cm1\rTD1,1"), 0);
}

TEST(CommandTextTest, OnlyATrailingTerminatorIsAllowedWhereTheTextIsSentAsItStands) {
    struct Case {
        const char* text;
        bool trailingAllowed;
        bool accepted;
    };
    const Case cases[] = {
        {"Cm1", false, true},    {"Cm1\r", false, false},  {"Cm1\rTD0", false, false},
        {"Cm1\n", false, false}, {"Cm1\r", true, true},    {"Cm1\r\n", true, true},
        {"Cm1\n", true, true},   {"Cm1\r\r", true, false}, {"Cm1\rTD0\r", true, false},
        {"", false, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsSingleCommandText(c.text, c.trailingAllowed), c.accepted)
            << ::testing::PrintToString(std::string(c.text)) << " " << c.trailingAllowed;
    EXPECT_FALSE(IsSingleCommandText(std::string("Cm1\0TD0", 7), false));
}

TEST_F(LinkCollectionTest, HoldUpdateCommandSuspendsPollingForTheSendAndThreeSecondsAfter) {
    auto carrier = addCarrier();
    auto can = addCan();
    (void)can->Init();
    carrier->carrier.setModule('I', [this](const std::string& command) {
        updates->log("send " + command.substr(0, command.size() - 1) +
                     (updates->IsUpdateSuspended() ? " while suspended" : ""));
        return std::optional<std::string>();
    });
    const auto sleepsBefore = clock.sleeps().size();

    EXPECT_EQ(can->bSendCmd("CI68,0"), 1);
    EXPECT_THAT(updates->calls(), ElementsAre("suspend", "send CI68,0 while suspended", "resume"));
    ASSERT_EQ(clock.sleeps().size(), sleepsBefore + 1);
    EXPECT_EQ(clock.sleeps().back(), 3000);

    // Already suspended: it stays so, and the call does not wait.
    can->SuspendUpdate();
    EXPECT_EQ(can->bSendCmd("CI68,0"), 1);
    EXPECT_EQ(can->bSendCmd("CI68,1"), 1);
    EXPECT_THAT(updates->calls(),
                ElementsAre("suspend", "send CI68,0 while suspended", "resume", "suspend",
                            "send CI68,0 while suspended", "send CI68,1 while suspended"));
    EXPECT_EQ(clock.sleeps().size(), sleepsBefore + 1);
    can->ResumeUpdate();
    EXPECT_EQ(can->bSendCmd("CI68,1"), 1);
    EXPECT_EQ(updates->calls().back(), "send CI68,1");
}

TEST_F(LinkCollectionTest, InterfaceTableIsSoundAndNamesResolveInAnyCase) {
    const platform::DispatchMap& map = CInterfacesOle::dispatchMap();
    EXPECT_TRUE(map.validate().ok()) << map.validate().message();
    const std::pair<const char*, platform::DispId> members[] = {{"lCount", 1},
                                                                {"bExists", 2},
                                                                {"pItem", 3},
                                                                {"bRebootAll", 4},
                                                                {"lGetLastErrorCode", 5},
                                                                {"HideErrorMessages", 6},
                                                                {"strName", 7},
                                                                {"strStatus", 8},
                                                                {"lStatus", 9},
                                                                {"strSummary", 10},
                                                                {"bReboot", 11},
                                                                {"BSENDCMD", 12},
                                                                {"bsendcmdwait4answer", 13},
                                                                {"strFirmwareVersion", 14},
                                                                {"Reset", 15},
                                                                {"bSendCmdWait4AnswerTout", 16},
                                                                {"SuspendUpdate", 17},
                                                                {"ResumeUpdate", 18},
                                                                {"bSendCmdWait4AnswerToChar", 19}};
    for (const auto& [name, id] : members) {
        auto found = collection->GetIDsOfNames(name);
        ASSERT_TRUE(found.ok()) << name;
        EXPECT_EQ(*found, id) << name;
    }
    EXPECT_EQ(map.entries().size(), std::size(members));
}

TEST_F(LinkCollectionTest, MembersAnswerThroughInvoke) {
    auto null = addNull();
    using platform::InvokeKind;
    using platform::Variant;
    platform::IDispatch& links = *collection;
    const auto call = [](platform::IDispatch& target, platform::DispId id,
                         std::vector<Variant> args) {
        Variant result;
        const platform::Status status = target.Invoke(id, InvokeKind::Method, args, &result);
        EXPECT_TRUE(status.ok()) << status.message();
        return result;
    };

    EXPECT_EQ(call(links, 1, {}).integerValue(), 1);
    EXPECT_EQ(call(links, 2, {Variant("NULL")}).integerValue(), 1);
    EXPECT_EQ(call(links, 2, {Variant("nope")}).integerValue(), 0);
    EXPECT_TRUE(call(links, 3, {Variant("nope")}).toDispatch().valueOr(nullptr) == nullptr);

    auto item = call(links, 3, {Variant("NULL")}).toDispatch();
    ASSERT_TRUE(item.ok() && *item);
    platform::IDispatch& link = **item;
    EXPECT_EQ(call(link, 7, {}).stringValue(), "NULL");
    EXPECT_EQ(call(link, 8, {}).stringValue(), "connected");
    EXPECT_EQ(call(link, 9, {}).integerValue(), eStatusCodeConnected);
    EXPECT_EQ(call(link, 10, {}).stringValue(), "Accepts every command");
    EXPECT_EQ(call(link, 12, {Variant("Cm1")}).integerValue(), 1);

    Variant answer("old");
    auto args = platform::makeArgs(Variant("Eb"), Variant::byRef(answer));
    Variant result;
    ASSERT_TRUE(link.Invoke(13, InvokeKind::Method, args, &result).ok());
    EXPECT_EQ(result.integerValue(), 1);
    EXPECT_EQ(answer.stringValue(), "");

    auto toutArgs =
        platform::makeArgs(Variant("Eb"), Variant::byRef(answer), Variant(std::int32_t{500}));
    ASSERT_TRUE(link.Invoke(16, InvokeKind::Method, toutArgs, &result).ok());
    EXPECT_EQ(result.integerValue(), 0);
    EXPECT_EQ(call(link, 4, {}).integerValue(), 1); // bRebootAll: always TRUE

    call(link, 17, {});
    EXPECT_THAT(updates->calls(), ElementsAre("suspend"));
    call(link, 18, {});
    EXPECT_THAT(updates->calls(), ElementsAre("suspend", "resume"));
}

TEST(LinkFamilyTest, RegistersTheLinkCollectionInTheFirstBootSlot) {
    CBootOrder order;
    auto environment = std::make_shared<LinkEnvironment>();
    ASSERT_TRUE(RegisterLinkFamily(order, environment).ok());
    EXPECT_FALSE(RegisterLinkFamily(order, environment).ok()); // the slot is taken
    EXPECT_EQ(BootSlots().front().slot, BootSlot::Interfaces);
    const BootFactory* factory = order.FactoryOf(BootSlot::Interfaces);
    ASSERT_NE(factory, nullptr);
    platform::ComPtr<CKyrObject> created = (*factory)();
    auto* links = dynamic_cast<CInterfacesOle*>(created.get());
    ASSERT_NE(links, nullptr);
    EXPECT_NE(dynamic_cast<ILinkCollection*>(created.get()), nullptr);
    EXPECT_EQ(&links->Environment(), environment.get());
}

} // namespace
} // namespace mavik::links_test
