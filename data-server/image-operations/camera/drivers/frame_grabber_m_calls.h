// The outside library of the "Frame grabber M" board as its driver calls it: the entry points it
// binds (a main library of 18 and the board's system library of one), their C signatures, and the
// numeric ids it passes, written once. The ids mean what the board's library makes of them; the
// driver passes exactly these.
#pragma once

#include <cstdint>

namespace ostra::GrabberMCalls {

using Id = std::int64_t; // what the library hands out; 0 means none

inline constexpr const char* kSystemEntry = "SystemCommandDecoder";

// The main library's entry points in binding order, as GRABBER_M_ENTRY(name, result, arguments).
#define GRABBER_M_ENTRIES(GRABBER_M_ENTRY)                                                         \
    GRABBER_M_ENTRY(MappAlloc, Id, (Id initFlag, Id * out))                                        \
    GRABBER_M_ENTRY(MappFree, void, (Id application))                                              \
    GRABBER_M_ENTRY(MsysAlloc, Id, (void* systemEntry, Id number, Id initFlag, Id* out))           \
    GRABBER_M_ENTRY(MappControl, void, (Id control, Id value))                                     \
    GRABBER_M_ENTRY(MsysFree, void, (Id system))                                                   \
    GRABBER_M_ENTRY(MbufAllocColor, Id,                                                            \
                    (Id system, Id bands, Id width, Id height, Id bits, Id attribute, Id * out))   \
    GRABBER_M_ENTRY(MbufChildColor, Id, (Id buffer, Id band, Id * out))                            \
    GRABBER_M_ENTRY(MbufChildColor2d, Id,                                                          \
                    (Id buffer, Id band, Id x, Id y, Id width, Id height, Id * out))               \
    GRABBER_M_ENTRY(MbufGetColor, void, (Id buffer, Id band, void* target))                        \
    GRABBER_M_ENTRY(MbufInquire, Id, (Id buffer, Id what, void* out))                              \
    GRABBER_M_ENTRY(MbufFree, void, (Id buffer))                                                   \
    GRABBER_M_ENTRY(MdigAlloc, Id,                                                                 \
                    (Id system, Id number, const char* format, Id initFlag, Id* out))              \
    GRABBER_M_ENTRY(MdigFree, void, (Id digitizer))                                                \
    GRABBER_M_ENTRY(MdigGrab, void, (Id digitizer, Id buffer))                                     \
    GRABBER_M_ENTRY(MdigInquire, Id, (Id digitizer, Id what, void* out))                           \
    GRABBER_M_ENTRY(MdigChannel, void, (Id digitizer, Id channel))                                 \
    GRABBER_M_ENTRY(MdigReference, void, (Id digitizer, Id reference, Id value))                   \
    GRABBER_M_ENTRY(MdigControl, void, (Id digitizer, Id control, double value))

enum Entry : int {
#define GRABBER_M_ENUM(name, result, arguments) k##name,
    GRABBER_M_ENTRIES(GRABBER_M_ENUM)
#undef GRABBER_M_ENUM
        kEntryCount
};

namespace Fn {
#define GRABBER_M_TYPE(name, result, arguments) using name = result(*) arguments;
GRABBER_M_ENTRIES(GRABBER_M_TYPE)
#undef GRABBER_M_TYPE
} // namespace Fn

// Allocation flags.
inline constexpr Id kApplicationInit = 0x08000000;
inline constexpr Id kDigitizerInit = 0x10000000;
inline constexpr Id kChannelBase = 0x20000000; // shifted left by the 0-based channel

// MdigInquire.
inline constexpr Id kInquireWidth = 1002;
inline constexpr Id kInquireHeight = 1003;
inline constexpr Id kInquireBands = 1018; // 3 for a colour camera, 1 for a monochrome one
inline constexpr Id kInquireChannels = 4001;

// MdigControl.
inline constexpr Id kGrabScaleX = 4011;
inline constexpr Id kGrabScaleY = 4012;
inline constexpr Id kGrabMode = 4016;
inline constexpr double kGrabModeSingle = 1.0;
inline constexpr double kGrabModeLive = 2.0;
inline constexpr Id kInputGain = 4019;
inline constexpr Id kSourceSizeX = 4022;
inline constexpr Id kSourceSizeY = 4023;
inline constexpr Id kSourceOffsetX = 4024;
inline constexpr Id kSourceOffsetY = 4025;
inline constexpr Id kGrabTimeout = 4075;
inline constexpr double kDefault = -9999.0;
inline constexpr Id kAutoGain = 4242;
inline constexpr double kAutoGainOn = -9997.0;
inline constexpr double kAutoGainOff = -9999.0;

// MdigReference.
inline constexpr Id kReferenceHue = 4006;
inline constexpr Id kReferenceSaturation = 4007;
inline constexpr Id kReferenceBrightness = 4008;
inline constexpr Id kReferenceContrast = 4009;

// Buffers: attributes, bands, inquiries.
inline constexpr Id kBits = 8;
inline constexpr Id kAttributeColour = 0x0014080C;
inline constexpr Id kAttributeMono = 0x0010000C;
inline constexpr Id kAllBands = -1;
inline constexpr Id kBandRed = 0x1000;
inline constexpr Id kBandGreen = 0x2000;
inline constexpr Id kBandBlue = 0x4000;
inline constexpr Id kBandMono = 0;
inline constexpr Id kInquireHostAddress = 0x80000000;
inline constexpr Id kInquirePitchBytes = 0x08000000;
inline constexpr Id kInquireBufferWidth = 1002;
inline constexpr Id kInquireBufferHeight = 1003;

} // namespace ostra::GrabberMCalls
