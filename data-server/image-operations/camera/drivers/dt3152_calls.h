// The outside libraries of the "Data Translation DT3152" board as its driver calls them: the
// device library (three entry points) and the frame-grabber library (ten), their C signatures,
// the records they fill and the numbers the driver passes, written once. A call succeeded when its
// status is not 0.
#pragma once

#include <cstdint>

namespace ostra::Dt3152Calls {

using Status = std::int32_t;
using Handle = std::uint64_t; // a device, a frame or an acquisition job; 0 means none

inline constexpr const char* kFrameLibrary = "OLFG32";
inline constexpr const char* kDeviceLibrary = "OLIMG32";

// What OlImgGetDeviceInfo fills: the first board's alias, by which it is opened.
struct DeviceInfo {
    std::uint32_t size; // set by the caller to sizeof(DeviceInfo)
    std::uint32_t type;
    char alias[32];
    std::uint32_t reserved[3];
};
static_assert(sizeof(DeviceInfo) == 52);

// What OlFgMapFrame fills: where the frame's memory lies and how it is laid out.
struct FrameInfo {
    std::uint8_t* base;
    std::uint32_t width;
    std::uint32_t height;
    std::uint32_t bytesPerRow;
    std::uint32_t reserved;
};

inline constexpr std::uint32_t kBuiltInFrame = 1;
inline constexpr std::uint32_t kAnyFrame = 0xFFFF;

#define DT_DEVICE_ENTRIES(DT_ENTRY)                                                                \
    DT_ENTRY(OlImgOpenDevice, (const char* alias, Handle* device))                                 \
    DT_ENTRY(OlImgCloseDevice, (Handle device))                                                    \
    DT_ENTRY(OlImgGetDeviceInfo, (DeviceInfo * records, std::uint32_t bytes))

#define DT_FRAME_ENTRIES(DT_ENTRY)                                                                 \
    DT_ENTRY(OlFgAcquireFrameToDevice, (Handle device, Handle frame))                              \
    DT_ENTRY(OlFgAsyncAcquireFrameToDevice, (Handle device, Handle frame, Handle * job))           \
    DT_ENTRY(OlFgIsAsyncAcquireJobDone, (Handle device, Handle job, std::uint32_t * done,          \
                                         std::uint32_t * status, std::uint32_t * bytes))           \
    DT_ENTRY(OlFgCancelAsyncAcquireJob, (Handle device, Handle job, std::uint32_t * status))       \
    DT_ENTRY(OlFgAllocateBuiltInFrame,                                                             \
             (Handle device, std::uint32_t kind, std::uint32_t number, Handle * frame))            \
    DT_ENTRY(OlFgDestroyFrame, (Handle device, Handle frame))                                      \
    DT_ENTRY(OlFgMapFrame, (Handle device, Handle frame, FrameInfo * info))                        \
    DT_ENTRY(OlFgUnmapFrame, (Handle device, std::uint8_t * base))                                 \
    DT_ENTRY(OlFgSetInputControlValue,                                                             \
             (Handle device, std::uint32_t control, std::uint32_t value, std::uint32_t * old))     \
    DT_ENTRY(OlFgSetInputVideoSource, (Handle device, std::uint32_t source, std::uint32_t * old))

enum DeviceEntry : int {
#define DT_ENUM(name, arguments) k##name,
    DT_DEVICE_ENTRIES(DT_ENUM) kDeviceEntryCount
};
enum FrameEntry : int { DT_FRAME_ENTRIES(DT_ENUM) kFrameEntryCount };
#undef DT_ENUM

namespace Fn {
#define DT_TYPE(name, arguments) using name = Status(*) arguments;
DT_DEVICE_ENTRIES(DT_TYPE)
DT_FRAME_ENTRIES(DT_TYPE)
#undef DT_TYPE
} // namespace Fn

} // namespace ostra::Dt3152Calls
