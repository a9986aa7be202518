// CCameraConfiguration: copying, the property block, and its file.
#include <data-server/image-operations/camera/camera_configuration.h>

#include <data-server/image-operations/camera/camera_file.h>

#include <data-server/core/error_report.h>
#include <data-server/core/property_archive.h>

#include <platform/base/answers.h>
#include <platform/base/paths.h>

#include <array>
#include <new>
#include <optional>

namespace ostra {

namespace {

constexpr std::int32_t kTextDigits = 6;

// The block's fields of each kind, in the order of the file.
std::array<CSafeString*, 5> Strings(CCameraConfiguration& c) {
    // Each entry is paired by index with its key in kStringKeys, and the order is also the order
    // in the file. A field added, removed or moved here needs the same step in the key table, and
    // changes the file layout.
    return {&c.ConfigurationName, &c.ConfigurationFile, &c.ConfigurationText3,
            &c.ConfigurationCamera, &c.ConfigurationChannel};
}
constexpr std::array<const char*, 5> kStringKeys = {"ConfigurationName", "ConfigurationFile",
                                                    "ConfigurationText3", "ConfigurationCamera",
                                                    "ConfigurationChannel"};

std::array<std::int32_t*, 7> Longs(CCameraConfiguration& c) {
    // SimMode is part of the file although CopyFrom leaves it out.
    return {&c.OffsetX, &c.OffsetY,       &c.FrameSizeX, &c.FrameSizeY,
            &c.Binning, &c.AutoInputGain, &c.SimMode};
}
constexpr std::array<const char*, 7> kLongKeys = {
    "OffsetX", "OffsetY", "FrameSizeX", "FrameSizeY", "Binning", "AutoInputGain", "SimMode"};

std::array<double*, 13> Doubles(CCameraConfiguration& c) {
    return {&c.MinimumLevel, &c.MaximumLevel, &c.RContrast,   &c.RBrightness, &c.GContrast,
            &c.GBrightness,  &c.BContrast,    &c.BBrightness, &c.Hue,         &c.Saturation,
            &c.Contrast,     &c.Brightness,   &c.InputGain};
}
constexpr std::array<const char*, 13> kDoubleKeys = {
    "MinimumLevel", "MaximumLevel", "RContrast",   "RBrightness", "GContrast",
    "GBrightness",  "BContrast",    "BBrightness", "Hue",         "Saturation",
    "Contrast",     "Brightness",   "InputGain"};

// Reserved records: written empty or zero, read and discarded.
bool ExchangeReserved(CPropertyArchive& archive) {
    constexpr const char* kKey = "Reserved";
    // The locals start empty or zero, so storing writes blanks and loading drops what it reads.
    // The records can't be skipped on loading, since EndBlock comes after them in the file order.
    for (std::int32_t i = 0; i < kConfigurationReservedRecords; ++i) {
        CSafeString text;
        if (!archive.ExchangeString(kKey, text))
            return false;
    }
    for (std::int32_t i = 0; i < kConfigurationReservedRecords; ++i) {
        std::int32_t value = 0;
        if (!archive.ExchangeLong(kKey, value))
            return false;
    }
    for (std::int32_t i = 0; i < kConfigurationReservedRecords; ++i) {
        double value = 0.0;
        if (!archive.ExchangeDouble(kKey, value, kTextDigits))
            return false;
    }
    return true;
}

} // namespace

// The strings go first because only they can fail: after a false the numbers are still the old
// ones, though some strings may already be replaced.
bool CCameraConfiguration::CopyFrom(const CCameraConfiguration& other) {
    // Returning early keeps a string from being assigned from a view of itself.
    if (this == &other)
        return true;
    if (!ConfigurationName.Assign(other.ConfigurationName.View()) ||
        !ConfigurationFile.Assign(other.ConfigurationFile.View()) ||
        !ConfigurationText3.Assign(other.ConfigurationText3.View()) ||
        !ConfigurationCamera.Assign(other.ConfigurationCamera.View()) ||
        !ConfigurationChannel.Assign(other.ConfigurationChannel.View()))
        return false;
    Reserved = other.Reserved;
    ExposureTime = other.ExposureTime;
    OffsetX = other.OffsetX;
    OffsetY = other.OffsetY;
    FrameSizeX = other.FrameSizeX;
    FrameSizeY = other.FrameSizeY;
    Binning = other.Binning;
    MinimumLevel = other.MinimumLevel;
    MaximumLevel = other.MaximumLevel;
    RContrast = other.RContrast;
    RBrightness = other.RBrightness;
    GContrast = other.GContrast;
    GBrightness = other.GBrightness;
    BContrast = other.BContrast;
    BBrightness = other.BBrightness;
    Hue = other.Hue;
    Saturation = other.Saturation;
    Contrast = other.Contrast;
    Brightness = other.Brightness;
    InputGain = other.InputGain;
    AutoInputGain = other.AutoInputGain;
    return true;
}

// One walk serves both directions, so the stored and the loaded order can't drift apart. Loading
// writes straight into the fields, and a failure halfway leaves the earlier ones overwritten;
// ParseFileBytes therefore runs it on a copy.
bool CCameraConfiguration::Exchange(CPropertyArchive& archive) {
    // The expected id goes in and is compared again after the call, so a block that comes back
    // with another id is refused.
    std::uint32_t id = kConfigurationBlockId;
    if (!archive.BeginBlock("CameraConfiguration", id) || id != kConfigurationBlockId)
        return false;
    const auto strings = Strings(*this);
    for (std::size_t i = 0; i < strings.size(); ++i)
        if (!archive.ExchangeString(kStringKeys[i], *strings[i]))
            return false;
    // ExposureTime is exchanged apart from the other doubles because its place in the file is
    // between the strings and the longs.
    if (!archive.ExchangeDouble("ExposureTime", ExposureTime, kTextDigits))
        return false;
    const auto longs = Longs(*this);
    for (std::size_t i = 0; i < longs.size(); ++i)
        if (!archive.ExchangeLong(kLongKeys[i], *longs[i]))
            return false;
    const auto doubles = Doubles(*this);
    for (std::size_t i = 0; i < doubles.size(); ++i)
        if (!archive.ExchangeDouble(kDoubleKeys[i], *doubles[i], kTextDigits))
            return false;
    return ExchangeReserved(archive) && archive.EndBlock();
}

bool CCameraConfiguration::FileBytes(std::string& out) {
    CPropertyArchive archive;
    archive.SetStoring();
    if (!Exchange(archive))
        return false;
    const std::vector<std::uint8_t> block = archive.GetBufferCopy();
    out.assign(kConfigurationHeader);
    // The string_view's length does not count a terminator, so the zero byte is added by hand. The
    // block then starts at offset 61 + 1 = 62, where ParseFileBytes looks for it.
    out += '\0';
    out.append(reinterpret_cast<const char*>(block.data()), block.size());
    return true;
}

bool CCameraConfiguration::ParseFileBytes(std::string_view bytes) {
    const std::size_t start = kConfigurationHeader.size() + 1;
    // Only the length is tested, not the header text. Exactly 62 bytes pass this test with an
    // empty block, which is left to the archive to refuse.
    if (bytes.size() < start)
        return false;
    CPropertyArchive archive;
    if (!archive.AttachCopy(bytes.data() + start, bytes.size() - start))
        return false;
    archive.SetLoading();
    // Starting from a copy keeps the fields the file doesn't hold, BaseName and Reserved, and
    // leaves this object untouched when the exchange fails.
    CCameraConfiguration loaded = *this;
    if (!loaded.Exchange(archive))
        return false;
    *this = loaded;
    return true;
}

bool CCameraConfiguration::Read(const char* path, bool quiet) {
    using namespace CameraConfigurationError;
    try {
        if (path == nullptr || *path == '\0')
            return ReportInternalError(QuietIf(quiet, kInvalidParameters));
        CameraFileFault fault = CameraFileFault::kNone;
        const std::optional<std::string> bytes = ReadCameraFile(path, fault);
        // Only a file that can't be opened gets its own message; any other reading failure falls
        // through to the "not valid" report below.
        if (!bytes && fault == CameraFileFault::kCannotOpen)
            return ReportSystemResourceError(QuietIf(quiet, kCannotOpen), path);
        // A second copy is needed because the path is assigned after parsing. Parsing straight
        // into this object would leave it changed if that assignment failed.
        CCameraConfiguration loaded = *this;
        if (!bytes || !loaded.ParseFileBytes(*bytes) || !loaded.ConfigurationFile.Assign(path))
            return ReportSystemResourceError(QuietIf(quiet, kNotValidFile), path);
        *this = loaded;
        return true;
    } catch (const std::bad_alloc&) {
        (void)ReportError(QuietIf(quiet, ErrorCode::kLowMemory));
        return false;
    }
}

bool CCameraConfiguration::Write(const char* name, bool newFile, bool quiet) {
    using namespace CameraConfigurationError;
    try {
        // ReportError answers with the button pressed, not with a bool, so its result is dropped
        // by the comma and false is returned.
        if (name != nullptr && !BaseName.Assign(name))
            return ReportError(QuietIf(quiet, ErrorCode::kLowMemory)), false;
        const std::string pattern = CameraFolderPattern();
        // Overwriting needs both a base name and a file of its own; a configuration that lacks
        // either goes on to a new file even when `newFile` is false.
        if (!newFile && !BaseName.IsEmpty() && !ConfigurationFile.IsEmpty()) {
            if (ReportError(kOverwriteQuestion, ConfigurationName.GetString()) != platform::IDYES)
                return true;
            return writeTo(ConfigurationFile.GetString(), quiet);
        }
        CSafeString path;
        std::string refused;
        if (!MakeCameraFileName(path, pattern, BaseName.View(), refused)) {
            // A text in `refused` goes into the message itself. Without one, or when quiet, the
            // failure is reported as a system resource error.
            if (!refused.empty() && !quiet)
                (void)ShowErrorText(kCannotWrite, refused);
            else
                (void)ReportSystemResourceError(QuietIf(quiet, kCannotWrite));
            return false;
        }
        return writeTo(path.GetString(), quiet);
    } catch (const std::bad_alloc&) {
        (void)ReportError(QuietIf(quiet, ErrorCode::kLowMemory));
        return false;
    }
}

bool CCameraConfiguration::writeTo(const std::string& path, bool quiet) {
    // The path is itself one of the stored strings, so it must be set before FileBytes builds the
    // contents. The previous path is put back on either failure below, so that the configuration
    // doesn't claim a file that was not written.
    CSafeString previous = ConfigurationFile;
    std::string bytes;
    if (!ConfigurationFile.Assign(path) || !FileBytes(bytes)) {
        ConfigurationFile = previous;
        return ReportError(QuietIf(quiet, ErrorCode::kLowMemory)), false;
    }
    if (!platform::writeFileAtomically(platform::pathFromStored(path), bytes)) {
        ConfigurationFile = previous;
        return ReportSystemResourceError(QuietIf(quiet, CameraConfigurationError::kCannotWrite));
    }
    return true;
}

} // namespace ostra
