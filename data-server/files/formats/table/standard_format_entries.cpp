// The entries of the program's format table in table order. The previous generation's TIFF
// files, the 12- and 16-bit TIFF files and the folder and ratio-set exports take their places
// between the own file and the imaging kit as they are added.
#include <data-server/files/formats/table/codec_formats.h>
#include <data-server/files/formats/table/folder_export_format.h>
#include <data-server/files/formats/table/image_format_list.h>
#include <data-server/files/formats/table/kit_image_format.h>
#include <data-server/files/formats/table/kyr6_tiff_format.h>
#include <data-server/files/formats/table/kyr_file_format.h>
#include <data-server/files/formats/table/ratio_set_format.h>
#include <data-server/files/formats/table/tiff16_format.h>

namespace ostra {

std::vector<std::unique_ptr<CImageFileFormat>>
MakeStandardFormatEntries(CImagingKit::FormatQuery libraryFormats) {
    std::vector<std::unique_ptr<CImageFileFormat>> entries;
    entries.push_back(std::make_unique<CKyrFileFormat>());
    entries.push_back(std::make_unique<CKyr6TiffFormat>(CKyr6TiffFormat::Role::kPlanarExport));
    entries.push_back(std::make_unique<CKyr6TiffFormat>(CKyr6TiffFormat::Role::kChunkyExport));
    entries.push_back(std::make_unique<CTiff16Format>(true));
    entries.push_back(std::make_unique<CTiff16Format>(false));
    entries.push_back(std::make_unique<CKyr6TiffFormat>(CKyr6TiffFormat::Role::kImport));
    entries.push_back(std::make_unique<CFolderExportFormat>());
    entries.push_back(std::make_unique<CRatioSetFormat>());
    // The kit comes before the codec entries: a format both serve goes to the kit.
    entries.push_back(std::make_unique<CKitImageFormat>(std::move(libraryFormats)));
    entries.push_back(std::make_unique<CTiffFormat>(false));
    entries.push_back(std::make_unique<CTiffFormat>(true));
    entries.push_back(std::make_unique<CBmpFormat>());
    entries.push_back(std::make_unique<CGifFormat>());
    entries.push_back(std::make_unique<CJpegFormat>("JPEG - JPEG File Interchange Format (*.jpg)",
                                                    1.0, true, false, eExportNone));
    entries.push_back(std::make_unique<CJpegFormat>("JPEG - Best Quality (*.jpg)", 1.0, false, true,
                                                    eExportJpegAccurate));
    entries.push_back(std::make_unique<CJpegFormat>("JPEG - Medium Quality (*.jpg)", 0.78, false,
                                                    true, eExportJpegMedium));
    entries.push_back(std::make_unique<CJpegFormat>("JPEG - Highest Compression (*.jpg)", 0.15,
                                                    false, true, eExportJpegPoor));
    return entries;
}

} // namespace ostra
