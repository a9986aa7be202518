// CTiff16Format: the "TIFF 12-bit" and "TIFF 16-bit" entries of the format table. They write a
// recording's images and the bitmaps its views draw as 16-bit TIFF files (values as they are, or
// x 16) and read such files, a numbered set as planes, back as 12-bit channels; they also preview
// and describe them.
#pragma once

#include <data-server/files/formats/table/tiff_image_format.h>

#include <array>
#include <cstdint>

namespace ostra {

struct Tiff16Header;

class CTiff16Format : public CTiffImageFormat {
public:
    explicit CTiff16Format(bool twelveBit) : m_twelveBit(twelveBit) {}

    const char* GetName() const override;
    bool CanImport() const override { return true; }
    bool CanExport() const override { return true; }
    bool GetNameForExportId(std::string& name, std::int32_t value) override;
    bool IsFileOfFormat(const char* path, bool* found) override;
    bool GetImageDimensions(ImageDimensions& dimensions, CImageContainer* container,
                            std::int32_t imageSet, VoxelSizes voxel, const char* path) override;
    SharedBitmap CreatePreview(const char* path, CWorkerThread* stopSource, std::int32_t width,
                               std::int32_t height) override;
    bool GetDescription(std::string& text, const char* path) override;

    // Writes a 24-bit bitmap as an RGB file, each component x 16 ("TIFF 12-bit") or x 256:
    // `rows` top row first, red, green, blue per pixel, `bytesPerRow` apart. 1 written, -1
    // stopped, 0 failed (reported, no file left behind).
    int WriteBitmapRows(const std::uint8_t* rows, std::uint32_t width, std::int64_t bytesPerRow,
                        std::uint32_t height, const char* path, CProgressThread* progress,
                        bool chunky);

    // Writes image `image` of the container; channels are those for red, green and blue
    // (negative or missing: zero rows). One channel is written when the container has one or
    // `mono` is set. 1 written, -1 stopped, 0 failed (reported, no file left behind).
    int WriteImage(CImageContainer* container, std::uint32_t image,
                   const std::array<std::int32_t, 3>& channels, const char* path,
                   CProgressThread* progress, bool chunky, bool mono);
    // Reads the first directory; false when the file is unreadable or not of this format
    // (`notThisFormat` then set), reported unless quiet.
    bool ReadHeader(const char* path, Tiff16Header& header, bool quiet, bool* notThisFormat);

private:
    int importSet(CImageContainer& first, const char* path, const ExportSettings& settings,
                  CProgressThread* progress) override;
    int exportImage(CImageContainer& container, std::uint32_t image, const char* path,
                    const ExportSettings& settings, CProgressThread* progress, bool inSet) override;
    // A window bitmap, interleaved.
    int exportWindowRows(CImageContainer* container, const QImage& rows, const char* path,
                         CProgressThread* progress) override;
    int importFile(CImageContainer& container, const char* path, std::uint32_t plane,
                   const Tiff16Header& first, CProgressThread* progress);

    bool m_twelveBit;
};

} // namespace ostra
