// The correlation module's document over a scripted root and data server: the members before
// and after the connection, the client events, "Last Settings", failures of the data server as
// automation exceptions, calls by name and the references a connection holds.
#include <correlation-module/fcs_doc.h>

#include <correlation-module/fcs_dialog_opener.h>
#include <correlation-module/fcs_module_dialog.h>
#include <correlation-module/fluctor_app.h>
#include <correlation-module/interface/fcs_doc_interface.h>
#include <correlation-module/tests/fake_fcs_objects.h>

#include <platform/automation/dispatch_client.h>
#include <platform/automation/hresult.h>
#include <platform/registry/registry.h>
#include <platform/registry/tests/temp_folder.h>

#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace fluctor {
namespace {

using platform::ComPtr;
using platform::IDispatch;
using platform::Variant;
using test_support::Dispatch;
using test_support::FakeObject;
using test_support::MakeFake;
using Parameters = ostra::IOleFcsMeasureParameters;
using Database = ostra::IOleFcsMethodDatabase;
using Ostra = ostra::IOstra;

// The fixture stands in for the program around the document: a root that hands out the data
// server, which hands out the current parameters and the method database. The document knows none
// of them until Connect passes it the root, so a test can prepare fakes and profile first. Calls
// go through IDispatch, as from a client.
class FcsDocTest : public ::testing::Test {
protected:
    FcsDocTest() {
        m_root->SetObject(kyr7vba::IKyr7::ExternalOstraObject.id, Dispatch(m_ostra));
        m_ostra->SetObject(Ostra::FcsMeasureParameters.id, Dispatch(m_current));
        m_ostra->SetObject(Ostra::FcsMethodDatabase.id, Dispatch(m_database));
        m_current->SetObject(Parameters::BeamPath.id, Dispatch(m_beamPath));
        m_current->SetObject(Parameters::SampleCarrier.id, Dispatch(m_carrier));
    }
    ~FcsDocTest() override {
        // The document is released while the fakes still have their objects, so whatever it lets
        // go of is still in place. Clearing the values then undoes the references the fakes hold
        // on one another.
        m_doc.reset();
        for (auto* fake : {m_root.get(), m_ostra.get(), m_current.get()})
            fake->values.clear();
    }

    // A member called as a client calls it, by DISPID.
    platform::Expected<Variant> Invoke(const platform::MemberInfo& row,
                                       std::vector<Variant> args = {}) {
        // A failure comes back in the result and is not thrown, so a test can inspect its code and
        // message.
        return platform::invokeDispatch(m_doc.get(), row.id, platform::kMethod, std::move(args));
    }
    // A call that fails is recorded as a test failure and also reads as false. A test that expects
    // FALSE therefore cannot pass because of an error.
    bool CallBool(const platform::MemberInfo& row, std::vector<Variant> args = {}) {
        auto answer = Invoke(row, std::move(args));
        EXPECT_TRUE(answer.ok()) << row.name << ": " << answer.error().message;
        return answer && answer->toBool().valueOr(false);
    }
    bool Connect() { return CallBool(IFcsDoc::SetKyrObject, {Variant(Dispatch(m_root))}); }
    // Disconnecting is the same member called with a null object.
    bool Disconnect() { return CallBool(IFcsDoc::SetKyrObject, {Variant(ComPtr<IDispatch>())}); }
    std::string Stored(std::string_view key) const {
        auto section = platform::RegistryKey::open(
            m_store, platform::Hive::CurrentUser,
            std::string(kFluctorProfileKey) + "\\" + std::string(kLastSettingsSection), false);
        if (!section)
            return "<none>";
        auto value = section->queryString(key);
        return value ? *value : "<none>";
    }
    void Store(std::string_view key, std::string_view value) const {
        // A failed assertion leaves only this helper, not the test that called it.
        ASSERT_TRUE(m_profile->WriteString(kLastSettingsSection, key, value).ok());
    }

    // The order of these members matters: the store lives in the folder, the profile writes to the
    // store and the document uses the profile. Destruction runs the other way round, so the folder
    // goes last.
    platform::testing::TempFolder m_folder;
    std::shared_ptr<platform::RegistryStore> m_store =
        std::make_shared<platform::RegistryStore>(m_folder.path());
    std::shared_ptr<CFluctorProfile> m_profile = std::make_shared<CFluctorProfile>(m_store);
    ComPtr<FakeObject> m_root = MakeFake("Kyr7");
    ComPtr<FakeObject> m_ostra = MakeFake("Ostra");
    ComPtr<FakeObject> m_current = MakeFake("CurrentParameters");
    ComPtr<FakeObject> m_database = MakeFake("MethodDatabase");
    ComPtr<FakeObject> m_beamPath = MakeFake("BeamPath");
    ComPtr<FakeObject> m_carrier = MakeFake("Carrier");
    ComPtr<FakeObject> m_handler = MakeFake("EventHandler");
    ComPtr<FcsDoc> m_doc = platform::makeCom<FcsDoc>(m_profile);
};

TEST_F(FcsDocTest, EveryMemberThatNeedsTheDataServerAnswersFalseBeforeTheConnection) {
    // These work without the data server; SetKyrObject makes the connection.
    const std::set<std::string_view> withoutDataServer{"SetEventHandler", "ReleaseEventHandler",
                                                       "ThrowEvent",      "ThrowPropertyEvent",
                                                       "GetVersion",      "Laser",
                                                       "Micro",           "SetKyrObject"};
    int checked = 0;
    // Walking the interface's own table covers each member without listing it here. A new member
    // must either answer FALSE before the connection or be named in the set above.
    for (const platform::MemberInfo* row : kIFcsDocRows) {
        if (withoutDataServer.count(row->name) != 0)
            continue;
        EXPECT_FALSE(CallBool(*row)) << row->name;
        ++checked;
    }
    // The fixed count shows that the loop really ran and that the names in the set match rows of
    // the table: a misspelt one would raise the number.
    EXPECT_EQ(checked, 10);
    EXPECT_TRUE(m_ostra->calls.empty());
}

TEST_F(FcsDocTest, ARootWithoutADataServerLeavesTheDocumentDisconnected) {
    // The root answers the property with an empty value, not with an error. SetKyrObject then
    // answers FALSE and the call itself still succeeds.
    m_root->Set(kyr7vba::IKyr7::ExternalOstraObject.id, Variant());
    EXPECT_FALSE(Connect());
    EXPECT_FALSE(m_doc->IsConnected());
    EXPECT_FALSE(CallBool(IFcsDoc::Options));
}

TEST_F(FcsDocTest, TheConnectionForbidsWritingToTheMethodAndTheServerMembersAnswer) {
    // Filled by the scripted member during Connect. The fallback -9 below tells a call that never
    // came from one with 0.
    Variant allowed;
    m_ostra->methods[Ostra::SetWriteToMethodAllowed.id] = [&](std::span<Variant> args) {
        allowed = args[0].deref();
        return Variant(std::int16_t{-1});
    };
    ASSERT_TRUE(Connect());
    // Connecting alone makes this call, with 0 for not allowed.
    EXPECT_EQ(allowed.toI4().valueOr(-9), 0);

    EXPECT_TRUE(CallBool(IFcsDoc::Options));
    EXPECT_EQ(m_ostra->CallsTo(Ostra::OptionsFcs.id), 1);
    EXPECT_TRUE(CallBool(IFcsDoc::HardwareSettings));
    EXPECT_EQ(m_ostra->CallsTo(Ostra::FcsHardwareSettingDialog.id), 1);
    // Evaluate answers whether the data server opened a correlation document.
    EXPECT_FALSE(CallBool(IFcsDoc::Evaluate));
    // The answer follows the object: the same member gave FALSE while FcsEvaluate returned nothing
    // and gives TRUE once it returns one.
    m_ostra->SetObject(Ostra::FcsEvaluate.id, Dispatch(MakeFake("FcsDocument")));
    EXPECT_TRUE(CallBool(IFcsDoc::Evaluate));
    // The dialogs' members are not there yet: connected, they still answer FALSE.
    EXPECT_FALSE(CallBool(IFcsDoc::Measure));
    // The script refers to a local variable, so it goes before the test returns.
    m_ostra->methods.clear();
}

// A dialog member has to check the connection, see to the current method and only then call the
// opener. The opener here records the method name at the moment it is called, which makes that
// order visible.
TEST_F(FcsDocTest, TheDialogMembersOpenTheirDialogsThroughTheOpenerWithTheCurrentMethodSet) {
    std::vector<FcsDialogKind> opened;
    std::string methodWhenOpened;
    // The opener is not a member of the document, so it stays set after this test unless it is
    // replaced. It refers to local variables and has to be removed at the end.
    SetFcsDialogOpener([&](FcsDoc& document, FcsDialogKind kind) {
        EXPECT_EQ(&document, m_doc.get());
        opened.push_back(kind);
        methodWhenOpened = m_current->Value(Parameters::MethodName.id).toString().valueOr("");
        return true;
    });
    // The opener is already set, so only the missing connection can cause the FALSE. The list of
    // opened dialogs further down confirms that it was not called.
    EXPECT_FALSE(CallBool(IFcsDoc::MethodAdministration)); // not connected: no dialog
    m_database->methods[Database::MethodMoveSilent.id] = [](std::span<Variant> args) {
        return Variant(args[0].deref().toString().valueOr("") == "Remembered");
    };
    // Stored before Connect, because a connection reads the remembered method from the profile.
    Store(kLastMethodKey, "Remembered");
    ASSERT_TRUE(Connect());
    EXPECT_TRUE(CallBool(IFcsDoc::MethodAdministration));
    // The current parameters had no method name before, so it was set from the remembered one
    // ahead of the dialog.
    EXPECT_EQ(methodWhenOpened, "Remembered");
    EXPECT_TRUE(CallBool(IFcsDoc::BeamPath));
    EXPECT_TRUE(CallBool(IFcsDoc::SampleCarrier));
    EXPECT_EQ(opened,
              (std::vector<FcsDialogKind>{FcsDialogKind::MethodAdministration,
                                          FcsDialogKind::BeamPath, FcsDialogKind::SampleCarrier}));
    // With an empty opener the connected document answers FALSE and raises no error.
    SetFcsDialogOpener({});
    EXPECT_FALSE(CallBool(IFcsDoc::BeamPath)); // a program without windows
    m_database->methods.clear();
}

TEST_F(FcsDocTest, AdjustPinholeAndMethodDevelopmentOpenTheirWindows) {
    std::vector<FcsDialogKind> opened;
    SetFcsDialogOpener([&](FcsDoc&, FcsDialogKind kind) {
        opened.push_back(kind);
        return true;
    });
    EXPECT_FALSE(CallBool(IFcsDoc::Adjust)); // not connected: no dialog
    ASSERT_TRUE(Connect());
    EXPECT_TRUE(CallBool(IFcsDoc::Adjust));
    EXPECT_TRUE(CallBool(IFcsDoc::Pinhole));
    EXPECT_TRUE(CallBool(IFcsDoc::MethodDevelopment));
    // Adjust opens the carrier position window, a kind that does not share the member's name.
    // Exactly three entries also show that the call before the connection opened nothing.
    EXPECT_EQ(opened, (std::vector<FcsDialogKind>{FcsDialogKind::CarrierPosition,
                                                  FcsDialogKind::PinholeAdjustment,
                                                  FcsDialogKind::MethodDevelopment}));
    SetFcsDialogOpener({});
    EXPECT_FALSE(CallBool(IFcsDoc::Pinhole)); // a program without windows
}

// A dialog that notes the events it receives.
class RelayedEventsDialog : public IFcsModuleDialog {
public:
    // Always open, so broadcasts do not pass this dialog over.
    bool HasWindow() const override { return true; }
    void OnModuleEvent(std::int32_t event, const Variant* value) override {
        events.push_back(event);
        // A missing value is noted as Null, which keeps it apart from an Empty value that was
        // really passed.
        values.push_back(value != nullptr ? *value : Variant::null());
        // The event is noted before the exception, so the lists show that it arrived even if the
        // dialog then fails.
        if (raise)
            throw platform::DispatchException(platform::E_FAIL, "the dialog failed");
    }
    void OnModulePropertyEvent(std::int32_t event, const std::string&, std::int32_t,
                               const Variant*) override {
        // Property events add no value, so the two lists can differ in length.
        events.push_back(event);
    }
    std::vector<std::int32_t> events;
    std::vector<Variant> values;
    bool raise = false;
};

// Laser and Micro do not need the data server: the loop runs before any connection, and the answer
// depends only on whether a handler is set.
TEST_F(FcsDocTest, LaserAndMicroRaiseTheirClientEventOnlyWithAnEventHandler) {
    struct Case {
        const platform::MemberInfo& member;
        std::int32_t event;
    };
    const Case cases[] = {{IFcsDoc::Laser, 1010}, {IFcsDoc::Micro, 1011}};
    std::vector<std::pair<std::int32_t, Variant>> raised;
    m_handler->methods[ostra::IEventInferface::ThrowEvent.id] = [&](std::span<Variant> args) {
        raised.emplace_back(args[0].deref().toI4().valueOr(0), args[1].deref());
        return Variant();
    };
    for (const auto& c : cases) {
        // Both rows share the list, so it is emptied to let the count of one hold for each member.
        raised.clear();
        EXPECT_FALSE(CallBool(c.member)) << c.member.name << " without an event handler";
        (void)Invoke(IFcsDoc::SetEventHandler, {Variant(Dispatch(m_handler))});
        EXPECT_TRUE(CallBool(c.member)) << c.member.name;
        ASSERT_EQ(raised.size(), 1u) << c.member.name;
        EXPECT_EQ(raised[0].first, c.event);
        // The event carries an empty value beside its number.
        EXPECT_TRUE(raised[0].second.isEmpty());
        (void)Invoke(IFcsDoc::ReleaseEventHandler);
        EXPECT_FALSE(CallBool(c.member)) << c.member.name << " after the release";
    }
    // The server queues the event and hands it back: the open dialogs receive it.
    ASSERT_TRUE(Connect());
    RelayedEventsDialog dialog;
    ASSERT_TRUE(m_doc->DataServer()->RegisterDialog(&dialog));
    // The test plays the server's part here. The handler was released in the loop, so the event
    // reaches the dialog through the document's data server and not through the handler.
    ASSERT_TRUE(Invoke(IFcsDoc::ThrowEvent, {Variant(std::int32_t{1010}), Variant()}).ok());
    EXPECT_EQ(dialog.events, std::vector<std::int32_t>{1010});
    // Empty and not Null: the dialog was given a pointer to the empty value, not a null pointer.
    EXPECT_TRUE(dialog.values.at(0).isEmpty());
    // The scripted handler refers to the local list of raised events.
    m_handler->methods.clear();
}

TEST_F(FcsDocTest, APropertyEventBeforeTheConnectionLeavesLastSettingsAlone) {
    Store(kLastMethodKey, "Stored method");
    (void)Invoke(IFcsDoc::ThrowPropertyEvent, {Variant(std::int32_t{16}), Variant("Track1"),
                                               Variant(std::int32_t{3}), Variant()});
    // The document remembers having seen a property event only while it is connected, and that
    // mark decides whether the disconnection stores anything.
    EXPECT_FALSE(m_doc->PropertyEventSeen());
    // This name differs from the stored one, so storing it at the disconnection would show.
    m_current->Set(Parameters::MethodName.id, Variant("Current method"));
    ASSERT_TRUE(Connect());
    ASSERT_TRUE(Disconnect());
    EXPECT_EQ(Stored(kLastMethodKey), "Stored method");
    EXPECT_EQ(Stored(kLastCarrierKey), "<none>");
}

// Each of the three names takes a different way: the method is new, the beam path is empty with a
// stored value to protect, and the carrier is new and filled.
TEST_F(FcsDocTest, AfterAPropertyEventTheDisconnectionStoresTheNamesThatAreNotEmpty) {
    Store(kLastBeamPathKey, "Stored path");
    m_current->Set(Parameters::MethodName.id, Variant("Current method"));
    m_beamPath->Set(ostra::IOleFcsBeamPath::Name.id, Variant(""));
    m_carrier->Set(ostra::IOleFcsSampleCarrier::Name.id, Variant("Plate 8"));
    ASSERT_TRUE(Connect());
    // This event is what makes the disconnection store the names; without it the profile would
    // stay untouched.
    ASSERT_TRUE(Invoke(IFcsDoc::ThrowPropertyEvent, {Variant(std::int32_t{16}), Variant("Track1"),
                                                     Variant(std::int32_t{3}), Variant()})
                    .ok());
    ASSERT_TRUE(Disconnect());
    EXPECT_FALSE(m_doc->IsConnected());
    EXPECT_EQ(Stored(kLastMethodKey), "Current method");
    // The beam path's empty name is skipped, so the earlier entry survives.
    EXPECT_EQ(Stored(kLastBeamPathKey), "Stored path");
    EXPECT_EQ(Stored(kLastCarrierKey), "Plate 8");
}

TEST_F(FcsDocTest, ADataServerFailingAtTheDisconnectionStillLetsTheConnectionGo) {
    Store(kLastMethodKey, "Stored method");
    const auto rootBefore = m_root->refCount();
    ASSERT_TRUE(Connect());
    ASSERT_TRUE(Invoke(IFcsDoc::ThrowPropertyEvent, {Variant(std::int32_t{16}), Variant("Track1"),
                                                     Variant(std::int32_t{3}), Variant()})
                    .ok());
    // Set only after the connection and the event, so the failure falls on the reading of the
    // names at the disconnection.
    m_current->raising.insert(Parameters::MethodName.id);
    // The error is not passed on: the member still answers TRUE, and the references are released
    // even though the names could not be read.
    EXPECT_TRUE(Disconnect());
    EXPECT_FALSE(m_doc->IsConnected());
    EXPECT_EQ(m_root->refCount(), rootBefore) << "the root would be held for ever";
    EXPECT_EQ(Stored(kLastMethodKey), "Stored method");
}

// The name is sought in two steps. A method name in the current parameters wins; if it is empty,
// the remembered name is offered to the database and counts only if the database can select it.
TEST_F(FcsDocTest, AnEmptyCurrentMethodFallsBackToTheRememberedOneTheDatabaseSelects) {
    Store(kLastMethodKey, "Remembered");
    std::string selected;
    m_database->methods[Database::MethodMoveSilent.id] = [&](std::span<Variant> args) {
        selected = args[0].deref().toString().valueOr("");
        // The scripted database knows a single method, so "Remembered" is accepted and "Gone" is
        // refused.
        return Variant(selected == "Remembered");
    };
    ASSERT_TRUE(Connect());
    EXPECT_EQ(m_doc->GetCurrentMethodName(), "Remembered");
    EXPECT_EQ(selected, "Remembered");
    Store(kLastMethodKey, "Gone");
    ASSERT_TRUE(Connect()); // a second connection reads the profile anew
    // The database refuses "Gone", so the answer is empty and not the name of a method that cannot
    // be selected.
    EXPECT_EQ(m_doc->GetCurrentMethodName(), "");
    m_current->Set(Parameters::MethodName.id, Variant("Current"));
    // The current name wins although "Gone" is still remembered.
    EXPECT_EQ(m_doc->GetCurrentMethodName(), "Current");
    m_database->methods.clear();
}

TEST_F(FcsDocTest, AServerErrorFailsTheMemberWithTheAutomationExceptionAndKeepsTheState) {
    ASSERT_TRUE(Connect());
    m_ostra->raising.insert(Ostra::FcsEvaluate.id);
    auto answer = Invoke(IFcsDoc::Evaluate);
    ASSERT_FALSE(answer.ok());
    // The exception from the data server does not cross IDispatch as a C++ exception. The client
    // gets an error code, and the message still names the object and the member that failed.
    EXPECT_EQ(answer.error().code, platform::DISP_E_EXCEPTION);
    EXPECT_NE(answer.error().message.find("Ostra failed on DISPID 97"), std::string::npos)
        << answer.error().message;
    // The failed member costs the client only that one call; the connection stays.
    EXPECT_TRUE(m_doc->IsConnected());
    EXPECT_TRUE(CallBool(IFcsDoc::Options)) << "the document works on";

    // A dialog that raises while an event is relayed fails the relay the same way.
    RelayedEventsDialog dialog;
    // The dialog throws in the middle of a broadcast, so the exception passes through the data
    // server's wrapper before the document turns it into an error.
    dialog.raise = true;
    ASSERT_TRUE(m_doc->DataServer()->RegisterDialog(&dialog));
    auto relayed = Invoke(IFcsDoc::ThrowEvent, {Variant(std::int32_t{205}), Variant()});
    ASSERT_FALSE(relayed.ok());
    EXPECT_EQ(relayed.error().code, platform::DISP_E_EXCEPTION);
}

TEST_F(FcsDocTest, MembersAnswerByNameInAnyCaseAsByTheirPlace) {
    for (const platform::MemberInfo* row : kIFcsDocRows) {
        std::string shouted(row->name);
        // The cast to unsigned char is needed because toupper is undefined for negative values,
        // which a plain char may hold.
        for (char& c : shouted)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        auto id = m_doc->GetIDsOfNames(shouted);
        ASSERT_TRUE(id.ok()) << row->name;
        EXPECT_EQ(*id, row->id);
    }
    (void)Invoke(IFcsDoc::SetEventHandler, {Variant(Dispatch(m_handler))});
    // Takes the whole path of a late-bound client, from a name in lower case to the call, and the
    // handler's count confirms that Laser really ran once.
    auto byName = platform::callByName(ComPtr<IDispatch>(m_doc), "laser");
    ASSERT_TRUE(byName.ok());
    EXPECT_TRUE(byName->toBool().valueOr(false));
    EXPECT_EQ(m_handler->CallsTo(ostra::IEventInferface::ThrowEvent.id), 1);
}

TEST_F(FcsDocTest, TheDisconnectionLetsTheRootAndTheDataServerGo) {
    const auto rootBefore = m_root->refCount();
    const auto ostraBefore = m_ostra->refCount();
    ASSERT_TRUE(Connect());
    // Only an increase is checked, not its size, so the document may hold more than one reference
    // while it is connected.
    EXPECT_GT(m_root->refCount(), rootBefore);
    EXPECT_GT(m_ostra->refCount(), ostraBefore);
    ASSERT_TRUE(Disconnect());
    // The counts must be exactly the earlier ones: a higher one would mean that a reference had
    // stayed behind.
    EXPECT_EQ(m_root->refCount(), rootBefore);
    EXPECT_EQ(m_ostra->refCount(), ostraBefore);
}

} // namespace
} // namespace fluctor
