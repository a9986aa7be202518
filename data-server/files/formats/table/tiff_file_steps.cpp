// Steps shared by the TIFF-family entries.
#include <data-server/files/formats/table/tiff_file_steps.h>

#include <data-server/core/error_report.h>
#include <data-server/core/safe_string.h>
#include <data-server/display/time_stamps_and_events.h>
#include <data-server/files/formats/byte_order.h>
#include <data-server/files/formats/input_file.h>
#include <data-server/files/formats/table/bitmap_file_format.h>
#include <data-server/files/formats/table/export_steps.h>
#include <data-server/files/image-file/image_file_output.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/image_dimensions.h>

#include <algorithm>
#include <filesystem>
#include <new>

namespace ostra {

// Carries the work that the TIFF entries have in common and leaves the format-specific part to
// callbacks. Header reads go through ReadHeaderFile, whose notThisFormat answer lets
// ProbeHeaderFile tell a foreign file from an unreadable one. Exports set the progress total
// before they call the writer, and the loops that write or import a set stop at the first result
// other than kFormatDone and hand it on. TiffFileWriter needs Begin, then the Puts, then Finish,
// because Finish commits the size that Begin stored.
bool ReadHeaderFile(const char* path, bool quiet, bool* notThisFormat, ErrorCodeWord notValid,
                    const std::function<TiffRead(InputFile&)>& read) {
    // Cleared before the first check, so a null path or a failed open cannot leave an old true
    // with the caller.
    if (notThisFormat != nullptr)
        *notThisFormat = false;
    if (path == nullptr) {
        ReportFormatError(FormatError::kInvalidParameterOnReadTiffInfo);
        return false;
    }
    InputFile file{std::filesystem::path(path)};
    if (!file.IsOpen()) {
        ReportImageFileError(QuietIf(ImageFileError::kCannotOpenFile, quiet), path);
        return false;
    }
    switch (read(file)) {
    case TiffRead::kOk:
        return true;
    case TiffRead::kNotThisFormat:
        if (notThisFormat != nullptr)
            *notThisFormat = true;
        ReportFormatError(QuietIf(notValid, quiet), path);
        return false;
    case TiffRead::kUnreadable:
        ReportFormatError(QuietIf(FormatError::kUnableToReadImageFile, quiet), path);
        return false;
    }
    return false;
}

bool ProbeHeaderFile(const char* path, bool* found,
                     const std::function<bool(bool* notThisFormat)>& readQuietly) {
    if (found == nullptr) {
        ReportFormatError(FormatError::kInvalidParameterOnReadTiffInfo);
        return false;
    }
    *found = false;
    bool notThisFormat = false;
    try {
        *found = path != nullptr && readQuietly(&notThisFormat);
    } catch (const std::bad_alloc&) {
        // `found` is still false here: it was cleared before the try, and the assignment is not
        // reached when readQuietly throws.
        return ReportLowMemory();
    }
    return *found || notThisFormat;
}

namespace {

// Channels counted towards progress: five channels count as 3, two as 2, and with mono set the
// count is 1.
std::uint32_t OutputChannels(const ImageDimensions& d, const ExportSettings& settings) {
    return settings.mono ? 1 : std::min<std::uint32_t>(d.channels, 3);
}

} // namespace

int ExportNumberedImages(CImageContainer* container, const char* path,
                         const ExportSettings& settings, CProgressThread* progress,
                         const ImageWriter& write) {
    if (container == nullptr || path == nullptr)
        return ReportFormatError(FormatError::kNoPixelDataForExport), kFormatFailed;
    const ImageDimensions d = container->GetDimensions();
    // The leading double makes the whole product floating point, so large recordings do not
    // overflow 32-bit arithmetic.
    JobSetStep(progress,
               double(d.stacks) * OutputChannels(d, settings) * d.planes * d.lines * d.samples);
    const BitmapImageLayout layout = BitmapImageLayout::Of(d);
    for (std::uint32_t n = 0; n < layout.images; ++n) {
        const std::string name = layout.images > 1 ? NumberedFileName(path, n) : path;
        // The last argument is true even when the recording has one image and the path was kept
        // unnumbered.
        const int result = write(*container, n, name.c_str(), true);
        if (result != kFormatDone)
            return result;
    }
    return kFormatDone;
}

int ExportCurrentImageOf(CImageContainer* container, const char* path,
                         const ExportSettings& settings, CProgressThread* progress,
                         const ImageWriter& write) {
    if (container == nullptr || path == nullptr)
        return ReportFormatError(FormatError::kNoPixelDataForExport), kFormatFailed;
    const ImageDimensions d = container->GetDimensions();
    JobSetStep(progress, double(OutputChannels(d, settings)) * d.lines * d.samples);
    const std::uint32_t image =
        BitmapImageLayout::Of(d).CurrentImage(settings.indexZ, settings.indexT);
    return write(*container, image, path, false);
}

// The file at `path` is not counted: a matching set of four that starts there gives 3. A gap in
// the numbers, a file that does not match or the lack of a next name ends the count without an
// error.
std::int64_t CountFurtherFiles(const char* path, const std::function<bool(InputFile&)>& matches) {
    std::int64_t count = 0;
    for (auto next = NextNumberedFileName(path); next; next = NextNumberedFileName(*next)) {
        std::error_code error;
        // This overload does not throw; a failed query gives false and ends the count as a missing
        // file would.
        if (!std::filesystem::exists(*next, error))
            break;
        InputFile file{std::filesystem::path(*next)};
        if (!file.IsOpen())
            return ReportImageFileError(ImageFileError::kCannotOpenFile, next->c_str()), -1;
        if (!matches(file))
            break;
        ++count;
    }
    return count;
}

// Index 0 is `path` itself, so `files` has to include it, one more than CountFurtherFiles gives.
// Running out of names early still counts as done, and so does a count of zero, which imports
// nothing.
int ImportNumberedFiles(
    const char* path, std::uint64_t files,
    const std::function<int(const char* file, std::uint64_t index)>& importOne) {
    std::string current = path;
    for (std::uint64_t n = 0; n < files; ++n) {
        const int result = importOne(current.c_str(), n);
        if (result != kFormatDone)
            return result;
        const auto next = NextNumberedFileName(current);
        if (!next)
            break;
        current = *next;
    }
    return kFormatDone;
}

// Keeps the pointer and not a copy, since later reports name the file through it; the string must
// outlive the writer.
TiffFileWriter::TiffFileWriter(const char* path)
    : m_path(path), m_out(std::make_unique<ImageFileOutput>(path)) {}

// Defined here because the header only declares ImageFileOutput, and unique_ptr needs the complete
// type to delete it.
TiffFileWriter::~TiffFileWriter() = default;

bool TiffFileWriter::Begin(std::uint64_t size, const void* head, std::size_t headBytes) {
    m_size = size;
    if (!m_out->Open()) {
        ReportImageFileError(ImageFileError::kCannotOpenFile, m_path);
        return false;
    }
    if (m_out->Reserve(size) && m_out->WriteAt(0, head, headBytes))
        return true;
    WriteFault(*m_out, m_path);
    return false;
}

bool TiffFileWriter::Put(std::uint64_t at, const void* bytes, std::size_t size) {
    if (m_out->WriteAt(at, bytes, size))
        return true;
    WriteFault(*m_out, m_path);
    return false;
}

// With no tail bytes the write is skipped and the file is just committed. A failed tail write
// short-circuits the commit, so an incomplete file is not put in place.
bool TiffFileWriter::Finish(std::uint64_t at, const void* tail, std::size_t tailBytes) {
    const bool tailWritten = tailBytes == 0 || m_out->WriteAt(at, tail, tailBytes);
    if (tailWritten && m_out->Commit(m_size))
        return true;
    WriteFault(*m_out, m_path);
    return false;
}

std::vector<RecordingEvent> EventsOf(CImageContainer& container) {
    std::vector<RecordingEvent> events;
    CTimeStampsAndEvents& stamps = container.GetTimeStamps();
    for (std::int32_t i = 0; i < stamps.GetEventCount(); ++i) {
        CSafeString text;
        stamps.GetEventDescription(text, i);
        events.push_back({stamps.GetEventTime(i), text.GetString()});
    }
    return events;
}

// A directory at 8 gives the bytes 49 49 2A 00 08 00 00 00. The offset field has 32 bits, so the
// directory must start below 4 GiB.
std::array<std::uint8_t, 8> ClassicTiffHeader(std::uint64_t directoryAt) {
    std::array<std::uint8_t, 8> header{'I', 'I'};
    WriteU16(&header[2], 42);
    WriteU32(&header[4], static_cast<std::uint32_t>(directoryAt));
    return header;
}

} // namespace ostra
