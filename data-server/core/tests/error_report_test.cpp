// Tests of ReportError, the code word, the category reporters and the exception family.
#include <data-server/core/error_report.h>
#include <data-server/core/ostra_exception.h>
#include <data-server/core/safe_string.h>

#include "fake_error_box_host.h"

#include <platform/sync/report.h>
#include <platform/testing/wait_until.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <future>
#include <stdexcept>
#include <thread>

namespace ostra {
namespace {

using testing::RegisteredFakeHost;
using namespace platform;

// Exercises error reporting from the code word up to the exception classes, with a fake host in
// place of real boxes. The test's thread acts as the application's thread and owns the queue;
// onWorker runs a report on another thread. A worker's box appears only when the test drains that
// queue, so the order of draining, waiting and calling get() matters. The host records each box
// and replies from its scripted answers, or with IDOK when none is left.
template <class F>
auto onWorker(F f) {
    return std::async(std::launch::async, f);
}

TEST(ErrorCodeWord, FieldsAndBoxKinds) {
    struct Case {
        ErrorCodeWord code;
        std::uint32_t id;
        ErrorCodeWord category;
        unsigned box;
        bool quiet;
    };
    // The first hex digit picks the buttons and the second the category: 0x650070AF gives
    // MB_YESNO, kUserInput and id 0x70AF. The first two rows differ only in 0x00200000, which
    // makes a code quiet. In the last row the category digit is 0 and the box falls back to MB_OK.
    const Case cases[] = {
        {0x13007005, 0x7005, ErrorCode::kSystemResources, MB_OK, false},
        {0x13207005, 0x7005, ErrorCode::kSystemResources, MB_OK, true},
        {0x650070AF, 0x70AF, ErrorCode::kUserInput, MB_YESNO, false},
        {0x32000001, 1, ErrorCode::kInternal, MB_ABORTRETRYIGNORE, false},
        {0x48000002, 2, ErrorCode::kNotSupported, MB_OKCANCEL, false},
        {0x06000000, 0, ErrorCode::kHardwareAccess, MB_OK, false},
        {0x70000000, 0, 0, MB_OK, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(StringIdOf(c.code), c.id);
        EXPECT_EQ(CategoryOf(c.code), c.category);
        EXPECT_EQ(MessageBoxTypeOf(c.code), c.box);
        EXPECT_EQ(IsQuiet(c.code), c.quiet);
    }
}

TEST(ReportError, QuietCodesShowNothingOnAnyThreadAndAnswerOk) {
    RegisteredFakeHost app;
    EXPECT_EQ(ReportError(0x13207005), IDOK);
    // Even a quiet yes/no question answers IDOK, a button its box would not have, so callers
    // cannot expect IDYES or IDNO from it.
    EXPECT_EQ(onWorker([] { return ReportError(0x65200000 | 0x70AF, "x"); }).get(), IDOK);
    // Drains the queue so that a box posted by the worker would show up in the check below.
    app.host.queue.processPending();
    EXPECT_TRUE(app.host.boxes().empty());
}

TEST(ReportError, WithoutAnApplicationShowsNothingAndAnswersMinusOne) {
    // No host is registered in this test. The -1 is distinct from the answers a box gives.
    EXPECT_EQ(ReportError(0x13007005), -1);
    EXPECT_FALSE(IsMainThread());
    EXPECT_EQ(ReportError(0x13207005), IDOK); // quiet needs no application
}

TEST(ReportError, OnTheApplicationThreadShowsTheFormattedMessageWithItsButtons) {
    RegisteredFakeHost app;
    EXPECT_TRUE(IsMainThread());
    EXPECT_EQ(ReportError(0x13007005), IDOK);
    // Scripted just before the call it is meant for; the report above found no script and got the
    // default IDOK.
    app.host.answerNext(IDNO);
    EXPECT_EQ(ReportError(0x650070AF, "/data/run"), IDNO);
    app.host.answerNext(IDYES);
    EXPECT_EQ(ReportError(0x650070AF, "/data/run"), IDYES);

    const auto boxes = app.host.boxes();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].text, "System is low on memory.");
    EXPECT_EQ(boxes[0].type, MB_OK);
    EXPECT_EQ(boxes[1].text, "\"/data/run\"\nis not a valid directory.\nCreate?");
    EXPECT_EQ(boxes[1].type, MB_YESNO);
}

TEST(ReportError, SystemTextFlagAppendsTheLastSystemError) {
    RegisteredFakeHost app;
    // Set directly before the call, because the report reads the thread's last error and a call in
    // between could change it.
    errno = ENOENT;
    ReportError(0x14107067, "/x/y");
    errno = 0;
    ReportError(0x14107067, "/x/y"); // no last error: the message alone
    errno = EACCES;
    // Id 0 contributes no message, so the system text stands alone without a leading line break.
    ReportError(0x14100000); // the system text alone

    const auto boxes = app.host.boxes();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].text,
              std::string("Can not create directory \"/x/y\".\n") + std::strerror(ENOENT));
    EXPECT_EQ(boxes[1].text, "Can not create directory \"/x/y\".");
    EXPECT_EQ(boxes[2].text, std::strerror(EACCES));
}

TEST(ReportError, AnEmptyTextShowsTheFallbackBox) {
    RegisteredFakeHost app;
    // An error left over from earlier code would give the second report a system text and so keep
    // it from the fallback.
    errno = 0;
    EXPECT_EQ(ReportError(0x12007FFE), IDOK); // an id without text
    EXPECT_EQ(ReportError(0x14100000), IDOK); // system text wanted, but no last error
    const auto boxes = app.host.boxes();
    ASSERT_EQ(boxes.size(), 2u);
    for (const auto& box : boxes) {
        EXPECT_EQ(box.text, kFallbackText);
        EXPECT_EQ(box.caption, kFallbackCaption);
        EXPECT_EQ(box.type, MB_OK);
    }
}

TEST(ReportError, AWorkerPostsAPlainMessageAndGoesOn) {
    RegisteredFakeHost app;
    // get() returns although nobody has drained the queue yet, which shows that the worker does
    // not wait. Its IDOK is therefore no sign that the user has seen the message.
    EXPECT_EQ(onWorker([] { return ReportError(0x13007005); }).get(), IDOK);
    EXPECT_TRUE(app.host.boxes().empty()) << "shown only when the application's thread gets to it";
    app.host.queue.processPending();
    ASSERT_EQ(app.host.boxes().size(), 1u);
    EXPECT_EQ(app.host.boxes()[0].text, "System is low on memory.");
}

TEST(ReportError, AWorkersQuestionWaitsForTheRealAnswer) {
    RegisteredFakeHost app;
    app.host.answerNext(IDYES);
    auto answer = onWorker([] { return ReportError(0x650070AF, "/d"); });
    // The queue must run before get(): the worker is blocked until this thread shows the box, so
    // waiting for the worker first would leave nobody to answer it. The deadline keeps a failure
    // from hanging the test.
    ASSERT_TRUE(app.host.queue.runUntil([&] { return !app.host.boxes().empty(); },
                                        platform::testing::kWaitDeadline.count()));
    EXPECT_EQ(answer.get(), IDYES);
    EXPECT_EQ(app.host.boxes()[0].type, MB_YESNO);
}

TEST(ReportError, AWorkersQuestionWithoutMainFrameIsDeclinedAfterTheBoundAndNeverShown) {
    std::vector<std::string> problems;
    // The reporter holds a reference to the local problems, so the previous one must be restored
    // before this test returns.
    auto previous = setProblemReporter([&](const std::string& text) { problems.push_back(text); });
    {
        RegisteredFakeHost app;
        app.host.mainFrame = false;
        // Shortens the wait to keep the test quick. The setting outlasts the host, hence the reset
        // to the default below.
        SetQuestionWaitWithoutFrame(30);
        // The answer given for the user is the declining button of each box: IDNO for yes/no,
        // IDCANCEL for OK/cancel.
        EXPECT_EQ(onWorker([] { return ReportError(0x650070AF, "/d"); }).get(), IDNO);
        EXPECT_EQ(onWorker([] { return ReportError(0x40000000 | 0x7005); }).get(), IDCANCEL);
        SetQuestionWaitWithoutFrame(kDefaultQuestionWaitWithoutFrameMs);
        // The questions that timed out must not appear late, when their workers have already gone
        // on.
        app.host.queue.processPending();
        EXPECT_TRUE(app.host.boxes().empty());
    }
    setProblemReporter(previous);
    // Each declined question leaves one entry with the problem reporter, since no box told the
    // user about it.
    EXPECT_EQ(problems.size(), 2u);
}

TEST(ReportError, APostedTextIsDroppedWhenTheApplicationEndsFirst) {
    auto app = std::make_unique<RegisteredFakeHost>();
    // get() makes sure the text is already in the queue before the second host is registered.
    onWorker([] { return ReportError(0x13007005); }).get();
    // A new application on the same queue must not show the old one's text.
    testing::FakeErrorBoxHost other;
    {
        // Registered on the first host's queue, so the old text is drained while another
        // application is current. Neither host may show it.
        CErrorHostRegistration replaced(other, app->host.queue);
        app->host.queue.processPending();
    }
    EXPECT_TRUE(other.boxes().empty());
    EXPECT_TRUE(app->host.boxes().empty());
}

TEST(CategoryReporters, AddTheirCategoryAndReturnFalse) {
    RegisteredFakeHost app;
    EXPECT_FALSE(ReportInternalError(0x1000701B));
    EXPECT_FALSE(ReportSystemResourceError(0x7005));
    EXPECT_FALSE(ReportUserInputError(0x8030));
    EXPECT_FALSE(ReportNotSupportedError(0x803C));
    EXPECT_FALSE(ReportLowMemory());
    EXPECT_FALSE(ReportInternalError(0x1020701B)); // quiet stays quiet
    const auto boxes = app.host.boxes();
    // Six calls but five boxes, as the quiet one adds none. The reporters return false in either
    // case.
    ASSERT_EQ(boxes.size(), 5u);
    EXPECT_EQ(boxes[0].text, "Invalid parameter on painting image.");
    EXPECT_EQ(boxes[2].text, "Operation is not allowed for line scans.");
    EXPECT_EQ(boxes[4].text, "System is low on memory.");
}

TEST(OstraException, EachKindStoresItsCategoryAndMessage) {
    struct Case {
        std::function<void()> raise;
        ErrorCodeWord code;
        const char* message;
    };
    // The class adds its category to the code it is given: CInternalError turns 0x10007019 into
    // 0x12007019. The plain COstraException carries just the quiet bit and no message.
    const Case cases[] = {
        {[] { throw COstraException(); }, 0x00200000, ""},
        {[] { throw CInternalError(0x10007019); }, 0x12007019,
         "Invalid parameter on building image object."},
        {[] { throw CSystemResourcesError(0x7067, "/a"); }, 0x03007067,
         "Can not create directory \"/a\"."},
        {[] { throw CLowOnMemoryError(); }, 0x03007005, "System is low on memory."},
        {[] { throw CUserInputError(0x10008031); }, 0x15008031,
         "Operation is not allowed for \"Scan Mean of ROIs\"."},
        {[] { throw CNotSupportedError(0x803C); }, 0x0800803C, "Invalid display mode."},
    };
    for (const Case& c : cases) {
        try {
            c.raise();
            ADD_FAILURE() << "nothing thrown";
        } catch (const COstraException& e) {
            EXPECT_EQ(e.GetCode(), c.code);
            EXPECT_STREQ(e.what(), c.message);
        }
    }
}

TEST(OstraException, TheHandlerReportsEachExceptionOnce) {
    RegisteredFakeHost app;
    const auto handled = [](auto raise) {
        try {
            raise();
        } catch (...) {
            // Takes no argument and finds the exception being handled by itself, so it has to be
            // called inside a catch block.
            return ReportCaughtException();
        }
        return true;
    };
    EXPECT_FALSE(handled([] { throw CLowOnMemoryError(); }));
    EXPECT_FALSE(handled([] { throw CUserInputError(0x10008030); }));
    EXPECT_FALSE(handled([] { throw std::runtime_error("anything else"); }));
    EXPECT_FALSE(handled([] { throw CInternalError(0x00207019); })); // quiet: not shown
    EXPECT_FALSE(handled([] { throw COstraException(); }));

    const auto boxes = app.host.boxes();
    // Five exceptions, three boxes: the quiet CInternalError and the plain COstraException stay
    // silent. The std::runtime_error appears as the low-memory message, and its own text is not
    // shown.
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].text, "System is low on memory.");
    EXPECT_EQ(boxes[1].text, "Operation is not allowed for line scans.");
    EXPECT_EQ(boxes[1].type, MB_OK);
    EXPECT_EQ(boxes[2].text, "System is low on memory.");
}

TEST(ShowMessageText, ABoxKeepsItsCaptionOnEveryPathAndAnEmptyOneMeansTheProgramsName) {
    RegisteredFakeHost app;
    EXPECT_EQ(ShowMessageText("own", MB_OK, "Export"), IDOK);
    EXPECT_EQ(ShowMessageText("program's", MB_OK), IDOK);
    EXPECT_EQ(onWorker([] { return ShowMessageText("posted", MB_OK, "Export"); }).get(), IDOK);
    app.host.queue.processPending();
    const auto boxes = app.host.boxes();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].caption, "Export");
    // The host receives the empty caption unchanged; ShowMessageText does not fill in a name.
    EXPECT_EQ(boxes[1].caption, "");
    EXPECT_EQ(boxes[2].text, "posted");
    // The caption has to travel through the queue with the text, since the box is shown after the
    // worker's call has returned.
    EXPECT_EQ(boxes[2].caption, "Export");
}

} // namespace
} // namespace ostra
