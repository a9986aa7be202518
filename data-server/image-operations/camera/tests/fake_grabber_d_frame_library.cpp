// A fake of the second board's frame-grabber library for the tests: built-in frames of a chosen
// size with a row pitch wider than a row, acquisitions that write the board pattern
// (fake_board_control.h) into a frame, synchronous at once or asynchronous after some polls, and
// every call recorded. Built with FAKE_GRABBER_D_LACKS_ENTRY it lacks OlFgCancelAsyncAcquireJob.
// Knobs: "FrameWidth", "FrameHeight" (768 x 576), "PollsToComplete" (1), "NeverComplete" (a
// synchronous acquisition fails, an asynchronous one never completes), "FailAllocate",
// "ClearLog". Counters: "Frames" (acquisitions completed), "Mapped" (frames mapped, not
// unmapped), "Allocated" (frames not destroyed).
#include <data-server/image-operations/camera/drivers/frame_grabber_d_calls.h>
#include <data-server/image-operations/camera/tests/fake_board_control.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

// Keeps a table of frames and a table of pending acquisition jobs behind one mutex, and plays the
// board for a driver that allocates, maps and acquires. A frame takes its size from the knobs when
// it is allocated; an acquisition then writes the next numbered pattern into its memory, either
// within the call or within the poll that finds the job complete. No thread runs here, so an
// asynchronous job moves on only when it is polled. Frames and jobs outlive a reset, while the
// log, the knobs and the frame number start again. Each board call is logged before its arguments
// are checked.
#define FAKE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

namespace D = ostra::GrabberDCalls;

// Bytes added to each row, so a reader that takes the width for the pitch gets skewed rows: a 768
// wide frame has a pitch of 800.
constexpr std::uint32_t kExtraPitch = 32;

struct Frame {
    std::uint32_t width = 0, height = 0;
    bool mapped = false;
    // Sized once at allocation and not resized after, so the address given out by a mapping holds
    // until the frame is destroyed.
    std::vector<std::uint8_t> memory;
};

struct Job {
    D::Handle frame = 0;
    // Polls still needed; the one that brings this to 0 or below completes the job.
    std::int64_t pollsLeft = 0;
};

struct Grabber {
    std::mutex lock;
    std::string log;
    std::int64_t frameWidth = 768, frameHeight = 576, pollsToComplete = 1;
    std::int64_t neverComplete = 0, failAllocate = 0;
    std::int64_t frames = 0;
    // Shared by frames and jobs and not rewound by a reset, so an old id never names a newer frame
    // or job.
    D::Handle nextId = 20;
    std::map<D::Handle, Frame> frameTable;
    std::map<D::Handle, Job> jobs;

    void Log(const std::string& line) { log += line + "\n"; }
    // The caller holds `lock`. The number is raised first, so the first picture after a reset is
    // number 1. At width 768 the pixel x = 5, y = 2 lands at 2 * 800 + 5 = 1605; the 32 bytes past
    // each row keep their zeros.
    void Fill(Frame& frame) {
        const std::int64_t number = ++frames;
        const std::uint32_t pitch = frame.width + kExtraPitch;
        for (std::uint32_t y = 0; y < frame.height; ++y)
            for (std::uint32_t x = 0; x < frame.width; ++x)
                frame.memory[std::size_t(y) * pitch + x] =
                    ostra::testing::FakeBoardPattern(number, x, y);
    }
};

Grabber& grabber() {
    static Grabber g;
    return g;
}

std::string Text(std::uint64_t value) {
    return std::to_string(value);
}

} // namespace

// Leaves `frameTable`, `jobs` and `nextId` alone, so ids a driver still holds stay valid and the
// "Mapped" and "Allocated" counts carry over.
FAKE_EXPORT void FakeBoardReset() {
    Grabber& g = grabber();
    std::lock_guard guard(g.lock);
    g.log.clear();
    g.frameWidth = 768;
    g.frameHeight = 576;
    g.pollsToComplete = 1;
    g.neverComplete = g.failAllocate = 0;
    g.frames = 0;
}

// A new size applies to frames allocated later, and a new poll count to jobs started later.
// "NeverComplete" is read at each acquisition and poll, so it also acts on jobs already pending.
// An unknown name changes nothing.
FAKE_EXPORT void FakeBoardSetKnob(const char* name, std::int64_t value) {
    Grabber& g = grabber();
    std::lock_guard guard(g.lock);
    const std::string knob(name);
    if (knob == "FrameWidth")
        g.frameWidth = value;
    else if (knob == "FrameHeight")
        g.frameHeight = value;
    else if (knob == "PollsToComplete")
        g.pollsToComplete = value;
    else if (knob == "NeverComplete")
        g.neverComplete = value;
    else if (knob == "FailAllocate")
        g.failAllocate = value;
    else if (knob == "ClearLog")
        g.log.clear();
}

// The return value is the whole log length without the zero, so a caller can ask with a null `out`
// first and then pass a buffer one byte larger.
FAKE_EXPORT std::int64_t FakeBoardCallLog(char* out, std::int64_t capacity) {
    Grabber& g = grabber();
    std::lock_guard guard(g.lock);
    if (out != nullptr && capacity > 0) {
        const auto n = std::min<std::size_t>(g.log.size(), std::size_t(capacity - 1));
        std::memcpy(out, g.log.data(), n);
        out[n] = '\0';
    }
    return static_cast<std::int64_t>(g.log.size());
}

FAKE_EXPORT std::int64_t FakeBoardCount(const char* what) {
    Grabber& g = grabber();
    std::lock_guard guard(g.lock);
    const std::string counter(what);
    if (counter == "Frames")
        return g.frames;
    std::int64_t mapped = 0;
    // Counted from the flags, so a frame mapped twice counts once and a frame destroyed while
    // mapped no longer counts.
    for (const auto& [id, frame] : g.frameTable)
        mapped += frame.mapped ? 1 : 0;
    if (counter == "Mapped")
        return mapped;
    if (counter == "Allocated")
        return static_cast<std::int64_t>(g.frameTable.size());
    // Tells a misspelt counter name from a real count of 0.
    return -1;
}

FAKE_EXPORT D::Status OlFgAllocateBuiltInFrame(D::Handle device, std::uint32_t kind,
                                               std::uint32_t number, D::Handle* id) {
    Grabber& g = grabber();
    std::lock_guard guard(g.lock);
    g.Log("OlFgAllocateBuiltInFrame " + Text(device) + " " + Text(kind) + " " + Text(number));
    // 7 is the handle the fake device library gives out on opening, so a driver must pass that
    // handle on to get a frame.
    if (g.failAllocate != 0 || device != 7 || id == nullptr)
        return 0;
    *id = g.nextId++;
    Frame& frame = g.frameTable[*id];
    frame.width = static_cast<std::uint32_t>(g.frameWidth);
    frame.height = static_cast<std::uint32_t>(g.frameHeight);
    // For 768 x 576 this is 800 * 576 = 460800 zeroed bytes. The pitch here must match the one in
    // `Fill` and `OlFgMapFrame`, or pixels land in the wrong place.
    frame.memory.assign(std::size_t(frame.width + kExtraPitch) * frame.height, 0);
    return 1;
}

FAKE_EXPORT D::Status OlFgDestroyFrame(D::Handle device, D::Handle id) {
    Grabber& g = grabber();
    std::lock_guard guard(g.lock);
    g.Log("OlFgDestroyFrame " + Text(device) + " " + Text(id));
    return g.frameTable.erase(id) != 0 ? 1 : 0;
}

FAKE_EXPORT D::Status OlFgMapFrame(D::Handle device, D::Handle id, D::FrameInfo* info) {
    Grabber& g = grabber();
    std::lock_guard guard(g.lock);
    g.Log("OlFgMapFrame " + Text(device) + " " + Text(id));
    auto found = g.frameTable.find(id);
    if (found == g.frameTable.end() || info == nullptr)
        return 0;
    found->second.mapped = true;
    info->base = found->second.memory.data();
    info->width = found->second.width;
    info->height = found->second.height;
    // The pitch in bytes, not the width: the reader must step by it from row to row.
    info->bytesPerRow = found->second.width + kExtraPitch;
    return 1;
}

FAKE_EXPORT D::Status OlFgUnmapFrame(D::Handle device, std::uint8_t* base) {
    Grabber& g = grabber();
    std::lock_guard guard(g.lock);
    g.Log("OlFgUnmapFrame " + Text(device));
    // The call names the frame by its mapped address instead of its id, hence the search through
    // the table.
    for (auto& [id, frame] : g.frameTable)
        if (frame.memory.data() == base)
            frame.mapped = false;
    return 1;
}

// The frame is filled before the call returns, and it need not be mapped. A refused acquisition
// does not use up a frame number.
FAKE_EXPORT D::Status OlFgAcquireFrameToDevice(D::Handle device, D::Handle id) {
    Grabber& g = grabber();
    std::lock_guard guard(g.lock);
    g.Log("OlFgAcquireFrameToDevice " + Text(device) + " " + Text(id));
    auto found = g.frameTable.find(id);
    if (found == g.frameTable.end() || g.neverComplete != 0)
        return 0;
    g.Fill(found->second);
    return 1;
}

FAKE_EXPORT D::Status OlFgAsyncAcquireFrameToDevice(D::Handle device, D::Handle id,
                                                    D::Handle* job) {
    Grabber& g = grabber();
    std::lock_guard guard(g.lock);
    g.Log("OlFgAsyncAcquireFrameToDevice " + Text(device) + " " + Text(id));
    if (g.frameTable.count(id) == 0 || job == nullptr)
        return 0;
    *job = g.nextId++;
    // The frame is kept by id, not by pointer, so it may be destroyed while the job is pending.
    g.jobs[*job] = Job{id, g.pollsToComplete};
    return 1;
}

FAKE_EXPORT D::Status OlFgIsAsyncAcquireJobDone(D::Handle device, D::Handle job,
                                                std::uint32_t* done, std::uint32_t* status,
                                                std::uint32_t* bytes) {
    Grabber& g = grabber();
    std::lock_guard guard(g.lock);
    g.Log("OlFgIsAsyncAcquireJobDone " + Text(device) + " " + Text(job));
    auto found = g.jobs.find(job);
    if (found == g.jobs.end() || done == nullptr || status == nullptr || bytes == nullptr)
        return 0;
    *done = 0;
    // With 1 poll asked for, the first poll takes the count to 0 and completes; with 3, the third
    // does. While "NeverComplete" is set the count is not touched, so clearing it lets the job go
    // on from where it stood.
    if (g.neverComplete == 0 && --found->second.pollsLeft <= 0) {
        auto frame = g.frameTable.find(found->second.frame);
        // A job whose frame is gone still reports done, but writes nothing and does not raise
        // "Frames".
        if (frame != g.frameTable.end())
            g.Fill(frame->second);
        // A finished job is forgotten: polling or cancelling it again answers 0.
        g.jobs.erase(found);
        *done = 1;
    }
    return 1;
}

#ifndef FAKE_GRABBER_D_LACKS_ENTRY
// Answers 1 for a job still pending. Its frame is then not written, since filling happens only in
// the completing poll.
FAKE_EXPORT D::Status OlFgCancelAsyncAcquireJob(D::Handle device, D::Handle job,
                                                std::uint32_t* status) {
    Grabber& g = grabber();
    std::lock_guard guard(g.lock);
    g.Log("OlFgCancelAsyncAcquireJob " + Text(device) + " " + Text(job));
    (void)status;
    return g.jobs.erase(job) != 0 ? 1 : 0;
}
#endif

// Has no effect on the pictures; a test sees the control and its value in the log.
FAKE_EXPORT D::Status OlFgSetInputControlValue(D::Handle device, std::uint32_t control,
                                               std::uint32_t value, std::uint32_t* old) {
    Grabber& g = grabber();
    std::lock_guard guard(g.lock);
    g.Log("OlFgSetInputControlValue " + Text(device) + " " + Text(control) + " " + Text(value));
    (void)old;
    return 1;
}

FAKE_EXPORT D::Status OlFgSetInputVideoSource(D::Handle device, std::uint32_t source,
                                              std::uint32_t* old) {
    Grabber& g = grabber();
    std::lock_guard guard(g.lock);
    g.Log("OlFgSetInputVideoSource " + Text(device) + " " + Text(source));
    (void)old;
    return 1;
}
