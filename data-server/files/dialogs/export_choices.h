// The export dialog's decisions, kept apart from its widgets: channels chosen by display colour
// and by name, the image types offered and the fall-back of an unavailable one, the gallery
// sizes, the name box of folder formats and the file an export would overwrite.
#pragma once

#include <data-server/files/formats/table/export_settings.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ostra {

// Whether the contents 1 to 6 (series, gallery, window single, window series, full-resolution
// single, full-resolution series) can be exported; raw data single always can.
using ExportAvailability = std::array<bool, 6>;

// Offers `content` (series to full-resolution series) or takes the offer back; raw data single
// is always offered.
void SetAvailable(ExportAvailability& available, ExportContent content, bool offered);

// What an export offers beyond its settings: the channels' names (index k is channel k; empty
// for a channel without a name of its own), the contents that can be written and the gallery's
// full size.
struct ExportDialogInput {
    std::vector<std::string> channelNames;
    ExportAvailability available{};
    std::int32_t fullGalleryWidth = 1;
    std::int32_t fullGalleryHeight = 1;
    // The image's planes and time points, which a single-image content does not all keep.
    std::int32_t planes = 1;
    std::int32_t timePoints = 1;
};

// One ratio set of the four-set formats; -1 for none.
struct ExportRatioSet {
    std::int32_t numerator = -1;
    std::int32_t denominator = -1;
    std::int32_t ratio = -1;
};

// Picks red, green and blue by the channels' display colours (0x00BBGGRR): each is the channel
// whose own component most exceeds the other two; colours still unset then take the first
// channels no colour uses, as long as channels remain. Fewer than two colours: 0, 1, 2.
void ChooseChannelsByColor(const std::vector<std::uint32_t>& colors, std::int32_t channelCount,
                           ExportSettings& settings);

// Sorts the named channels into wavelength and ratio channels: a name that starts with "R" or
// has "a" as its second letter is a ratio channel. Empty names are skipped.
void SortRatioChannels(const std::vector<std::string>& names, ExportSettings& settings);

// Set r (0-based) takes wavelength channels 2r and 2r+1 and ratio channel r.
std::array<ExportRatioSet, 4> RatioSetsOf(const ExportSettings& settings);

// An unavailable content falls back: gallery and single window contents to raw data single,
// window series to raw data series, and an unavailable series to raw data single.
ExportContent FallBackToAvailable(ExportContent content, const ExportAvailability& available);

// Whether `content` writes every plane and time point of the image: the series contents and
// the gallery do, the single-image contents only of an image of one plane and time point.
bool ExportKeepsWholeImage(ExportContent content, const ExportDialogInput& input);
// The content an export proposes: the remembered one when it keeps the whole image, else the
// raw data series when that is offered (a remembered single image never cuts a stack silently).
ExportContent ProposedExportContent(ExportContent remembered, const ExportDialogInput& input);
// What the dialog says when the chosen content keeps less than the whole image; empty when it
// keeps all of it.
std::string ExportKeepsLessNote(ExportContent content, const ExportDialogInput& input);

// One item of the image-type list.
struct ExportTypeItem {
    std::string text;
    ExportContent content = ExportContent::kCurrentImage;
    std::int32_t galleryWidth = 1;
    std::int32_t galleryHeight = 1;
};

// The gallery items of a gallery of the full size: from the size halved until it fits in 64
// megapixels, one "Gallery w x h" per halving while the area stays above 256 kilopixels, or a
// single "Gallery" of that size for small galleries.
std::vector<ExportTypeItem> GalleryItems(std::int32_t fullWidth, std::int32_t fullHeight);

// The image-type list in its fixed order, each content only when available.
std::vector<ExportTypeItem> ExportTypeItems(const ExportAvailability& available,
                                            std::int32_t fullGalleryWidth,
                                            std::int32_t fullGalleryHeight);

// The item of `content` in `items` (for the gallery the last gallery item); 0 when absent.
std::size_t SelectedTypeItem(const std::vector<ExportTypeItem>& items, ExportContent content);

// What the name box reads after a format change: folder formats need no name and show
// "DirectoryOnly" in an empty box; other formats clear that placeholder again.
std::string NameBoxTextForFormat(const std::string& text, bool folderFormat);

// The extension a filter pattern gives typed names ("tif" for "*.tif"); empty for patterns
// such as "*.*" or "img??.*" that name no single extension.
std::string ExtensionOfPattern(const std::string& pattern);

// The file whose existence the export must ask about: the typed path with the format's
// extension when none was typed, and for a numbered series the first file ("b" -> "b000.tif").
std::string ExportFileToCheck(const std::string& typedPath, const std::string& extension,
                              bool firstOfNumberedSeries);

// Asks whether to overwrite an existing file; true for yes.
using OverwriteQuestion = std::function<bool(const std::string& path)>;

// True when the export may go ahead: folder formats at once, a file that cannot be opened for
// reading as new, an existing one when `ask` says yes.
bool AcceptExportFileName(const std::string& typedPath, const std::string& extension,
                          bool firstOfNumberedSeries, bool folderFormat,
                          const OverwriteQuestion& ask);

} // namespace ostra
