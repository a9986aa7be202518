// A fake of the cooled camera's control library for the tests: exports the 38 entry points (one
// fewer when built with FAKE_COOLED_CAMERA_LACKS_CANCEL), simulates a 12-bit camera that writes
// its image line by line at the address given over a few hundred milliseconds, counts images
// and pixels, reports a running acquisition, and records every call.
#include <data-server/image-operations/camera/tests/fake_cooled_camera.h>
#include <data-server/image-operations/camera/tests/fake_device_writes.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

// Plays the camera with one Camera object per loaded library, which the exported functions share.
// Each camera entry point records its call first and then acts or answers. A snap or a series goes
// through startWriter, which starts a thread that fills the caller's buffer in writeImages; exit,
// switching off, cancel and reset go through endWriter, which joins that thread. The caller's
// buffer must therefore stay valid until a single image is done or endWriter has returned. The
// functions are exported with C linkage so that they can be looked up by their plain names.
#define FAKE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

using std::int32_t;
using Clock = std::chrono::steady_clock;

struct Camera {
    std::mutex lock; // guards the log, the settings and the writer's start and end
    std::string log;
    int32_t sizeX = 0, sizeY = 0;
    int32_t failInit = 0, frameMilliseconds = 300, refuseStart = 0, throwFromCounters = 0;
    int32_t reportBusy = 0;
    // The counters and flags are atomic because the writer thread changes them while entry points
    // read them without the lock.
    std::atomic<int32_t> images{0};
    std::atomic<int32_t> pixels{0};
    std::atomic<bool> acquiring{false};
    std::atomic<bool> writing{false};
    std::atomic<bool> stop{false};
    std::condition_variable wake;
    std::thread writer;

    // The library goes (closed by its last user): its writer ends first.
    ~Camera() {
        {
            // Setting stop under the lock closes the gap between the writer's test of stop and its
            // going to sleep; otherwise the wake-up could fall into that gap and be missed.
            const std::lock_guard hold(lock);
            stop = true;
        }
        wake.notify_all();
        // Destroying a std::thread that is still joinable ends the program, so a writer that has
        // already finished must be joined too.
        if (writer.joinable())
            writer.join();
    }
};

Camera& camera() {
    // Built at the first call and destroyed when the library is unloaded or the program ends,
    // which runs the destructor above.
    static Camera one;
    return one;
}

void record(const std::string& call) {
    // The mutex is not recursive, so record must not be called by code that already holds the
    // lock.
    const std::lock_guard hold(camera().lock);
    camera().log += call + "\n";
}

std::string args(std::initializer_list<int32_t> values) {
    std::string text;
    for (int32_t value : values)
        text += (text.empty() ? "" : ",") + std::to_string(value);
    return text;
}

// Writes images into `image` from its own thread: one, or a series until stopped.
void writeImages(std::uint16_t* image, int32_t width, int32_t height, bool series,
                 int32_t frameMilliseconds) {
    Camera& c = camera();
    // Counts the images of this start only, so each start begins again with the pattern of image
    // 0, while the images counter runs on until a reset.
    int32_t run = 0;
    do {
        const auto start = Clock::now();
        c.pixels = 0;
        int32_t written = 0;
        while (written < height) {
            const auto elapsed =
                std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
            // Works out how many lines should be there by now. With 517 lines and 300 ms it is 1
            // line at once, 6 * 517 / 300 = 10 lines after 5 ms and all 517 after 299 ms. The
            // outer limit stops a late wake-up from writing past the last line, and the inner one
            // avoids dividing by zero when the knob is 0.
            const auto due = static_cast<int32_t>(std::min<std::int64_t>(
                height, (elapsed + 1) * height / std::max(1, frameMilliseconds)));
            for (; written < due; ++written) {
                const ostra::testing::DeviceWrites dma;
                for (int32_t x = 0; x < width; ++x)
                    image[std::size_t(written) * std::size_t(width) + std::size_t(x)] =
                        ostra::testing::FakeCooledCameraPattern(run, x, written);
                // Raised only after the whole line is in the buffer, so a caller who sees the
                // count can expect those pixels to be written.
                c.pixels += width;
            }
            if (written >= height)
                break;
            std::unique_lock hold(c.lock);
            // Sleeps 5 ms between batches of lines but wakes at once on stop. The image is then
            // left part-written and is not counted.
            if (c.wake.wait_for(hold, std::chrono::milliseconds(5), [&] { return c.stop.load(); }))
                return;
        }
        ++c.images;
        ++run;
    } while (series && !c.stop);
}

// Ends the writer, if any, and waits for it: nothing is written after this returns.
void endWriter() {
    Camera& c = camera();
    std::thread writer;
    {
        const std::lock_guard hold(c.lock);
        c.stop = true;
        // The thread is moved out under the lock and joined after its release. The writer takes
        // the same lock for its wait, so joining while holding it would deadlock.
        writer = std::move(c.writer);
    }
    c.wake.notify_all();
    if (writer.joinable())
        writer.join();
    // Cleared only after the join; any earlier and the writer could miss the request and run on.
    c.stop = false;
    c.writing = false;
    c.acquiring = false;
}

int32_t startWriter(void* image, bool series) {
    Camera& c = camera();
    // Comes before the lock because endWriter takes it itself. It is needed even when the last
    // image is complete: its thread is still joinable, and assigning a new thread over it would
    // end the program.
    endWriter();
    const std::lock_guard hold(c.lock);
    if (c.refuseStart || image == nullptr || c.sizeX <= 0 || c.sizeY <= 0)
        return 0;
    // Both flags are set before the thread starts, since a fast writer could otherwise clear them
    // first and leave them stuck at true.
    c.acquiring = true;
    c.writing = true;
    // The thread gets its own copies of size and frame time, so settings changed during a run take
    // effect at the next start. The buffer must hold width * height 16-bit samples.
    c.writer =
        std::thread([image, width = c.sizeX, height = c.sizeY, series, ms = c.frameMilliseconds] {
            writeImages(static_cast<std::uint16_t*>(image), width, height, series, ms);
            camera().writing = false;
            // A single image ends the acquisition by itself; a series counts as acquiring until
            // endWriter clears the flag.
            if (!series)
                camera().acquiring = false;
        });
    return 1;
}

void setSize(int32_t& field, int32_t value) {
    const std::lock_guard hold(camera().lock);
    field = value;
}

} // namespace

// ---- the camera's entry points ----
FAKE_EXPORT int32_t CamInitCamera() {
    record("CamInitCamera()");
    return camera().failInit ? 0 : 1;
}
FAKE_EXPORT int32_t CamExitCamera() {
    record("CamExitCamera()");
    endWriter();
    return 1;
}
// The log line is made from the function's own name, so CamSetImageBinX with 2 gives
// "CamSetImageBinX(2)". The action runs after record has released the lock, so it may take the
// lock itself, as setSize does.
#define FAKE_SETTER(name, action)                                                                  \
    FAKE_EXPORT int32_t name(int32_t value) {                                                      \
        record(#name "(" + args({value}) + ")");                                                   \
        action;                                                                                    \
        return 1;                                                                                  \
    }
// The value is an expression worked out at each call, so a getter can follow the camera's current
// state.
#define FAKE_GETTER(name, value)                                                                   \
    FAKE_EXPORT int32_t name() {                                                                   \
        record(#name "()");                                                                        \
        return value;                                                                              \
    }
// With (void)0 a setting is recorded and otherwise dropped. Only the two sizes are kept;
// CamGetImageBinX, for one, answers 1 whatever was set.
FAKE_SETTER(CamSetImageOffsetX, (void)0)
FAKE_SETTER(CamSetImageOffsetY, (void)0)
FAKE_SETTER(CamSetImageSizeX, setSize(camera().sizeX, value))
FAKE_SETTER(CamSetImageSizeY, setSize(camera().sizeY, value))
FAKE_SETTER(CamSetImageBinX, (void)0)
FAKE_SETTER(CamSetImageBinY, (void)0)
FAKE_GETTER(CamGetImageOffsetX, 0)
FAKE_GETTER(CamGetImageOffsetY, 0)
FAKE_GETTER(CamGetImageSizeX, camera().sizeX)
FAKE_GETTER(CamGetImageSizeY, camera().sizeY)
FAKE_GETTER(CamGetImageBinX, 1)
FAKE_GETTER(CamGetImageBinY, 1)
FAKE_GETTER(CamGetImageMin, 0)
FAKE_GETTER(CamGetImageMax, 4095)
FAKE_SETTER(CamSetImageMax, (void)0)
FAKE_SETTER(CamSetImageMin, (void)0)
FAKE_SETTER(CamSetEnableDarkRefImage, (void)0)
FAKE_GETTER(CamGetEnableDarkRefImage, 0)
FAKE_SETTER(CamSetEnableWhiteRefImage, (void)0)
FAKE_GETTER(CamGetEnableWhiteRefImage, 0)
FAKE_SETTER(CamSetImageResolution, (void)0)
FAKE_GETTER(CamGetImageResolution, 12)
FAKE_SETTER(CamSetEnableImageWait, (void)0)
FAKE_GETTER(CamGetEnableImageWait, 0)
FAKE_SETTER(CamSetExpoTime, (void)0)
FAKE_GETTER(CamGetExpoTime, 0)
FAKE_GETTER(CamGetEnableAcquireImage, camera().acquiring || camera().reportBusy ? 1 : 0)
FAKE_GETTER(CamGetCurrentTmp, -25)
FAKE_EXPORT int32_t CamGetImageCounter() {
    record("CamGetImageCounter()");
    if (camera().throwFromCounters)
        throw std::runtime_error("the fake camera's counters fail");
    return camera().images;
}
FAKE_EXPORT int32_t CamGetPixelCounter() {
    record("CamGetPixelCounter()");
    if (camera().throwFromCounters)
        throw std::runtime_error("the fake camera's counters fail");
    // Starts again from 0 with each image; after a complete one it stays at width * height until
    // the next begins.
    return camera().pixels;
}
FAKE_EXPORT int32_t CamSnapSingleImage(void* image) {
    record(std::string("CamSnapSingleImage(") + (image ? "@" : "null") + ")");
    // Looks at the real flag only: the ReportBusy knob changes what CamGetEnableAcquireImage
    // answers but does not block a snap.
    if (camera().acquiring)
        return 0;
    return startWriter(image, false);
}
FAKE_EXPORT int32_t CamSetEnableAcquireImage(int32_t on, void* image) {
    record("CamSetEnableAcquireImage(" + args({on}) + "," + (image ? "@" : "null") + ")");
    // Switching off ignores the address and answers 1 even when nothing is running.
    if (!on) {
        endWriter();
        return 1;
    }
    if (camera().acquiring)
        return 0;
    return startWriter(image, true);
}
FAKE_SETTER(CamSnapSingleClearImage, (void)0)
FAKE_EXPORT int32_t CamReadParameterFile(const char*) {
    record("CamReadParameterFile()");
    return 1;
}
FAKE_EXPORT int32_t CamWriteParameterFile(const char*) {
    record("CamWriteParameterFile()");
    return 1;
}
#ifndef FAKE_COOLED_CAMERA_LACKS_CANCEL
FAKE_EXPORT int32_t CamCancelAcquiring() {
    record("CamCancelAcquiring()");
    endWriter();
    return 1;
}
#endif

// ---- the fake's own controls ----
FAKE_EXPORT void FakeCooledCameraReset() {
    // Must come first: a writer still running could raise the counters again after they are
    // cleared, and endWriter needs the lock that is taken below.
    endWriter();
    Camera& c = camera();
    const std::lock_guard hold(c.lock);
    c.log.clear();
    c.sizeX = c.sizeY = 0;
    c.failInit = c.refuseStart = c.throwFromCounters = c.reportBusy = 0;
    c.frameMilliseconds = 300;
    c.images = 0;
    c.pixels = 0;
}
FAKE_EXPORT void FakeCooledCameraSetKnob(const char* name, int32_t value) {
    Camera& c = camera();
    const std::lock_guard hold(c.lock);
    // A null name becomes an empty one, and a name that matches no knob is ignored without any
    // sign to the caller.
    const std::string knob = name ? name : "";
    if (knob == "FailInit")
        c.failInit = value;
    else if (knob == "FrameMilliseconds")
        c.frameMilliseconds = value;
    else if (knob == "RefuseStart")
        c.refuseStart = value;
    else if (knob == "ThrowFromCounters")
        c.throwFromCounters = value;
    else if (knob == "ReportBusy")
        c.reportBusy = value;
}
FAKE_EXPORT int32_t FakeCooledCameraCallLog(char* out, int32_t capacity) {
    Camera& c = camera();
    const std::lock_guard hold(c.lock);
    if (out != nullptr && capacity > 0) {
        // Keeps one byte for the closing zero. For the 16 characters of "CamInitCamera()\n" a
        // capacity of 17 copies them all, and a capacity of 10 copies 9.
        const auto n = std::min<std::size_t>(c.log.size(), std::size_t(capacity - 1));
        std::memcpy(out, c.log.data(), n);
        out[n] = '\0';
    }
    // Gives the full length even when less was copied, so a caller can ask with null and 0 first
    // and then provide room for that many plus one.
    return static_cast<int32_t>(c.log.size());
}
FAKE_EXPORT int32_t FakeCooledCameraWriting() {
    return camera().writing ? 1 : 0;
}
