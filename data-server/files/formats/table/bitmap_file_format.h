// CBitmapFileFormat: the table entries whose codec reads and writes packed bitmaps (BMP, GIF,
// JPEG, TIFF). It turns a recording's images into 8-bit or 24-bit bitmaps for export, reads
// files (and runs of numbered files) back into an image container, and makes previews and
// descriptions; the derived entries supply only the codec.
#pragma once

#include <data-server/files/formats/gif_file.h>
#include <data-server/files/formats/packed_bitmap.h>
#include <data-server/files/formats/table/image_file_format.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace ostra {

// Which rows of the container make one exported image: for a frame scan (lines >= 2) every
// plane of every stack is an image of its lines; a line-scan stack (planes >= 2) is an x-z image
// per stack; a single line over time is one x-t image.
struct BitmapImageLayout {
    std::uint32_t images = 0;
    std::uint32_t rows = 0;
    std::uint32_t planes = 1; // planes of the container
    std::uint32_t lines = 1;

    static BitmapImageLayout Of(const ImageDimensions& dimensions);
    struct Row {
        std::uint32_t stack = 0;
        std::uint32_t plane = 0;
        std::uint32_t line = 0;
    };
    Row RowOf(std::uint32_t image, std::uint32_t row) const;
    std::uint32_t CurrentImage(std::int32_t indexZ, std::int32_t indexT) const;
};

// "name000.ext" for image 0 of "name.ext": the name part followed by at least three digits.
std::string NumberedFileName(const std::string& path, std::uint32_t number);
// The next file of a numbered series ("img008.bmp" after "img007.bmp"); none when the name part
// is shorter than three characters or does not end in three digits.
std::optional<std::string> NextNumberedFileName(const std::string& path);

// A preview of a picture of sourceWidth x sourceHeight fitted into a box with its aspect kept
// (the smaller side follows, truncated, at least 1; a picture without pixels gives 1 x 1), and
// the picture's column and row (from the top) that each of its pixels shows.
struct PreviewGrid {
    std::int64_t width = 1;
    std::int64_t height = 1;
    std::int64_t sourceWidth = 0;
    std::int64_t sourceHeight = 0;

    static PreviewGrid Of(std::int64_t sourceWidth, std::int64_t sourceHeight,
                          std::int32_t boxWidth, std::int32_t boxHeight);
    std::int64_t Column(std::int64_t j) const {
        return std::min(j * sourceWidth / width, sourceWidth - 1);
    }
    std::int64_t Row(std::int64_t i) const {
        return std::min(i * sourceHeight / height, sourceHeight - 1);
    }
};

// Writes the bitmaps the recording's views draw for `settings.content`: one, or for the every-image
// contents one per image of the recording, with numbered names when there are several. `write`
// gets each bitmap and its file name; the progress counts `unitsPerPixel` for every pixel. A
// missing container, manager, content or bitmap reports "No pixel data for file export." and
// gives 0.
using WindowBitmapWriter = std::function<int(const SharedBitmap& bitmap, const char* path)>;
int ExportWindowBitmaps(CImageContainer* container, const char* path,
                        const ExportSettings& settings, CProgressThread* progress,
                        double unitsPerPixel, const WindowBitmapWriter& write);

// A window bitmap as rows of red, green and blue bytes, top row first; none (reported: "No pixel
// data for file export." without a bitmap, "Invalid Parameter for file Export" without pixels).
std::optional<QImage> RgbRowsOf(const SharedBitmap& bitmap);

class CBitmapFileFormat : public CImageFileFormat {
public:
    CBitmapFileFormat(const char* name, const char* pattern, bool imports, bool exports,
                      std::int32_t exportId);

    const char* GetName() const override { return m_name; }
    bool CanImport() const override { return m_imports; }
    bool CanExport() const override { return m_exports; }
    bool GetNameForExportId(std::string& name, std::int32_t value) override;

    int ExportAllImages(CImageContainer* container, const char* path, const char* formatName,
                        const ExportSettings& settings, CProgressThread* progress) override;
    int ExportCurrentImage(CImageContainer* container, const char* path, const char* formatName,
                           const ExportSettings& settings, CProgressThread* progress) override;
    int ExportWindowImages(CImageContainer* container, const char* path, const char* formatName,
                           const ExportSettings& settings, CProgressThread* progress) override;

    bool IsFileOfFormat(const char* path, bool* found) override;
    bool GetImageDimensions(ImageDimensions& dimensions, CImageContainer* container,
                            std::int32_t imageSet, VoxelSizes voxel, const char* path) override;
    int ImportImages(CImageContainer* first, CImageContainer* second, CImageContainer* third,
                     const char* path, const ExportSettings& settings,
                     CProgressThread* progress) override;
    SharedBitmap CreatePreview(const char* path, CWorkerThread* stopSource, std::int32_t width,
                               std::int32_t height) override;
    bool GetDescription(std::string& text, const char* path) override;

    // The codec: 1 done, -1 stopped, 0 failed.
    virtual int WriteBitmapFile(const char* path, const PackedBitmap* bitmap,
                                CProgressThread* progress) = 0;
    virtual int ReadBitmapFile(PackedBitmapPtr& out, const char* path, CProgressThread* progress,
                               CWorkerThread* stopSource) = 0;
    virtual std::optional<BitmapFileInfo> ReadBitmapInfo(const char* path) = 0;
    virtual int ExportWindowBitmap(const SharedBitmap& bitmap, const char* path,
                                   const char* formatName, CProgressThread* progress);

    int ExportImage(CImageContainer* container, std::uint32_t image, const char* path,
                    const char* formatName, const ExportSettings& settings,
                    CProgressThread* progress);

protected:
    const char* GetPattern() const override { return m_pattern; }
    // Free bytes on the file system of `path`, which tells a full disk from a refusing codec.
    virtual std::uint64_t FreeSpaceOf(const char* path) const;

private:
    int exportImage(CImageContainer& container, std::uint32_t image, const char* path,
                    const char* formatName, const ExportSettings& settings,
                    CProgressThread* progress);
    int writeOrReport(const char* path, const PackedBitmap* bitmap, const char* formatName,
                      CProgressThread* progress);
    int importImages(CImageContainer& container, const char* path, const ExportSettings& settings,
                     CProgressThread* progress);

    const char* m_name;
    const char* m_pattern;
    bool m_imports;
    bool m_exports;
    std::int32_t m_exportId;
};

} // namespace ostra
