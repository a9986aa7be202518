// The walks over the format table.
#include <data-server/files/formats/table/image_format_list.h>

#include <data-server/core/error_report.h>
#include <data-server/core/file_queries.h>
#include <data-server/files/formats/table/format_errors.h>

#include <data-server/recording/image_dimensions.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <new>
#include <string_view>
#include <system_error>

namespace ostra {

// Answers questions about image formats by walking a list of entries that is built on first need.
// Every walk first calls buildEntries, which fills m_entries from m_factory, and then takes the
// first entry that qualifies. Imports, previews, descriptions and dimension reads find their entry
// through FindFormatOfFile by the file's content, exports through FindExportFormat by name. The
// entry pointers handed out belong to the list and must not outlive it.
CImageFormatList::CImageFormatList() : m_factory([] { return MakeStandardFormatEntries(); }) {}

// Only stores the factory; it is not run before the first query.
CImageFormatList::CImageFormatList(EntryFactory factory) : m_factory(std::move(factory)) {}

CImageFormatList::~CImageFormatList() = default;

// Filled entries are kept for the life of the list, so pointers handed out earlier stay valid. An
// empty result is not remembered: the next query runs the factory again.
bool CImageFormatList::buildEntries() {
    if (!m_entries.empty())
        return true;
    try {
        m_entries = m_factory();
    } catch (const std::bad_alloc&) {
        m_entries.clear();
        return ReportLowMemory();
    }
    return !m_entries.empty();
}

// An entry counts as named only when it could tell and also said yes.
bool CImageFormatList::isNamed(CImageFileFormat& entry, const char* name) {
    bool found = false;
    return entry.IsNamed(name, &found) && found;
}

bool CImageFormatList::AppendFilters(std::string& filter, bool forExport) {
    // Cleared before the build, so a failure leaves an empty filter rather than the caller's old
    // text.
    filter.clear();
    if (!buildEntries())
        return false;
    for (const auto& entry : m_entries) {
        if (forExport ? !entry->CanExport() : !entry->CanImport())
            continue;
        std::string own;
        // The loop below cuts this text behind every second bar. From "A|*.a|B|*.b|" the first
        // round finds bars at 1 and 5, takes "A|*.a|" and goes on at 6. Text without a second bar
        // is taken to its end and finishes the loop.
        entry->AddFilter(own, forExport);
        // The kit adds several items at once; each item goes in once.
        for (std::size_t start = 0; start < own.size();) {
            const std::size_t bar = own.find('|', start);
            const std::size_t end = bar == std::string::npos ? own.size() : own.find('|', bar + 1);
            const std::string item =
                own.substr(start, end == std::string::npos ? std::string::npos : end + 1 - start);
            if (filter.find(item) == std::string::npos)
                filter += item;
            start = end == std::string::npos ? own.size() : end + 1;
        }
    }
    // Together with the bar that closes the last item this gives the double bar that ends the
    // list. With no matching entry the filter is just "|", and the call still succeeds.
    filter += "|";
    return true;
}

namespace {

// No picture codec packs more than about 1400 bytes of image into one byte of file (LZW and
// deflate of a uniform image); twice that leaves room for headers and every codec read here.
constexpr double kLargestCompressionRatio = 2048.0;

// Whether the image the file describes could not come out of its bytes.
bool ClaimsMoreThanItHolds(const ImageDimensions& d, const char* path) {
    std::error_code error;
    const auto fileBytes = std::filesystem::file_size(path, error);
    // A file whose size cannot be read counts as claiming too much, so its dimensions are refused.
    if (error)
        return true;
    // The first factor makes the whole product a double, so huge claimed sizes cannot wrap round
    // to a small number.
    double imageBytes = double(d.stacks) * d.planes * d.lines * d.samples;
    double bytesPerPixel = 0.0;
    for (std::uint32_t c = 0; c < d.channels; ++c)
        bytesPerPixel += SampleTypeToBytes(d.GetSampleType(c));
    // At least one byte per pixel is assumed, so a file that states no channels is still measured
    // by its sides.
    imageBytes *= std::max(bytesPerPixel, 1.0);
    // A file of 10,000 bytes may claim up to 20,480,000: one 4096 x 4096 image of 8 bits
    // (16,777,216) passes, the same with 16 bits (33,554,432) does not.
    return imageBytes > static_cast<double>(fileBytes) * kLargestCompressionRatio;
}

// The kinds of image file a file's first bytes name, whether or not an entry can read it.
enum class Signature { kNone, kTiff, kOtherImage };

Signature SignatureOf(const char* path) {
    char head[4] = {};
    std::ifstream file(path, std::ios::binary);
    // A file shorter than four bytes fails this read and has no signature.
    if (!file.read(head, sizeof head))
        return Signature::kNone;
    const std::string_view bytes(head, sizeof head);
    // The length is given because the literals hold a zero byte, at which a plain string would
    // end. The two forms are the little-endian and big-endian TIFF marks.
    if (bytes == std::string_view("II*\0", 4) || bytes == std::string_view("MM\0*", 4))
        return Signature::kTiff;
    if (bytes.substr(0, 2) == "BM" || bytes == "GIF8" || bytes.substr(0, 2) == "\xFF\xD8")
        return Signature::kOtherImage;
    return Signature::kNone;
}

} // namespace

// Works in three steps: rule out what cannot be read at all, ask the importing entries in turn,
// and last look at the first bytes only to choose the fitting message. Each null after a
// successful build goes with one report, which `quiet` passes through QuietIf.
CImageFileFormat* CImageFormatList::FindFormatOfFile(const char* path, bool quiet) {
    if (!buildEntries())
        return nullptr;
    // What no format can read is told as what it is, before any entry probes it.
    switch (CheckReadableFile(path)) {
    case ReadableFile::kRegular:
        break;
    case ReadableFile::kMissing:
        // The comma reports first and then yields the null that is returned.
        return ReportFormatError(QuietIf(quiet, FormatError::kCannotOpenFile), path), nullptr;
    case ReadableFile::kNotRegular:
        return ReportFormatError(QuietIf(quiet, FormatError::kNotARegularFile), path), nullptr;
    case ReadableFile::kEmpty:
        return ReportFormatError(QuietIf(quiet, FormatError::kEmptyFile), path), nullptr;
    }
    for (const auto& entry : m_entries) {
        if (!entry->CanImport())
            continue;
        bool found = false;
        // The first entry to accept the file wins; the list keeps ownership of it.
        if (entry->IsFileOfFormat(path, &found) && found)
            return entry.get();
    }
    // A file that begins as an image file of a known kind, but that no entry could read, is
    // damaged (cut short, for one) rather than of a format without a filter.
    switch (SignatureOf(path)) {
    case Signature::kTiff:
        ReportFormatError(QuietIf(quiet, FormatError::kUnableToImportTiff), path);
        break;
    case Signature::kOtherImage:
        ReportFormatError(QuietIf(quiet, FormatError::kUnableToImport), path);
        break;
    case Signature::kNone:
        ReportFormatError(QuietIf(quiet, FormatError::kNoImportFilter), path);
        break;
    }
    return nullptr;
}

CImageFileFormat* CImageFormatList::FindExportFormat(const char* name) {
    if (!buildEntries())
        return nullptr;
    for (const auto& entry : m_entries) {
        // Entries that only import are passed over even when their name matches, so a later
        // exporting entry of the same name can still be found.
        if (entry->CanExport() && isNamed(*entry, name))
            return entry.get();
    }
    ReportFormatError(FormatError::kNoExportFilter, name);
    return nullptr;
}

bool CImageFormatList::ReadImageDimensions(ImageDimensions& dimensions, CImageContainer* container,
                                           std::int32_t imageSet, VoxelSizes voxel,
                                           const char* path, bool quiet) {
    // The sizes start at one micrometre (in metres) before the file is touched, so they hold a
    // usable value even if the file states none or the call fails. Absent ones are skipped.
    for (double* size : {voxel.x, voxel.y, voxel.z}) {
        if (size != nullptr)
            *size = 1e-6;
    }
    CImageFileFormat* entry = FindFormatOfFile(path, quiet);
    if (entry == nullptr ||
        !entry->GetImageDimensions(dimensions, container, imageSet, voxel, path))
        return false;
    // What a file claims is checked against what it holds before anything is allocated for it.
    if (ClaimsMoreThanItHolds(dimensions, path))
        return ReportFormatError(QuietIf(quiet, FormatError::kClaimsMoreThanItHolds), path);
    return true;
}

int CImageFormatList::ImportFile(CImageContainer* first, CImageContainer* second,
                                 CImageContainer* third, const char* path,
                                 const ExportSettings& settings, CProgressThread* job) {
    // Without a first container nothing is opened and nothing reported.
    if (first == nullptr)
        return kFormatFailed;
    CImageFileFormat* entry = FindFormatOfFile(path, false);
    if (entry == nullptr)
        return kFormatFailed;
    return entry->ImportImages(first, second, third, path, settings, job);
}

int CImageFormatList::ExportFile(CImageContainer* container, const char* path,
                                 const char* formatName, const ExportSettings& settings,
                                 CProgressThread* job) {
    // The format is looked up before the container is checked, so an unknown name is reported as
    // such even when there is no image data.
    CImageFileFormat* entry = FindExportFormat(formatName);
    if (entry == nullptr)
        return kFormatFailed;
    if (container == nullptr) {
        ReportFormatError(FormatError::kNoPixelDataForExport);
        return kFormatFailed;
    }
    std::int32_t wavelengths = 0;
    std::int32_t ratios = 0;
    // A ratio format always receives the whole recording, whatever settings.content says. The
    // counts are not used here; only the yes or no matters.
    if (entry->GetRatioChannelCounts(&wavelengths, &ratios, formatName))
        return entry->ExportAllImages(container, path, formatName, settings, job);
    // The window-like contents share one export routine. The current image leaves the switch and
    // is handled by the last return, as is any value without a case.
    switch (settings.content) {
    case ExportContent::kGalleryBitmap:
    case ExportContent::kWindowImage:
    case ExportContent::kEveryXYImage:
    case ExportContent::kXYWindow:
    case ExportContent::kEveryXYWindow:
        return entry->ExportWindowImages(container, path, formatName, settings, job);
    case ExportContent::kSeries:
        return entry->ExportAllImages(container, path, formatName, settings, job);
    case ExportContent::kCurrentImage:
        break;
    }
    return entry->ExportCurrentImage(container, path, formatName, settings, job);
}

SharedBitmap CImageFormatList::CreateFilePreview(const char* path, CWorkerThread* owner,
                                                 std::int32_t width, std::int32_t height) {
    // Quiet, so that a file no entry can read yields an empty bitmap without a message.
    CImageFileFormat* entry = FindFormatOfFile(path, true);
    return entry != nullptr ? entry->CreatePreview(path, owner, width, height) : SharedBitmap{};
}

bool CImageFormatList::GetFileDescription(std::string& text, const char* path) {
    // Quiet as well: an unknown file simply has no description.
    CImageFileFormat* entry = FindFormatOfFile(path, true);
    return entry != nullptr && entry->GetDescription(text, path);
}

bool CImageFormatList::IsFolderFormat(const char* name) {
    if (!buildEntries())
        return false;
    for (const auto& entry : m_entries) {
        // Both must hold: the entry treats the name as a folder format and the name is its own.
        if (entry->IsFolderFormat(name) && isNamed(*entry, name))
            return true;
    }
    return false;
}

bool CImageFormatList::GetRatioChannelCounts(std::int32_t* wavelengths, std::int32_t* ratios,
                                             const char* name) {
    if (!buildEntries())
        return false;
    for (const auto& entry : m_entries) {
        // Entries are asked for the counts before the name is compared, so the two outputs are
        // meaningful only when the result is true.
        if (entry->GetRatioChannelCounts(wavelengths, ratios, name) && isNamed(*entry, name))
            return true;
    }
    return false;
}

bool CImageFormatList::WritesNumberedSeries(const char* name) {
    if (!buildEntries())
        return false;
    for (const auto& entry : m_entries) {
        // The base class says yes to any name, so isNamed is what ties the answer to the right
        // entry. A name no entry knows gives false.
        if (entry->WritesNumberedSeries(name) && isNamed(*entry, name))
            return true;
    }
    return false;
}

bool CImageFormatList::GetExportFormatName(std::string& name, std::int32_t value) {
    if (!buildEntries())
        return false;
    for (const auto& entry : m_entries) {
        // No name is known yet, so the number alone decides. The base class answers false, which
        // lets the walk pass entries without an automation number.
        if (entry->GetNameForExportId(name, value))
            return true;
    }
    return false;
}

} // namespace ostra
