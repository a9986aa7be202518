// CRatioSetFormat: the export-only entry "MetaFluor 3.0 (*.inf)", which writes a recording as
// a ratio-imaging file set: a single-channel TIFF per image and chosen channel and an
// information file with the image times and the events.
#pragma once

#include <data-server/files/formats/table/image_file_format.h>

#include <cstdint>
#include <string>

namespace ostra {

class IExportRecordingInfo;

class CRatioSetFormat : public CImageFileFormat {
public:
    const char* GetName() const override;
    bool CanImport() const override { return false; }
    bool CanExport() const override { return true; }
    bool GetRatioChannelCounts(std::int32_t* wavelengths, std::int32_t* ratios,
                               const char* name) override;
    int ExportAllImages(CImageContainer* container, const char* path, const char* formatName,
                        const ExportSettings& settings, CProgressThread* progress) override;

    // One image of one channel; 1 written, -1 stopped, 0 failed (reported, no file left).
    int WriteImageFile(CImageContainer* container, std::int64_t image, std::int64_t channel,
                       const char* path, const IExportRecordingInfo* recording,
                       CProgressThread* progress);
    // The information file of the set with the letter of the exported channels (1, 2, 4 and 8
    // for wavelengths 1-3 and the ratio).
    bool WriteInfoFile(CImageContainer* container, const char* path, std::int32_t letterSum);

protected:
    const char* GetPattern() const override { return "*.inf"; }
};

} // namespace ostra
