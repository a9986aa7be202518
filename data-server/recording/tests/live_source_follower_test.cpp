// The live source a recording's window follows: a redraw per delivered frame, one at the end,
// and the worker kept alive while followed.
#include <data-server/recording/live_source_follower.h>

#include <data-server/core/worker_thread.h>

#include <gtest/gtest.h>

namespace ostra {
namespace {

class Acquisition : public CProgressThread {
public:
    static Acquisition* Make() {
        auto* made = new Acquisition;
        made->m_displayKind = CLiveSourceFollower::kAcquiring;
        return made;
    }
    void Deliver(std::int32_t frames) { SetCounter(CLiveSourceFollower::kFrameCounter, frames); }

private:
    ~Acquisition() override = default;
};

using Step = CLiveSourceFollower::Step;

TEST(LiveSourceFollower, RedrawsOncePerNewFrameCountAndOnceAtTheEnd) {
    Acquisition* source = Acquisition::Make();
    CLiveSourceFollower follower;
    EXPECT_EQ(follower.Poll(), Step::Idle) << "nothing followed";
    follower.SetSource(source);
    EXPECT_EQ(follower.Poll(), Step::Idle) << "no frame yet";
    source->Deliver(1);
    EXPECT_EQ(follower.Poll(), Step::Redraw);
    EXPECT_EQ(follower.Poll(), Step::Idle) << "the same frame is not drawn twice";
    source->Deliver(4); // frames the window missed count as one redraw
    EXPECT_EQ(follower.Poll(), Step::Redraw);
    EXPECT_EQ(follower.FramesShown(), 2);
    source->SetFinished(true);
    EXPECT_EQ(follower.Poll(), Step::Ended);
    EXPECT_FALSE(follower.IsFollowing());
    EXPECT_EQ(follower.Poll(), Step::Idle);
    EXPECT_EQ(source->Release(), 0);
}

TEST(LiveSourceFollower, AWorkerThatStopsAcquiringEndsTheFollowing) {
    Acquisition* source = Acquisition::Make();
    CLiveSourceFollower follower;
    follower.SetSource(source);
    source->m_displayKind = 0;
    EXPECT_EQ(follower.Poll(), Step::Ended);
    EXPECT_EQ(source->Release(), 0);
}

TEST(LiveSourceFollower, KeepsTheWorkerUntilItLetsItGo) {
    Acquisition* source = Acquisition::Make();
    {
        CLiveSourceFollower follower;
        follower.SetSource(source);
        EXPECT_EQ(source->Release(), 1) << "the follower's reference";
        source->Deliver(1);
        EXPECT_EQ(follower.Poll(), Step::Redraw) << "still readable";
        Acquisition* next = Acquisition::Make();
        follower.SetSource(next); // the first is let go (and deleted) here
        EXPECT_EQ(next->Release(), 1) << "the follower's reference";
    } // the follower lets the second go (the address sanitizer sees both deleted)
}

} // namespace
} // namespace ostra
