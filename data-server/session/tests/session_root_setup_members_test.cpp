// The session root's members on its scan set-up and the options dialog: a backup recording of
// the client's own, bleach and DDS correction refused without hardware, and options applied only
// when the dialog was confirmed.
#include <data-server/acquisition/tests/tree_test_support.h>
#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/options/options_store.h>
#include <data-server/session/session_root.h>

#include <platform/automation/dispatch_client.h>
#include <platform/base/answers.h>
#include <platform/sync/message_queue.h>

#include <gtest/gtest.h>

#include <algorithm>

namespace ostra {
namespace {

using platform::ComPtr;
using platform::IDispatch;

// IOstra
constexpr platform::DispId kRecording = 12;
// Members are called by number in this fixture, so these values have to match the root's dispatch
// map.
constexpr platform::DispId kOptionsDialog = 63;
constexpr platform::DispId kOptionsFcs = 136;
constexpr platform::DispId kCreateBackupRecording = 72;
constexpr platform::DispId kBleach = 80;
constexpr platform::DispId kAutoDdsShiftCorrection = 112;

// Documents that count how often the options reached them.
class CountingDocuments : public ISessionDocuments {
public:
    // The counter is the fixture's and is held by reference, because the documents object itself
    // is handed over to the root.
    explicit CountingDocuments(int& applied) : m_applied(applied) {}
    bool CloseImageDocuments(bool) override { return true; }
    void CloseDatabaseDocuments() override {}
    void ApplyOptions() override { ++m_applied; }

private:
    int& m_applied;
};

class AnsweringSheet : public IOptionsSheet {
public:
    AnsweringSheet(int answer, OptionsSheetRequest& seen) : m_answer(answer), m_seen(seen) {}
    int Run(COptionsStore&, const OptionsSheetRequest& request) override {
        // The request is copied out to the test, since the sheet is made afresh by the factory and
        // is not kept by the test.
        m_seen = request;
        return m_answer;
    }

private:
    int m_answer;
    OptionsSheetRequest& m_seen;
};

class SessionRootSetupMembersTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The queue is bound to the thread that runs the test, before any root exists.
        platform::uiQueue().attachToCurrentThread();
        SessionServices services = DefaultSessionServices();
        services.makeDocuments = [this](COstraSessionRoot&) {
            return std::make_unique<CountingDocuments>(applied);
        };
        COstraSessionRoot::SetServices(std::move(services));
        root = platform::makeCom<COstraSessionRoot>();
        session = ComPtr<IDispatch>(root);
    }
    void TearDown() override {
        // The factory set by the options test captures locals of that test by reference. They are
        // gone by now, so the factory must not stay installed for a later test.
        SetOptionsSheetFactory(nullptr);
        session.reset();
        root.reset();
        COstraSessionRoot::SetServices(DefaultSessionServices());
    }
    // A failed call is recorded as a test failure and answered with an empty Variant, so the test
    // can go on to its own checks.
    platform::Variant Call(platform::DispId member) {
        auto answer = platform::callMethod(session, member);
        EXPECT_TRUE(answer.ok()) << member;
        return answer ? *answer : platform::Variant();
    }
    // The fallback 99 is neither TRUE nor FALSE, so a failed call or conversion cannot satisfy a
    // check for 0.
    std::int16_t Short(platform::DispId member, std::int32_t argument) {
        auto answer = platform::callMethod(session, member, argument);
        EXPECT_TRUE(answer.ok()) << member;
        return answer ? answer->toI2().valueOr(99) : 99;
    }

    testing::RegisteredFakeHost errors;
    int applied = 0;
    ComPtr<COstraSessionRoot> root;
    ComPtr<IDispatch> session;
};

TEST_F(SessionRootSetupMembersTest, EachBackupRecordingIsANewObjectOfTheClientsOwn) {
    const ComPtr<IDispatch> first = Call(kCreateBackupRecording).toDispatch().valueOr(nullptr);
    const ComPtr<IDispatch> second = Call(kCreateBackupRecording).toDispatch().valueOr(nullptr);
    ASSERT_TRUE(first);
    ASSERT_TRUE(second);
    EXPECT_NE(first.get(), second.get());
    // The live recording is asked for only after the login, and the backup has to be a different
    // object from it too.
    ASSERT_TRUE(root->LoginImpl());
    const ComPtr<IDispatch> live = Call(kRecording).toDispatch().valueOr(nullptr);
    EXPECT_NE(first.get(), live.get());

    // It outlives the session that made it.
    session.reset();
    // With both references to the root gone, only the test's own reference keeps the first
    // recording alive. Writing 128 and reading it back shows that it still works.
    root.reset();
    test_support::Put(first.get(), "SamplesPerLine", platform::Variant(128));
    EXPECT_EQ(test_support::Get(first.get(), "SamplesPerLine").toI4().valueOr(0), 128);
}

TEST_F(SessionRootSetupMembersTest, BleachAndDdsCorrectionNeedTheScanController) {
    EXPECT_EQ(Short(kBleach, 1), 0);
    EXPECT_EQ(Call(kAutoDdsShiftCorrection).toI2().valueOr(99), 0);
    ASSERT_TRUE(root->LoginImpl()); // a scan set-up, not bound to any hardware
    EXPECT_EQ(Short(kBleach, 1), 0);
    EXPECT_EQ(Call(kAutoDdsShiftCorrection).toI2().valueOr(99), 0);
    const std::vector<std::string> texts = errors.host.texts();
    // Four calls are refused above, two before the login and two after it, yet this text is
    // expected three times. One of the refusals therefore answers 0 without it, and the count does
    // not tell which.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), "No access to microscope hardware"), 3)
        << ::testing::PrintToString(texts);
}

TEST_F(SessionRootSetupMembersTest, OptionsReachTheWindowsOnlyWhenTheDialogWasConfirmed) {
    Call(kOptionsDialog); // no dialog in this program: nothing happens
    EXPECT_EQ(applied, 0);

    OptionsSheetRequest seen;
    int answer = platform::IDCANCEL;
    // Both locals are captured by reference and a new sheet is made on each call of the factory.
    // Changing answer to IDOK further down is therefore enough to confirm the next dialog.
    SetOptionsSheetFactory([&] { return std::make_unique<AnsweringSheet>(answer, seen); });
    // The recent databases list is dereferenced below, so the templates are created first.
    ASSERT_TRUE(root->CreateTemplates(false));
    Call(kOptionsDialog);
    EXPECT_EQ(applied, 0);
    EXPECT_TRUE(seen.showImagePages);
    EXPECT_FALSE(seen.showCorrelationPages);
    // The addresses are compared: the request points at the root's own list and not at a copy.
    EXPECT_EQ(seen.recentDatabases, &root->RecentDatabases()->Entries());

    answer = platform::IDOK;
    Call(kOptionsDialog);
    EXPECT_EQ(applied, 1);

    // The correlation options: their pages alone.
    Call(kOptionsFcs);
    // The confirmed correlation dialog applies the options as well, taking the count from 1 to 2.
    EXPECT_EQ(applied, 2);
    EXPECT_FALSE(seen.showImagePages);
    EXPECT_TRUE(seen.showCorrelationPages);
    EXPECT_TRUE(errors.host.boxes().empty());
}

} // namespace
} // namespace ostra
