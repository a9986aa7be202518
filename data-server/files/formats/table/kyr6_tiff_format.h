// CKyr6TiffFormat: the entries of the format table for the previous generation's image file:
// the planar and the chunky export (of a recording's images or of the bitmaps its views draw) and
// the import, which reads a file or a numbered set; all of them preview and describe the file.
#pragma once

#include <data-server/files/formats/table/tiff_image_format.h>

#include <array>
#include <cstdint>
#include <span>

namespace ostra {

struct Kyr6Header;

class CKyr6TiffFormat : public CTiffImageFormat {
public:
    enum class Role { kImport, kPlanarExport, kChunkyExport };
    explicit CKyr6TiffFormat(Role role) : m_role(role) {}

    const char* GetName() const override;
    bool CanImport() const override { return m_role == Role::kImport; }
    bool CanExport() const override { return m_role != Role::kImport; }
    bool GetNameForExportId(std::string& name, std::int32_t value) override;
    bool IsFileOfFormat(const char* path, bool* found) override;
    bool GetImageDimensions(ImageDimensions& dimensions, CImageContainer* container,
                            std::int32_t imageSet, VoxelSizes voxel, const char* path) override;
    SharedBitmap CreatePreview(const char* path, CWorkerThread* stopSource, std::int32_t width,
                               std::int32_t height) override;
    bool GetDescription(std::string& text, const char* path) override;

    // Writes a 24-bit bitmap: `rows` top row first, red, green, blue per pixel, `bytesPerRow`
    // apart; with the block given (empty: none). 1 written, -1 stopped, 0 failed (reported, no
    // file left behind).
    int WriteBitmapRows(const std::uint8_t* rows, std::uint32_t width, std::int64_t bytesPerRow,
                        std::uint32_t height, const char* path, std::span<const std::byte> block,
                        CProgressThread* progress, bool chunky);

    // Writes image `image` of the container with the block given (empty: none); channels for
    // red, green and blue, negative or missing ones written as zero rows. 1 written, -1
    // stopped, 0 failed (reported, no file left behind).
    int WriteImage(CImageContainer* container, std::uint32_t image,
                   const std::array<std::int32_t, 3>& channels, const char* path,
                   std::span<const std::byte> block, CProgressThread* progress, bool chunky,
                   bool mono);
    // False when the file is unreadable or not of this format (`notThisFormat` then set),
    // reported unless quiet.
    bool ReadHeader(const char* path, Kyr6Header& header, bool quiet, bool* notThisFormat);

private:
    int importSet(CImageContainer& first, const char* path, const ExportSettings& settings,
                  CProgressThread* progress) override;
    int exportImage(CImageContainer& container, std::uint32_t image, const char* path,
                    const ExportSettings& settings, CProgressThread* progress, bool inSet) override;
    // A window bitmap with the recording's voxel sizes in its block.
    int exportWindowRows(CImageContainer* container, const QImage& rows, const char* path,
                         CProgressThread* progress) override;
    int importFile(CImageContainer& container, const char* path, std::uint32_t index,
                   const Kyr6Header& header, CProgressThread* progress);

    Role m_role;
};

} // namespace ostra
