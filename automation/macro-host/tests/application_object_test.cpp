// The macro entry object (IApplication, "Kyr7Vba.Root"): its member table, the project and
// macro operations it forwards to the host, the editor and correlation members, its events and
// CancelMacros, and its members in a project's code without an object in front of them.
#include "project_fixture.h"

#include <automation/interface/kyr7vba_application_rows.h>
#include <automation/interface/kyr7vba_project_rows.h>
#include <automation/interface/kyr7vba_vbe_rows.h>
#include <automation/macro-host/kyr7vba_application_object.h>
#include <automation/object-model/common/tests/member_rows_check.h>

#include <platform/automation/class_registry.h>
#include <platform/automation/dispatch_client.h>

#include <sys/stat.h>

namespace kyr7vba {
namespace {

using platform::ComPtr;
using platform::IDispatch;
using platform::Variant;
using I = IApplication;

// A method's answer with its Success out-parameter.
struct Answer {
    Variant value;
    // 7 is neither of the values the members answer with (0 and 1), so a member that never writes
    // its out-parameter is noticed.
    std::int16_t success = 7;
};

class ApplicationObjectTest : public test_support::ProjectTest {
protected:
    void SetUp() override {
        ProjectTest::SetUp();
        // The object is made through the class registry by its ProgID, the way a client reaches
        // it, after the base fixture has been set up.
        entry = platform::classRegistry().createObject(kKyr7VbaRootProgId).valueOr(nullptr);
        ASSERT_NE(entry, nullptr);
    }
    void TearDown() override {
        // Released in the reverse order of SetUp: the entry object goes before the fixture it was
        // created on.
        entry.reset();
        ProjectTest::TearDown();
    }
    // A failed call becomes the text "error" instead of stopping the test. The checks then convert
    // the answer with a fallback that differs from the expected number, such as -1 where 0 is
    // expected, so a failure cannot pass for a result.
    Variant Call(const platform::MemberInfo& row, std::vector<Variant> args = {}) {
        return platform::invokeDispatch(entry.get(), row.id, platform::kMethod, std::move(args))
            .valueOr(Variant("error"));
    }
    // A member whose last parameter is Success.
    Answer CallWithSuccess(const platform::MemberInfo& row, std::vector<Variant> args = {}) {
        Answer answer;
        Variant success(answer.success);
        // The by-reference argument points at the local variable, which therefore has to outlive
        // the call. It goes last because Success is the last parameter of these members.
        args.push_back(Variant::byRef(success));
        // The row decides how the member is invoked: ProjectTitle is a method, while
        // ProjectObjectByIndex answers only as a property get although it takes arguments too.
        answer.value =
            platform::invokeDispatch(entry.get(), row.id,
                                     row.answers(platform::kMethod) ? platform::kMethod
                                                                    : platform::kPropertyGet,
                                     std::move(args))
                .valueOr(Variant("error"));
        // Read only after the call, when the member has written through the reference.
        answer.success = success.toI2().valueOr(7);
        return answer;
    }

    ComPtr<IDispatch> entry;
};

TEST_F(ApplicationObjectTest, ItsMembersAnswerByNumberAndNameWithTheirKindsAndTypes) {
    using V = platform::VarType;
    const auto G = platform::kPropertyGet;
    const auto M = platform::kMethod;
    // Each row gives the member's number, name, kinds of call, result type and parameter count.
    // The count includes Success: ProjectTitle has 2, the position and the out-parameter. Macros
    // and clients may be bound to the numbers, so a changed number breaks them even when the name
    // stays.
    const test_support::ExpectedMember members[] = {
        {1, "ProjectFilePath", platform::kProperty, V::Bstr, 0},
        {2, "VBE", G, V::Dispatch, 0},
        {3, "Kyr7", G, V::Dispatch, 0},
        {4, "Fcs", G, V::Dispatch, 0},
        {5, "ShowVBAEditor", M, V::I4, 1},
        {6, "ProjectLoad", M, V::Dispatch, 2},
        {7, "MacroDialog", M, V::I4, 0},
        {8, "ProjectCount", M, V::I4, 0},
        {9, "ProjectNew", M, V::Dispatch, 1},
        {10, "ProjectTitle", M, V::Bstr, 2},
        {11, "ProjectPath", M, V::Bstr, 2},
        {12, "MacroRecordStart", M, V::I4, 3},
        {13, "MacroRecordEnd", M, V::Empty, 1},
        {14, "MacroRecordCancel", M, V::Empty, 0},
        {15, "MacroRun", M, V::I4, 2},
        {16, "MacroRunByTitle", M, V::I4, 2},
        {17, "ProjectCloseAll", M, V::I4, 0},
        {18, "GetProjectObject", M, V::Dispatch, 2},
        {19, "ThrowEvent", M, V::Empty, 2},
        {20, "CancelMacros", M, V::Empty, 0},
        {21, "ProjectUnLoad", M, V::Empty, 1},
        {22, "ProjectObjectByIndex", G, V::Dispatch, 2},
    };
    test_support::ExpectMembers(entry, "IApplication", members);
    // The table is compared with the interface's own row count too, so a member added there
    // without a line here fails the test.
    EXPECT_EQ(I::kRows.size(), std::size(members));
    // A put on these members has to fail, not be silently ignored.
    for (const platform::MemberInfo* row : {&I::VBE, &I::Kyr7, &I::Fcs, &I::ProjectObjectByIndex})
        EXPECT_FALSE(platform::putProperty(entry, row->id, Variant()).ok())
            << row->name << " is read-only";
    for (const platform::MemberInfo* row : {&I::ProjectLoad, &I::ProjectNew, &I::ProjectTitle,
                                            &I::GetProjectObject, &I::ProjectObjectByIndex})
        EXPECT_TRUE(row->params[row->paramCount - 1].byRef &&
                    row->params[row->paramCount - 1].type == V::I2)
            << row->name << ": Success is a 16-bit out-parameter";

    // The put has to arrive in the application's settings, not merely in the entry object.
    ASSERT_TRUE(platform::putProperty(entry, I::ProjectFilePath.id, "/macros").ok());
    EXPECT_EQ(app->HostSettings()->GetProjectFilePath(), "/macros");
}

TEST_F(ApplicationObjectTest, ProjectsAreFoundByPositionTitleAndPathAndHandedOutAsHandles) {
    (void)OpenSavedProject("First", "Sub Main()\n    Debug.Print \"first\"\nEnd Sub\n");
    (void)OpenSavedProject("Second", "Sub Main()\n    Debug.Print \"second\"\nEnd Sub\n");
    EXPECT_EQ(Call(I::ProjectCount).toI4().valueOr(0), 2);

    // Positions count from 0. With two projects open, 0 and 1 are valid and 2 is the first one
    // past the end; -1 and the largest 32-bit number cover both extremes. A wrong position is no
    // failed call: it answers an empty title and Success 0.
    const struct {
        std::int32_t index;
        const char* title;
        std::int16_t success;
    } positions[] = {{0, "First", 1}, {1, "Second", 1}, {2, "", 0},
                     {5, "", 0},      {-1, "", 0},      {2147483647, "", 0}};
    for (const auto& p : positions) {
        SCOPED_TRACE(p.index);
        const Answer title = CallWithSuccess(I::ProjectTitle, {Variant(p.index)});
        EXPECT_EQ(title.value.toString().valueOr("?"), p.title);
        EXPECT_EQ(title.success, p.success);
        const Answer handle = CallWithSuccess(I::ProjectObjectByIndex, {Variant(p.index)});
        EXPECT_EQ(handle.success, p.success);
        // A handle comes back exactly when Success is 1, so a caller may test either.
        EXPECT_EQ(handle.value.toDispatch().valueOr(nullptr) != nullptr, p.success == 1);
    }
    EXPECT_EQ(
        CallWithSuccess(I::ProjectPath, {Variant(std::int32_t{1})}).value.toString().valueOr(""),
        PathOf("Second.kvb"));

    // Titles are matched without regard to case: "SECOND" finds "Second".
    const Answer byTitle = CallWithSuccess(I::GetProjectObject, {Variant("SECOND")});
    ASSERT_EQ(byTitle.success, 1);
    const ComPtr<IDispatch> handle = byTitle.value.toDispatch().valueOr(nullptr);
    ASSERT_NE(handle, nullptr);
    EXPECT_EQ(handle->GetTypeInfo()->interfaceName(), "IKyr7VbaProject");
    // A title of 600 characters is simply not found; its length must not upset the search.
    EXPECT_EQ(CallWithSuccess(I::GetProjectObject, {Variant(std::string(600, 'S'))}).success, 0);

    // An open project's path runs its macro there, without a second copy.
    EXPECT_EQ(Call(I::MacroRun, {Variant(PathOf("second")), Variant("Main")}).toI4().valueOr(0), 1);
    queue.processPending();
    EXPECT_EQ(host.output(), "second");
    // Still the two projects opened above: a third would mean that the path was loaded again.
    EXPECT_EQ(app->DocTemplate().Count(), 2);
    EXPECT_EQ(Call(I::MacroRunByTitle, {Variant("first"), Variant("Main")}).toI4().valueOr(0), 1);
    // An empty path and an unknown title answer 0. The fallback of -1 keeps a failed call from
    // looking like that refusal.
    EXPECT_EQ(Call(I::MacroRun, {Variant(""), Variant("Main")}).toI4().valueOr(-1), 0);
    EXPECT_EQ(Call(I::MacroRunByTitle, {Variant("Nowhere"), Variant("Main")}).toI4().valueOr(-1),
              0);

    (void)Call(I::ProjectUnLoad, {Variant(PathOf("First"))});
    // Unloading by path takes away only the project named, so one is left for ProjectCloseAll.
    EXPECT_EQ(Call(I::ProjectCount).toI4().valueOr(0), 1);
    EXPECT_EQ(Call(I::ProjectCloseAll).toI4().valueOr(0), 1);
    EXPECT_EQ(Call(I::ProjectCount).toI4().valueOr(-1), 0);
}

TEST_F(ApplicationObjectTest, NewAndLoadedProjectsComeWithAHandleAndWhatIsNoProjectIsRefused) {
    const Answer created = CallWithSuccess(I::ProjectNew);
    EXPECT_EQ(created.success, 1);
    // Asserted on its own, since Success 1 with an empty handle would leave the caller nothing to
    // work with.
    ASSERT_NE(created.value.toDispatch().valueOr(nullptr), nullptr);
    EXPECT_EQ(app->DocTemplate().Count(), 1);

    const std::string saved = SavedProject("Loaded");
    const Answer loaded = CallWithSuccess(I::ProjectLoad, {Variant(saved)});
    EXPECT_EQ(loaded.success, 1);
    // The same file under a path in other case must lead to the project already open.
    const Answer again = CallWithSuccess(I::ProjectLoad, {Variant(PathOf("LOADED"))});
    EXPECT_EQ(again.success, 1);
    // Both answers are still held here, so the two addresses cannot be equal or different merely
    // because a released handle's memory was used again.
    EXPECT_NE(again.value.toDispatch().valueOr(nullptr), loaded.value.toDispatch().valueOr(nullptr))
        << "a new handle";
    EXPECT_EQ(app->DocTemplate().Count(), 2) << "on the one open project";

    // These have the right extension but are no projects: a text file with plain source, a folder
    // and a named pipe.
    test_support::WriteBytes(folder.path() / "Text.kvb", "Sub Main()\nEnd Sub\n");
    std::filesystem::create_directory(folder.path() / "Folder.kvb");
    // Opening a named pipe for reading normally waits until someone writes to it, so a loader that
    // opens whatever it finds would hang here instead of failing.
    ASSERT_EQ(::mkfifo((folder.path() / "Pipe.kvb").c_str(), 0600), 0);
    for (const char* name : {"Text", "Folder", "Pipe.kvb", "Missing"}) {
        SCOPED_TRACE(name);
        // Emptied in each round, so that the one box counted below belongs to this load.
        ui.boxes.clear();
        const Answer refused = CallWithSuccess(I::ProjectLoad, {Variant(PathOf(name))});
        EXPECT_EQ(refused.success, 0);
        EXPECT_EQ(refused.value.toDispatch().valueOr(nullptr), nullptr);
        EXPECT_EQ(app->DocTemplate().Count(), 2) << "nothing partly loaded stays";
        EXPECT_EQ(ui.boxes.size(), 1u) << "the reason is shown";
        // Running a macro from such a path is refused as well. It comes after the count of boxes,
        // so whatever it shows does not disturb that check.
        EXPECT_EQ(Call(I::MacroRun, {Variant(PathOf(name)), Variant("Main")}).toI4().valueOr(-1),
                  0);
    }
    EXPECT_EQ(CallWithSuccess(I::ProjectLoad, {Variant("")}).success, 0);
}

TEST_F(ApplicationObjectTest, RecordingRequestsArePostedOnlyWhileTheyCanBeCarriedOut) {
    (void)OpenSavedProject("Rec", "Sub Main()\nEnd Sub\n");
    (void)Call(I::MacroRecordEnd, {Variant(std::int16_t{0})});
    (void)Call(I::MacroRecordCancel);
    // Ending or cancelling without a recording must not leave a request behind that could hit a
    // recording started later.
    EXPECT_EQ(queue.pendingCount(), 0u) << "no recording runs";

    // An empty title and the title of no open project are refused with 0; "rec" below is accepted
    // because it matches "Rec" without regard to case.
    EXPECT_EQ(
        Call(I::MacroRecordStart, {Variant(""), Variant("New1"), Variant("")}).toI4().valueOr(-1),
        0);
    EXPECT_EQ(Call(I::MacroRecordStart, {Variant("Other"), Variant("New1"), Variant("")})
                  .toI4()
                  .valueOr(-1),
              0);
    EXPECT_EQ(Call(I::MacroRecordStart, {Variant("rec"), Variant("New1"), Variant("focus")})
                  .toI4()
                  .valueOr(0),
              1);
    // An accepted start is only posted: the recorder is looked at after the queue has carried the
    // request out, and the end further down works the same way.
    queue.processPending();
    EXPECT_TRUE(root.recorder.IsRecording());
    (void)Call(I::MacroRecordEnd, {Variant(std::int16_t{0})});
    queue.processPending();
    EXPECT_FALSE(root.recorder.IsRecording());
    // The macro stands in the project under the name given at the start, even though nothing was
    // recorded in between.
    EXPECT_TRUE(app->FindProjectByTitle("Rec")->MacroExist("New1"));
}

// An editor window that only remembers whether it shows.
class ShownEditor final : public IMacroEditorWindow {
public:
    // The flag belongs to the test and is held by reference, so the test can watch it after the
    // editor link has taken over the window. It has to outlive the window.
    explicit ShownEditor(bool& shown) : m_shown(shown) {}
    void Show(bool show) override { m_shown = show; }
    bool IsShown() const override { return m_shown; }
    void ShowProperties(bool) override {}
    bool PropertiesShown() const override { return false; }
    void ShowItemProperties(const std::weak_ptr<IPropertiesItem>&) override {}
    void OpenMacro(platform::macro::MacroProject&, std::string_view) override {}
    // Resumes at once, so code that pauses does not wait for a user.
    void Pause(platform::macro::MacroProject& project) override {
        (void)project.resume(platform::macro::MacroProject::Resume::Continue);
    }
    void DebugOutput(std::string_view) override {}
    // A fixed name that no project here has, which shows below that the answer came from this
    // window.
    std::string ActiveProject() const override { return "Front"; }
    std::string ActiveModule() const override { return "Module1"; }

private:
    bool& m_shown;
};

TEST_F(ApplicationObjectTest, VbeAndShowVbaEditorReachTheEditorAndFcsIsNothingWithoutTheModule) {
    // The expected answer is a null object, so the fallback is the entry object, which is not
    // null: a failed read or conversion cannot pass as "nothing".
    EXPECT_EQ(platform::getProperty(entry, I::Fcs.id)
                  .valueOr(Variant("error"))
                  .toDispatch()
                  .valueOr(entry),
              nullptr);
    const ComPtr<IDispatch> vbe =
        platform::getProperty(entry, I::VBE.id).valueOr(Variant()).toDispatch().valueOr(nullptr);
    ASSERT_NE(vbe, nullptr);
    // A read that fails counts as visible, so the check without an editor window cannot succeed
    // through an error.
    const auto visible = [&] {
        return platform::getProperty(vbe, IKyr7VbaEditor::Visible.id)
            .valueOr(Variant())
            .toBool()
            .valueOr(true);
    };
    // A server without an editor window: showing is answered and does nothing.
    EXPECT_EQ(Call(I::ShowVBAEditor, {Variant(std::int16_t{-1})}).toI4().valueOr(0), 1);
    EXPECT_FALSE(visible());

    // Declared outside the factory because the window made there writes to it for as long as the
    // link keeps it.
    bool shown = false;
    app->EditorLink().SetFactory([&shown] { return std::make_unique<ShownEditor>(shown); },
                                 [] { return true; });
    EXPECT_EQ(Call(I::ShowVBAEditor, {Variant(std::int16_t{-1})}).toI4().valueOr(0), 1);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(visible());
    EXPECT_EQ(platform::getProperty(vbe, IKyr7VbaEditor::ActiveProject.id)
                  .valueOr(Variant())
                  .toString()
                  .valueOr(""),
              "Front");
    // Hiding answers 1 as well: the result says that the request was carried out, not whether the
    // editor is visible.
    EXPECT_EQ(Call(I::ShowVBAEditor, {Variant(std::int16_t{0})}).toI4().valueOr(0), 1);
    EXPECT_FALSE(shown);
    // Closed before the test ends, since the window refers to the local flag while the link lives
    // on in the fixture.
    app->EditorLink().Close();

    // The entry object stands in as the root, so Kyr7 has to return that very pointer. The extra
    // reference is dropped again below, before TearDown releases the object.
    root.rootObject = entry;
    EXPECT_EQ(
        platform::getProperty(entry, I::Kyr7.id).valueOr(Variant()).toDispatch().valueOr(nullptr),
        entry);
    root.rootObject.reset();
}

TEST_F(ApplicationObjectTest, ThrowEventQueuesLikeAServerAndCancelMacrosEmptiesTheQueue) {
    test_support::EventLog events;
    // The listener is registered by address and lives on this function's stack, which is why it is
    // removed again at the end.
    app->Listeners().AddDialog(&events);
    (void)Call(I::ThrowEvent, {Variant(std::int32_t{1003}), Variant()});
    EXPECT_EQ(queue.pendingCount(), 0u) << "nothing is queued while the events are off";
    app->SetEventsEnabled(true);
    (void)Call(I::ThrowEvent, {Variant(std::int32_t{1003}), Variant()});
    EXPECT_TRUE(events.numbers.empty()) << "not inside the call";

    int handled = 0;
    // Posted behind the event, so the queue holds several entries when CancelMacros is called.
    for (int i = 0; i < 3; ++i)
        queue.post([&] { ++handled; });
    // A precondition of this case: emptying the queue must not depend on the window being there.
    ASSERT_EQ(app->StopThread().Window(), nullptr) << "no Stop Macros window";
    (void)Call(I::CancelMacros);
    EXPECT_EQ(handled, 3) << "handled before it returned";
    // Exactly one 1003: the event thrown while events were off was dropped, not kept for later.
    EXPECT_EQ(events.numbers, std::vector<std::int32_t>{1003});
    EXPECT_EQ(queue.pendingCount(), 0u);
    app->Listeners().RemoveDialog(&events);
}

TEST_F(ApplicationObjectTest, AProjectsCodeCallsItsMembersWithoutAnObjectInFront) {
    // A printed number has a space before and after it, so 1, "Code" and 1 make " 1 Code 1 ". The
    // ok at the end of that line already shows what ProjectTitle wrote, since the items are
    // evaluated from left to right. After ProjectNew, 1, 2 projects and 0 macros make " 1  2  0 ".
    // The new project path setting does not disturb MacroRun, which gets the full path from
    // ProjectPath.
    const auto document = OpenSavedProject("Code", R"(Sub Main()
    Dim ok As Integer
    Dim p As Object
    Debug.Print ProjectCount; ProjectTitle(0, ok); ok
    Set p = ProjectNew(ok)
    Debug.Print ok; ProjectCount; p.MacroNumber
    ProjectFilePath = "/macros/elsewhere"
    MacroRun ProjectPath(0, ok), "Other"
End Sub
Sub Other()
    Debug.Print "other"
End Sub
)");
    ASSERT_EQ(document->RequestRun("Main"), 1);
    // Main runs in the first pass and asks for Other through MacroRun; the second pass serves a
    // request that was posted during the first.
    queue.processPending();
    queue.processPending();
    EXPECT_EQ(host.printed, (std::vector<std::string>{" 1 Code 1 ", " 1  2  0 ", "other"}));
    EXPECT_EQ(app->HostSettings()->GetProjectFilePath(), "/macros/elsewhere");
}

} // namespace
} // namespace kyr7vba
