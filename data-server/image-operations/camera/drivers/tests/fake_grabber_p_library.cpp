// A fake of driver P's board library for the tests: the six entry points, a device record laid
// out by grabber_p_device_record.h, frame memory as granted, a busy status, the acquisition record,
// and a status word and message after opening, all as fake_grabber_p_state.h says.
#include <data-server/image-operations/camera/drivers/tests/fake_grabber_p_state.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

using ostra::testing::FakeGrabberPState;
namespace grabber_p = ostra::grabber_p;

namespace {

// One state for the whole library, shared by every opening. Tests reach it through
// fakeGrabberPState() and must reset it themselves, since opening does not clear the logs or
// counters.
FakeGrabberPState g_state;
// Handed to the driver as the open device. It holds function and data pointers at fixed offsets,
// hence the pointer alignment.
alignas(void*) std::byte g_record[grabber_p::kRecordBytes];
// The record stores just a pointer to the message, so the text needs storage that outlives
// mvOpenDevice.
char g_message[256];

// The caller must already hold g_state.lock; taking it here would lock a non-recursive mutex
// twice. A name and its values become one line, such as "170 18".
void Log(const char* name, std::initializer_list<long> values) {
    std::string line = name;
    for (const long v : values)
        line += " " + std::to_string(v);
    g_state.calls.push_back(line);
}

// Writes exactly sizeof(T) bytes at the slot's offset, so the argument's type must match what the
// driver reads there: two bytes for the status, a pointer for an entry.
template <class T>
void Put(grabber_p::Slot slot, T value) {
    std::memcpy(g_record + grabber_p::kRecordOffsets[slot], &value, sizeof value);
}

std::int32_t SelectInput(void*, std::int32_t v) {
    std::lock_guard guard(g_state.lock);
    Log("162", {v});
    return 1;
}
std::int32_t SelectTiming(void*, std::int32_t v) {
    std::lock_guard guard(g_state.lock);
    Log("170", {v});
    return 1;
}
std::int32_t CommitSetup(void*, std::int32_t v) {
    std::lock_guard guard(g_state.lock);
    Log("182", {v});
    return 1;
}
std::int32_t StartAcquire(void*, std::int32_t timeout) {
    std::lock_guard guard(g_state.lock);
    Log("214", {timeout});
    const std::uint32_t target = g_state.record[grabber_p::field::kTarget];
    // The frame is what the board leaves after its own binning: a line length of 1280 with factor
    // 3 gives 426 samples. The lower limit of 1 avoids a division by zero while the record is
    // still all zeros.
    const auto width = static_cast<std::int32_t>(g_state.record[grabber_p::field::kLineLength]) /
                       std::max(1, g_state.horizontalFactor);
    const auto height =
        static_cast<std::int32_t>(g_state.record[grabber_p::field::kLineCount]) /
        std::max<std::int32_t>(
            1, static_cast<std::int32_t>(g_state.record[grabber_p::field::kLineFactor]));
    g_state.targets.push_back(target);
    const std::size_t bytes = static_cast<std::size_t>(width) * height * 2;
    // Samples take two bytes. A full frame of 1280 x 1024 needs 2621440 bytes, so a second one
    // behind it ends exactly at 5242880. A frame that does not fit is logged and counted but not
    // written.
    if (target + bytes <= g_state.memory.size()) {
        auto* pixels = reinterpret_cast<std::uint16_t*>(g_state.memory.data() + target);
        for (std::int32_t y = 0; y < height; ++y)
            for (std::int32_t x = 0; x < width; ++x)
                pixels[static_cast<std::size_t>(y) * width + x] =
                    ostra::testing::FakeGrabberPPixel(g_state.frames, x, y);
    }
    // Raised after the fill, so the first frame carries number 0.
    ++g_state.frames;
    g_state.busyLeft = g_state.busyAnswers;
    return 1;
}
std::int32_t LoadLookup(void*, std::int32_t table, std::int32_t first, std::int32_t count,
                        const std::uint16_t* values) {
    std::lock_guard guard(g_state.lock);
    Log("258", {table, first, count});
    // The signs are checked before the count is widened to an unsigned size. A range outside the
    // table changes nothing, though the call is logged and still answers 1.
    if (table == grabber_p::kLookupTableNumber && first >= 0 && count >= 0 &&
        first + count <= 65536)
        std::memcpy(g_state.lookup.data() + first, values, static_cast<std::size_t>(count) * 2);
    return 1;
}
std::int32_t AcquireStatus(void*, std::int32_t question) {
    std::lock_guard guard(g_state.lock);
    ++g_state.busyQuestions;
    if (question != grabber_p::kBusyQuestion)
        return 0;
    // A negative count means busy for ever and must not reach the decrement below.
    if (g_state.busyLeft < 0)
        return 1;
    if (g_state.busyLeft == 0)
        return 0;
    --g_state.busyLeft;
    return 1;
}
std::int32_t ApplyTiming(void*) {
    std::lock_guard guard(g_state.lock);
    Log("466", {});
    return 1;
}
std::int32_t SetTiming(void*, std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d,
                       std::int32_t e, std::int32_t f) {
    std::lock_guard guard(g_state.lock);
    Log("470", {a, b, c, d, e, f});
    // Of the several timing calls, the one with a = 0 and f = 1 carries the horizontal factor in
    // d. Without the test on f, later calls with d = 1 would overwrite it.
    if (a == 0 && f == 1)
        g_state.horizontalFactor = d;
    return 1;
}
// Neither this nor ReadRecord is logged, so tests inspect the record itself. StartAcquire takes
// the target and the frame size from this copy.
std::int32_t WriteRecord(void*, std::uint32_t* record) {
    std::lock_guard guard(g_state.lock);
    std::memcpy(g_state.record.data(), record, sizeof g_state.record);
    return 1;
}
std::int32_t ReadRecord(void*, std::uint32_t* record) {
    std::lock_guard guard(g_state.lock);
    std::memcpy(record, g_state.record.data(), sizeof g_state.record);
    return 1;
}
std::int32_t Abort(void*, std::int32_t a, std::int32_t b) {
    std::lock_guard guard(g_state.lock);
    Log("582", {a, b});
    ++g_state.aborts;
    g_state.busyLeft = 0;
    return 1;
}
std::int32_t AllocateFrames(void*, std::int32_t bytes) {
    std::lock_guard guard(g_state.lock);
    Log("650", {bytes});
    // A refusal leaves earlier memory and its pointer in place. With a grant of 2621440, a request
    // for 5242880 is refused whole, not cut down.
    if (bytes <= 0 || bytes > g_state.grantBytes)
        return 0;
    g_state.memory.assign(static_cast<std::size_t>(bytes), std::byte{0});
    // Stored after the assignment, which may have moved the block.
    Put(grabber_p::kFrameMemory, g_state.memory.data());
    return 1;
}

} // namespace

extern "C" {

// C linkage and default visibility let the test find this by its plain name at run time.
__attribute__((visibility("default"))) FakeGrabberPState* fakeGrabberPState() {
    return &g_state;
}

__attribute__((visibility("default"))) void* mvOpenDevice(void*, const char* const* script, void*,
                                                          void*) {
    std::lock_guard guard(g_state.lock);
    // Refused openings are counted too.
    ++g_state.opens;
    g_state.script.clear();
    for (const char* const* line = script; line != nullptr && *line != nullptr; ++line)
        g_state.script.emplace_back(*line);
    if (g_state.refuseOpen)
        return nullptr;
    // Must come before the slots are filled; it also removes the frame memory pointer of an
    // earlier opening.
    std::memset(g_record, 0, sizeof g_record);
    std::snprintf(g_message, sizeof g_message, "%s", g_state.message.c_str());
    Put(grabber_p::kMessage, static_cast<char*>(g_message));
    Put(grabber_p::kStatus, g_state.status);
    Put(grabber_p::kSelectInput, &SelectInput);
    Put(grabber_p::kSelectTiming, &SelectTiming);
    Put(grabber_p::kCommitSetup, &CommitSetup);
    Put(grabber_p::kStartAcquire, &StartAcquire);
    Put(grabber_p::kLoadLookup, &LoadLookup);
    Put(grabber_p::kAcquireStatus, &AcquireStatus);
    Put(grabber_p::kApplyTiming, &ApplyTiming);
    Put(grabber_p::kSetTiming, &SetTiming);
    Put(grabber_p::kWriteRecord, &WriteRecord);
    Put(grabber_p::kReadRecord, &ReadRecord);
    Put(grabber_p::kAbort, &Abort);
    Put(grabber_p::kAllocateFrames, &AllocateFrames);
    return g_record;
}

__attribute__((visibility("default"))) std::int32_t mvCloseDevice(void*) {
    std::lock_guard guard(g_state.lock);
    ++g_state.closes;
    return 1;
}

__attribute__((visibility("default"))) std::int32_t mvInterpretString(void*, const char* text) {
    std::lock_guard guard(g_state.lock);
    g_state.interpreted.emplace_back(text);
    return 1;
}

// This and the next two do nothing; they complete the set of six exported names.
__attribute__((visibility("default"))) std::int32_t mvEntryOrdinal4() {
    return 0;
}
__attribute__((visibility("default"))) std::int32_t mvAddUserFunction() {
    return 0;
}
__attribute__((visibility("default"))) std::int32_t mvGetIniFilename() {
    return 0;
}

} // extern "C"
