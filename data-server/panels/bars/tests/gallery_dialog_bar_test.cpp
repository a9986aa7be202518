// The gallery bar: its fresh state, the kinds the display allows, the "Data" picture by kind,
// and the label colour kept in the profile.
#include <data-server/panels/bars/gallery_dialog_bar.h>
#include <data-server/panels/bars/tests/bar_fakes.h>

#include <data-server/core/profile.h>
#include <data-server/core/tests/temp_folder.h>

#include <platform/registry/registry.h>

#include <gtest/gtest.h>

namespace ostra {
namespace {

namespace Gal = GalleryBarButton;

// Gives the tests a profile in a temporary folder, empty at the start of each one. The store has
// to be set before a bar is made, since a bar reads its label colour while it is constructed, so
// the bars live in the test bodies and not here. TearDown drops the store while the folder still
// exists.
class GalleryBar : public ::testing::Test {
protected:
    void SetUp() override {
        SetProfileStore(std::make_shared<platform::RegistryStore>(m_folder.path() / "registry"));
    }
    void TearDown() override { SetProfileStore(nullptr); }
    testing::TempFolder m_folder;
};

// GetCheck reports the bare check mark, whereas IsZGallery also needs the button to be enabled.
// Data locks and unlocks the colour button with each click.
TEST_F(GalleryBar, AFreshBarHasDataOffItsColourLockedAndZCheckedButDisabled) {
    CGalleryDialogBar bar;
    EXPECT_EQ(bar.GetCheck(Gal::kDataLabels), 0);
    EXPECT_EQ(bar.IsEnabled(Gal::kLabelColor), 0);
    EXPECT_EQ(bar.IsEnabled(Gal::kSubset), 0);
    EXPECT_EQ(bar.GetCheck(Gal::kZ), 1);
    EXPECT_EQ(bar.IsZGallery(), 0) << "checked but disabled";
    EXPECT_EQ(bar.GetLabelColor(), 0xFFFFFF);
    Posted posted(bar);
    EXPECT_TRUE(bar.Click(Gal::kDataLabels));
    EXPECT_EQ(bar.IsEnabled(Gal::kLabelColor), 1);
    EXPECT_EQ(bar.IsLabelsOn(), 1);
    EXPECT_TRUE(bar.Click(Gal::kDataLabels));
    EXPECT_EQ(bar.IsEnabled(Gal::kLabelColor), 0);
    EXPECT_EQ(posted.ids, (std::vector<std::int32_t>{Gal::kDataLabels, Gal::kDataLabels}));
    EXPECT_FALSE(bar.Click(Gal::kSubset));
    bar.EnableSubset(true);
    EXPECT_TRUE(bar.Click(Gal::kSubset));
}

TEST_F(GalleryBar, TheDisplayChoosesTheKindsAndDataShowsThePictureOfTheCheckedKind) {
    CGalleryDialogBar bar;
    bar.SelectTimeGallery();
    EXPECT_EQ(bar.GetCheck(Gal::kTime), 1);
    // Choosing the kind by code sets the check mark even while the kinds are disabled, and the
    // picture follows the mark. EnableGalleryKinds then makes the same mark count without another
    // choice.
    EXPECT_EQ(bar.IsTimeGallery(), 0) << "one plane: no choice";
    EXPECT_EQ(bar.DataLabelsBitmap(), GalleryBarBitmap::kTimeLabels);
    EXPECT_FALSE(bar.Click(Gal::kZ));
    bar.EnableGalleryKinds();
    EXPECT_EQ(bar.IsTimeGallery(), 1);
    EXPECT_EQ(bar.DataLabelsBitmap(), GalleryBarBitmap::kTimeLabels);
    EXPECT_TRUE(bar.Click(Gal::kZAndTime));
    EXPECT_EQ(bar.IsZAndTimeGallery(), 1);
    EXPECT_EQ(bar.IsTimeGallery(), 0);
    EXPECT_EQ(bar.DataLabelsBitmap(), GalleryBarBitmap::kBothLabels);
    EXPECT_TRUE(bar.Click(Gal::kZ));
    EXPECT_EQ(bar.DataLabelsBitmap(), GalleryBarBitmap::kZLabels);
    bar.SelectTimeGallery();
    bar.SelectZGallery();
    EXPECT_EQ(bar.GetCheck(Gal::kZ), 1);
    EXPECT_EQ(bar.GetCheck(Gal::kTime), 0);
    // After the two calls by code the kinds are disabled again, although they had been enabled for
    // the clicks above.
    EXPECT_EQ(bar.IsEnabled(Gal::kZAndTime), 0);
}

TEST_F(GalleryBar, AChosenColourIsWrittenAtOnceAndANewBarStartsWithIt) {
    {
        CGalleryDialogBar bar;
        Posted posted(bar);
        bar.SetLabelColor(0x00FFFF);
        EXPECT_EQ(posted.ids, std::vector<std::int32_t>{Gal::kLabelColorChanged});
        // The section name must be spelled just as the bar writes it, or the read would find
        // nothing and give its default -1.
        EXPECT_EQ(GetProfileLong("GalleyFlags", "Color", -1, -1, 0xFFFFFF), 0x00FFFF);
    }
    EXPECT_EQ(CGalleryDialogBar().GetLabelColor(), 0x00FFFF);
    // 0xFFFFFF is both the default and the upper limit of the colour, so this check holds for
    // either way of treating a value that is too large.
    ASSERT_TRUE(WriteProfileLong("GalleyFlags", "Color", 0x7FFFFFFF));
    EXPECT_EQ(CGalleryDialogBar().GetLabelColor(), 0xFFFFFF) << "a stored value out of range";
}

// The title is the wider item: 60 + 2 x 4 = 68. The strip of 50 is not centred under it but starts
// at the same left edge, 4 in the natural size and 20 in a bar 100 wide. A size larger than needed
// is returned as given.
TEST_F(GalleryBar, TheStripStandsUnderTheCentredTitleAtTheColumnsLeftEdge) {
    CGalleryDialogBar bar;
    bar.SetMeasuredSizes({60, 13}, {{50, 200}});
    EXPECT_EQ(bar.CalcLayout(0, 0), (ControlSize{68, 4 + 13 + 4 + 200 + 4}));
    EXPECT_EQ(bar.StripRect(0), (ControlRect{4, 21, 54, 221}));
    EXPECT_EQ(bar.CalcLayout(100, 400), (ControlSize{100, 400}));
    EXPECT_EQ(bar.StripRect(0).left, 20) << "(100 - 60) / 2";
    EXPECT_EQ(bar.TitleRect().left, 20);
}

} // namespace
} // namespace ostra
