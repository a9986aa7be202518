// Names the configuration uses for devices ("COM1", the SCSI board) mapped to checked device
// nodes, so that no transport opens a path it was merely handed.
//
// Lookup order for a name N ("COM1", "SCSI"):
//   1. the environment variable KYR_DEVICE_<N> (upper case, e.g. KYR_DEVICE_COM1=/dev/ttyUSB0);
//   2. the REG_SZ value N under HKEY_LOCAL_MACHINE\Software\Vebo Halmo Moru GmbH\Mavik\Devices;
//   3. the built-in default: COMn is /dev/ttyS<n-1>; the SCSI board has none.
// A name that begins with "/dev/" is a device path itself and skips the lookup. Whatever the
// source, the result must resolve (symbolic links followed) to a character device below /dev.
#pragma once

#include <platform/base/result.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace platform {
class RegistryStore;
}

namespace platform::hwlink {

inline constexpr std::string_view kDeviceKeyPath = "Software\\Vebo Halmo Moru GmbH\\Mavik\\Devices";
inline constexpr std::string_view kDeviceEnvironmentPrefix = "KYR_DEVICE_";
inline constexpr std::string_view kScsiDeviceName = "SCSI";

// "COM<n>" for a serial port number.
std::string serialPortName(std::int32_t portNumber);

// The device node of a serial port name: "COM1".."COM256" (any case) or a "/dev/" path.
Expected<std::filesystem::path> resolveSerialDevice(std::string_view portName);
Expected<std::filesystem::path> resolveSerialDevice(std::string_view portName,
                                                    std::shared_ptr<RegistryStore> registry);

// The device node of the SCSI board (a SCSI generic node such as /dev/sg2).
Expected<std::filesystem::path> resolveScsiDevice();
Expected<std::filesystem::path> resolveScsiDevice(std::shared_ptr<RegistryStore> registry);

// Accepts an absolute path that resolves to a character device below /dev and returns the
// resolved path; anything else is refused with error::badName or error::wrongDevice.
Expected<std::filesystem::path> checkDevicePath(std::string_view path);

} // namespace platform::hwlink
