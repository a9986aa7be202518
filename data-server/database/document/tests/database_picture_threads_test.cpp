// The form's preview thread and the gallery's thumbnail thread with a reader that blocks until
// released: only the preview of the last request is shown, results of superseded requests and
// of closed views are dropped, a stop ends a read in progress, and a thread that does not end
// is reported and keeps what it uses until it ends.
#include <data-server/database/document/database_pictures.h>
#include <data-server/database/document/database_preview_thread.h>
#include <data-server/database/document/database_thumbnail_thread.h>

#include <platform/sync/event.h>
#include <platform/sync/message_queue.h>
#include <platform/sync/report.h>
#include <platform/testing/wait_until.h>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace ostra {
namespace {

using platform::testing::kWaitDeadlineMs;
using platform::testing::WaitUntil;

struct ReadCall {
    std::string path;
    std::int32_t time = 0;
    std::int32_t plane = 0;
};

// Reads block until released (or, when it honours it, until cancelled); a picture's pixel
// tells the plane and time it was made for.
class GatedReader final : public IDatabasePictureReader {
public:
    bool CanOpen(const std::string& path) override {
        const std::lock_guard guard(m_lock);
        ++opens;
        return busy.count(path) == 0;
    }
    QImage ReadPicture(const std::string& path, std::int32_t time, std::int32_t plane,
                       platform::Event* cancel) override {
        {
            const std::lock_guard guard(m_lock);
            started.push_back({path, time, plane});
        }
        if (throwing.exchange(false))
            throw std::runtime_error("the file went away");
        platform::Event* gates[] = {&release, cancel};
        const int woke =
            platform::waitForAny(std::span(gates, honourCancel ? 2 : 1), kWaitDeadlineMs);
        const std::lock_guard guard(m_lock);
        ++returned;
        if (woke != 0 || failing.count(path) != 0)
            return {};
        QImage picture(4, 4, QImage::Format_RGB32);
        picture.fill(qRgb(plane, time, 7));
        return picture;
    }

    std::size_t Started() const {
        const std::lock_guard guard(m_lock);
        return started.size();
    }
    ReadCall LastStarted() const {
        const std::lock_guard guard(m_lock);
        return started.empty() ? ReadCall{} : started.back();
    }
    int Returned() const {
        const std::lock_guard guard(m_lock);
        return returned;
    }
    void SetBusy(const std::string& path, bool on) {
        const std::lock_guard guard(m_lock);
        if (on)
            busy.insert(path);
        else
            busy.erase(path);
    }
    void SetFailing(const std::string& path, bool on) {
        const std::lock_guard guard(m_lock);
        if (on)
            failing.insert(path);
        else
            failing.erase(path);
    }

    platform::Event release{true, false};
    bool honourCancel = true;          // set before the thread starts
    std::atomic<bool> throwing{false}; // the next read throws

private:
    mutable std::mutex m_lock;
    std::vector<ReadCall> started;
    std::set<std::string> busy;
    std::set<std::string> failing;
    int opens = 0;
    int returned = 0;
};

struct Shown {
    std::int64_t serial = 0;
    std::int32_t plane = -1;
    QRgb pixel = 0;
};

class PictureThreads : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(platform::uiQueue().attachToCurrentThread());
        (void)platform::uiQueue().processPending();
        m_previous = platform::setProblemReporter([this](const std::string& text) {
            const std::lock_guard guard(m_reportLock);
            m_reports.push_back(text);
        });
    }
    void TearDown() override {
        m_reader->release.set();
        m_preview.reset();
        m_thumbnails.reset();
        (void)platform::setProblemReporter(m_previous);
        (void)platform::uiQueue().processPending();
    }
    void MakePreview() {
        m_preview = std::make_unique<CDatabasePreviewThread>(
            m_reader, [this](const PreviewRequest& request, const QImage& picture) {
                m_shown.push_back({request.serial, request.plane, picture.pixel(0, 0)});
            });
        ASSERT_TRUE(m_preview->Start());
    }
    void MakeThumbnails() {
        m_thumbnails = std::make_unique<CDatabaseThumbnailThread>(
            m_reader, [this](const ThumbnailJob& job, const QImage&) {
                m_thumbnailCells.push_back(job.cell);
            });
        ASSERT_TRUE(m_thumbnails->Start());
    }
    std::size_t Reports() {
        const std::lock_guard guard(m_reportLock);
        return m_reports.size();
    }
    // Handles posted results for a while: for checks that something does NOT arrive, made
    // after a positive sign that the thread has done its part.
    static void DrainFor(std::int64_t ms) { (void)platform::uiQueue().runFor(ms); }
    static bool DrainUntil(const std::function<bool()>& done) {
        return platform::uiQueue().runUntil(done, kWaitDeadlineMs);
    }

    std::shared_ptr<GatedReader> m_reader = std::make_shared<GatedReader>();
    std::unique_ptr<CDatabasePreviewThread> m_preview;
    std::unique_ptr<CDatabaseThumbnailThread> m_thumbnails;
    std::vector<Shown> m_shown;
    std::vector<std::int32_t> m_thumbnailCells;
    std::mutex m_reportLock;
    std::vector<std::string> m_reports;
    platform::ProblemReporter m_previous;
};

TEST_F(PictureThreads, TenQuickSliderMovesShowOnePreviewOfTheLastPlane) {
    MakePreview();
    (void)m_preview->Request("/db/rec.kyr", 0, 0);
    ASSERT_TRUE(WaitUntil([&] { return m_reader->Started() >= 1; }));
    std::int64_t last = 0;
    for (std::int32_t plane = 1; plane <= 9; ++plane)
        last = m_preview->Request("/db/rec.kyr", 0, plane);
    ASSERT_TRUE(WaitUntil([&] { return m_reader->LastStarted().plane == 9; }));
    m_reader->release.set();
    ASSERT_TRUE(DrainUntil([&] { return !m_shown.empty(); }));
    DrainFor(100);
    ASSERT_EQ(m_shown.size(), 1u);
    EXPECT_EQ(m_shown[0].serial, last);
    EXPECT_EQ(m_shown[0].plane, 9);
    EXPECT_EQ(m_shown[0].pixel, qRgb(9, 0, 7));
}

TEST_F(PictureThreads, APreviewFinishedForAnEarlierRequestIsNeverShown) {
    // The reader finishes the first read although a newer request came meanwhile.
    m_reader->honourCancel = false;
    MakePreview();
    (void)m_preview->Request("/db/a.kyr", 0, 2);
    ASSERT_TRUE(WaitUntil([&] { return m_reader->Started() >= 1; }));
    (void)m_preview->Request("/db/b.kyr", 1, 4);
    m_reader->release.set();
    ASSERT_TRUE(DrainUntil([&] { return !m_shown.empty(); }));
    DrainFor(100);
    ASSERT_EQ(m_shown.size(), 1u);
    EXPECT_EQ(m_shown[0].pixel, qRgb(4, 1, 7));

    // A result already posted when the next request comes is dropped on arrival.
    m_shown.clear();
    (void)m_preview->Request("/db/a.kyr", 0, 5);
    ASSERT_TRUE(WaitUntil([] { return platform::uiQueue().pendingCount() >= 1; }));
    (void)m_preview->Request("/db/a.kyr", 0, 6);
    ASSERT_TRUE(DrainUntil([&] { return !m_shown.empty(); }));
    DrainFor(100);
    ASSERT_EQ(m_shown.size(), 1u);
    EXPECT_EQ(m_shown[0].plane, 6);
}

TEST_F(PictureThreads, AViewClosedDuringAReadStopsItsThreadAtOnceAndDropsWhatWasPosted) {
    MakePreview();
    (void)m_preview->Request("/db/rec.kyr", 0, 1);
    ASSERT_TRUE(WaitUntil([&] { return m_reader->Started() >= 1; }));
    m_preview.reset(); // the stop abandons the read through the wake event
    EXPECT_EQ(m_reader->Returned(), 1);
    EXPECT_EQ(Reports(), 0u);
    EXPECT_EQ(m_reader.use_count(), 1); // nothing of the thread is left

    m_reader->release.set();
    MakePreview();
    (void)m_preview->Request("/db/rec.kyr", 0, 1);
    ASSERT_TRUE(WaitUntil([] { return platform::uiQueue().pendingCount() >= 1; }));
    m_preview.reset();
    DrainFor(50);
    EXPECT_TRUE(m_shown.empty());
}

TEST_F(PictureThreads, AThreadThatDoesNotEndIsReportedAndKeepsItsReaderUntilItEnds) {
    m_reader->honourCancel = false;
    MakePreview();
    (void)m_preview->Request("/db/rec.kyr", 0, 1);
    ASSERT_TRUE(WaitUntil([&] { return m_reader->Started() >= 1; }));
    EXPECT_FALSE(m_preview->Stop(20));
    EXPECT_EQ(Reports(), 1u);
    // Beside this test and the thread object, the abandoned thread still reads with it.
    EXPECT_EQ(m_reader.use_count(), 3);
    m_reader->release.set();
    // Its late result, posted with the state it shares, goes nowhere.
    ASSERT_TRUE(DrainUntil([&] { return m_reader.use_count() == 2; }));
    EXPECT_TRUE(m_shown.empty());
}

TEST_F(PictureThreads, AReadThatThrowsIsTriedAgainAndTheThreadsGoOn) {
    m_reader->release.set();
    m_reader->throwing = true;
    MakePreview();
    (void)m_preview->Request("/db/rec.kyr", 0, 3);
    ASSERT_TRUE(DrainUntil([&] { return !m_shown.empty(); }));
    EXPECT_EQ(m_shown[0].plane, 3);
    m_reader->throwing = true;
    MakeThumbnails();
    m_thumbnails->SetJobs({{4, "/db/4.kyr", 0, 0}});
    ASSERT_TRUE(DrainUntil([&] { return !m_thumbnailCells.empty(); }));
    EXPECT_EQ(m_thumbnailCells[0], 4);
    EXPECT_EQ(Reports(), 0u);
}

TEST_F(PictureThreads, ThumbnailsAreMadeCellByCellPastABusyFileAndAFailedOneIsRetriedLater) {
    m_reader->release.set();
    m_reader->SetBusy("/db/1.kyr", true);
    m_reader->SetFailing("/db/2.kyr", true);
    MakeThumbnails();
    m_thumbnails->SetJobs({{0, "/db/0.kyr", 0, 0},
                           {1, "/db/1.kyr", 0, 3},
                           {2, "/db/2.kyr", 0, 1},
                           {5, "/db/5.kyr", 0, 0}});
    ASSERT_TRUE(DrainUntil([&] { return m_thumbnailCells.size() >= 2; }));
    EXPECT_EQ(std::set<std::int32_t>(m_thumbnailCells.begin(), m_thumbnailCells.end()),
              (std::set<std::int32_t>{0, 5}));
    m_reader->SetBusy("/db/1.kyr", false);
    m_reader->SetFailing("/db/2.kyr", false);
    ASSERT_TRUE(DrainUntil([&] { return m_thumbnailCells.size() >= 4; }));
    DrainFor(50);
    EXPECT_EQ(m_thumbnailCells.size(), 4u); // each cell once
    EXPECT_EQ(std::set<std::int32_t>(m_thumbnailCells.begin(), m_thumbnailCells.end()),
              (std::set<std::int32_t>{0, 1, 2, 5}));
}

TEST_F(PictureThreads, ACellScrolledAwayIsNotReadAgainAndAClosedGalleryEndsItsRead) {
    MakeThumbnails();
    m_thumbnails->SetJobs({{3, "/db/3.kyr", 0, 0}});
    ASSERT_TRUE(WaitUntil([&] { return m_reader->Started() >= 1; }));
    m_thumbnails->SetJobs({{7, "/db/7.kyr", 0, 0}}); // scrolled: only cell 7 waits now
    m_reader->release.set();
    ASSERT_TRUE(DrainUntil([&] { return !m_thumbnailCells.empty(); }));
    DrainFor(50);
    // Cell 3's read was under way: its result arrives, and the gallery decides by its path.
    EXPECT_EQ(m_thumbnailCells.back(), 7);
    EXPECT_LE(m_thumbnailCells.size(), 2u);

    m_reader->release.reset();
    m_thumbnails->SetJobs({{8, "/db/8.kyr", 0, 0}});
    ASSERT_TRUE(WaitUntil([&] { return m_reader->LastStarted().path == "/db/8.kyr"; }));
    m_thumbnails.reset();
    EXPECT_EQ(Reports(), 0u);
    EXPECT_EQ(m_reader.use_count(), 1);
}

} // namespace
} // namespace ostra
