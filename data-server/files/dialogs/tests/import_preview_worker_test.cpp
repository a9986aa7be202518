// The import preview thread: results for the newest name only, a name without description shown
// at once as empty, nothing posted after a stop request, and a stop that ends the thread while
// it waits for names.
#include <data-server/files/dialogs/import_preview_worker.h>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace ostra {
namespace {

using namespace std::chrono_literals;

// Collects what the thread posts, as the user-interface thread's queue would.
class PostedResults {
public:
    void post(ImportPreview preview) {
        std::lock_guard guard(m_lock);
        m_results.push_back(std::move(preview));
        m_posted.notify_all();
    }
    // Waits for a complete result; false after two seconds.
    bool waitForComplete(ImportPreview& result) {
        std::unique_lock guard(m_lock);
        const bool got = m_posted.wait_for(
            guard, 2s, [&] { return !m_results.empty() && m_results.back().complete; });
        if (got)
            result = m_results.back();
        return got;
    }
    std::vector<ImportPreview> all() {
        std::lock_guard guard(m_lock);
        return m_results;
    }

private:
    std::mutex m_lock;
    std::condition_variable m_posted;
    std::vector<ImportPreview> m_results;
};

// A description that waits until the test lets it go, so names can change meanwhile.
class GatedSource {
public:
    CImportPreviewWorker::Source source() {
        return {[this](std::string& text, const std::string& path) {
                    std::unique_lock guard(m_lock);
                    m_entered = true;
                    m_changed.notify_all();
                    m_changed.wait(guard, [&] { return m_open; });
                    if (path == "none")
                        return false;
                    text = "described " + path;
                    return true;
                },
                [](const std::string& path, CWorkerThread*) {
                    QImage image(4, 4, QImage::Format_RGB32);
                    image.fill(path == "b" ? Qt::blue : Qt::red);
                    return SharedBitmap(image);
                }};
    }
    void waitUntilEntered() {
        std::unique_lock guard(m_lock);
        m_changed.wait(guard, [&] { return m_entered; });
    }
    void open() {
        std::lock_guard guard(m_lock);
        m_open = true;
        m_changed.notify_all();
    }

private:
    std::mutex m_lock;
    std::condition_variable m_changed;
    bool m_entered = false;
    bool m_open = false;
};

// Starts `worker` on `name` and returns once its description has begun.
void StartDescribing(CImportPreviewWorker& worker, GatedSource& gate, const std::string& name) {
    ASSERT_TRUE(worker.Create());
    ASSERT_TRUE(worker.Start());
    worker.SetFileName(name);
    gate.waitUntilEntered();
}

TEST(ImportPreviewWorker, ANameChangedWhileDescribingDropsTheOldResult) {
    PostedResults posted;
    GatedSource gate;
    CImportPreviewWorker worker([&](ImportPreview p) { posted.post(std::move(p)); }, gate.source());
    ASSERT_NO_FATAL_FAILURE(StartDescribing(worker, gate, "a"));
    worker.SetFileName("b");
    gate.open();

    ImportPreview last;
    ASSERT_TRUE(posted.waitForComplete(last));
    EXPECT_EQ(last.fileName, "b");
    EXPECT_EQ(last.description, "described b");
    ASSERT_FALSE(last.bitmap.IsNull());
    EXPECT_EQ(last.bitmap.Image().pixelColor(0, 0), QColor(Qt::blue));
    for (const ImportPreview& p : posted.all())
        EXPECT_EQ(p.fileName, "b") << "nothing of the overtaken name is posted";
    EXPECT_EQ(worker.Stop(CWorkerThread::kDefaultStopTimeoutMs), 0u);
}

TEST(ImportPreviewWorker, AFileWithoutDescriptionShowsTheEmptyPreview) {
    PostedResults posted;
    GatedSource gate;
    gate.open();
    CImportPreviewWorker worker([&](ImportPreview p) { posted.post(std::move(p)); }, gate.source());
    ASSERT_TRUE(worker.Create());
    ASSERT_TRUE(worker.Start());
    worker.SetFileName("none");
    ImportPreview last;
    ASSERT_TRUE(posted.waitForComplete(last));
    EXPECT_EQ(last.fileName, "none");
    EXPECT_TRUE(last.description.empty());
    EXPECT_TRUE(last.bitmap.IsNull());
}

TEST(ImportPreviewWorker, NothingIsPostedOnceAStopWasRequested) {
    PostedResults posted;
    GatedSource gate;
    CImportPreviewWorker worker([&](ImportPreview p) { posted.post(std::move(p)); }, gate.source());
    ASSERT_NO_FATAL_FAILURE(StartDescribing(worker, gate, "a"));
    // The owner may be gone after a stop that timed out; a result finished later must not
    // reach it.
    ASSERT_TRUE(worker.RequestStop());
    gate.open();
    EXPECT_EQ(worker.Stop(CWorkerThread::kDefaultStopTimeoutMs), 0u);
    EXPECT_TRUE(posted.all().empty());
}

TEST(ImportPreviewWorker, StopsPromptlyWhileWaitingForNames) {
    PostedResults posted;
    GatedSource gate;
    CImportPreviewWorker worker([&](ImportPreview p) { posted.post(std::move(p)); }, gate.source());
    ASSERT_TRUE(worker.Create());
    ASSERT_TRUE(worker.Start());
    const auto before = std::chrono::steady_clock::now();
    worker.Stop(CWorkerThread::kDefaultStopTimeoutMs);
    EXPECT_FALSE(worker.IsRunning());
    EXPECT_LT(std::chrono::steady_clock::now() - before, 1s);
    EXPECT_TRUE(posted.all().empty());
}

} // namespace
} // namespace ostra
