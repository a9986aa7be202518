// CKitImageFormat: the table entry of the imaging kit. It answers to every format name of the
// kit's lists and reads every file the kit recognises, with the export and import rules of the
// codec entries and the kit as reader and writer. Without a kit it claims no name and no file,
// so the codec entries after it serve their formats.
#pragma once

#include <data-server/files/formats/table/bitmap_file_format.h>
#include <data-server/files/formats/table/imaging_kit.h>

#include <memory>
#include <string>

namespace ostra {

class CKitImageFormat : public CBitmapFileFormat {
public:
    // The kit asks `query` for the library's formats; Qt's when empty.
    explicit CKitImageFormat(CImagingKit::FormatQuery query = {});
    ~CKitImageFormat() override;

    bool IsNamed(const char* name, bool* found) override;
    bool IsFileOfFormat(const char* path, bool* found) override;
    void AddFilter(std::string& filter, bool forExport) override;
    bool GetNameForExportId(std::string& name, std::int32_t value) override;
    int ExportAllImages(CImageContainer* container, const char* path, const char* formatName,
                        const ExportSettings& settings, CProgressThread* progress) override;
    int ExportCurrentImage(CImageContainer* container, const char* path, const char* formatName,
                           const ExportSettings& settings, CProgressThread* progress) override;
    int ExportWindowImages(CImageContainer* container, const char* path, const char* formatName,
                           const ExportSettings& settings, CProgressThread* progress) override;

    int WriteBitmapFile(const char* path, const PackedBitmap* bitmap,
                        CProgressThread* progress) override;
    int ReadBitmapFile(PackedBitmapPtr& out, const char* path, CProgressThread* progress,
                       CWorkerThread* stopSource) override;
    std::optional<BitmapFileInfo> ReadBitmapInfo(const char* path) override;

private:
    // The kit, bound on first use; null (and tried again next time) when it offers nothing.
    CImagingKit* bindKit();

    CImagingKit::FormatQuery m_query;
    std::unique_ptr<CImagingKit> m_kit;
    std::string m_formatName; // the format being exported
};

} // namespace ostra
