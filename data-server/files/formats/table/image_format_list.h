// CImageFormatList: the ordered table of import and export formats. Every operation walks the
// entries in table order and stops at the first that answers, so an earlier entry that claims a
// name or a file (the imaging kit) shadows the codec entries after it. Each user (dialog, job,
// preview thread) keeps a list of its own; it is not shared between threads.
#pragma once

#include <data-server/files/formats/table/export_settings.h>
#include <data-server/files/formats/table/image_file_format.h>
#include <data-server/files/formats/table/imaging_kit.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ostra {

class CImageContainer;
class CProgressThread;
class CWorkerThread;
struct ImageDimensions;

class CImageFormatList {
public:
    using EntryFactory = std::function<std::vector<std::unique_ptr<CImageFileFormat>>()>;

    CImageFormatList();
    // A list of other entries, for tests of the walking rules.
    explicit CImageFormatList(EntryFactory factory);
    ~CImageFormatList();
    CImageFormatList(const CImageFormatList&) = delete;
    CImageFormatList& operator=(const CImageFormatList&) = delete;

    // "name|pattern|" of every entry that exports (or imports), each text once, then "|".
    bool AppendFilters(std::string& filter, bool forExport);
    // Null after reporting "No import filter" (quietly when asked).
    CImageFileFormat* FindFormatOfFile(const char* path, bool quiet);
    CImageFileFormat* FindExportFormat(const char* name);
    bool ReadImageDimensions(ImageDimensions& dimensions, CImageContainer* container,
                             std::int32_t imageSet, VoxelSizes voxel, const char* path, bool quiet);
    int ImportFile(CImageContainer* first, CImageContainer* second, CImageContainer* third,
                   const char* path, const ExportSettings& settings, CProgressThread* job);
    int ExportFile(CImageContainer* container, const char* path, const char* formatName,
                   const ExportSettings& settings, CProgressThread* job);
    SharedBitmap CreateFilePreview(const char* path, CWorkerThread* owner, std::int32_t width,
                                   std::int32_t height);
    bool GetFileDescription(std::string& text, const char* path);
    bool IsFolderFormat(const char* name);
    bool GetRatioChannelCounts(std::int32_t* wavelengths, std::int32_t* ratios, const char* name);
    bool WritesNumberedSeries(const char* name);
    bool GetExportFormatName(std::string& name, std::int32_t value);

private:
    // The entries in table order, built on first use; false after reporting low memory.
    bool buildEntries();
    bool isNamed(CImageFileFormat& entry, const char* name);

    EntryFactory m_factory;
    std::vector<std::unique_ptr<CImageFileFormat>> m_entries;
};

// The entries of the program's table, in table order; the imaging kit asks `libraryFormats` for
// the image library's formats (Qt's when empty).
std::vector<std::unique_ptr<CImageFileFormat>>
MakeStandardFormatEntries(CImagingKit::FormatQuery libraryFormats = {});

} // namespace ostra
