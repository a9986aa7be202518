// CKyrFileFormat: the program's own image file as an entry of the format table, so that the
// file dialogs recognise, describe and preview it and the import reads it like any other
// format. It imports only: saving goes through the recording document.
#pragma once

#include <data-server/files/formats/table/image_file_format.h>

#include <memory>

namespace ostra {

class CKyrImageFileAccess;

class CKyrFileFormat : public CImageFileFormat {
public:
    CKyrFileFormat();
    ~CKyrFileFormat() override;

    const char* GetName() const override { return "KYR 7 (*.kyr)"; }
    bool CanImport() const override { return true; }
    bool CanExport() const override { return false; }
    bool GetImageDimensions(ImageDimensions& dimensions, CImageContainer* container,
                            std::int32_t imageSet, VoxelSizes voxel, const char* path) override;
    bool IsFileOfFormat(const char* path, bool* found) override;
    int ImportImages(CImageContainer* first, CImageContainer* second, CImageContainer* third,
                     const char* path, const ExportSettings& settings,
                     CProgressThread* progress) override;
    SharedBitmap CreatePreview(const char* path, CWorkerThread* stopSource, std::int32_t width,
                               std::int32_t height) override;
    bool GetDescription(std::string& text, const char* path) override;

protected:
    const char* GetPattern() const override { return "*.kyr"; }

private:
    // Default load settings: no reduction, samples as stored.
    std::unique_ptr<CKyrImageFileAccess> m_access;
};

} // namespace ostra
