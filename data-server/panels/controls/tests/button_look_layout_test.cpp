// The geometry of button looks: the natural size, the chosen look, and where picture and label go
// when they do not fit.
#include <data-server/panels/controls/button_look_layout.h>

#include <data-server/panels/controls/toolbar_button_record.h>

#include <gtest/gtest.h>

namespace ostra {
namespace {

TEST(ButtonLookLayout, NaturalSizeIsTheWiderPartAndBothHeightsPlusTheBorder) {
    EXPECT_EQ(ButtonContentSize({20, 20}, {35, 13}), (ControlSize{42, 40}));
    EXPECT_EQ(ButtonContentSize({20, 20}, {}), (ControlSize{27, 27}));
    EXPECT_EQ(ButtonContentSize({}, {}), (ControlSize{7, 7}));
}

TEST(ButtonLookLayout, LookChosenByState) {
    using namespace ButtonState;
    EXPECT_EQ(ChooseButtonLook(kEnabled | kPressed | kChecked), ButtonLook::EnabledPressed);
    EXPECT_EQ(ChooseButtonLook(kEnabled | kChecked), ButtonLook::EnabledChecked);
    EXPECT_EQ(ChooseButtonLook(kEnabled), ButtonLook::Enabled);
    EXPECT_EQ(ChooseButtonLook(kPressed | kChecked), ButtonLook::DisabledChecked);
    EXPECT_EQ(ChooseButtonLook(kPressed), ButtonLook::Disabled);
}

TEST(ButtonLookLayout, PictureAboveLabelWithTheSpareHeightSharedInThirds) {
    // 40 x 50 face, picture 20 x 20, label 30 x 13: spare (50 - 13 - 20 - 7) / 3 = 3.
    const ButtonContentPlace p = PlaceButtonContent({40, 50}, {20, 20}, {30, 13}, false);
    EXPECT_EQ(p.pictureAt, (ControlPoint{10, 6}));
    EXPECT_EQ(p.pictureClip, (ControlRect{10, 6, 30, 26}));
    EXPECT_EQ(p.label, (ControlRect{5, 29, 35, 42}));
}

TEST(ButtonLookLayout, TooSmallFaceCutsTheLabelBeforeThePicture) {
    // 20 x 30 face: widths cut to 13; the picture keeps 20 of the 23 rows, the label gets 3.
    const ButtonContentPlace p = PlaceButtonContent({20, 30}, {20, 20}, {30, 13}, false);
    EXPECT_EQ(p.pictureClip, (ControlRect{3, 3, 16, 23}));
    EXPECT_EQ(p.label, (ControlRect{3, 23, 16, 26}));
    // With no room at all the label disappears.
    EXPECT_TRUE(PlaceButtonContent({20, 26}, {20, 20}, {30, 13}, false).label.IsEmpty());
}

TEST(ButtonLookLayout, PictureAloneIsCentredInsideTheBorderAndClipped) {
    const ButtonContentPlace fits = PlaceButtonContent({30, 30}, {20, 20}, {}, false);
    EXPECT_EQ(fits.pictureAt, (ControlPoint{4, 4}));
    const ButtonContentPlace big = PlaceButtonContent({20, 20}, {30, 30}, {}, true);
    EXPECT_EQ(big.pictureAt, (ControlPoint{-4, -4}));
    EXPECT_EQ(big.pictureClip, (ControlRect{4, 4, 17, 17})); // (3, 3, w - 4, h - 4) shifted
}

} // namespace
} // namespace ostra
