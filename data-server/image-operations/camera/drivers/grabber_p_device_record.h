// The device record of driver P's board library as this system reads it: one table of byte
// offsets for the record's fields and operations, the operations' signatures and the fields of
// the acquisition record. The maker leaves the record to its library; the table holds the
// layout of the library this system is built against (pointer-sized slots, in the order of the
// maker's 32-bit record) and is the one place to change for another build of the library.
// Every operation takes the device record first.
#pragma once

#include <data-server/image-operations/camera/camera_library_names.h>

#include <array>
#include <cstddef>
#include <cstdint>

namespace ostra::grabber_p {

enum Slot : int {
    kFrameMemory,    // address of the frame memory the library mapped (after AllocateFrames)
    kMessage,        // address of the zero-terminated text of the last status
    kStatus,         // 16-bit status word: low 12 bits a code, bit 15 clear an error, bit 14 clear
                     // a warning
    kSelectInput,    // (273) at a binning change
    kSelectTiming,   // (18) at a binning change
    kCommitSetup,    // (1) ends a binning change
    kStartAcquire,   // (time-out 0 or 1000 ms) into the target of the acquisition record
    kLoadLookup,     // (table, first, count, 16-bit values) the input lookup table
    kAcquireStatus,  // (11) -> non-zero while busy
    kApplyTiming,    // () after the timing entries
    kSetTiming,      // (six integers) one timing entry
    kWriteRecord,    // (record) the acquisition record
    kReadRecord,     // (record) the acquisition record
    kAbort,          // (0, 0)
    kAllocateFrames, // (bytes) -> non-zero when granted
    kSlotCount
};

// The byte offset of each slot in the device record.
inline constexpr std::array<std::size_t, kSlotCount> kRecordOffsets = [] {
    std::array<std::size_t, kSlotCount> offsets{};
    for (std::size_t i = 0; i < offsets.size(); ++i)
        offsets[i] = i * sizeof(void*);
    return offsets;
}();
inline constexpr std::size_t kRecordBytes = kSlotCount * sizeof(void*);

using OneArgument = std::int32_t (*)(void* device, std::int32_t value);
using TwoArguments = std::int32_t (*)(void* device, std::int32_t a, std::int32_t b);
using NoArgument = std::int32_t (*)(void* device);
using SixArguments = std::int32_t (*)(void* device, std::int32_t a, std::int32_t b, std::int32_t c,
                                      std::int32_t d, std::int32_t e, std::int32_t f);
using LookupTable = std::int32_t (*)(void* device, std::int32_t table, std::int32_t first,
                                     std::int32_t count, const std::uint16_t* values);
using RecordAccess = std::int32_t (*)(void* device, std::uint32_t* record);

// The acquisition record: 24 32-bit words.
inline constexpr std::size_t kAcquisitionWords = 24;
using AcquisitionRecord = std::array<std::uint32_t, kAcquisitionWords>;
namespace field {
inline constexpr std::size_t kMode = 0;       // the two low bits of its first byte
inline constexpr std::size_t kLineLength = 1; // samples per line after the camera's binning
inline constexpr std::size_t kLineCount = 2;  // lines per frame after the camera's binning
inline constexpr std::size_t kLineFactor = 3; // lines summed by the board
inline constexpr std::size_t kLinePitch = 4;  // 1024 / line length + 2
inline constexpr std::size_t kEnable = 5;     // a 16-bit field in the low half: 1
inline constexpr std::size_t kReservedA = 6;  // 0
inline constexpr std::size_t kReservedB = 7;  // 0
inline constexpr std::size_t kTarget = 8;     // frame offset into the frame memory, bytes
} // namespace field
inline constexpr std::uint32_t kModeBits = 0x3;

// Arguments of the calls the driver makes.
inline constexpr std::int32_t kSelectInputValue = 273;
inline constexpr std::int32_t kSelectTimingValue = 18;
inline constexpr std::int32_t kBusyQuestion = 11;
inline constexpr std::int32_t kLookupTableNumber = 15;

// The entry points of the library, in binding order; the fourth is exported by number in the
// maker's library and by this name in the one this system loads.
inline constexpr const char* kLibraryBaseName = camera_library::kGrabberP.defaultBase;
inline constexpr std::array<const char*, 6> kEntryNames{"mvOpenDevice",     "mvCloseDevice",
                                                        "mvEntryOrdinal4",  "mvAddUserFunction",
                                                        "mvGetIniFilename", "mvInterpretString"};
using OpenDevice = void* (*)(void* reserved, const char* const* script, void* work, void* ordinal4);
using CloseDevice = std::int32_t (*)(void* device);
using InterpretString = std::int32_t (*)(void* device, const char* text);
// The caller's work record handed to the library at opening.
inline constexpr std::size_t kWorkRecordBytes = 256;

} // namespace ostra::grabber_p
