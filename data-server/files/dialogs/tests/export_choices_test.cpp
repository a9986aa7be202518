// The export dialog's decisions: channels by colour and name, the image types and gallery sizes
// offered, the name box of folder formats and the file asked about before overwriting.
#include <data-server/files/dialogs/export_choices.h>

#include <data-server/core/tests/temp_folder.h>

#include <gtest/gtest.h>

#include <fstream>

namespace ostra {
namespace {

using testing::pathIn;
using testing::TempFolder;

// Exercises the export dialog's decision functions on hand-built inputs, mostly as tables of
// cases. The tests go from channel assignment through content types, galleries and the type list
// to the name box and the overwrite decision. Only the overwrite tests touch the disk: their
// fixture creates files in a temporary folder and records the path the question was asked about.
// The colour constants hold red in the lowest byte and blue in the third.
constexpr std::uint32_t kRed = 0x0000FF;
constexpr std::uint32_t kGreen = 0x00FF00;
constexpr std::uint32_t kBlue = 0xFF0000;
constexpr std::uint32_t kWhite = 0xFFFFFF;

TEST(ExportChannels, ColoursChooseTheChannelsAndUnusedChannelsFillTheRest) {
    struct Case {
        const char* what;
        std::vector<std::uint32_t> colors;
        std::int32_t red, green, blue;
    };
    // The three numbers are channel indexes for red, green and blue, with -1 for none. In the
    // first case both channels are taken by their colours, so nothing is left for blue. In the
    // last, channel 0 takes red and channel 2 green, and the second red channel, 1, fills blue.
    const Case cases[] = {
        {"pure red and green", {kRed, kGreen}, 0, 1, -1},
        {"order follows colour, not index", {kBlue, kGreen, kRed}, 2, 1, 0},
        {"grey channels fill in order", {kWhite, kWhite, kWhite}, 0, 1, 2},
        {"one coloured, the others fill", {kWhite, kGreen, kWhite, kWhite}, 0, 1, 2},
        {"first of equal colours wins", {kRed, kRed, kGreen}, 0, 2, 1},
    };
    for (const Case& c : cases) {
        ExportSettings settings;
        ChooseChannelsByColor(c.colors, static_cast<std::int32_t>(c.colors.size()), settings);
        EXPECT_EQ(settings.channelForRed, c.red) << c.what;
        EXPECT_EQ(settings.channelForGreen, c.green) << c.what;
        EXPECT_EQ(settings.channelForBlue, c.blue) << c.what;
    }
}

// The only channel is green, yet it goes to red: with a single channel its colour does not count.
TEST(ExportChannels, OneChannelIsRedOnly) {
    ExportSettings settings;
    ChooseChannelsByColor({kGreen}, 1, settings);
    EXPECT_EQ(settings.channelForRed, 0);
    EXPECT_EQ(settings.channelForGreen, -1);
    EXPECT_EQ(settings.channelForBlue, -1);
}

TEST(ExportChannels, NamesMakeWavelengthAndRatioChannelsAndTheSets) {
    ExportSettings settings;
    // The results are positions in this list, not the digits in the names: "W1" and "W2" are
    // channels 1 and 2, "Ratio1" and "Ra2" are channels 0 and 3.
    SortRatioChannels({"Ratio1", "W1", "W2", "Ra2"}, settings);
    EXPECT_EQ(settings.wavelengthChannels[0], 1);
    EXPECT_EQ(settings.wavelengthChannels[1], 2);
    EXPECT_EQ(settings.wavelengthChannels[2], -1);
    EXPECT_EQ(settings.ratioChannels[0], 0);
    EXPECT_EQ(settings.ratioChannels[1], 3);
    const auto sets = RatioSetsOf(settings);
    EXPECT_EQ(sets[0].numerator, 1);
    EXPECT_EQ(sets[0].denominator, 2);
    EXPECT_EQ(sets[0].ratio, 0);
    // Both wavelength channels went into the first set, so the second has no numerator but still
    // carries its ratio channel.
    EXPECT_EQ(sets[1].numerator, -1);
    EXPECT_EQ(sets[1].ratio, 3);
}

TEST(ExportChannels, UnnamedChannelsAreNeitherKind) {
    ExportSettings settings;
    // Empty names are skipped but still count as positions, so "380" is channel 3.
    SortRatioChannels({"", "340", "", "380"}, settings);
    EXPECT_EQ(settings.wavelengthChannels[0], 1);
    EXPECT_EQ(settings.wavelengthChannels[1], 3);
    EXPECT_EQ(settings.ratioChannels[0], -1);
}

TEST(ExportTypes, UnavailableContentsFallBack) {
    const ExportAvailability none{};
    const ExportAvailability seriesOnly{true, false, false, false, false, false};
    struct Case {
        ExportContent asked;
        ExportAvailability available;
        ExportContent got;
    };
    // An unavailable kEveryXYImage falls back to the series because that is offered, whereas
    // kXYWindow goes to the current image even though the series is available.
    const Case cases[] = {
        {ExportContent::kGalleryBitmap, none, ExportContent::kCurrentImage},
        {ExportContent::kEveryXYImage, seriesOnly, ExportContent::kSeries},
        {ExportContent::kEveryXYWindow, none, ExportContent::kCurrentImage},
        {ExportContent::kXYWindow, seriesOnly, ExportContent::kCurrentImage},
        {ExportContent::kSeries, seriesOnly, ExportContent::kSeries},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FallBackToAvailable(c.asked, c.available), c.got) << static_cast<int>(c.asked);
}

// A single image remembered from an earlier export never cuts a stack silently: a stack gets the
// series proposed, and a single image chosen for it is said to keep less.
TEST(ExportTypes, TheProposedTypeHoldsTheWholeImageAndALesserChoiceIsSaidSo) {
    // 12 planes at 2 time points make the 24 images that the note below has to mention.
    ExportDialogInput stack;
    stack.planes = 12;
    stack.timePoints = 2;
    SetAvailable(stack.available, ExportContent::kSeries, true);
    SetAvailable(stack.available, ExportContent::kWindowImage, true);
    ExportDialogInput plane; // one plane, one time point: nothing to lose
    SetAvailable(plane.available, ExportContent::kWindowImage, true);
    struct Case {
        ExportContent remembered;
        // A reference, so the inputs must outlive the table.
        const ExportDialogInput& input;
        ExportContent proposed;
    };
    const Case cases[] = {
        {ExportContent::kCurrentImage, stack, ExportContent::kSeries},
        {ExportContent::kWindowImage, stack, ExportContent::kSeries},
        {ExportContent::kXYWindow, stack, ExportContent::kSeries}, // not offered, then single
        {ExportContent::kSeries, stack, ExportContent::kSeries},
        {ExportContent::kCurrentImage, plane, ExportContent::kCurrentImage},
        {ExportContent::kWindowImage, plane, ExportContent::kWindowImage},
        {ExportContent::kSeries, plane, ExportContent::kCurrentImage}, // not offered
    };
    for (const Case& c : cases)
        EXPECT_EQ(ProposedExportContent(c.remembered, c.input), c.proposed)
            << static_cast<int>(c.remembered) << " of " << c.input.planes << " planes";

    // No note appears when the choice is the series or the gallery, or when the image has just one
    // plane and time point.
    EXPECT_EQ(ExportKeepsLessNote(ExportContent::kSeries, stack), "");
    EXPECT_EQ(ExportKeepsLessNote(ExportContent::kGalleryBitmap, stack), "");
    EXPECT_EQ(ExportKeepsLessNote(ExportContent::kCurrentImage, plane), "");
    const std::string note = ExportKeepsLessNote(ExportContent::kWindowImage, stack);
    EXPECT_NE(note.find("one image of the 24 (12 planes x 2 time points)"), std::string::npos)
        << note;
    EXPECT_NE(note.find("Raw data series"), std::string::npos) << note;
}

TEST(ExportTypes, LargeGalleriesOfferEachHalvingAndSmallOnesOneItem) {
    // Halving gives 4096, 2048, 1024 and 512, hence four items with 512 last.
    const auto large = GalleryItems(4096, 4096);
    ASSERT_EQ(large.size(), 4u);
    EXPECT_EQ(large[0].text, "Gallery 4096 x 4096");
    EXPECT_EQ(large[3].text, "Gallery 512 x 512");
    EXPECT_EQ(large[3].galleryWidth, 512);

    // A single item carries no size in its text, but its width is still filled in.
    const auto small = GalleryItems(256, 256);
    ASSERT_EQ(small.size(), 1u);
    EXPECT_EQ(small[0].text, "Gallery");
    EXPECT_EQ(small[0].galleryWidth, 256);

    // 16384 x 16384 is 256 x 1024 x 1024 pixels; halving both sides once leaves a quarter of that,
    // 64 x 1024 x 1024, which just fits.
    const auto huge = GalleryItems(16384, 16384);
    EXPECT_EQ(huge[0].text, "Gallery 8192 x 8192") << "halved until it fits 64 megapixels";
}

TEST(ExportTypes, ListKeepsItsOrderAndSelectsTheLastGalleryItem) {
    const ExportAvailability available{true, true, true, false, false, false};
    const auto items = ExportTypeItems(available, 1024, 1024);
    // Three single entries come first, followed by two gallery sizes, 1024 and its half.
    ASSERT_EQ(items.size(), 5u);
    EXPECT_EQ(items[0].text, "Raw data single");
    EXPECT_EQ(items[1].text, "Raw data series");
    EXPECT_EQ(items[2].text, "Contents of image window single");
    EXPECT_EQ(items[3].text, "Gallery 1024 x 1024");
    // Both gallery items stand for the same content, and the later one, at index 4, is selected.
    EXPECT_EQ(SelectedTypeItem(items, ExportContent::kGalleryBitmap), 4u);
    EXPECT_EQ(SelectedTypeItem(items, ExportContent::kWindowImage), 2u);
    // A content that is not in the list selects the first item.
    EXPECT_EQ(SelectedTypeItem(items, ExportContent::kEveryXYWindow), 0u);
}

TEST(ExportNameBox, FolderFormatsShowThePlaceholderAndOthersClearIt) {
    EXPECT_EQ(NameBoxTextForFormat("", true), "DirectoryOnly");
    EXPECT_EQ(NameBoxTextForFormat("cells", true), "cells");
    // The placeholder is recognised whatever its case and is cleared, while a name the user typed
    // stays under either kind of format.
    EXPECT_EQ(NameBoxTextForFormat("directoryonly", false), "");
    EXPECT_EQ(NameBoxTextForFormat("cells", false), "cells");
}

TEST(ExportNameBox, PatternsGiveAnExtensionOnlyWhenTheyNameOne) {
    EXPECT_EQ(ExtensionOfPattern("*.tif"), "tif");
    // A wildcard after the dot names no extension, so nothing would be appended to a path.
    EXPECT_EQ(ExtensionOfPattern("*.*"), "");
    EXPECT_EQ(ExtensionOfPattern("img??.*"), "");
    EXPECT_EQ(ExtensionOfPattern("*"), "");
}

class ExportOverwrite : public ::testing::Test {
protected:
    std::string existing(const std::string& name) {
        const std::string path = pathIn(m_folder, name);
        // The temporary stream closes at the end of the statement, so the file is complete on disk
        // before the path is returned.
        std::ofstream(path) << "x";
        return path;
    }
    bool accept(const std::string& typed, bool numbered, bool answer) {
        // Cleared for each call, so an empty m_asked afterwards means that this call did not ask.
        m_asked.clear();
        return AcceptExportFileName(typed, "tif", numbered, false, [&](const std::string& path) {
            m_asked = path;
            return answer;
        });
    }
    TempFolder m_folder;
    std::string m_asked;
};

TEST_F(ExportOverwrite, ASeriesAsksAboutItsFirstNumberedFile) {
    const std::string first = existing("b000.tif");
    // For a numbered export "b" stands for b000.tif, b001.tif and so on, and the question concerns
    // the first of them. Answering no refuses the name; answering yes accepts it below.
    EXPECT_FALSE(accept(pathIn(m_folder, "b"), true, false));
    EXPECT_EQ(m_asked, first);
    EXPECT_TRUE(accept(pathIn(m_folder, "b"), true, true));
}

TEST_F(ExportOverwrite, NewFilesAndFolderFormatsAreAcceptedWithoutAsking) {
    existing("b.tif");
    EXPECT_TRUE(accept(pathIn(m_folder, "b"), true, false)) << "b000.tif does not exist";
    EXPECT_TRUE(m_asked.empty());
    // Here b.tif exists, but a folder format does not ask about it, so no question function is
    // needed.
    EXPECT_TRUE(AcceptExportFileName(pathIn(m_folder, "b"), "tif", false, true, nullptr));
    // An extension the user typed is not added twice: the question names b.tif.
    EXPECT_FALSE(accept(pathIn(m_folder, "b.tif"), false, false));
    EXPECT_EQ(m_asked, pathIn(m_folder, "b.tif"));
}

} // namespace
} // namespace ostra
