// CImageFileFormat: one entry of the import and export format table. An entry is known by its
// name text (the text of the file-type box); the table asks it whether it reads a file, and hands
// it imports, exports, previews and descriptions.
#pragma once

#include <data-server/files/formats/table/export_settings.h>

#include <cstdint>
#include <string>

namespace ostra {

class CImageContainer;
class CProgressThread;
class CWorkerThread;
struct ImageDimensions;

// The values of the automation export by number.
enum enumExportFormats : std::int32_t {
    eExportNone = 0,
    eExportBmp = 1,
    eExportJpegPoor = 2,
    eExportJpegMedium = 3,
    eExportJpegAccurate = 4,
    eExportGif = 5,
    eExportTiff = 6,
    eExportTiffLzw = 7,
    eExportTiff12Bit = 8,
    eExportTiff16Bit = 9,
    eExportKyr6Planar = 10,
    eExportKyr6Chunky = 11,
};

// Voxel sizes of a file in metres; any may be absent.
struct VoxelSizes {
    double* x = nullptr;
    double* y = nullptr;
    double* z = nullptr;
};

// Results of imports and exports: done, failed (already reported) and stopped by the user.
inline constexpr int kFormatDone = 1;
inline constexpr int kFormatFailed = 0;
inline constexpr int kFormatStopped = -1;

class CImageFileFormat {
public:
    virtual ~CImageFileFormat() = default;
    CImageFileFormat(const CImageFileFormat&) = delete;
    CImageFileFormat& operator=(const CImageFileFormat&) = delete;

    virtual const char* GetName() const = 0;
    // "%ld Bytes", "%.3lf kByte" above 1023 bytes, "%.3lf MByte" above 1,048,575 bytes; false
    // when the file is missing or empty.
    virtual bool GetFileSizeText(std::string& text, const char* path) const;
    virtual bool CanImport() const = 0;
    virtual bool CanExport() const = 0;
    virtual bool GetImageDimensions(ImageDimensions& dimensions, CImageContainer* container,
                                    std::int32_t imageSet, VoxelSizes voxel, const char* path);
    // Sets `found` when the entry reads the file; false when it cannot tell.
    virtual bool IsFileOfFormat(const char* path, bool* found);
    // Sets `found` when `name` is the entry's name (an absent name counts as equal); true.
    virtual bool IsNamed(const char* name, bool* found);
    virtual int ImportImages(CImageContainer* first, CImageContainer* second,
                             CImageContainer* third, const char* path,
                             const ExportSettings& settings, CProgressThread* progress);
    virtual int ExportAllImages(CImageContainer* container, const char* path,
                                const char* formatName, const ExportSettings& settings,
                                CProgressThread* progress);
    virtual int ExportCurrentImage(CImageContainer* container, const char* path,
                                   const char* formatName, const ExportSettings& settings,
                                   CProgressThread* progress);
    virtual int ExportWindowImages(CImageContainer* container, const char* path,
                                   const char* formatName, const ExportSettings& settings,
                                   CProgressThread* progress);
    // The file scaled into width x height with its aspect kept; null when it cannot be made.
    virtual SharedBitmap CreatePreview(const char* path, CWorkerThread* stopSource,
                                       std::int32_t width, std::int32_t height);
    virtual bool GetDescription(std::string& text, const char* path);
    // Appends "name|pattern|" (an entry of several formats: those it exports or imports).
    virtual void AddFilter(std::string& filter, bool forExport);
    virtual bool IsFolderFormat(const char* name);
    virtual bool GetRatioChannelCounts(std::int32_t* wavelengths, std::int32_t* ratios,
                                       const char* name);
    virtual bool WritesNumberedSeries(const char* name);
    virtual bool GetNameForExportId(std::string& name, std::int32_t value);

protected:
    CImageFileFormat() = default;
    // The file pattern of the filter text ("*.tif").
    virtual const char* GetPattern() const = 0;
};

} // namespace ostra
