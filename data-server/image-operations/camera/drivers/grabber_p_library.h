// CGrabberPLibrary: driver P's board library, loaded at run time, its six entry points bound by
// name and the device it opens, with the record's operations reached through the offset table of
// grabber_p_device_record.h. Loading fails quietly (the driver's Open is false) when the file or an
// entry point is missing or the device does not open.
//
// States: unloaded --Load--> loaded --OpenDevice--> device open --Unload / destruction-->
// unloaded (the device closed first, its result ignored).
// Not thread-safe: the driver calls it from one thread at a time.
#pragma once

#include <data-server/image-operations/camera/drivers/grabber_p_device_record.h>

#include <platform/base/shared_library.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace ostra {

class CGrabberPLibrary {
public:
    // The initialisation script handed to the device at opening, in order.
    static constexpr std::array<const char*, 6> kInitScript{"[BOARD]",
                                                            "SetLogDevice \"mv.log\"",
                                                            "SetMemBase 0 0xA0000000 0",
                                                            "AllocFrameBuffer 0x400000L",
                                                            "InitBoard",
                                                            "SetInputPitch 1280L"};

    CGrabberPLibrary() = default;
    ~CGrabberPLibrary();
    CGrabberPLibrary(const CGrabberPLibrary&) = delete;
    CGrabberPLibrary& operator=(const CGrabberPLibrary&) = delete;

    // Unloads first; the library file from `folder`, else by the loader's search order; every
    // entry point bound. False, unloaded, when any of that fails.
    bool Load(const std::filesystem::path& folder);
    // The device opened with the initialisation script; false when the library gives none.
    bool OpenDevice();
    void Unload();
    bool IsLoaded() const { return m_library.isOpen(); }
    bool HasDevice() const { return m_device != nullptr; }
    const std::string& LoadError() const { return m_library.lastError(); }

    // The status word and message of the device, and both cleared.
    std::uint16_t Status() const;
    std::string Message() const;
    void ClearStatus();
    // The frame memory the device mapped; null before a grant.
    std::byte* FrameMemory() const;

    bool Interpret(const char* text);
    std::int32_t Call(grabber_p::Slot slot, std::int32_t value);
    std::int32_t Call(grabber_p::Slot slot, std::int32_t a, std::int32_t b);
    std::int32_t Call(grabber_p::Slot slot);
    std::int32_t SetTiming(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d,
                           std::int32_t e, std::int32_t f);
    std::int32_t LoadLookup(std::int32_t first, std::int32_t count, const std::uint16_t* values);
    bool ReadRecord(grabber_p::AcquisitionRecord& record);
    bool WriteRecord(grabber_p::AcquisitionRecord& record);

private:
    template <class F>
    F operation(grabber_p::Slot slot) const;
    std::byte* field(grabber_p::Slot slot) const;

    platform::SharedLibrary m_library;
    std::array<void*, grabber_p::kEntryNames.size()> m_entries{};
    void* m_device = nullptr;
    std::array<std::byte, grabber_p::kWorkRecordBytes> m_work{};
};

} // namespace ostra
