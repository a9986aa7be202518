// The export dialog's decisions over plain values.
#include <data-server/files/dialogs/export_choices.h>

#include <data-server/core/heap_strings.h>
#include <data-server/core/string_table.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <strings.h>

namespace ostra {
namespace {

// The colour's own component minus the two others, for the component at `shift`.
int ColorExcess(std::uint32_t color, int shift) {
    // The bytes are read as 0x00BBGGRR, so shift 0 is red, 8 green and 16 blue. `own` is also one
    // of the three subtracted, so doubling it leaves own minus the other two: pure red 0x0000FF at
    // shift 0 gives 510 - 255 = 255, white gives 510 - 765 = -255.
    const int red = static_cast<int>(color & 0xFF);
    const int green = static_cast<int>((color >> 8) & 0xFF);
    const int blue = static_cast<int>((color >> 16) & 0xFF);
    const int own = static_cast<int>((color >> shift) & 0xFF);
    return 2 * own - red - green - blue;
}

// The first channel with the largest positive excess; -1 when none has one.
std::int32_t ChannelOfColor(const std::vector<std::uint32_t>& colors, std::int32_t channelCount,
                            int shift) {
    std::int32_t best = -1;
    // Starting at 0 with a strict comparison leaves out greys, whose excess is never positive, and
    // lets the lower channel win a tie.
    int bestExcess = 0;
    const auto count = std::min<std::size_t>(colors.size(), static_cast<std::size_t>(channelCount));
    for (std::size_t channel = 0; channel < count; ++channel) {
        const int excess = ColorExcess(colors[channel], shift);
        if (excess > bestExcess) {
            bestExcess = excess;
            best = static_cast<std::int32_t>(channel);
        }
    }
    return best;
}

std::string StringText(std::uint32_t id) {
    char* text = LoadResourceString(id);
    std::string out = text ? text : "";
    FreeString(text);
    return out;
}

bool IsRatioName(const std::string& name) {
    return name[0] == 'R' || (name.size() > 1 && name[1] == 'a');
}

// Entry 0 of the array stands for content 1, hence the index minus one; content 0 has no entry and
// always counts as available.
bool Available(const ExportAvailability& available, ExportContent content) {
    const auto index = static_cast<std::int32_t>(content);
    return index == 0 || available[static_cast<std::size_t>(index - 1)];
}

constexpr std::int64_t kLargestGalleryArea = 0x4000000;
// One less than 512 x 512, so a gallery of exactly that size still counts as large and gets its
// size in its label.
constexpr std::int64_t kSmallGalleryArea = 0x3FFFF;

} // namespace

// Works in two passes: each colour first takes its strongest channel, then the colours left at -1
// take free channels from the lowest up. With three channels shown in red, white and white, red
// gets 0, green 1 and blue 2.
void ChooseChannelsByColor(const std::vector<std::uint32_t>& colors, std::int32_t channelCount,
                           ExportSettings& settings) {
    std::array<std::int32_t*, 3> chosen{&settings.channelForRed, &settings.channelForGreen,
                                        &settings.channelForBlue};
    for (std::int32_t i = 0; i < 3; ++i)
        *chosen[static_cast<std::size_t>(i)] = i < channelCount ? i : -1;
    if (channelCount < 2)
        return;
    constexpr std::array<int, 3> kShifts{0, 8, 16};
    std::int32_t found = 0;
    for (std::size_t i = 0; i < 3; ++i) {
        *chosen[i] = ChannelOfColor(colors, channelCount, kShifts[i]);
        found += *chosen[i] >= 0 ? 1 : 0;
    }
    // A positive excess means a component larger than the other two together, so a channel can win
    // only one colour and `found` counts distinct channels. Once it reaches the channel count no
    // channel is free: one red and one green channel leave blue at -1.
    if (found >= 3 || found >= channelCount)
        return;
    for (std::int32_t* colour : chosen) {
        if (*colour >= 0)
            continue;
        for (std::int32_t channel = 0; channel < channelCount; ++channel) {
            const bool used = std::any_of(chosen.begin(), chosen.end(),
                                          [&](const std::int32_t* c) { return *c == channel; });
            if (!used) {
                *colour = channel;
                break;
            }
        }
    }
}

void SortRatioChannels(const std::vector<std::string>& names, ExportSettings& settings) {
    settings.wavelengthChannels.fill(-1);
    settings.ratioChannels.fill(-1);
    std::size_t wavelengths = 0;
    std::size_t ratios = 0;
    for (std::size_t channel = 0; channel < names.size(); ++channel) {
        const std::string& name = names[channel];
        // An empty name would fail the ratio test and land among the wavelengths.
        if (name.empty())
            continue;
        const auto index = static_cast<std::int32_t>(channel);
        if (IsRatioName(name)) {
            if (ratios < settings.ratioChannels.size())
                settings.ratioChannels[ratios++] = index;
        } else if (wavelengths < settings.wavelengthChannels.size()) {
            settings.wavelengthChannels[wavelengths++] = index;
        }
    }
}

// Pairs by position in the two lists, not by name: "Ch1", "Ch2", "Ratio" sort to wavelengths 0 and
// 1 and ratio 2, so set 0 is {0, 1, 2} and the others stay at -1. The indices run to 7 and 3, so
// the lists in the settings need at least eight and four entries.
std::array<ExportRatioSet, 4> RatioSetsOf(const ExportSettings& settings) {
    std::array<ExportRatioSet, 4> sets;
    for (std::size_t r = 0; r < sets.size(); ++r) {
        sets[r].numerator = settings.wavelengthChannels[2 * r];
        sets[r].denominator = settings.wavelengthChannels[2 * r + 1];
        sets[r].ratio = settings.ratioChannels[r];
    }
    return sets;
}

void SetAvailable(ExportAvailability& available, ExportContent content, bool offered) {
    const auto index = static_cast<std::int32_t>(content);
    if (index >= 1 && std::size_t(index) <= available.size())
        available[static_cast<std::size_t>(index - 1)] = offered;
}

ExportContent FallBackToAvailable(ExportContent content, const ExportAvailability& available) {
    if (!Available(available, content)) {
        switch (content) {
        case ExportContent::kCurrentImage:
        case ExportContent::kSeries:
            break;
        case ExportContent::kGalleryBitmap:
        case ExportContent::kWindowImage:
        case ExportContent::kXYWindow:
            content = ExportContent::kCurrentImage;
            break;
        case ExportContent::kEveryXYImage:
        case ExportContent::kEveryXYWindow:
            content = ExportContent::kSeries;
            break;
        }
    }
    // A second step, because a window series that has just fallen back to the raw series may find
    // that missing as well: kEveryXYWindow with neither series offered ends at kCurrentImage.
    if (content == ExportContent::kSeries && !Available(available, content))
        content = ExportContent::kCurrentImage;
    return content;
}

std::vector<ExportTypeItem> GalleryItems(std::int32_t fullWidth, std::int32_t fullHeight) {
    // 64-bit sides keep the product of two 32-bit sizes from overflowing; a zero or negative size
    // counts as 1.
    std::int64_t width = std::max(fullWidth, 1);
    std::int64_t height = std::max(fullHeight, 1);
    while (width * height > kLargestGalleryArea) {
        width /= 2;
        height /= 2;
    }
    const std::string gallery = StringText(StringId::kExportGallery);
    std::vector<ExportTypeItem> items;
    if (width * height <= kSmallGalleryArea) {
        items.push_back({gallery, ExportContent::kGalleryBitmap, static_cast<std::int32_t>(width),
                         static_cast<std::int32_t>(height)});
        return items;
    }
    // A start of 8192 x 4096 gives four items, down to 1024 x 512; the next size, 512 x 256, is
    // small and ends the list. The return above leaves only areas over the limit, so at least one
    // item is made here.
    for (; width * height > kSmallGalleryArea; width /= 2, height /= 2) {
        char size[64];
        std::snprintf(size, sizeof size, " %lld x %lld", static_cast<long long>(width),
                      static_cast<long long>(height));
        items.push_back({gallery + size, ExportContent::kGalleryBitmap,
                         static_cast<std::int32_t>(width), static_cast<std::int32_t>(height)});
    }
    return items;
}

bool ExportKeepsWholeImage(ExportContent content, const ExportDialogInput& input) {
    switch (content) {
    case ExportContent::kSeries:
    case ExportContent::kGalleryBitmap:
    case ExportContent::kEveryXYImage:
    case ExportContent::kEveryXYWindow:
        return true;
    case ExportContent::kCurrentImage:
    case ExportContent::kWindowImage:
    case ExportContent::kXYWindow:
        return input.planes <= 1 && input.timePoints <= 1;
    }
    return false;
}

// The fall-back comes first so that completeness is judged for a content that can be written: a
// remembered kXYWindow that is not offered becomes kCurrentImage, and for 10 planes with the
// series offered the proposal is then kSeries.
ExportContent ProposedExportContent(ExportContent remembered, const ExportDialogInput& input) {
    const ExportContent offered = FallBackToAvailable(remembered, input.available);
    if (ExportKeepsWholeImage(offered, input) ||
        !Available(input.available, ExportContent::kSeries))
        return offered;
    return ExportContent::kSeries;
}

std::string ExportKeepsLessNote(ExportContent content, const ExportDialogInput& input) {
    if (ExportKeepsWholeImage(content, input))
        return {};
    // snprintf ends the text after 199 characters, so a long resource string shortens the note and
    // cannot overrun the buffer. For 5 planes and 20 time points the note speaks of 100 images.
    char text[200];
    (void)std::snprintf(text, sizeof text,
                        "This type keeps one image of the %ld (%ld planes x %ld time points):\n"
                        "choose \"%s\" to export them all.",
                        static_cast<long>(std::int64_t(input.planes) * input.timePoints),
                        static_cast<long>(input.planes), static_cast<long>(input.timePoints),
                        StringText(StringId::kExportRawDataSeries).c_str());
    return text;
}

std::vector<ExportTypeItem> ExportTypeItems(const ExportAvailability& available,
                                            std::int32_t fullGalleryWidth,
                                            std::int32_t fullGalleryHeight) {
    struct Entry {
        ExportContent content;
        std::uint32_t text;
    };
    static constexpr std::array<Entry, 6> kOrder{{
        {ExportContent::kCurrentImage, StringId::kExportRawDataSingle},
        {ExportContent::kSeries, StringId::kExportRawDataSeries},
        {ExportContent::kWindowImage, StringId::kExportWindowSingle},
        {ExportContent::kEveryXYImage, StringId::kExportWindowSeries},
        {ExportContent::kXYWindow, StringId::kExportFullResolutionSingle},
        {ExportContent::kEveryXYWindow, StringId::kExportFullResolutionSeries},
    }};
    std::vector<ExportTypeItem> items;
    for (const Entry& entry : kOrder) {
        if (Available(available, entry.content))
            items.push_back({StringText(entry.text), entry.content, 1, 1});
    }
    if (Available(available, ExportContent::kGalleryBitmap)) {
        for (ExportTypeItem& item : GalleryItems(fullGalleryWidth, fullGalleryHeight))
            items.push_back(std::move(item));
    }
    return items;
}

std::size_t SelectedTypeItem(const std::vector<ExportTypeItem>& items, ExportContent content) {
    std::size_t selected = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].content != content)
            continue;
        selected = i;
        // Other contents have one item in the list and stop at the first match. The gallery search
        // runs on to the last item, the smallest size, because GalleryItems lists the sizes from
        // large to small.
        if (content != ExportContent::kGalleryBitmap)
            break;
    }
    return selected;
}

std::string NameBoxTextForFormat(const std::string& text, bool folderFormat) {
    static constexpr const char* kDirectoryOnly = "DirectoryOnly";
    if (folderFormat)
        return text.empty() ? kDirectoryOnly : text;
    // The comparison ignores case, so a typed "directoryonly" is cleared too; other text survives
    // the change of format.
    return ::strcasecmp(text.c_str(), kDirectoryOnly) == 0 ? std::string() : text;
}

std::string ExtensionOfPattern(const std::string& pattern) {
    // Cutting at the first dot keeps a double extension whole: "*.ome.tif" gives "ome.tif".
    const auto dot = pattern.find('.');
    if (dot == std::string::npos)
        return {};
    std::string extension = pattern.substr(dot + 1);
    if (extension.find_first_of("*?") != std::string::npos)
        return {};
    return extension;
}

std::string ExportFileToCheck(const std::string& typedPath, const std::string& extension,
                              bool firstOfNumberedSeries) {
    std::filesystem::path path(typedPath);
    if (!path.has_extension() && !extension.empty())
        path += "." + extension;
    if (firstOfNumberedSeries) {
        const std::string suffix = path.extension().string();
        path.replace_filename(path.stem().string() + "000" + suffix);
    }
    return path.string();
}

bool AcceptExportFileName(const std::string& typedPath, const std::string& extension,
                          bool firstOfNumberedSeries, bool folderFormat,
                          const OverwriteQuestion& ask) {
    if (folderFormat)
        return true;
    const std::string path = ExportFileToCheck(typedPath, extension, firstOfNumberedSeries);
    std::error_code error;
    // The overload with an error code keeps a failed lookup from throwing. A path that names a
    // directory goes ahead without a question.
    if (std::filesystem::is_directory(path, error) || !std::ifstream(path).is_open())
        return true;
    // With no `ask` set, an existing file is refused rather than overwritten.
    return ask && ask(path);
}

} // namespace ostra
