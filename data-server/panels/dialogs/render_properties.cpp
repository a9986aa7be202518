// Render properties.
#include <data-server/panels/dialogs/render_properties.h>

#include <data-server/core/file_queries.h>
#include <data-server/core/profile.h>
#include <data-server/core/property_archive.h>
#include <data-server/core/safe_string.h>
#include <data-server/panels/dialogs/display_dialog_texts.h>

#include <platform/base/codepage.h>
#include <platform/base/paths.h>

#include <algorithm>
#include <cmath>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace ostra {

namespace {

namespace RenderErr = DisplayDialogError;

// Decimals written both to the profile and to the archive. kStoredRounding is half of the last
// one, so the two change together.
constexpr std::int32_t kRenderDigits = 3;
constexpr std::uint32_t kWhite = 0xFFFFFF;
// A COLORREF holds red in its low byte: this is red 255, green 210, blue 0.
constexpr std::uint32_t kMaterialColour = 0x00D2FF;
constexpr double kFileVersion = 1.0;
// A range bound as the file writes it, at 3 decimals, counts as inside.
constexpr double kStoredRounding = 0.0005;
constexpr std::uint32_t kColourBits = 0xFFFFFF;

} // namespace

// Rows are indexed by CRenderProperties::Value, so their order must follow that enum. The same
// order is the order of the lines in the file. The keys, odd spellings included, are what stored
// files and profiles contain: correcting one would make existing files unreadable, as Exchange
// fails on a missing key.
const std::array<RenderValueRow, CRenderProperties::kValueCount> kRenderValueRows{{
    {"LigthAmbient", 0, 100},
    {"LigthDiffuse", 0, 100},
    {"LigthSpecular", 0, 100},
    {"MaterialAmbient", 0, 100},
    {"MaterialDiffuse", 0, 100},
    {"LigthDistance", 0.1, 10},
    {"LigthAzimut", 0, M_PI / 2},
    {"LigthElongation", -M_PI, M_PI},
    {"MaterialSpecular", 0, 100},
    {"MaterialEmission", 0, 100},
    {"MaterialShininess", 0, 100},
    {"ProjectionAngle", 0, M_PI / 2},
    {"ProjectionDistance", 0.1, 10},
}};

// Indexed by CRenderProperties::Colour, under the same rules as the value rows.
const std::array<const char*, CRenderProperties::kColourCount> kRenderColourKeys{
    "LigthAmbientColor",     "LigthDiffuseColor",     "LigthSpecularColor",
    "MaterialAmbientColor",  "MaterialDiffuseColor",  "MaterialSpecularColor",
    "MaterialEmissionColor", "MaterialShininessColor"};

CRenderProperties::CRenderProperties() {
    // Positional, in enum order: the light azimuth starts at acos(0) = pi/2, the top of its range,
    // and the projection angle at half of that, pi/4.
    m_values = {
        0.0, 1.0, 1.0, 0.8, 0.8, 1.0, std::acos(0.0), 0.0, 0.2, 0.0, 0.0, std::acos(0.0) / 2, 1.0};
    m_colours = {kWhite,          kWhite,          kWhite,          kMaterialColour,
                 kMaterialColour, kMaterialColour, kMaterialColour, kWhite};
    m_name = DisplayDialogText(DisplayDialogStringId::kDefaultModel);
}

// Each write stands on the left of the &&, so a failed one does not keep the later keys from being
// written; the result is true only if all succeeded.
bool CRenderProperties::SaveToProfile() const {
    bool written = true;
    for (std::size_t v = 0; v < kValueCount; ++v)
        written = WriteProfileDouble(kRenderSection, kRenderValueRows[v].key, m_values[v],
                                     kRenderDigits) &&
                  written;
    for (std::size_t c = 0; c < kColourCount; ++c)
        written =
            WriteProfileLong(kRenderSection, kRenderColourKeys[c], std::int32_t(m_colours[c])) &&
            written;
    return written;
}

void CRenderProperties::LoadFromProfile() {
    for (std::size_t v = 0; v < kValueCount; ++v)
        m_values[v] = GetProfileDouble(kRenderSection, kRenderValueRows[v].key, m_values[v],
                                       kRenderValueRows[v].minimum, kRenderValueRows[v].maximum);
    for (std::size_t c = 0; c < kColourCount; ++c)
        m_colours[c] =
            std::uint32_t(GetProfileLong(kRenderSection, kRenderColourKeys[c],
                                         std::int32_t(m_colours[c]), 0, std::int32_t(kWhite)));
}

// One sequence of calls serves both directions, so writer and reader cannot drift apart in order.
// When loading, the members are assigned only after the block has ended and the numbers are
// checked.
bool CRenderProperties::Exchange(CPropertyArchive& archive) {
    // Preset so that a failed call which leaves the variable alone still passes the test below; a
    // successful call passes whatever number it read.
    double version = kFileVersion;
    // Another version, or none, is read: only a line that is there but unreadable fails.
    if (!archive.ExchangeDouble(kRenderFileVersionKey, version, kRenderDigits) &&
        version != kFileVersion)
        return false;
    std::uint32_t id = kRenderBlockId;
    if (!archive.BeginBlock(kRenderBlockName, id))
        return false;
    // The member is UTF-8 and the archive's text is code page 1252. When loading, the name starts
    // empty and is converted back at the end.
    CSafeString name;
    if (archive.IsStoring() && !name.Assign(platform::utf8ToCp1252(m_name)))
        return false;
    if (!archive.ExchangeString("Name", name))
        return false;
    // A working copy: the source when storing, the target when loading, so an early return leaves
    // the member untouched.
    std::array<double, kValueCount> values = m_values;
    for (std::size_t v = 0; v < kValueCount; ++v)
        if (!archive.ExchangeDouble(kRenderValueRows[v].key, values[v], kRenderDigits))
            return false;
    std::array<std::uint32_t, kColourCount> colours = m_colours;
    for (std::size_t c = 0; c < kColourCount; ++c)
        if (!archive.ExchangeULong(kRenderColourKeys[c], colours[c]))
            return false;
    if (!archive.EndBlock())
        return false;
    if (!archive.IsStoring()) {
        // A value that is no number makes no model; others are held to their ranges and the
        // colours to their 24 bits, as the views and the profile take them.
        for (std::size_t v = 0; v < kValueCount; ++v) {
            // Tested before the range, because a NaN compares false with both bounds and would be
            // kept.
            if (!std::isfinite(values[v]))
                return false;
            // The azimuth's maximum pi/2 = 1.570796 is written as 1.571, which is 0.0002 too high
            // but within the tolerance, and stays 1.571. A value of 1.6 is clamped to pi/2. A
            // loaded value may therefore lie up to 0.0005 outside its row.
            const RenderValueRow& row = kRenderValueRows[v];
            if (values[v] < row.minimum - kStoredRounding ||
                values[v] > row.maximum + kStoredRounding)
                values[v] = std::clamp(values[v], row.minimum, row.maximum);
        }
        // 0xFF00D2FF becomes 0x00D2FF. With the top byte clear, the colour also stays positive
        // when SaveToProfile casts it to a signed number.
        for (std::uint32_t& colour : colours)
            colour &= kColourBits;
        // All or nothing: a record read in part keeps what it had.
        m_values = values;
        m_colours = colours;
        m_name = platform::cp1252ToUtf8(name.GetString());
    }
    return true;
}

bool CRenderProperties::FormatFile(std::string& bytes) {
    CPropertyArchive archive;
    archive.SetTextMode(true);
    archive.SetStoring();
    if (!Exchange(archive))
        return false;
    const std::vector<std::uint8_t> text = archive.GetBufferCopy();
    bytes.assign(text.begin(), text.end());
    return !bytes.empty();
}

// On failure the record keeps its values, colours and name, since Exchange assigns them last.
bool CRenderProperties::ParseFile(std::span<const std::uint8_t> bytes) {
    CPropertyArchive archive;
    archive.SetTextMode(true);
    if (!archive.AttachCopy(bytes.data(), bytes.size()))
        return false;
    archive.SetLoading();
    return Exchange(archive);
}

bool CRenderProperties::WriteFile(const std::string& path, bool quiet) {
    // Formatted completely before the disk is touched, so a record that cannot be formatted leaves
    // an existing file as it was. Unlike ReadFile, writing does not change m_path.
    std::string bytes;
    if (!FormatFile(bytes))
        return quiet ? false : ReportDisplayDialogError(RenderErr::kCannotWriteRenderFile, path);
    if (!platform::writeFileAtomically(path, bytes))
        return ReportDisplayDialogError(QuietIf(quiet, RenderErr::kCannotOpenFile), path);
    return true;
}

bool CRenderProperties::ReadFile(const std::string& path, bool quiet) {
    const int fd = OpenRegularFileForReading(path.c_str());
    if (fd < 0)
        return ReportDisplayDialogError(QuietIf(quiet, RenderErr::kCannotOpenFile), path);
    std::vector<std::uint8_t> bytes;
    bool read = false;
    struct stat info {};
    // A model is a few hundred bytes: a larger file is no model, and is not loaded.
    if (::fstat(fd, &info) == 0 && std::uint64_t(info.st_size) <= kMaxRenderFileBytes) {
        bytes.resize(std::size_t(info.st_size));
        std::size_t done = 0;
        // read may deliver fewer bytes than asked for, hence the loop. An error or an early end of
        // file leaves done short of the size, and the file counts as unread.
        while (done < bytes.size()) {
            const ssize_t got = ::read(fd, bytes.data() + done, bytes.size() - done);
            if (got <= 0)
                break;
            done += std::size_t(got);
        }
        read = done == bytes.size();
    }
    ::close(fd);
    if (!read || !ParseFile(bytes))
        return ReportDisplayDialogError(QuietIf(quiet, RenderErr::kCannotReadRenderFile), path);
    // Taken only after a successful parse, so a failed read leaves the former path with the former
    // record.
    m_path = path;
    return true;
}

} // namespace ostra
