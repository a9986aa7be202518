// Mapping of configured device names to checked device nodes.
#include <platform/hwlink/device_names.h>

#include <platform/base/cformat.h>
#include <platform/base/strings.h>
#include <platform/hwlink/hwlink_errors.h>
#include <platform/registry/registry.h>

#include <cstdlib>
#include <optional>
#include <sys/stat.h>
#include <system_error>

namespace platform::hwlink {
namespace {

constexpr std::int32_t kHighestComPort = 256;

bool startsWithDev(std::string_view path) {
    return path.substr(0, 5) == "/dev/";
}

// The port number of "COMn", or nothing for any other name.
std::optional<std::int32_t> comPortNumber(std::string_view name) {
    if (name.size() < 4 || !startsWithNoCase(name, "COM")) {
        return std::nullopt;
    }
    std::string_view digits = name.substr(3);
    for (char c : digits) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
    }
    std::optional<std::int32_t> number = parseInt32(digits);
    if (!number || *number < 1 || *number > kHighestComPort) {
        return std::nullopt;
    }
    return number;
}

// The configured device for a name from the environment or the registry, if any.
Expected<std::optional<std::string>> configuredDevice(std::string_view name,
                                                      std::shared_ptr<RegistryStore> registry) {
    const std::string variable = std::string(kDeviceEnvironmentPrefix) + toUpperAscii(name);
    if (const char* value = std::getenv(variable.c_str()); value != nullptr && *value != '\0') {
        return std::optional<std::string>(value);
    }
    Expected<RegistryKey> key =
        RegistryKey::open(std::move(registry), Hive::LocalMachine, kDeviceKeyPath, false);
    if (!key) {
        if (key.error().code == registry_error::fileNotFound) {
            return std::optional<std::string>();
        }
        return key.error();
    }
    Expected<std::string> value = key->queryString(toUpperAscii(name));
    if (!value) {
        if (value.error().code == registry_error::fileNotFound) {
            return std::optional<std::string>();
        }
        return value.error();
    }
    return std::optional<std::string>(std::string(trim(*value)));
}

Expected<std::filesystem::path> checkConfigured(std::string_view name, std::string_view device,
                                                std::string_view source) {
    Expected<std::filesystem::path> checked = checkDevicePath(device);
    if (!checked) {
        return Error{checked.error().code, "device for " + std::string(name) + " from " +
                                               std::string(source) + ": " +
                                               checked.error().message};
    }
    return checked;
}

} // namespace

std::string serialPortName(std::int32_t portNumber) {
    return formatC("COM%d", portNumber);
}

Expected<std::filesystem::path> checkDevicePath(std::string_view path) {
    const std::string text(path);
    if (!startsWithDev(text) || text.find('\0') != std::string::npos) {
        return Error{error::badName, "device path \"" + text + "\" is not below /dev/"};
    }
    for (const std::filesystem::path& part : std::filesystem::path(text)) {
        if (part == "..") {
            return Error{error::badName, "device path \"" + text + "\" climbs out with \"..\""};
        }
    }
    std::error_code ec;
    std::filesystem::path resolved = std::filesystem::canonical(text, ec);
    if (ec) {
        return Error{ec.value(), "device " + text + " does not exist (" + ec.message() + ")"};
    }
    // A link below /dev may point anywhere; only the resolved node counts.
    if (!startsWithDev(resolved.string())) {
        return Error{error::badName,
                     "device " + text + " resolves to " + resolved.string() + ", outside /dev/"};
    }
    struct stat info {};
    if (::stat(resolved.c_str(), &info) != 0) {
        return Error{errno, "device " + text + " cannot be examined"};
    }
    if (!S_ISCHR(info.st_mode)) {
        return Error{error::wrongDevice, "device " + text + " is not a character device"};
    }
    return resolved;
}

Expected<std::filesystem::path> resolveSerialDevice(std::string_view portName) {
    return resolveSerialDevice(portName, RegistryStore::defaultStore());
}

Expected<std::filesystem::path> resolveSerialDevice(std::string_view portName,
                                                    std::shared_ptr<RegistryStore> registry) {
    if (startsWithDev(portName)) {
        return checkDevicePath(portName);
    }
    std::optional<std::int32_t> number = comPortNumber(portName);
    if (!number) {
        return Error{error::badName, "serial port name \"" + std::string(portName) +
                                         "\" is neither COM1..COM256 nor a /dev/ path"};
    }
    Expected<std::optional<std::string>> configured = configuredDevice(portName, registry);
    if (!configured) {
        return configured.error();
    }
    if (configured->has_value()) {
        return checkConfigured(portName, **configured, "configuration");
    }
    return checkConfigured(portName, formatC("/dev/ttyS%d", *number - 1), "default");
}

Expected<std::filesystem::path> resolveScsiDevice() {
    return resolveScsiDevice(RegistryStore::defaultStore());
}

Expected<std::filesystem::path> resolveScsiDevice(std::shared_ptr<RegistryStore> registry) {
    Expected<std::optional<std::string>> configured =
        configuredDevice(kScsiDeviceName, std::move(registry));
    if (!configured) {
        return configured.error();
    }
    if (!configured->has_value() || (*configured)->empty()) {
        return Error{error::notConfigured, "no SCSI board device configured (set " +
                                               std::string(kDeviceEnvironmentPrefix) +
                                               std::string(kScsiDeviceName) + " or the value \"" +
                                               std::string(kScsiDeviceName) + "\" under " +
                                               std::string(kDeviceKeyPath) + ")"};
    }
    return checkConfigured(kScsiDeviceName, **configured, "configuration");
}

} // namespace platform::hwlink
