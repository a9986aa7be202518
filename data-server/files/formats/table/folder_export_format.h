// CFolderExportFormat: the folder export "Attofluor 6.0". It writes a recording into a new
// numbered folder: an 8-bit grey TIFF per time point and chosen channel of four ratio sets, an
// image log listing them with their times and an experiment log of the events.
#pragma once

#include <data-server/files/formats/table/image_file_format.h>

#include <cstdint>
#include <string>

namespace ostra {

class CFolderExportFormat : public CImageFileFormat {
public:
    const char* GetName() const override;
    bool CanImport() const override { return false; }
    bool CanExport() const override { return true; }
    bool IsFolderFormat(const char* name) override;
    bool GetRatioChannelCounts(std::int32_t* wavelengths, std::int32_t* ratios,
                               const char* name) override;
    int ExportAllImages(CImageContainer* container, const char* path, const char* formatName,
                        const ExportSettings& settings, CProgressThread* progress) override;

    // The whole export: 1 when every file and both logs were written, -1 stopped (the files so
    // far stay, no logs), 0 failed (reported).
    int ExportImageLogFolder(CImageContainer* container, const char* path,
                             const ExportSettings& settings, CProgressThread* progress);
    // One image file of a stack and channel; 1, -1 stopped, 0 failed (no file left).
    int WriteGreyTiffFile(CImageContainer* container, std::uint32_t stack, std::int32_t channel,
                          const char* path, CProgressThread* progress);
    bool WriteExperimentLog(CImageContainer* container, const std::string& path,
                            const std::string& date);

protected:
    const char* GetPattern() const override { return "\\"; }
};

} // namespace ostra
