// The stand-in displays and their bars: the gallery kinds by the recording's planes and time
// points, the 2.5-D values pushed back on every update, the print preview's first sheet, and
// each bar command read back and logged.
#include <data-server/views/analysis_bar_stand_in.h>
#include <data-server/views/view_bar_set.h>

#include <data-server/panels/bars/tests/bar_fakes.h>

#include <gtest/gtest.h>

namespace ostra {
namespace {

class StandInBars : public ::testing::Test {
protected:
    CViewBarSet bars;
    RecordingViewReferences refs = bars.References(nullptr);
};

TEST_F(StandInBars, TheGalleryOffersTheKindsItsRecordingHas) {
    CAnalysisBarStandIn gallery(10);
    ASSERT_EQ(gallery.Bar(), RecordingDialogBar::Gallery);
    struct Case {
        std::int32_t planes;
        std::int32_t times;
        int zChecked, timeChecked;
        bool choice;
    };
    // Both kinds possible: the kind checked before stays and the user may choose.
    for (const Case c :
         {Case{12, 1, 1, 0, false}, Case{1, 5, 0, 1, false}, Case{12, 5, 0, 1, true}}) {
        gallery.Update(refs, {1, c.planes, c.times});
        EXPECT_EQ(bars.gallery.GetCheck(GalleryBarButton::kZ), c.zChecked)
            << c.planes << " x " << c.times;
        EXPECT_EQ(bars.gallery.GetCheck(GalleryBarButton::kTime), c.timeChecked);
        EXPECT_EQ(bars.gallery.IsEnabled(GalleryBarButton::kZAndTime) != 0, c.choice);
    }
    EXPECT_TRUE(bars.gallery.Click(GalleryBarButton::kZAndTime));
    EXPECT_TRUE(gallery.OnCommand(refs, GalleryBarButton::kZAndTime));
    EXPECT_EQ(gallery.GalleryKind(), 2);
    EXPECT_FALSE(gallery.OnCommand(refs, 1074)) << "not the gallery's";
    EXPECT_EQ(gallery.Commands(), std::vector<std::int32_t>{GalleryBarButton::kZAndTime});
}

TEST_F(StandInBars, ThePseudo3dDisplayKeepsWhatItsBarSaysAndPushesItBack) {
    TableImage image;
    bars.pseudo3d.ImagePipe().SetPeer(&image);
    CAnalysisBarStandIn pseudo3d(11);
    pseudo3d.Update(refs, {2, 3, 1});
    EXPECT_EQ(bars.pseudo3d.ChannelNames().size(), 2U);
    EXPECT_TRUE(bars.pseudo3d.Click(Pseudo3dBarControl::kGridMode));
    EXPECT_TRUE(pseudo3d.OnCommand(refs, Pseudo3dBarControl::kGridMode));
    bars.pseudo3d.SetDistance(9);
    EXPECT_TRUE(pseudo3d.OnCommand(refs, Pseudo3dBarControl::kDistanceEdit));
    bars.pseudo3d.OnChannelSelected(1);
    EXPECT_TRUE(pseudo3d.OnCommand(refs, Pseudo3dBarControl::kChannelList));
    EXPECT_EQ(pseudo3d.Channel(), 1);
    // Another view moved the bar; the next update shows the display's own values again.
    bars.pseudo3d.SelectMode(Pseudo3dBarControl::kFilledMode);
    bars.pseudo3d.SetDistance(2);
    pseudo3d.Update(refs, {2, 3, 1});
    EXPECT_EQ(bars.pseudo3d.Mode(), Pseudo3dBarControl::kGridMode);
    EXPECT_EQ(bars.pseudo3d.GetDistance(), 9);
    EXPECT_EQ(pseudo3d.Commands().size(), 3U);
}

TEST_F(StandInBars, ThePrintPreviewLocksTheEnlargementAndStoresTheFactorItIsSent) {
    CAnalysisBarStandIn preview(22);
    bars.print.EnableEnlargement(true);
    preview.Update(refs, {1, 1, 1});
    EXPECT_FALSE(bars.print.IsEnlargementEnabled()) << "no image of the sheet selected";
    EXPECT_EQ(bars.print.IsInfoChecked(), 0) << "the option's default";
    bars.print.SetEnlargement(2.5);
    EXPECT_TRUE(preview.OnCommand(refs, PrintBarControl::kEnlargementField));
    EXPECT_EQ(preview.Enlargement(), 2.5);
    EXPECT_TRUE(bars.print.Click(PrintBarControl::kInfo));
    EXPECT_TRUE(preview.OnCommand(refs, PrintBarControl::kInfo));
    EXPECT_TRUE(preview.InfoShown());
    EXPECT_TRUE(preview.OnCommand(refs, PrintBarControl::kPrint));
    EXPECT_FALSE(preview.OnCommand(refs, 1255));
}

TEST_F(StandInBars, TheProfileTakesItsBarsCommandsOnly) {
    CAnalysisBarStandIn profile(15);
    EXPECT_TRUE(bars.profile.Click(1039));
    EXPECT_TRUE(profile.OnCommand(refs, 1039));
    EXPECT_EQ(profile.LineWidth(), 5);
    EXPECT_FALSE(profile.OnCommand(refs, ColocalisationBarControl::kSource1List));
    // The colocalisation window has its own display; the plain view has no bar.
    for (const std::int32_t type : {2, 16}) {
        EXPECT_FALSE(CAnalysisBarStandIn(type).Bar().has_value()) << type;
        EXPECT_FALSE(CAnalysisBarStandIn(type).OnCommand(refs, 1245)) << type;
    }
}

} // namespace
} // namespace ostra
