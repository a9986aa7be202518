// The answers every format entry shares unless it states its own.
#include <data-server/files/formats/table/image_file_format.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace ostra {

// Supplies the fallback behaviour of a format entry: one that overrides nothing recognises no
// file, fails imports and exports with kFormatFailed and has no preview or description. IsNamed
// and AddFilter build on the entry's own GetName and GetPattern, while WritesNumberedSeries says
// yes to whatever name it is given.
bool CImageFileFormat::GetFileSizeText(std::string& text, const char* path) const {
    if (path == nullptr)
        return false;
    std::error_code error;
    // The whole size: a file of 4 GiB and more must not read as a small one.
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    // The error code overload does not throw; on failure `text` keeps its old content.
    if (error || size == 0)
        return false;
    char buffer[64];
    // Both limits lie one below the unit, so 1023 gives "1023 Bytes", 1024 gives "1.000 kByte" and
    // 1048576 gives "1.000 MByte". The cast to long below only meets values up to 1023.
    if (size > 1048575)
        std::snprintf(buffer, sizeof buffer, "%.3lf MByte", static_cast<double>(size) / 1048576.0);
    else if (size > 1023)
        std::snprintf(buffer, sizeof buffer, "%.3lf kByte", static_cast<double>(size) / 1024.0);
    else
        std::snprintf(buffer, sizeof buffer, "%ld Bytes", static_cast<long>(size));
    text = buffer;
    return true;
}

bool CImageFileFormat::GetImageDimensions(ImageDimensions&, CImageContainer*, std::int32_t,
                                          VoxelSizes, const char*) {
    return false;
}

// The result says that the question could be answered, `found` what the answer is; callers must
// check both.
bool CImageFileFormat::IsFileOfFormat(const char*, bool* found) {
    if (found != nullptr)
        *found = false;
    return true;
}

// Since an absent name matches, a search by name without one settles on the first entry that
// qualifies otherwise.
bool CImageFileFormat::IsNamed(const char* name, bool* found) {
    if (found != nullptr)
        *found = name == nullptr || std::strcmp(name, GetName()) == 0;
    return true;
}

int CImageFileFormat::ImportImages(CImageContainer*, CImageContainer*, CImageContainer*,
                                   const char*, const ExportSettings&, CProgressThread*) {
    return kFormatFailed;
}

int CImageFileFormat::ExportAllImages(CImageContainer*, const char*, const char*,
                                      const ExportSettings&, CProgressThread*) {
    return kFormatFailed;
}

int CImageFileFormat::ExportCurrentImage(CImageContainer*, const char*, const char*,
                                         const ExportSettings&, CProgressThread*) {
    return kFormatFailed;
}

int CImageFileFormat::ExportWindowImages(CImageContainer*, const char*, const char*,
                                         const ExportSettings&, CProgressThread*) {
    return kFormatFailed;
}

SharedBitmap CImageFileFormat::CreatePreview(const char*, CWorkerThread*, std::int32_t,
                                             std::int32_t) {
    return {};
}

bool CImageFileFormat::GetDescription(std::string&, const char*) {
    return false;
}

// Each item has exactly two bars, the form by which CImageFormatList::AppendFilters cuts the text
// into items.
void CImageFileFormat::AddFilter(std::string& filter, bool) {
    filter.append(GetName()).append("|").append(GetPattern()).append("|");
}

bool CImageFileFormat::IsFolderFormat(const char*) {
    return false;
}

bool CImageFileFormat::GetRatioChannelCounts(std::int32_t*, std::int32_t*, const char*) {
    return false;
}

bool CImageFileFormat::WritesNumberedSeries(const char*) {
    return true;
}

bool CImageFileFormat::GetNameForExportId(std::string&, std::int32_t) {
    return false;
}

} // namespace ostra
