// CCooledCameraParameters: copying, the profile's adaptor magnification, and the parameter file.
#include <data-server/image-operations/camera/cooled_camera_parameters.h>

#include <data-server/image-operations/camera/camera_file.h>

#include <data-server/core/error_report.h>
#include <data-server/core/profile.h>

#include <platform/base/answers.h>
#include <platform/base/paths.h>

#include <algorithm>
#include <array>
#include <new>
#include <optional>

namespace ostra {

namespace {

// Keeps a camera parameter set in two places: the adaptor magnification moves to and from the
// profile with the object's life, while the name and eleven integers move to and from a parameter
// file. The table kStoredValues drives both FileBytes and ParseFileBytes, so writing and reading
// agree on the order. Read loads and parses a file; Write settles name and path, then writeTo
// stores the bytes. ParameterSetFile carries the path between them and lets a later Write go to
// the same file.
constexpr double kLeastMagnification = 0.1;
constexpr double kMostMagnification = 10.0;
constexpr std::int32_t kMagnificationDigits = 6;
// With a header of h bytes, a zero byte sits at h, the name's length at h + 1 to h + 4, and the
// name starts at h + 5.
constexpr std::size_t kNameLengthOffset = kCooledCameraHeader.size() + 1;
constexpr std::size_t kNameOffset = kNameLengthOffset + 4;

// One 32-bit value of the file: where it is kept and the range it is read into (a flag is
// taken as it is).
struct StoredValue {
    std::int32_t CCooledCameraParameters::*field;
    std::int32_t least;
    std::int32_t most;
    bool limited;
};
// The row order is the file format: moving or removing a row shifts the values read from existing
// files. A new row also needs its line in CopyFrom and four more bytes in kCooledCameraFixedBytes.
constexpr std::array<StoredValue, 11> kStoredValues = {{
    {&CCooledCameraParameters::ImageSizeX, 1, 1317, true},
    {&CCooledCameraParameters::ImageSizeY, 10, 1035, true},
    {&CCooledCameraParameters::CameraTime1, 10, 30000, true},
    {&CCooledCameraParameters::CameraTime2, 10, 30000, true},
    {&CCooledCameraParameters::BinningFactor, 1, 16, true},
    {&CCooledCameraParameters::MinimumLevel, 0, 4095, true},
    {&CCooledCameraParameters::MaximumLevel, 0, 4095, true},
    {&CCooledCameraParameters::ExposureTimeMs, 10, 30000, true},
    {&CCooledCameraParameters::DarkReference, 0, 0, false},
    {&CCooledCameraParameters::WhiteReference, 0, 0, false},
    {&CCooledCameraParameters::CameraFlag3, 0, 0, false},
}};

// First the maximum, then the minimum.
std::int32_t ClampToRange(std::int32_t value, std::int32_t least, std::int32_t most) {
    // For the binning row, a stored 20 becomes 16 and a stored 0 becomes 1.
    return std::max(std::min(value, most), least);
}

} // namespace

CCooledCameraParameters::CCooledCameraParameters()
    : AdaptorMagnification(GetProfileDouble(kCooledCameraSection, kAdaptorMagnificationKey, 1.0,
                                            kLeastMagnification, kMostMagnification)) {}

// Each object writes its own magnification when it ends, so with several objects the last one
// destroyed decides what the profile keeps.
CCooledCameraParameters::~CCooledCameraParameters() {
    (void)WriteProfileDouble(kCooledCameraSection, kAdaptorMagnificationKey, AdaptorMagnification,
                             kMagnificationDigits);
}

// ParameterSetFile is not copied: the target keeps its own path, and a later Write that overwrites
// goes there. Only the name can fail, and by then the numbers have already been taken over.
bool CCooledCameraParameters::CopyFrom(const CCooledCameraParameters& other) {
    if (this == &other)
        return true;
    CameraTime1 = other.CameraTime1;
    CameraTime2 = other.CameraTime2;
    ImageSizeX = other.ImageSizeX;
    ImageSizeY = other.ImageSizeY;
    BinningFactor = other.BinningFactor;
    MinimumLevel = other.MinimumLevel;
    MaximumLevel = other.MaximumLevel;
    AdaptorMagnification = other.AdaptorMagnification;
    ExposureTimeMs = other.ExposureTimeMs;
    DarkReference = other.DarkReference;
    WhiteReference = other.WhiteReference;
    CameraFlag3 = other.CameraFlag3;
    return ParameterSetName.Assign(other.ParameterSetName.View());
}

// The magnification is not part of the file. Negative values keep their bits through the unsigned
// cast and come back unchanged by the cast in ParseFileBytes, before any clamping.
std::string CCooledCameraParameters::FileBytes() const {
    const std::string_view name = ParameterSetName.View();
    std::string out(kCooledCameraHeader);
    out += '\0';
    AppendU32(out, static_cast<std::uint32_t>(name.size()));
    out += name;
    out += '\0';
    for (const StoredValue& value : kStoredValues)
        AppendU32(out, static_cast<std::uint32_t>(this->*value.field));
    return out;
}

bool CCooledCameraParameters::ParseFileBytes(std::string_view bytes) {
    // Sizes are compared in 64 bits: a stored length near 2^32 cannot wrap around.
    const std::uint64_t size = bytes.size();
    // This check must come before LoadU32, which reads the four length bytes just below
    // kNameOffset.
    if (size < kNameOffset || bytes[kCooledCameraHeader.size()] != '\0')
        return false;
    const std::uint64_t n = LoadU32(bytes, kNameLengthOffset);
    // The fixed size has to count the header, both zero bytes, the length and the 44 bytes of
    // values, or the loop below could read past the end. Extra bytes after the values are
    // accepted.
    if (size < kCooledCameraFixedBytes + n)
        return false;
    CSafeString name;
    // Thrown rather than returned, because Read reports false as an invalid file but turns
    // bad_alloc into the low-memory report. No field has been changed yet.
    if (!name.Assign(bytes.substr(kNameOffset, static_cast<std::size_t>(n))))
        throw std::bad_alloc();
    // The added 1 skips the zero after the name. With a name of 3 bytes the values start at h + 9
    // and end before h + 53.
    std::size_t at = kNameOffset + static_cast<std::size_t>(n) + 1;
    for (const StoredValue& value : kStoredValues) {
        const auto stored = static_cast<std::int32_t>(LoadU32(bytes, at));
        this->*value.field = value.limited ? ClampToRange(stored, value.least, value.most) : stored;
        at += 4;
    }
    ParameterSetName = name;
    return true;
}

bool CCooledCameraParameters::Read(const char* path, bool quiet) {
    using namespace CooledCameraParametersError;
    try {
        if (path == nullptr || *path == '\0')
            return ReportInternalError(QuietIf(quiet, kInvalidParameters));
        // ReportError returns the user's answer, not a success flag, so the comma drops it and
        // gives false.
        if (!ParameterSetFile.Assign(path))
            return ReportError(QuietIf(quiet, kLowMemory)), false;
        CameraFileFault fault = CameraFileFault::kNone;
        const std::optional<std::string> bytes = ReadCameraFile(path, fault);
        if (fault == CameraFileFault::kCannotOpen)
            return ReportSystemResourceError(QuietIf(quiet, kCannotOpen), path);
        if (fault == CameraFileFault::kCannotRead)
            return ReportSystemResourceError(QuietIf(quiet, kCannotRead), path);
        if (!bytes || !ParseFileBytes(*bytes))
            return ReportSystemResourceError(QuietIf(quiet, kNotValidFile), path);
        return true;
    } catch (const std::bad_alloc&) {
        (void)ReportError(QuietIf(quiet, kLowMemory));
        return false;
    }
}

bool CCooledCameraParameters::Write(const char* name, bool newFile, bool quiet) {
    using namespace CooledCameraParametersError;
    try {
        // A null name keeps the present one. A given name is stored before the question below, so
        // it stays even when the user declines.
        if (name != nullptr && !ParameterSetName.Assign(name))
            return ReportError(QuietIf(quiet, kLowMemory)), false;
        if (ParameterSetName.IsEmpty())
            return ReportUserInputError(QuietIf(quiet, kNoName));
        if (!newFile && !ParameterSetFile.IsEmpty()) {
            // The question does not pass through QuietIf, and any answer but yes ends the call
            // with nothing written.
            if (ReportError(kOverwriteQuestion, ParameterSetName.GetString()) != platform::IDYES)
                return false;
            return writeTo(ParameterSetFile.GetString(), quiet);
        }
        CSafeString path;
        std::string refused;
        if (!MakeCameraFileName(path, CameraFolderPattern(), ParameterSetName.View(), refused)) {
            // A refused name is shown as its own text; without one, or when quiet, the system
            // error report is used instead.
            if (!refused.empty() && !quiet)
                (void)ShowErrorText(kCannotWrite, refused);
            else
                (void)ReportSystemResourceError(QuietIf(quiet, kCannotWrite));
            return false;
        }
        return writeTo(path.GetString(), quiet);
    } catch (const std::bad_alloc&) {
        (void)ReportError(QuietIf(quiet, kLowMemory));
        return false;
    }
}

bool CCooledCameraParameters::writeTo(const std::string& path, bool quiet) {
    if (!platform::writeFileAtomically(platform::pathFromStored(path), FileBytes()))
        return ReportSystemResourceError(
            QuietIf(quiet, CooledCameraParametersError::kCannotWriteFile), path.c_str());
    // The path is taken over only after the file is written, so a failed write leaves the former
    // path in place. Running out of memory here gives false although the file exists.
    if (!ParameterSetFile.Assign(path))
        return ReportError(QuietIf(quiet, CooledCameraParametersError::kLowMemory)), false;
    return true;
}

} // namespace ostra
