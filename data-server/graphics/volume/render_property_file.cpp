// The multi-channel render property file: the property archive's text form and one zero byte.
//
//   Vebo Halmo KYR 710 - Render property file for multiple channels Version = 1.000
//   BEGIN Render properties 10000
//   →Name = <name, Windows-1252, CR and LF written as \r and \n>
//   →the ten scene values of kSceneRows (doubles "%.3lf", colours unsigned decimal 0x00BBGGRR)
//   →UseChannelColors = 0 or 1
//   →NumberChannels = n
//   END
//   BEGIN Channel0 10000        (one block per channel 0 .. n - 1)
//   →the eight values of kChannelRows
//   END
// Lines end with CR LF. The version line is optional on reading and not compared. The file shares
// its folder and block name with the single-set file of the 2.5-D displays; each reader refuses
// the other's files through the keys they lack.
#include <data-server/graphics/volume/render_parameters.h>

#include <data-server/core/file_queries.h>
#include <data-server/core/property_archive.h>
#include <data-server/panels/dialogs/display_dialog_texts.h>
#include <data-server/panels/dialogs/render_properties.h>

#include <platform/base/codepage.h>
#include <platform/base/paths.h>

#include <cmath>
#include <cstdio>
#include <vector>

namespace ostra {

namespace {

using namespace render3d_keys;
namespace DialogError = DisplayDialogError;

constexpr double kFileVersion = 1.0;
constexpr std::uint32_t kColourBits = 0xFFFFFF;

// A double of the file: a number that is none fails the read there.
bool exchangeNumber(CPropertyArchive& archive, const char* key, double& value) {
    double stored = value;
    if (!archive.ExchangeDouble(key, stored, kProfileDigits))
        return false;
    if (!archive.IsStoring()) {
        if (!std::isfinite(stored))
            return false;
        value = stored;
    }
    return true;
}

bool exchangeColour(CPropertyArchive& archive, const char* key, std::uint32_t& colour) {
    std::uint32_t stored = colour;
    if (!archive.ExchangeULong(key, stored))
        return false;
    colour = stored & kColourBits;
    return true;
}

} // namespace

bool CRender3dParameters::ExchangeRenderFile(CPropertyArchive& archive) {
    double version = kFileVersion;
    // A file without the version line is read: only a line that is there but unreadable fails.
    if (!archive.ExchangeDouble(kFileVersionKey, version, kProfileDigits) &&
        version != kFileVersion)
        return false;
    std::uint32_t id = kRenderBlockId;
    if (!archive.BeginBlock(kRenderBlockName, id))
        return false;
    CSafeString stored;
    if (archive.IsStoring() && !stored.Assign(platform::utf8ToCp1252(name.View())))
        return false;
    if (!archive.ExchangeString("Name", stored))
        return false;
    if (!archive.IsStoring() && !name.Assign(platform::cp1252ToUtf8(stored.View())))
        return false;
    for (const SceneRow& row : kSceneRows) {
        const bool exchanged = row.number ? exchangeNumber(archive, row.key, this->*row.number)
                                          : exchangeColour(archive, row.key, this->*row.colour);
        if (!exchanged)
            return false;
    }
    std::int32_t useColours = useChannelColors != 0 ? 1 : 0;
    if (!archive.ExchangeLong(kUseChannelColors, useColours))
        return false;
    useChannelColors = useColours != 0 ? 1 : 0;
    std::int32_t count = NumberChannels();
    if (!archive.ExchangeLong(kNumberChannels, count) || !archive.EndBlock())
        return false;
    // A count the file does not back with blocks fails at the first missing one, having made one
    // record more than it read: a huge count allocates nothing for itself.
    for (int channel = 0; channel < count; ++channel) {
        double numbers[kChannelValueCount] = {};
        std::uint32_t colours[kChannelValueCount] = {};
        for (const ChannelRow& row : kChannelRows) {
            if (row.colour)
                colours[row.value] = getColour(channel, row.value);
            else
                numbers[row.value] = getDouble(channel, row.value);
        }
        char block[32];
        std::snprintf(block, sizeof block, kChannelBlock, channel);
        id = kRenderBlockId;
        if (!archive.BeginBlock(block, id))
            return false;
        for (const ChannelRow& row : kChannelRows) {
            const bool exchanged = row.colour
                                       ? exchangeColour(archive, row.key, colours[row.value])
                                       : exchangeNumber(archive, row.key, numbers[row.value]);
            if (!exchanged)
                return false;
        }
        if (!archive.EndBlock())
            return false;
        for (const ChannelRow& row : kChannelRows) {
            const bool stored = row.colour ? setColour(channel, row.value, colours[row.value])
                                           : setDouble(channel, row.value, numbers[row.value]);
            if (!stored)
                return false;
        }
    }
    return true;
}

bool CRender3dParameters::FormatRenderFile(std::string& bytes) {
    CPropertyArchive archive;
    archive.SetTextMode(true);
    archive.SetStoring();
    if (!ExchangeRenderFile(archive))
        return false;
    const std::vector<std::uint8_t> text = archive.GetBufferCopy();
    bytes.assign(text.begin(), text.end());
    return !bytes.empty();
}

bool CRender3dParameters::ParseRenderFile(std::span<const std::uint8_t> bytes) {
    CPropertyArchive archive;
    archive.SetTextMode(true);
    if (!archive.AttachCopy(bytes.data(), bytes.size()))
        return false;
    archive.SetLoading();
    // Read into a copy, so that a file that fails half-way changes nothing.
    CRender3dParameters read;
    if (!read.CopyFrom(*this) || !read.ExchangeRenderFile(archive))
        return false;
    const CSafeString path = fileName;
    if (!CopyFrom(read))
        return false;
    fileName = path;
    return true;
}

bool CRender3dParameters::WriteRenderFile(const std::string& path, bool quiet) {
    std::string bytes;
    if (!FormatRenderFile(bytes))
        return quiet ? false : ReportDisplayDialogError(DialogError::kCannotWriteRenderFile, path);
    if (!platform::writeFileAtomically(path, bytes))
        return ReportDisplayDialogError(QuietIf(quiet, DialogError::kCannotOpenFile), path);
    return true;
}

bool CRender3dParameters::ReadRenderFile(const std::string& path, bool quiet) {
    WholeFileFault fault = WholeFileFault::kNone;
    const std::optional<std::string> bytes =
        ReadWholeRegularFile(path.c_str(), kMaxRenderFileBytes, fault);
    if (!bytes) {
        // A file too large for a shading model is no model of this kind.
        const ErrorCodeWord code = fault == WholeFileFault::kTooLarge
                                       ? DialogError::kCannotReadRenderFile
                                       : DialogError::kCannotOpenFile;
        return ReportDisplayDialogError(QuietIf(quiet, code), path);
    }
    if (!ParseRenderFile(
            std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size())))
        return ReportDisplayDialogError(QuietIf(quiet, DialogError::kCannotReadRenderFile), path);
    if (!fileName.Assign(path))
        return quiet ? false : ReportDisplayDialogError(DialogError::kLowMemory);
    return true;
}

} // namespace ostra
