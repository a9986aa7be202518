// CLiveSourceFollower: what a recording's window follows while a worker acquires into it (a
// camera's live series or single frame): the worker's progress record says it acquires
// (acquisition state 2) and counts the frames it delivered; the window redraws each time that
// count moves, and once more when the worker ends, so the last frame shows as the image holds it
// afterwards. The follower keeps the worker by counted reference, so a worker that ends and is
// let go by everyone else stays readable until the follower lets it go.
//
// User-interface thread: the window's timer calls Poll; the worker only writes its record.
#pragma once

#include <cstdint>

namespace ostra {

class CProgressThread;

class CLiveSourceFollower {
public:
    // The progress record's acquisition state that makes the window follow, and the counter
    // that counts the frames delivered.
    static constexpr std::int32_t kAcquiring = 2;
    static constexpr int kFrameCounter = 0;

    enum class Step {
        Idle,   // nothing to follow, or no new frame
        Redraw, // a new frame was delivered
        Ended,  // the worker ended (or stopped acquiring): one last redraw, nothing followed now
    };

    CLiveSourceFollower() = default;
    ~CLiveSourceFollower();
    CLiveSourceFollower(const CLiveSourceFollower&) = delete;
    CLiveSourceFollower& operator=(const CLiveSourceFollower&) = delete;

    // Follows `source` from now on (null: nothing); the one followed before is let go.
    void SetSource(CProgressThread* source);
    bool IsFollowing() const { return m_source != nullptr; }
    Step Poll();
    // How many frames the window was told to redraw for.
    std::int32_t FramesShown() const { return m_framesShown; }

private:
    CProgressThread* m_source = nullptr; // one reference while followed
    std::int32_t m_lastFrames = 0;
    std::int32_t m_framesShown = 0;
};

} // namespace ostra
