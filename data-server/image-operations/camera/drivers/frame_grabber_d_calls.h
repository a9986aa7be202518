// The outside libraries of the "Frame grabber D" board as its driver calls them: the
// device library (three entry points) and the frame-grabber library (ten), their C signatures,
// the records they fill and the numbers the driver passes, written once. A call succeeded when its
// status is not 0.
#pragma once

#include <cstdint>

namespace ostra::GrabberDCalls {

using Status = std::int32_t;
using Handle = std::uint64_t; // a device, a frame or an acquisition job; 0 means none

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

#define GRABBER_D_DEVICE_ENTRIES(GRABBER_D_ENTRY)                                                  \
    GRABBER_D_ENTRY(OlImgOpenDevice, (const char* alias, Handle* device))                          \
    GRABBER_D_ENTRY(OlImgCloseDevice, (Handle device))                                             \
    GRABBER_D_ENTRY(OlImgGetDeviceInfo, (DeviceInfo * records, std::uint32_t bytes))

#define GRABBER_D_FRAME_ENTRIES(GRABBER_D_ENTRY)                                                   \
    GRABBER_D_ENTRY(OlFgAcquireFrameToDevice, (Handle device, Handle frame))                       \
    GRABBER_D_ENTRY(OlFgAsyncAcquireFrameToDevice, (Handle device, Handle frame, Handle * job))    \
    GRABBER_D_ENTRY(OlFgIsAsyncAcquireJobDone, (Handle device, Handle job, std::uint32_t * done,   \
                                                std::uint32_t * status, std::uint32_t * bytes))    \
    GRABBER_D_ENTRY(OlFgCancelAsyncAcquireJob,                                                     \
                    (Handle device, Handle job, std::uint32_t * status))                           \
    GRABBER_D_ENTRY(OlFgAllocateBuiltInFrame,                                                      \
                    (Handle device, std::uint32_t kind, std::uint32_t number, Handle * frame))     \
    GRABBER_D_ENTRY(OlFgDestroyFrame, (Handle device, Handle frame))                               \
    GRABBER_D_ENTRY(OlFgMapFrame, (Handle device, Handle frame, FrameInfo * info))                 \
    GRABBER_D_ENTRY(OlFgUnmapFrame, (Handle device, std::uint8_t * base))                          \
    GRABBER_D_ENTRY(OlFgSetInputControlValue, (Handle device, std::uint32_t control,               \
                                               std::uint32_t value, std::uint32_t * old))          \
    GRABBER_D_ENTRY(OlFgSetInputVideoSource,                                                       \
                    (Handle device, std::uint32_t source, std::uint32_t * old))

enum DeviceEntry : int {
#define GRABBER_D_ENUM(name, arguments) k##name,
    GRABBER_D_DEVICE_ENTRIES(GRABBER_D_ENUM) kDeviceEntryCount
};
enum FrameEntry : int { GRABBER_D_FRAME_ENTRIES(GRABBER_D_ENUM) kFrameEntryCount };
#undef GRABBER_D_ENUM

namespace Fn {
#define GRABBER_D_TYPE(name, arguments) using name = Status(*) arguments;
GRABBER_D_DEVICE_ENTRIES(GRABBER_D_TYPE)
GRABBER_D_FRAME_ENTRIES(GRABBER_D_TYPE)
#undef GRABBER_D_TYPE
} // namespace Fn

} // namespace ostra::GrabberDCalls
