// A fake of the video board's main library for the tests: exports its 18 entry points (one fewer,
// MbufGetColor, when built with FAKE_GRABBER_M_LACKS_ENTRY), simulates one digitizer of a chosen
// size, band count and channel count, allocates real buffers with a row pitch wider than a row,
// writes the board pattern (fake_board_control.h) into a buffer on every grab, and records every
// call. Knobs: "Width", "Height" (642 x 480), "Bands" (1), "Channels" (4), "FailDigitizer",
// "FailBuffer" (allocations answer 0), "ClearLog" (the calls so far are forgotten). Counters:
// "Digitizers", "Buffers" (allocated, not freed), "Frames" (grabs since the reset).
#include <data-server/image-operations/camera/drivers/frame_grabber_m_calls.h>
#include <data-server/image-operations/camera/tests/fake_board_control.h>
#include <data-server/image-operations/camera/tests/fake_device_writes.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

// Simulates the board's application, system, digitizer and buffers with one locked state and small
// fixed or counted ids. A driver allocates a buffer that owns its pixels, makes children of it
// that own none, grabs into the child over every band and reads pixels through the host address
// and pitch it inquires. Children find the memory through their parent's id, so the parent must
// outlive their use. Board calls are logged on entry, with pointers written as "@" or "null" so
// that the text does not change with addresses.
#define FAKE_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

using ostra::GrabberMCalls::Id;
namespace M = ostra::GrabberMCalls;

constexpr std::int64_t kExtraPitch = 24; // bytes past each row

// One entry of the id table. Either it owns `memory`, or it names a parent and is a view of one
// band or of the whole picture.
struct Buffer {
    Id parent = 0;      // 0 for a buffer of its own memory
    Id band = 0;        // of a band child
    bool whole = false; // a two-dimensional child over every band
    std::int64_t bands = 1, width = 0, height = 0;
    // Planar: all rows of band 0, then all rows of band 1, then band 2. A 642 x 480 buffer of
    // three bands takes 3 * 480 * 666 = 959040 bytes.
    std::vector<std::uint8_t> memory; // bands x height x pitch, of a buffer of its own
};

struct Board {
    std::mutex lock;
    std::string log;
    std::int64_t width = 642, height = 480, bands = 1, channels = 4;
    std::int64_t failDigitizer = 0, failBuffer = 0;
    std::int64_t frames = 0, digitizers = 0;
    // Counts up from 100, clear of the fixed ids 1 (application), 2 (system) and 10 (digitizer),
    // and of 0, which means failure or no parent. A reset does not rewind it.
    Id nextId = 100;
    std::map<Id, Buffer> buffers;

    void Reset() {
        log.clear();
        width = 642;
        height = 480;
        bands = 1;
        channels = 4;
        failDigitizer = failBuffer = 0;
        frames = 0;
        // buffers and digitizers a driver still holds stay valid
    }
    // The caller holds `lock`. The format attribute counts `this` as argument 1, so the format is
    // number 2 and the values start at 3.
    void Log(const char* format, ...) __attribute__((format(printf, 2, 3))) {
        char line[256];
        va_list arguments;
        va_start(arguments, format);
        // A line longer than 255 characters is cut, not overrun.
        std::vsnprintf(line, sizeof line, format, arguments);
        va_end(arguments);
        log += line;
        log += '\n';
    }
    // Row pitch in bytes: 642 pixels of one byte give 666.
    std::int64_t Pitch(const Buffer& b) const { return b.width + kExtraPitch; }
    // Finds the entry with the pixels: an owning buffer gives itself, a child its direct parent.
    // Null comes back for an unknown id and for a child whose parent has been freed, so callers
    // must check.
    Buffer* Root(Id id) {
        auto found = buffers.find(id);
        if (found == buffers.end())
            return nullptr;
        if (found->second.parent == 0)
            return &found->second;
        auto parent = buffers.find(found->second.parent);
        return parent == buffers.end() ? nullptr : &parent->second;
    }
    std::int64_t BandIndex(Id band) const {
        // Any band other than green and blue maps to plane 0, which covers mono, red and the whole
        // child, whose `band` is 0.
        return band == M::kBandGreen ? 1 : band == M::kBandBlue ? 2 : 0;
    }
};

Board& board() {
    static Board b;
    return b;
}

} // namespace

FAKE_EXPORT void FakeBoardReset() {
    std::lock_guard guard(board().lock);
    board().Reset();
}

// The size, band and channel knobs change only what `MdigInquire` answers. Buffers get their shape
// from the driver's own allocation call, and existing ones keep it.
FAKE_EXPORT void FakeBoardSetKnob(const char* name, std::int64_t value) {
    Board& b = board();
    std::lock_guard guard(b.lock);
    const std::string knob(name);
    if (knob == "Width")
        b.width = value;
    else if (knob == "Height")
        b.height = value;
    else if (knob == "Bands")
        b.bands = value;
    else if (knob == "Channels")
        b.channels = value;
    else if (knob == "FailDigitizer")
        b.failDigitizer = value;
    else if (knob == "FailBuffer")
        b.failBuffer = value;
    else if (knob == "ClearLog")
        b.log.clear();
}

// Returns the full log length whatever the capacity, so a result of `capacity` or more means the
// copy was cut.
FAKE_EXPORT std::int64_t FakeBoardCallLog(char* out, std::int64_t capacity) {
    Board& b = board();
    std::lock_guard guard(b.lock);
    if (out != nullptr && capacity > 0) {
        const auto n = std::min<std::size_t>(b.log.size(), std::size_t(capacity - 1));
        std::memcpy(out, b.log.data(), n);
        out[n] = '\0';
    }
    return static_cast<std::int64_t>(b.log.size());
}

FAKE_EXPORT std::int64_t FakeBoardCount(const char* what) {
    Board& b = board();
    std::lock_guard guard(b.lock);
    const std::string counter(what);
    if (counter == "Digitizers")
        return b.digitizers;
    if (counter == "Frames")
        return b.frames;
    if (counter == "Buffers") {
        std::int64_t n = 0;
        // Children are left out: a buffer with a whole child and three band children counts as 1.
        for (const auto& [id, buffer] : b.buffers)
            n += buffer.parent == 0 ? 1 : 0;
        return n;
    }
    return -1;
}

// The id comes back as the return value; `out` is only noted in the log.
FAKE_EXPORT Id MappAlloc(Id initFlag, Id* out) {
    std::lock_guard guard(board().lock);
    board().Log("MappAlloc %lld %s", static_cast<long long>(initFlag), out ? "@" : "null");
    return 1;
}

FAKE_EXPORT void MappFree(Id application) {
    std::lock_guard guard(board().lock);
    board().Log("MappFree %lld", static_cast<long long>(application));
}

FAKE_EXPORT Id MsysAlloc(void* systemEntry, Id number, Id initFlag, Id* out) {
    std::lock_guard guard(board().lock);
    board().Log("MsysAlloc %s %lld %lld %s", systemEntry ? "@" : "null",
                static_cast<long long>(number), static_cast<long long>(initFlag),
                out ? "@" : "null");
    // 2 is the one system id that buffer and digitizer allocation accept, so a null entry makes
    // those fail as well if the driver goes on with the 0.
    return systemEntry != nullptr ? 2 : 0;
}

FAKE_EXPORT void MappControl(Id control, Id value) {
    std::lock_guard guard(board().lock);
    board().Log("MappControl %lld %lld", static_cast<long long>(control),
                static_cast<long long>(value));
}

FAKE_EXPORT void MsysFree(Id system) {
    std::lock_guard guard(board().lock);
    board().Log("MsysFree %lld", static_cast<long long>(system));
}

FAKE_EXPORT Id MbufAllocColor(Id system, Id bands, Id width, Id height, Id bits, Id attribute,
                              Id* out) {
    Board& b = board();
    std::lock_guard guard(b.lock);
    b.Log("MbufAllocColor %lld %lld %lld %lld %lld 0x%llX", static_cast<long long>(system),
          static_cast<long long>(bands), static_cast<long long>(width),
          static_cast<long long>(height), static_cast<long long>(bits),
          static_cast<unsigned long long>(attribute));
    // Only one-band and three-band pictures exist here, and `system` must be the id given by
    // `MsysAlloc`.
    if (b.failBuffer != 0 || system != 2 || width <= 0 || height <= 0 || (bands != 1 && bands != 3))
        return 0;
    (void)out;
    const Id id = b.nextId++;
    Buffer& buffer = b.buffers[id];
    buffer.bands = bands;
    buffer.width = width;
    buffer.height = height;
    // Needs `buffer.width` set first, since the pitch is worked out from it.
    buffer.memory.assign(static_cast<std::size_t>(bands * height * b.Pitch(buffer)), 0);
    return id;
}

FAKE_EXPORT Id MbufChildColor(Id parent, Id band, Id* out) {
    Board& b = board();
    std::lock_guard guard(b.lock);
    b.Log("MbufChildColor %lld 0x%llX", static_cast<long long>(parent),
          static_cast<unsigned long long>(band));
    (void)out;
    const Buffer* root = b.Root(parent);
    // Mono goes with one-band buffers and nothing else does: mono of a three-band buffer is
    // refused, and so is red of a one-band buffer.
    if (root == nullptr || (root->bands == 1) != (band == M::kBandMono))
        return 0;
    const Id id = b.nextId++;
    // Inserting into a std::map leaves pointers to its other elements valid, so `root` can still
    // be read below. A container that moves its elements would break this.
    Buffer& child = b.buffers[id];
    child.parent = parent;
    child.band = band;
    child.width = root->width;
    child.height = root->height;
    return id;
}

FAKE_EXPORT Id MbufChildColor2d(Id parent, Id band, Id x, Id y, Id width, Id height, Id* out) {
    Board& b = board();
    std::lock_guard guard(b.lock);
    b.Log("MbufChildColor2d %lld %lld %lld %lld %lld %lld", static_cast<long long>(parent),
          static_cast<long long>(band), static_cast<long long>(x), static_cast<long long>(y),
          static_cast<long long>(width), static_cast<long long>(height));
    (void)out;
    const Buffer* root = b.Root(parent);
    // Accepts just the full picture over all bands; an offset or a smaller size answers 0.
    if (root == nullptr || band != M::kAllBands || x != 0 || y != 0 || width != root->width ||
        height != root->height)
        return 0;
    const Id id = b.nextId++;
    Buffer& child = b.buffers[id];
    child.parent = parent;
    // Marks the child as a grab target; `MdigGrab` ignores buffers without it.
    child.whole = true;
    child.width = width;
    child.height = height;
    return id;
}

#ifndef FAKE_GRABBER_M_LACKS_ENTRY
// Records the call and leaves `target` as it is; a driver reads pixels through the host address.
FAKE_EXPORT void MbufGetColor(Id buffer, Id band, void* target) {
    std::lock_guard guard(board().lock);
    board().Log("MbufGetColor %lld %lld %s", static_cast<long long>(buffer),
                static_cast<long long>(band), target ? "@" : "null");
}
#endif

FAKE_EXPORT Id MbufInquire(Id id, Id what, void* out) {
    Board& b = board();
    std::lock_guard guard(b.lock);
    b.Log("MbufInquire %lld 0x%llX", static_cast<long long>(id),
          static_cast<unsigned long long>(what));
    (void)out;
    auto found = b.buffers.find(id);
    Buffer* root = b.Root(id);
    if (found == b.buffers.end() || root == nullptr)
        return 0;
    const Buffer& buffer = found->second;
    switch (what) {
    case M::kInquireHostAddress:
        // The first byte of the band's plane. For the green child of a 642 x 480 buffer that is 1
        // * 480 * 666 = 319680 bytes in; a whole child gets the start of the memory. The address
        // holds until the owning buffer is freed.
        return reinterpret_cast<Id>(root->memory.data() +
                                    b.BandIndex(buffer.band) * root->height * b.Pitch(*root));
    case M::kInquirePitchBytes:
        // Taken from the owner, whose layout the rows follow.
        return b.Pitch(*root);
    case M::kInquireBufferWidth:
        return buffer.width;
    case M::kInquireBufferHeight:
        return buffer.height;
    default:
        return 0;
    }
}

// Removes this entry alone. Children of a freed buffer stay in the table, but inquiries on them
// answer 0 and grabs into them do nothing.
FAKE_EXPORT void MbufFree(Id id) {
    Board& b = board();
    std::lock_guard guard(b.lock);
    b.Log("MbufFree %lld", static_cast<long long>(id));
    b.buffers.erase(id);
}

FAKE_EXPORT Id MdigAlloc(Id system, Id number, const char* format, Id initFlag, Id* out) {
    Board& b = board();
    std::lock_guard guard(b.lock);
    b.Log("MdigAlloc %lld %lld %s 0x%llX %s", static_cast<long long>(system),
          static_cast<long long>(number), format ? format : "null",
          static_cast<unsigned long long>(initFlag), out ? "@" : "null");
    if (b.failDigitizer != 0 || system != 2 || format == nullptr)
        return 0;
    // Counted up here and down in `MdigFree`, so a driver that frees what it allocates ends at 0.
    // The id is 10 each time.
    ++b.digitizers;
    return 10;
}

FAKE_EXPORT void MdigFree(Id digitizer) {
    Board& b = board();
    std::lock_guard guard(b.lock);
    b.Log("MdigFree %lld", static_cast<long long>(digitizer));
    --b.digitizers;
}

// Completes within the call. Just a child over every band is written; for any other target the
// call is logged but no frame is counted.
FAKE_EXPORT void MdigGrab(Id digitizer, Id target) {
    Board& b = board();
    std::lock_guard guard(b.lock);
    b.Log("MdigGrab %lld %lld", static_cast<long long>(digitizer), static_cast<long long>(target));
    auto found = b.buffers.find(target);
    Buffer* root = b.Root(target);
    if (found == b.buffers.end() || !found->second.whole || root == nullptr)
        return;
    // Raised before the pattern is written, so the first grab after a reset carries number 1.
    const std::int64_t frame = ++b.frames;
    const std::int64_t pitch = b.Pitch(*root);
    // Declared after the table lookup and the frame count, so the thread sanitizer still checks
    // those writes and skips the pixel writes below.
    const ostra::testing::DeviceWrites dma;
    for (std::int64_t band = 0; band < root->bands; ++band)
        for (std::int64_t y = 0; y < root->height; ++y) {
            // Plane first, then row: band 1, y = 2 of a 642 x 480 buffer starts at (480 + 2) * 666
            // = 321012. The 24 bytes past the row are not written.
            std::uint8_t* row = root->memory.data() + (band * root->height + y) * pitch;
            for (std::int64_t x = 0; x < root->width; ++x)
                row[x] = ostra::testing::FakeBoardPattern(frame, x, y, band);
        }
}

// Answers from the knobs as they stand now, so a test must set them before the driver asks.
FAKE_EXPORT Id MdigInquire(Id digitizer, Id what, void* out) {
    Board& b = board();
    std::lock_guard guard(b.lock);
    b.Log("MdigInquire %lld %lld %s", static_cast<long long>(digitizer),
          static_cast<long long>(what), out ? "@" : "null");
    switch (what) {
    case M::kInquireWidth:
        return b.width;
    case M::kInquireHeight:
        return b.height;
    case M::kInquireBands:
        return b.bands;
    case M::kInquireChannels:
        return b.channels;
    default:
        return 0;
    }
}

// Selecting a channel does not change the pattern; the log alone shows the choice.
FAKE_EXPORT void MdigChannel(Id digitizer, Id channel) {
    std::lock_guard guard(board().lock);
    board().Log("MdigChannel %lld 0x%llX", static_cast<long long>(digitizer),
                static_cast<unsigned long long>(channel));
}

// The digitizer id is left out of the line, so a test compares only the reference and its value.
FAKE_EXPORT void MdigReference(Id digitizer, Id reference, Id value) {
    std::lock_guard guard(board().lock);
    board().Log("MdigReference %lld %lld", static_cast<long long>(reference),
                static_cast<long long>(value));
    (void)digitizer;
}

FAKE_EXPORT void MdigControl(Id digitizer, Id control, double value) {
    std::lock_guard guard(board().lock);
    // %g drops trailing zeros, so 5.0 is logged as "5"; expected lines must be written that way.
    board().Log("MdigControl %lld %g", static_cast<long long>(control), value);
    (void)digitizer;
}
