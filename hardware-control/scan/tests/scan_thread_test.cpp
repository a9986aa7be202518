// The scan thread: passes until one says to end, a stop that times out with the owner kept
// alive, an owner whose last reference the thread lets go, and a pass that throws.
#include <hardware-control/scan/scan_thread.h>

#include <platform/sync/event.h>
#include <platform/sync/report.h>
#include <platform/testing/wait_until.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace mavik {
namespace {

constexpr std::int64_t kPassMs = 1;
constexpr std::int64_t kWaitMs = platform::testing::kWaitDeadline.count();

// Set when an owner is gone; shared, so that it outlives an owner that goes on another thread.
using Gone = std::shared_ptr<platform::Event>;
Gone makeGone() {
    return std::make_shared<platform::Event>(true);
}

// An owner that can hold its own scan thread and says when it is gone.
class Owner : public platform::IUnknown {
public:
    explicit Owner(Gone gone) : m_gone(std::move(gone)) {}
    ~Owner() override { m_gone->set(); }
    CScanThread thread;

private:
    Gone m_gone;
};

bool countDropsTo(const platform::IUnknown& object, std::uint32_t count) {
    return platform::testing::WaitUntil([&] { return object.refCount() == count; });
}

TEST(ScanThreadTest, PassesRunUntilOneSaysToEndAndTheOwnerIsHeldMeanwhile) {
    const Gone gone = makeGone();
    auto owner = platform::makeCom<Owner>(gone);
    std::atomic<int> passes{0};
    platform::Event ended(true);
    ASSERT_TRUE(owner->thread.Start(
        [&] {
            if (++passes < 3)
                return true;
            ended.set();
            return false;
        },
        owner, kPassMs));
    ASSERT_TRUE(ended.wait(kWaitMs));
    EXPECT_TRUE(owner->thread.Stop(kWaitMs));
    EXPECT_EQ(passes.load(), 3);
    EXPECT_EQ(owner->refCount(), 1u) << "the thread let go of its owner";
    ASSERT_TRUE(owner->thread.Start([] { return false; }, nullptr, kPassMs))
        << "a stopped thread starts again";
    EXPECT_TRUE(owner->thread.Stop(kWaitMs));
}

TEST(ScanThreadTest, AThreadThatDoesNotEndInTimeKeepsItsOwnerAliveUntilItEnds) {
    std::vector<std::string> problems;
    platform::ProblemReporter previous =
        platform::setProblemReporter([&](const std::string& text) { problems.push_back(text); });
    const Gone gone = makeGone();
    platform::Event release(true);
    platform::Event inPass(true);
    auto owner = platform::makeCom<Owner>(gone);
    CScanThread thread;
    ASSERT_TRUE(thread.Start(
        [&] {
            inPass.set();
            (void)release.wait(kWaitMs);
            return false;
        },
        owner, kPassMs));
    ASSERT_TRUE(inPass.wait(kWaitMs));
    EXPECT_FALSE(thread.Stop(10)) << "the pass still runs";
    EXPECT_EQ(problems.size(), 1u);
    owner.reset();
    EXPECT_FALSE(gone->isSet()) << "the running thread holds the owner";
    release.set();
    EXPECT_TRUE(gone->wait(kWaitMs)) << "the owner goes when the thread ends";
    platform::setProblemReporter(previous);
}

TEST(ScanThreadTest, AnOwnerWhoseLastReferenceTheThreadHeldGoesOnTheThread) {
    const Gone gone = makeGone();
    platform::Event release(true);
    auto owner = platform::makeCom<Owner>(gone);
    ASSERT_TRUE(owner->thread.Start([&] { return !release.isSet(); }, owner, kPassMs));
    owner.reset();
    release.set();
    // The owner's end destroys the thread object on the thread itself, which must not wait for
    // itself.
    EXPECT_TRUE(gone->wait(kWaitMs));
}

TEST(ScanThreadTest, APassThatThrowsEndsTheThreadWithAReport) {
    std::vector<std::string> problems;
    platform::ProblemReporter previous =
        platform::setProblemReporter([&](const std::string& text) { problems.push_back(text); });
    const Gone gone = makeGone();
    auto owner = platform::makeCom<Owner>(gone);
    CScanThread thread;
    ASSERT_TRUE(
        thread.Start([]() -> bool { throw std::runtime_error("no processor"); }, owner, kPassMs));
    ASSERT_TRUE(countDropsTo(*owner, 1));
    EXPECT_TRUE(thread.Stop(kWaitMs));
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("no processor"), std::string::npos) << problems[0];
    platform::setProblemReporter(previous);
}

} // namespace
} // namespace mavik
