// Project handles (IKyr7VbaProject): their member table, what a bound handle forwards to its
// document and posts, and a handle whose project is gone, which answers as one bound to none.
#include "project_fixture.h"

#include <automation/interface/kyr7vba_project_rows.h>
#include <automation/macro-host/kyr_vba_project_interface.h>
#include <automation/object-model/common/tests/member_rows_check.h>

#include <platform/automation/class_registry.h>
#include <platform/automation/dispatch_client.h>
#include <platform/automation/hresult.h>

namespace kyr7vba {
namespace {

using platform::ComPtr;
using platform::IDispatch;
using platform::Variant;
using ProjectInterface = IKyr7VbaProject;

// The order matters: macro positions 0 and 1 are expected to be Main and Other. Main prints, so a
// test can see that it ran.
constexpr const char* kTwoMacrosModule = "Sub Main()\n    Debug.Print \"main\"\nEnd Sub\n"
                                         "Sub Other()\nEnd Sub\n";

// Calls a member the way its row allows, as a property read if it has one and otherwise as a
// method. A failed call turns into the text "error", which is neither empty nor a number. Callers
// pick a fallback other than the value they expect, such as -1 where 0 is right, so a failure
// cannot pass for an answer.
Variant InvokeOnHandle(const ComPtr<IDispatch>& handle, const platform::MemberInfo& row,
                       std::vector<Variant> args = {}) {
    return platform::invokeDispatch(handle.get(), row.id,
                                    row.answers(platform::kPropertyGet) ? platform::kPropertyGet
                                                                        : platform::kMethod,
                                    std::move(args))
        .valueOr(Variant("error"));
}

class ProjectHandleTest : public test_support::ProjectTest {
protected:
    // Also keeps the document in the fixture, because the handle does not own it. A test can then
    // compare the two and choose when the last reference goes.
    ComPtr<IDispatch> HandleOnSavedProject(const std::string& title) {
        document = OpenSavedProject(title, kTwoMacrosModule);
        return CKyrVbaProjectInterface::HandleOn(document);
    }
    // Whatever every member of the handle answers, called with harmless arguments.
    void ExpectUnbound(const ComPtr<IDispatch>& handle) {
        // Walks the whole table, so a member added later is checked without a change here. Text
        // parameters get "Main", a macro the saved projects do have: a handle that still reached
        // its document would answer 1 for MacroExist or post a run.
        for (const platform::MemberInfo* row : ProjectInterface::kRows) {
            SCOPED_TRACE(row->name);
            std::vector<Variant> args;
            for (const platform::ParamInfo& p : row->parameters())
                args.push_back(p.type == platform::VarType::Bstr ? Variant("Main")
                                                                 : Variant(std::int16_t{0}));
            const Variant answer = InvokeOnHandle(handle, *row, args);
            // This name belongs to the interface and not to a project, so it is the one answer
            // that stays filled. The others are the empty value of their result type: "", 0 or an
            // empty variant.
            if (row == &kInterfaceNameOfDerived)
                EXPECT_EQ(answer.toString().valueOr(""), kKyr7VbaProjectInterfaceName);
            else if (row->result == platform::VarType::Bstr)
                EXPECT_EQ(answer.toString().valueOr("?"), "");
            else if (row->result == platform::VarType::I4)
                EXPECT_EQ(answer.toI4().valueOr(-1), 0);
            else
                EXPECT_TRUE(answer.isEmpty());
        }
        // Setting the name succeeds without effect, so a macro that holds a stale handle gets no
        // error.
        EXPECT_TRUE(
            platform::putProperty(handle, ProjectInterface::ProjectName.id, "Renamed").ok());
        // Compares the total and not a difference, so the caller must have let the queue run empty
        // beforehand.
        EXPECT_EQ(queue.pendingCount(), 0u) << "nothing is posted";
        EXPECT_TRUE(ui.boxes.empty());
    }

    ComPtr<CKyr7VbaDoc> document;
};

TEST_F(ProjectHandleTest, ItsMembersAnswerByNumberAndNameWithTheirKindsAndTypes) {
    using V = platform::VarType;
    const auto G = platform::kPropertyGet;
    const auto M = platform::kMethod;
    // The numbers leave out 10 and 11. Clients may call by number, so existing members must keep
    // theirs.
    const test_support::ExpectedMember members[] = {
        {1, "MacroNumber", G, V::I4, 0},
        {2, "ProjectPath", G, V::Bstr, 0},
        {3, "ProjectName", platform::kProperty, V::Bstr, 0},
        {4, "Version", G, V::I4, 0},
        {5, "Author", G, V::Bstr, 0},
        {6, "Revision", G, V::I4, 0},
        {7, "Created", G, V::Bstr, 0},
        {8, "Modified", G, V::Bstr, 0},
        {9, "ModifiedAuthor", G, V::Bstr, 0},
        {12, "MacroRecordStart", M, V::I4, 2},
        {13, "MacroRecordEnd", M, V::Empty, 1},
        {14, "MacroRecordCancel", M, V::Empty, 0},
        {15, "MacroRun", M, V::Empty, 1},
        {16, "Save", M, V::I4, 0},
        {17, "MacroEdit", M, V::Empty, 1},
        {18, "MacroStep", M, V::Empty, 1},
        {19, "ExecuteLine", M, V::I4, 1},
        {20, "MacroDelete", M, V::Empty, 1},
        {21, "SaveAs", M, V::I4, 0},
        {22, "MacroName", G, V::Bstr, 1},
        {23, "MacroExist", G, V::I4, 1},
    };
    const auto handle = HandleOnSavedProject("Rows");
    test_support::ExpectMembers(handle, "IKyr7VbaProject", members);
    // 21 listed members and InterfaceName make 22 rows. A row added to the interface fails here
    // until it is listed above.
    EXPECT_EQ(ProjectInterface::kRows.size(), std::size(members) + 1) << "and InterfaceName";
    for (const platform::MemberInfo* row :
         {&ProjectInterface::MacroNumber, &ProjectInterface::ProjectPath,
          &ProjectInterface::Version, &ProjectInterface::Author, &ProjectInterface::MacroName,
          &ProjectInterface::MacroExist})
        EXPECT_FALSE(platform::putProperty(handle, row->id, Variant(std::int32_t{1})).ok())
            << row->name << " is read-only";
}

TEST_F(ProjectHandleTest, ABoundHandleReadsItsProjectAndPostsItsRequests) {
    const auto handle = HandleOnSavedProject("Scans");
    EXPECT_EQ(InvokeOnHandle(handle, ProjectInterface::MacroNumber).toI4().valueOr(0), 2);
    EXPECT_EQ(InvokeOnHandle(handle, ProjectInterface::ProjectName).toString().valueOr(""),
              "Scans");
    EXPECT_EQ(InvokeOnHandle(handle, ProjectInterface::ProjectPath).toString().valueOr(""),
              PathOf("Scans.kvb"));
    EXPECT_EQ(InvokeOnHandle(handle, ProjectInterface::Author).toString().valueOr(""),
              document->Header().Author());
    EXPECT_EQ(InvokeOnHandle(handle, ProjectInterface::Revision).toI4().valueOr(-1),
              document->Header().Revision());

    // Valid positions run from 0 to MacroNumber - 1. Outside them the answer is an empty text and
    // not an error, and the largest integer would expose a bounds check that adds 1 first. The
    // fallback "?" keeps a failed call apart from that empty text.
    const struct {
        Variant index;
        const char* name;
    } names[] = {{Variant(std::int32_t{0}), "Main"},
                 {Variant(std::int32_t{1}), "Other"},
                 {Variant(std::int32_t{-1}), ""},
                 {Variant(std::int32_t{2}), ""}, // MacroNumber
                 {Variant(std::int32_t{2147483647}), ""}};
    for (const auto& n : names)
        EXPECT_EQ(
            InvokeOnHandle(handle, ProjectInterface::MacroName, {n.index}).toString().valueOr("?"),
            n.name)
            << n.index.toI4().valueOr(0);
    EXPECT_EQ(
        InvokeOnHandle(handle, ProjectInterface::MacroExist, {Variant("Main")}).toI4().valueOr(-1),
        1);
    EXPECT_EQ(
        InvokeOnHandle(handle, ProjectInterface::MacroExist, {Variant("main")}).toI4().valueOr(-1),
        0)
        << "letter case counts";

    // The 1 reports success although there is nothing to run.
    EXPECT_EQ(
        InvokeOnHandle(handle, ProjectInterface::ExecuteLine, {Variant("")}).toI4().valueOr(0), 1);
    EXPECT_EQ(queue.pendingCount(), 0u) << "an empty line posts nothing";
    (void)InvokeOnHandle(handle, ProjectInterface::MacroRun, {Variant("Main")});
    EXPECT_TRUE(host.printed.empty()) << "not inside the call";
    // The call has only posted a request; the macro runs when the queue is processed, after the
    // call has returned to its client.
    queue.processPending();
    EXPECT_EQ(host.output(), "main");

    ASSERT_TRUE(platform::putProperty(handle, ProjectInterface::ProjectName.id, "Renamed").ok());
    EXPECT_EQ(document->GetTitle(), "Renamed");
    // A title becomes part of the path offered at the first save, so an empty one or one with
    // either kind of separator is refused, and the old title stays.
    for (const char* refused : {"", "../Outside", "a/b", "a\\b"}) {
        const auto put = platform::putProperty(handle, ProjectInterface::ProjectName.id, refused);
        ASSERT_FALSE(put.ok()) << refused;
        EXPECT_EQ(put.error().code, platform::E_INVALIDARG);
        EXPECT_EQ(document->GetTitle(), "Renamed");
    }
}

TEST_F(ProjectHandleTest, AHandleBoundToNoProjectAnswersEmptyAndPostsNothing) {
    // Made by class name, the way a macro would, so no document was ever attached.
    const auto unbound =
        platform::classRegistry().createObject(kKyr7VbaProjectHandleProgId).valueOr(nullptr);
    ASSERT_NE(unbound, nullptr);
    EXPECT_EQ(
        InvokeOnHandle(unbound, ProjectInterface::MacroExist, {Variant("Main")}).toI4().valueOr(-1),
        0);
    EXPECT_EQ(InvokeOnHandle(unbound, ProjectInterface::MacroNumber).toI4().valueOr(-1), 0);
    ExpectUnbound(unbound);
}

// Run under the address sanitizer: the handle must not reach a freed document.
TEST_F(ProjectHandleTest, AHandleOutlivingItsProjectAnswersAsUnbound) {
    const auto handle = HandleOnSavedProject("Gone");
    std::weak_ptr<void> destroyed;
    {
        // The block ends the local reference, which leaves the document as the token's sole owner.
        // The weak pointer then expires exactly when the document is destroyed.
        auto token = std::make_shared<int>(0);
        document->holdUntilDestroyed(token);
        destroyed = token;
    }
    std::int16_t success = 0;
    EXPECT_TRUE(app->ProjectHandleByTitle("Gone", success));
    // Unloads by a path without the extension, although the file is Gone.kvb.
    EXPECT_EQ(app->UnloadProject(PathOf("Gone")), 1);
    // Closed but still held here: the handle is unbound all the same.
    ExpectUnbound(handle);
    // The order covers two states: first a closed document that still exists, then one that is
    // freed. Only the second shows that the handle drops its link and does not just ask the
    // document whether it is closed.
    document.reset();
    EXPECT_TRUE(destroyed.expired()) << "the handle does not keep the document";
    ExpectUnbound(handle);
}

} // namespace
} // namespace kyr7vba
