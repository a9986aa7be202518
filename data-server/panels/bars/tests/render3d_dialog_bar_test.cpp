// The 3-D render bar without a window: the stored mode, the two mode strips as one choice, the
// speed sliders shown by the mode, speeds posted and written per scroll step, and the layout that
// keeps "Fast" above the foot.
#include <data-server/panels/bars/render3d_dialog_bar.h>

#include <data-server/core/profile.h>
#include <data-server/core/tests/temp_folder.h>
#include <data-server/panels/bars/tests/bar_fakes.h>

#include <platform/registry/registry.h>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace ostra {
namespace {

using namespace Render3dBarId;

// Each test gets a registry store in its own temporary folder, so stored settings cannot leak from
// one test into another. A test first writes the keys it needs with Store, then calls Make,
// because the bar takes them up while its strips are filled.
class Render3dBar : public ::testing::Test {
protected:
    void SetUp() override {
        SetProfileStore(std::make_shared<platform::RegistryStore>(m_folder.path() / "registry"));
    }
    void TearDown() override { SetProfileStore(nullptr); }
    // A bar made and filled from what the profile holds now.
    CRender3dDialogBar& Make() {
        // The previous bar is destroyed here, so a reference from an earlier Make is no longer
        // valid. The posted ids are not cleared and run on across bars.
        bar = std::make_unique<CRender3dDialogBar>();
        bar->SetCommandTarget([this](std::int32_t id) { posted.push_back(id); });
        // An EXPECT is used since the fatal ASSERT form needs a function that returns void.
        EXPECT_TRUE(bar->FillStrips(EveryBarResource()));
        return *bar;
    }
    static std::int32_t Stored(const char* key) {
        // The default of -7 stands for a key that was never written. The range is wide so that
        // mode ids and speeds come back as they were stored.
        return GetProfileLong(CRender3dDialogBar::kProfileSection, key, -7, -100, 0xFFFFFF);
    }
    static void Store(const char* key, std::int32_t value) {
        // A failure here leaves Store alone; the calling test runs on.
        ASSERT_TRUE(WriteProfileLong(CRender3dDialogBar::kProfileSection, key, value));
    }

    testing::TempFolder m_folder;
    std::unique_ptr<CRender3dDialogBar> bar;
    std::vector<std::int32_t> posted;
};

TEST_F(Render3dBar, WithoutAStoredModeNothingIsCheckedAndNoSliderShows) {
    // The two speeds differ so that GetSpeed below reveals which of them it returns when no mode
    // is chosen.
    Store("SpeedSurface", 5);
    Store("SpeedTransparency", 7);
    CRender3dDialogBar& b = Make();
    for (std::int32_t id : {kTriangle, kSurfaceVoxel, kPrecise, kTexture, kTransparencyVoxel})
        EXPECT_EQ(b.GetCheck(id), 0) << id;
    EXPECT_FALSE(b.IsSpeedShown());
    EXPECT_EQ(b.IsEnabled(kThreshold), 0);
    EXPECT_EQ(b.GetSpeed(), 5) << "the surface speed";
}

TEST_F(Render3dBar, StoredModesSpeedsAndFrame) {
    struct Row {
        std::int32_t mode;
        bool surfaceSlider, transparencySlider, threshold;
    };
    // Texture has the transparency slider and triangle the surface slider, while precise has
    // neither but still uses the threshold. The last two rows hold values that are no mode and
    // must leave both sliders hidden and the threshold disabled.
    const Row rows[] = {
        {kTexture, false, true, false},      {kTriangle, true, false, true},
        {kPrecise, false, false, true},      {kTransparencyVoxel, false, false, false},
        {1498, false, false, false}, // names a button, but no mode
        {0xFFFFFF + 1, false, false, false},
    };
    // Both speeds lie outside 1 to 9, one on each side: 12 is held to 9 and -4 to 1.
    Store("SpeedTransparency", 12);
    Store("SpeedSurface", -4);
    Store("DrawFrame", 1);
    for (const Row& r : rows) {
        // The mode has to be stored before the bar is made, so each row gets a new bar.
        Store("RenderMode", r.mode);
        CRender3dDialogBar& b = Make();
        EXPECT_EQ(b.IsSurfaceSliderShown(), r.surfaceSlider) << r.mode;
        EXPECT_EQ(b.IsTransparencySliderShown(), r.transparencySlider) << r.mode;
        EXPECT_EQ(b.IsEnabled(kThreshold) != 0, r.threshold) << r.mode;
        EXPECT_EQ(b.TransparencySpeed(), 9) << "clamped";
        EXPECT_EQ(b.SurfaceSpeed(), 1) << "clamped";
        EXPECT_EQ(b.IsDrawFrame(), 1);
    }
}

TEST_F(Render3dBar, PreciseAfterTextureEndsTheTransparencyAndStoresItsMode) {
    Store("RenderMode", kTexture);
    CRender3dDialogBar& b = Make();
    // No speed was stored in this test, so 3 is what the bar starts with.
    EXPECT_EQ(b.GetSpeed(), 3) << "the transparency speed while textures are chosen";
    // The clicked button and the checked one belong to different strips, so the click has to clear
    // the check across them. With precise chosen the speed slider goes and the threshold comes
    // back.
    ASSERT_TRUE(b.UserClick(kPrecise));
    EXPECT_EQ(b.IsTextureTransparency(), 0);
    EXPECT_EQ(b.IsPreciseSurface(), 1);
    EXPECT_FALSE(b.IsSpeedShown());
    EXPECT_EQ(b.IsEnabled(kThreshold), 1);
    EXPECT_EQ(Stored("RenderMode"), kPrecise);
    ASSERT_TRUE(b.UserClick(kTransparencyVoxel));
    EXPECT_EQ(b.GetCheck(kPrecise), 0);
    EXPECT_EQ(Stored("RenderMode"), kTransparencyVoxel);
    // The frame button is a switch beside the modes: the first click stores 1 and the second
    // stores 0.
    ASSERT_TRUE(b.UserClick(kFrame));
    EXPECT_EQ(Stored("DrawFrame"), 1);
    ASSERT_TRUE(b.UserClick(kFrame));
    EXPECT_EQ(Stored("DrawFrame"), 0);
}

TEST_F(Render3dBar, EachScrollStepIsPostedAndEveryScrollWritesTheSpeed) {
    CRender3dDialogBar& b = Make();
    // Two tracking steps give two posts, and the speed is already in the profile while the thumb
    // is still being dragged.
    b.OnScroll(kSurfaceSpeedSlider, CRender3dDialogBar::kScrollThumbTrack, 4);
    b.OnScroll(kSurfaceSpeedSlider, CRender3dDialogBar::kScrollThumbTrack, 5);
    EXPECT_EQ(Stored("SpeedSurface"), 5);
    b.OnScroll(kSurfaceSpeedSlider, CRender3dDialogBar::kScrollEnd, 6);
    EXPECT_EQ(posted, (std::vector<std::int32_t>{kSurfaceSpeedSlider, kSurfaceSpeedSlider}))
        << "the end-scroll is not a step";
    EXPECT_EQ(Stored("SpeedSurface"), 6) << "but is written";
    // The other slider writes its own key and leaves the surface speed at 6.
    b.OnScroll(kTransparencySpeedSlider, 0, 2);
    EXPECT_EQ(Stored("SpeedTransparency"), 2);
    EXPECT_EQ(b.SurfaceSpeed(), 6);
}

// Zero for width and height asks for the natural size. The widest strips are 90, which with a
// margin of 4 on both sides makes 98; the slider of 27 is centred in that, and 71 / 2 is cut to
// 35.
TEST(Render3dLayout, ATallBarStretchesTheSliderAndKeepsFastAboveTheFoot) {
    Render3dBarSizes s;
    s.title = {20, 13};
    s.surfaceLabel = {44, 13};
    s.transparencyLabel = {70, 13};
    s.preciseLabel = {40, 13};
    s.fastLabel = {25, 13};
    s.surface = {90, 80};
    s.transparency = {90, 40};
    s.appearance = {50, 120};
    const Render3dBarLayout natural = LayOutRender3dBar(s, 0, 0);
    EXPECT_EQ(natural.size.width, 98);
    EXPECT_EQ(natural.slider.Height(), 100);
    EXPECT_EQ(natural.slider.left, (98 - 27) / 2);
    EXPECT_EQ(natural.size.height, natural.fastLabel.bottom + 4);
    // The extra 200 goes into the slider's length: its top stays, and its bottom follows the
    // label, which is tied to the foot of the bar. Moving the slider instead would tear it away
    // from what stands above it.
    const Render3dBarLayout tall = LayOutRender3dBar(s, 0, natural.size.height + 200);
    EXPECT_EQ(tall.fastLabel.bottom, natural.size.height + 200 - 4);
    EXPECT_EQ(tall.slider.bottom, tall.fastLabel.top - 4);
    EXPECT_EQ(tall.slider.top, natural.slider.top);
}

} // namespace
} // namespace ostra
