// The root's document, database, calculation and dialog members against a scripted data server:
// every member that passes its call on reaches the data server's member with the caller's
// arguments in order, refuses while logged out where it needs the login, records its statement
// and hands out the object it wraps; the document by position, the read-only properties, the
// record check after a reuse and the server's own dialogs.
#include <automation/object-model/root/kyr.h>

#include <automation/macro-host/kyr7vba_app.h>
#include <automation/object-model/common/macro.h>
#include <automation/object-model/common/tests/member_rows_check.h>
#include <automation/object-model/data-server-objects/tests/scan_setup_root.h>
#include <automation/object-model/root/tests/message_ui.h>
#include <automation/object-model/root/tests/scripted_servers.h>
#include <automation/object-model/system-objects/tests/fake_dialogs.h>

#include <platform/automation/dispatch_client.h>
#include <platform/registry/tests/temp_folder.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kyr7vba {
namespace {

using platform::ComPtr;
using platform::DispId;
using platform::IDispatch;
using platform::InvokeKind;
using platform::Variant;
using test_support::FakeServerObject;
using S = test_support::ScriptedServers;

// IKyr7 Login; IOstra RecordingDocuments; IRecordingDocuments Count and Item.
constexpr DispId kKyrLogin = 9, kRecordingDocuments = 13, kCount = 1, kItem = 2;

// Settles three things for a row: what the data server is set to answer (an object or -1), the
// result type expected of the member, and how the member's answer is judged.
enum class Answer { Nothing, Truth, Object };

// One row feeds both the member listing and the forwarding test. `member` is the id on the root,
// `server` the id on the data server's object. Calls are counted by `server` with exact numbers,
// so two rows must not share one, and starting the root must not have called it either.
struct ForwardCase {
    DispId member;
    const char* name;
    InvokeKind kind;
    std::vector<Variant> args;
    DispId server;
    bool needsLogin;
    // The statement recorded for `args`; empty when the member records nothing.
    const char* recorded;
    Answer answer;
    // The class of the object handed out.
    const char* objectClass = nullptr;
};

const InvokeKind M = InvokeKind::Method;
const InvokeKind G = InvokeKind::PropertyGet;
// A kAny row passes its call on in both passes of the forwarding test, logged out and logged in; a
// kNeedsLogin row does so in the second pass alone.
constexpr bool kNeedsLogin = true, kAny = false;
constexpr Answer kNothing = Answer::Nothing, kTruth = Answer::Truth, kObject = Answer::Object;
constexpr const char* kDoc = "OstraRecordingDoc";

// The forwarding test compares argument types as well as values, so the 16-bit width of a flag is
// part of what a row states. As an answer, I2(-1) reads as TRUE and I2(0) as FALSE.
Variant I2(int v) {
    return Variant(static_cast<std::int16_t>(v));
}

// clang-format off
const ForwardCase kForwardCases[] = {
    {4, "OstraRecordingActiveDocObject", G, {}, 14, kNeedsLogin, "Set RecordingDoc = Kyr7.OstraRecordingActiveDocObject()", kObject, kDoc},
    {50, "DuplicateOstraRecordingDocObject", M, {}, 40, kNeedsLogin, "Set RecordingDoc = Kyr7.DuplicateOstraRecordingDocObject()", kObject, kDoc},
    {20, "OpenRecording", M, {Variant("images.mdb"), Variant(7)}, 23, kNeedsLogin, "Set RecordingDoc = Kyr7.OpenRecording(\"images.mdb\", 7)", kObject, kDoc},
    {33, "ImportRecording", M, {Variant("/data/cell.tif")}, 28, kNeedsLogin, "Set RecordingDoc = Kyr7.ImportRecording(\"/data/cell.tif\")", kObject, kDoc},
    {21, "SaveRecording", M, {}, 24, kNeedsLogin, "Kyr7.SaveRecording", kTruth},
    {22, "SaveRecordingAs", M, {}, 25, kNeedsLogin, "Kyr7.SaveRecordingAs", kTruth},
    {32, "ExportRecording", M, {}, 29, kNeedsLogin, "Kyr7.ExportRecording", kTruth},
    {52, "CreateBackupRecording", M, {}, 72, kNeedsLogin, "", kObject, "OstraRecording"},
    {95, "MakeNewImageDocument", M, {Variant(64), Variant(32), Variant(3), Variant(2), Variant(4), Variant(1), I2(-1)}, 114, kAny, "", kObject, kDoc},
    {96, "MakeNewLinescanImageDocument", M, {Variant(64), Variant(3), Variant(2), Variant(4), Variant(1), I2(0)}, 115, kAny, "", kObject, kDoc},
    {35, "CloseAllImageWindows", M, {I2(0)}, 69, kNeedsLogin, "Kyr7.CloseAllImageWindows FALSE", kTruth},
    {27, "FullScreen", M, {}, 64, kAny, "Kyr7.FullScreen", kNothing},
    {90, "MultiImagePrintWindow", M, {}, 89, kAny, "", kTruth},
    {49, "TestGrid", M, {}, 54, kNeedsLogin, "Kyr7.TestGrid", kTruth},
    {23, "OpenDatabase", M, {Variant("images.mdb")}, 26, kNeedsLogin, "Kyr7.OpenDatabase \"images.mdb\"", kTruth},
    {24, "NewDatabase", M, {Variant("/data/new.mdb")}, 27, kNeedsLogin, "Kyr7.NewDatabase \"/data/new.mdb\"", kTruth},
    {5, "MruDatabases", G, {}, 15, kNeedsLogin, "", kObject, "OstraMruList"},
    {6, "GuidedModeDatabase", G, {}, 65, kNeedsLogin, "", kObject, "OstraGuidedModeDatabase"},
    {100, "OpenGuidedModeDatabase", M, {}, 113, kAny, "", kTruth},
    {34, "ExportToGuidedMode", M, {}, 66, kNeedsLogin, "Kyr7.ExportToGuidedMode", kTruth},
    {55, "ReuseFromGuidedMode", M, {Variant(12)}, 67, kNeedsLogin, "Kyr7.ReuseFromGuidedMode 12", kTruth},
    {92, "ImageDatabaseForReadAccess", M, {Variant("/data/old.mdb")}, 109, kAny, "", kObject, "OstraGuidedModeDatabase"},
    {56, "OpenFluorescenceDatabase", M, {Variant("dyes.mdb"), Variant("SELECT * FROM Dyes")}, 70, kNeedsLogin, "Set RecordingDoc = Kyr7.OpenFluorescenceDatabase(\"dyes.mdb\",\"SELECT * FROM Dyes\")", kObject, "OstraFluorescenseDatabase"},
    {57, "ChannelColors", M, {}, 73, kNeedsLogin, "", kObject, "OstraChannelColors"},
    {97, "CloseAllDatabaseWindows", M, {}, 116, kAny, "", kTruth},
    {38, "CalculateProjection", M, {}, 42, kNeedsLogin, "Kyr7.CalculateProjectionDlg", kTruth},
    {39, "CalculateDepthCoding", M, {}, 43, kNeedsLogin, "Kyr7.CalculateDepthCodingDlg", kTruth},
    {40, "CalculateStereoImage", M, {}, 44, kNeedsLogin, "Kyr7.CalculateStereoImageDlg", kTruth},
    {41, "CalculateRatio", M, {}, 45, kNeedsLogin, "Kyr7.CalculateRatioDlg", kTruth},
    {42, "CalculateAdd", M, {}, 46, kNeedsLogin, "Kyr7.CalculateAddDlg", kTruth},
    {43, "CalculateSubtract", M, {}, 47, kNeedsLogin, "Kyr7.CalculateSubtractDlg", kTruth},
    {44, "CalculateMultiply", M, {}, 48, kNeedsLogin, "Kyr7.CalculateMultiplyDlg", kTruth},
    {45, "CalculateDivide", M, {}, 49, kNeedsLogin, "Kyr7.CalculateDivideDlg", kTruth},
    {46, "CalculateFilter", M, {}, 50, kNeedsLogin, "Kyr7.CalculateFilterDlg", kTruth},
    {48, "DisplayChannelCopy", M, {}, 53, kNeedsLogin, "Kyr7.DisplayChannelCopyDlg", kTruth},
    {47, "InterpolateContrast", M, {}, 52, kNeedsLogin, "Kyr7.InterpolateContrast", kTruth},
    {71, "CalculatePixelShiftDialog", M, {}, 51, kAny, "Kyr7.CalculatePixelShiftDialog", kTruth},
    {75, "CalculateProjectionDlg", M, {}, 30, kNeedsLogin, "", kObject, kDoc},
    {76, "CalculateDepthCodingDlg", M, {}, 31, kNeedsLogin, "", kObject, kDoc},
    {77, "CalculateStereoImageDlg", M, {}, 32, kNeedsLogin, "", kObject, kDoc},
    {78, "CalculateRatioDlg", M, {}, 33, kNeedsLogin, "", kObject, kDoc},
    {79, "CalculateAddDlg", M, {}, 34, kNeedsLogin, "", kObject, kDoc},
    {80, "CalculateSubtractDlg", M, {}, 35, kNeedsLogin, "", kObject, kDoc},
    {81, "CalculateMultiplyDlg", M, {}, 36, kNeedsLogin, "", kObject, kDoc},
    {82, "CalculateDivideDlg", M, {}, 37, kNeedsLogin, "", kObject, kDoc},
    {83, "CalculateFilterDlg", M, {}, 38, kNeedsLogin, "", kObject, kDoc},
    {84, "DisplayChannelCopyDlg", M, {}, 41, kNeedsLogin, "", kObject, kDoc},
    {26, "OptionsDialog", M, {}, 63, kAny, "Kyr7.OptionsDialog", kNothing},
    {102, "CameraDlg", M, {}, 131, kAny, "Kyr7.CameraDlg", kTruth},
    {98, "CloseAllDialogs", M, {}, 117, kAny, "", kNothing},
    {31, "Reboot", M, {}, 8, kNeedsLogin, "Kyr7.Reboot", kTruth},
};
// clang-format on

// An index and a status variable that the member writes into (a copy of a reference takes
// the value, so the list is built by moving).
std::vector<Variant> WithStatus(std::int32_t index, Variant& success) {
    std::vector<Variant> args;
    args.emplace_back(index);
    // The entry refers to the caller's `success`, which therefore has to outlive the list and the
    // call made with it.
    args.push_back(Variant::byRef(success));
    return args;
}

// Empty, no object, FALSE or 0.
bool IsZeroValue(const Variant& answer) {
    if (answer.isEmpty())
        return true;
    // A variant of object type can still hold no object, so the type alone does not settle the
    // question.
    if (answer.type() == platform::VarType::Dispatch)
        return !answer.toDispatch().valueOr(nullptr);
    // An answer that does not convert falls back to -1 and so counts as non-zero; FALSE and 0 both
    // convert to 0.
    return answer.toI4().valueOr(-1) == 0;
}

// Starts each test with a root that is initialised but logged out, on a temporary registry folder
// and between scripted servers and fake dialogs. Tests that need the login call LogIn themselves,
// which leaves the others free to look at the logged-out answers. Calls go in through IDispatch by
// member id; their effects are read from the servers' call log, the recorded macro lines, `m_ui`
// and `m_dialogs`.
class RootDocumentMembersTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal assertion in SetUp makes the test framework skip the test body, so no test runs
        // on a half-built root.
        ASSERT_TRUE(
            m_app->InitInstance(std::make_shared<platform::RegistryStore>(m_folder.path())));
        // Replaces the collection that ScriptedServers puts in by default, so that tests can fill
        // and inspect `m_documents`. This happens before the root exists, so the root cannot pick
        // up the default one.
        m_servers.ostra->values[kRecordingDocuments] = Variant(ComPtr<IDispatch>(m_documents));
        m_root = CKyr::Create({m_app, &m_ui, &m_dialogs, nullptr, {}});
        ASSERT_TRUE(m_root);
        ASSERT_TRUE(m_root->Initialize());
    }
    void TearDown() override {
        // The root was created with `m_app`, so it is released before that application shuts down.
        m_root.reset();
        m_app->ExitInstance();
    }

    void LogIn() {
        // A failed assertion leaves this helper but not the calling test, which goes on with its
        // next line.
        ASSERT_TRUE(Invoke(kKyrLogin, InvokeKind::Method, {I2(-1)})->toBool().valueOr(false));
    }
    // Takes the list by value so that a caller can move in one with a by-reference entry; a list
    // passed without a move is copied, which lets the table rows be used again.
    platform::Expected<Variant> Invoke(DispId id, InvokeKind kind, std::vector<Variant> args) {
        return platform::invokeDispatch(m_root.get(), id, kind, std::move(args));
    }
    std::vector<FakeServerObject::Call> CallsTo(DispId id) const {
        std::vector<FakeServerObject::Call> calls;
        // Keeps the order of the log, so the last entry is the most recent call with this id.
        for (const auto& call : m_servers.ostra->callsTo())
            if (call.id == id)
                calls.push_back(call);
        return calls;
    }
    // The statements recorded while `act` runs, without the lines every macro has.
    std::vector<std::string> Recorded(const std::function<void()>& act) {
        CMacro& macro = *m_root->Links()->GetMacro();
        // An empty macro is recorded first to learn the lines that appear without any statement.
        // What the second recording holds beyond them came from `act`.
        test_support::LineKeeper frame;
        macro.StartRecord(&frame, "", "", "");
        macro.EndRecord(0);
        test_support::LineKeeper keeper;
        macro.StartRecord(&keeper, "", "", "");
        act();
        macro.EndRecord(0);
        std::vector<std::string> statements;
        // Each remaining line loses its first character, which the expected statements leave out.
        // A line equal to one of the frame's is dropped even if `act` caused it.
        for (const std::string& line : keeper.lines)
            if (std::find(frame.lines.begin(), frame.lines.end(), line) == frame.lines.end())
                statements.push_back(line.substr(1));
        return statements;
    }
    ComPtr<FakeServerObject> ServerObject(const std::string& name) {
        return platform::makeCom<FakeServerObject>(m_servers.log, name);
    }
    // Lets the answered object name its own class. The fallbacks tell two failures apart: "(none)"
    // means that no object came back, "?" that the object gave no readable name.
    static std::string ClassOf(const Variant& answer) {
        ComPtr<IDispatch> object = answer.toDispatch().valueOr(nullptr);
        if (!object)
            return "(none)";
        return platform::callByName(object, "InterfaceName")
            .valueOr(Variant())
            .toString()
            .valueOr("?");
    }

    platform::testing::TempFolder m_folder;
    // Declared before `m_app`, whose initializer takes the queue.
    platform::MessageQueue m_queue;
    std::shared_ptr<CKyr7VbaApp> m_app = CKyr7VbaApp::Create(m_queue);
    test_support::MessageUi m_ui;
    test_support::FakeDialogs m_dialogs;
    S m_servers;
    // Declared after `m_servers`, because its initializer takes the log from there.
    ComPtr<FakeServerObject> m_documents = platform::makeCom<FakeServerObject>(
        m_servers.log, "RecordingDocuments", test_support::FakeCollectionIds{kCount, -1, kItem});
    ComPtr<CKyr> m_root;
};

TEST_F(RootDocumentMembersTest, MembersAnswerByNameWithTheirKindsAndTypes) {
    using V = platform::VarType;
    constexpr auto kGet = platform::kPropertyGet;
    constexpr auto kMethod = platform::kMethod;
    // These six do not fit a table row: the lookup by position, the count and the server's own
    // dialogs do more than pass one call on, and have tests of their own below.
    std::vector<test_support::ExpectedMember> members = {
        {104, "OstraRecordingDocObject", kGet, V::Dispatch, 2},
        {30, "RecordingDocCount", kMethod, V::I4, 0},
        {65, "ShowLaserDialog", kMethod, V::Bool, 0},
        {91, "ShowStageControlDialog", kMethod, V::Bool, 1},
        {101, "ShowScannerCalibDialog", kMethod, V::Bool, 0},
        {103, "DoPasswordCheckDialog", kMethod, V::Bool, 0},
    };
    for (const ForwardCase& c : kForwardCases) {
        // A member without an answer is expected to declare the empty type, not a truth value.
        const V result = c.answer == kObject  ? V::Dispatch
                         : c.answer == kTruth ? V::Bool
                                              : V::Empty;
        members.push_back({c.member, c.name, c.kind == G ? kGet : kMethod, result, c.args.size()});
    }
    test_support::ExpectMembers(ComPtr<IDispatch>(m_root), "IKyr7", members);
}

// Runs the table three times: first to script an answer for each data server member, then logged
// out, then logged in with the macro recorder running. The login sits between the last two passes,
// so their order matters.
TEST_F(RootDocumentMembersTest, EachMemberReachesItsDataServerMemberWithItsArgumentsInOrder) {
    for (const ForwardCase& c : kForwardCases) {
        SCOPED_TRACE(c.name);
        // Members that answer nothing get -1 from the data server as well, so one that let this
        // value through would fail the check for an empty answer.
        m_servers.ostra->values[c.server] =
            c.answer == kObject ? Variant(ComPtr<IDispatch>(ServerObject(c.name))) : I2(-1);
    }

    // Logged out: the members that need the login answer their zero value without a call.
    for (const ForwardCase& c : kForwardCases) {
        SCOPED_TRACE(c.name);
        auto answer = Invoke(c.member, c.kind, c.args);
        ASSERT_TRUE(answer) << answer.error().message;
        // The count covers everything since the fixture started. A kAny row such as FullScreen has
        // reached server member 64 once by now, while SaveRecording must have left 24 untouched.
        EXPECT_EQ(CallsTo(c.server).size(), c.needsLogin ? 0u : 1u);
        if (c.needsLogin) {
            EXPECT_TRUE(IsZeroValue(*answer));
        }
    }

    LogIn();
    for (const ForwardCase& c : kForwardCases) {
        SCOPED_TRACE(c.name);
        // A kAny row already has its logged-out call in the log, so the next check looks for one
        // call more than before instead of a fixed number.
        const std::size_t before = CallsTo(c.server).size();
        platform::Expected<Variant> answer = Variant();
        const auto statements = Recorded([&] { answer = Invoke(c.member, c.kind, c.args); });
        ASSERT_TRUE(answer) << answer.error().message;

        const auto calls = CallsTo(c.server);
        // Has to be a fatal check, since `calls.back()` on an empty list would be undefined. The
        // size check on the arguments guards the indexing below in the same way.
        ASSERT_EQ(calls.size(), before + 1);
        const auto& sent = calls.back().args;
        ASSERT_EQ(sent.size(), c.args.size());
        for (std::size_t i = 0; i < sent.size(); ++i) {
            EXPECT_EQ(sent[i].type(), c.args[i].type()) << "argument " << i;
            // The fallbacks differ on purpose: if neither side converts to text, "?" and "!" still
            // compare unequal and the test fails.
            EXPECT_EQ(sent[i].toString().valueOr("?"), c.args[i].toString().valueOr("!"))
                << "argument " << i;
        }
        // An empty `recorded` stands for no statement at all, not for one empty statement.
        EXPECT_EQ(statements, std::string(c.recorded).empty()
                                  ? std::vector<std::string>{}
                                  : std::vector<std::string>{c.recorded});
        switch (c.answer) {
        case Answer::Nothing:
            EXPECT_TRUE(answer->isEmpty());
            break;
        case Answer::Truth:
            EXPECT_TRUE(answer->toBool().valueOr(false));
            break;
        case Answer::Object:
            EXPECT_EQ(ClassOf(*answer), c.objectClass);
            break;
        }
    }
}

// Neither data server member behind these two, 23 and 109, has a scripted answer here, so there is
// no object to wrap.
TEST_F(RootDocumentMembersTest, ADocumentOrListTheDataServerDoesNotGiveIsNone) {
    LogIn();
    // IKyr7 OpenRecording 20, ImageDatabaseForReadAccess 92.
    for (const auto& [member, args] :
         {std::pair{DispId{20}, std::vector<Variant>{Variant("a.mdb"), Variant(1)}},
          std::pair{DispId{92}, std::vector<Variant>{Variant("unreadable.mdb")}}}) {
        auto answer = Invoke(member, InvokeKind::Method, args);
        // The call itself has to succeed; the missing object shows in the answer, not as an error.
        ASSERT_TRUE(answer) << answer.error().message;
        EXPECT_EQ(answer->toDispatch().valueOr(nullptr), nullptr) << member;
    }
}

TEST_F(RootDocumentMembersTest, AnErrorOfTheDataServerReachesTheCaller) {
    LogIn();
    // IKyr7 SaveRecording 21 on IOstra SaveRecording 24.
    m_servers.ostra->raising.insert(24);
    // Tests for an error in place of an answer. A plain FALSE from the member would still be a
    // successful call and would fail this check.
    EXPECT_FALSE(Invoke(21, InvokeKind::Method, {}));
}

TEST_F(RootDocumentMembersTest, RecordedStatementsReadAsMacroSource) {
    LogIn();
    Variant success;
    // `statements` is a list so that an empty one can demand that nothing is recorded.
    struct Golden {
        DispId member;
        InvokeKind kind;
        std::vector<Variant> args;
        std::vector<std::string> statements;
    };
    // IKyr7 OpenRecording 20, ImportRecording 33, OstraRecordingDocObject 104, CalculateAdd 42,
    // CalculateAddDlg 79.
    std::vector<Golden> goldens;
    // No answer is scripted for the data server's OpenRecording in this test, so the statement is
    // expected even though no document comes back.
    goldens.push_back({20,
                       InvokeKind::Method,
                       {Variant("db"), Variant(3)},
                       {"Set RecordingDoc = Kyr7.OpenRecording(\"db\", 3)"}});
    // A quote inside a string argument is doubled, as macro source requires: say "hi".tif is
    // recorded as "say ""hi"".tif".
    goldens.push_back({33,
                       InvokeKind::Method,
                       {Variant("say \"hi\".tif")},
                       {"Set RecordingDoc = Kyr7.ImportRecording(\"say \"\"hi\"\".tif\")"}});
    // The status argument is recorded as the variable name Success, not as its value. Index 2 lies
    // outside the empty collection, and the statement is recorded all the same.
    goldens.push_back({104,
                       InvokeKind::PropertyGet,
                       WithStatus(2, success),
                       {"Set RecordingDoc = Kyr7.OstraRecordingDocObject(2, Success)"}});
    // CalculateAdd is recorded under the name of member 79, while 79 itself, in the next entry,
    // records nothing. A macro recorded from 42 therefore calls 79 when it is played.
    goldens.push_back({42, InvokeKind::Method, {}, {"Kyr7.CalculateAddDlg"}});
    goldens.push_back({79, InvokeKind::Method, {}, {}});
    // The reference is not const because the arguments are moved on; a copy would cut the status
    // entry off from `success`.
    for (Golden& golden : goldens)
        EXPECT_EQ(
            Recorded([&] { (void)Invoke(golden.member, golden.kind, std::move(golden.args)); }),
            golden.statements)
            << golden.member;
}

TEST_F(RootDocumentMembersTest, TheDocumentAtAnIndexIsCountedFromZeroAndSetsSuccess) {
    constexpr DispId kDocObject = 104, kDocCount = 30;
    // With one document the count is 1 and the valid index is 0. The indexes tried below are -1,
    // 0, 1 and 2, so both edges are covered.
    m_documents->items.push_back(ServerObject("first"));
    auto atIndex = [&](std::int32_t index, Variant& success) {
        // Starts from 7, a value the member does not use, so a 0 or 1 found afterwards was written
        // by this call.
        success = I2(7);
        return Invoke(kDocObject, InvokeKind::PropertyGet, WithStatus(index, success))
            .valueOr(Variant("error"))
            .toDispatch()
            .valueOr(nullptr);
    };
    Variant success;
    EXPECT_EQ(atIndex(0, success), nullptr) << "logged out";
    EXPECT_EQ(success.toI4().valueOr(-1), 0);
    EXPECT_EQ(Invoke(kDocCount, InvokeKind::Method, {})->toI4().valueOr(-1), 0);
    // The zero count while logged out comes from the root itself, without asking the collection.
    EXPECT_FALSE(m_documents->wasCalled(kCount));

    LogIn();
    EXPECT_EQ(Invoke(kDocCount, InvokeKind::Method, {})->toI4().valueOr(-1), 1);
    EXPECT_EQ(atIndex(-1, success), nullptr);
    EXPECT_EQ(success.toI4().valueOr(-1), 0);
    // A negative index is turned down before the collection is asked for an item.
    EXPECT_FALSE(m_documents->wasCalled(kItem));

    // Index 1 equals the count and is still passed to the collection's Item, which has no such
    // document. Index 2, tried at the end, is held back by the root.
    EXPECT_EQ(atIndex(1, success), nullptr) << "the count itself";
    EXPECT_EQ(success.toI4().valueOr(-1), 0);
    ASSERT_EQ(m_documents->callsTo().back().id, kItem);
    ASSERT_EQ(m_documents->callsTo().back().args.size(), 1u);
    EXPECT_EQ(m_documents->callsTo().back().args[0].type(), platform::VarType::I4);

    ComPtr<IDispatch> document = atIndex(0, success);
    EXPECT_EQ(ClassOf(Variant(document)), "OstraRecordingDoc");
    EXPECT_EQ(success.toI4().valueOr(-1), 1);

    const auto itemCalls = [&] {
        const auto calls = m_documents->callsTo();
        return std::count_if(calls.begin(), calls.end(),
                             [](const auto& c) { return c.id == kItem; });
    };
    // Item has been called for indexes 1 and 0 by now, so the check compares counts; asking
    // whether it was called at all would prove nothing.
    const auto asked = itemCalls();
    EXPECT_EQ(atIndex(2, success), nullptr);
    EXPECT_EQ(itemCalls(), asked) << "past the count no document is asked for";
}

TEST_F(RootDocumentMembersTest, ReadOnlyPropertiesRefuseAPut) {
    // Logged in first, so that a missing login cannot be what makes the put fail.
    LogIn();
    // OstraRecordingDocObject 104, OstraRecordingActiveDocObject 4, MruDatabases 5,
    // GuidedModeDatabase 6.
    for (DispId id : {104, 4, 5, 6})
        EXPECT_FALSE(platform::putProperty(ComPtr<IDispatch>(m_root), id, Variant()).ok()) << id;
}

TEST_F(RootDocumentMembersTest, AReuseRunsTheRecordCheckEvenWhenTheDataServerRefusedIt) {
    LogIn();
    // IOstra ReuseFromGuidedMode 67 refuses; IKyr7 ReuseFromGuidedMode 55.
    m_servers.ostra->values[67] = I2(0);
    // Drops messages shown earlier, so that the single one expected below belongs to the reuse.
    m_ui.shown.clear();
    auto answer = Invoke(55, InvokeKind::Method, {Variant(4)});
    ASSERT_TRUE(answer);
    // The fallback is true, so an answer that does not convert fails the test instead of passing
    // for the refusal.
    EXPECT_FALSE(answer->toBool().valueOr(true)) << "the data server's answer";
    // Without a recording to check the check fails and says so.
    ASSERT_EQ(m_ui.shown.size(), 1u);
    EXPECT_NE(m_ui.shown[0].find("CheckRecording failed!"), std::string::npos);
}

// Runs without LogIn, so it also shows that these members work logged out. The two modeless
// dialogs answer whether they were visible before the call, the two modal ones how they ended.
TEST_F(RootDocumentMembersTest, TheServersOwnDialogsOpenWithoutTheDataServer) {
    // ShowLaserDialog 65, ShowStageControlDialog 91, ShowScannerCalibDialog 101,
    // DoPasswordCheckDialog 103.
    auto truth = [&](DispId id, std::vector<Variant> args = {}) {
        return Invoke(id, InvokeKind::Method, std::move(args))->toBool().valueOr(false);
    };
    EXPECT_FALSE(truth(65)) << "not visible before";
    EXPECT_EQ(m_dialogs.laserKinds.size(), 1u);
    // Both -1 and 1 mean show. The first call makes the stage dialog and reports that it was not
    // visible; the second finds it open and makes no other.
    EXPECT_FALSE(truth(91, {Variant(-1)}));
    EXPECT_TRUE(truth(91, {Variant(1)})) << "visible now";
    EXPECT_EQ(m_dialogs.stagesMade, 1);
    // Closing answers TRUE by itself; it does not report the earlier visibility.
    EXPECT_TRUE(truth(91, {Variant(0)}));
    // The laser dialog was made first, so index 1, counted from zero, is the stage dialog.
    EXPECT_TRUE(m_dialogs.Made(1)->destroyed);
    m_dialogs.calibrationOk = true;
    EXPECT_TRUE(truth(101));
    // An accepted password confirmed with OK, without the wish not to be asked again, so this test
    // does not set the skip flag.
    m_dialogs.password = {true, true, false};
    EXPECT_TRUE(truth(103));
}

} // namespace
} // namespace kyr7vba
