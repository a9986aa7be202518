// Button looks drawn into images with fixed button colours: where label and picture go, the
// pressed and checked faces, the embossed disabled look, the natural size, and fresh looks after
// a change of the button colours.
#include <data-server/panels/controls/ui/toolbar_button.h>

#include <platform/ui/tests/classic_palette.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QPainter>

namespace ostra {
namespace {

using platform::SysColor;
using platform::testing::ClassicPalette;

constexpr QRgb kBlack = 0xFF000000;
constexpr QRgb kRed = 0xFFFF0000;

QImage Solid(int w, int h, QRgb color) {
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

QImage Render(CToolbarButton& button, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(0xFF123456);
    QPainter painter(&image);
    EXPECT_TRUE(button.Draw(painter, QRect(QPoint(0, 0), size)));
    return image;
}

// The smallest rectangle holding the pixels of a colour inside the frame (2 pixels in).
QRect Extent(const QImage& image, QRgb color) {
    QRect r;
    for (int y = 2; y < image.height() - 2; ++y) {
        for (int x = 2; x < image.width() - 2; ++x) {
            if (image.pixel(x, y) == color)
                r = r.united(QRect(x, y, 1, 1));
        }
    }
    return r;
}

std::unique_ptr<CToolbarButton> MakeButton(const QImage& picture, const char* label,
                                           std::uint32_t state) {
    auto button = std::make_unique<CToolbarButton>();
    button->commandId = 1;
    button->state = state;
    button->SetBitmap(picture);
    button->SetLabel(label);
    return button;
}

class Looks : public ::testing::Test {
protected:
    ClassicPalette palette;
    QRgb face = ClassicPalette::rgb(SysColor::BtnFace);
    QRgb shadow = ClassicPalette::rgb(SysColor::BtnShadow);
    QRgb highlight = ClassicPalette::rgb(SysColor::BtnHighlight);
};

TEST_F(Looks, LabelAloneIsCentred) {
    auto button = MakeButton(QImage(), "Mono", ButtonState::kEnabled);
    const QRect narrow = Extent(Render(*button, {60, 30}), kBlack);
    const QRect wide = Extent(Render(*button, {80, 40}), kBlack);
    ASSERT_FALSE(narrow.isEmpty());
    EXPECT_EQ(wide.topLeft() - narrow.topLeft(), QPoint(10, 5)); // half the growth
    EXPECT_EQ(wide.size(), narrow.size());
}

TEST_F(Looks, PictureAloneSitsCentredInsideTheBorderAndIsClipped) {
    auto small = MakeButton(Solid(10, 10, kRed), "", ButtonState::kEnabled);
    EXPECT_EQ(Extent(Render(*small, {30, 30}), kRed), QRect(9, 9, 10, 10));
    // Larger than the button: only (3, 3, w - 4, h - 4) shows it.
    auto big = MakeButton(Solid(40, 40, kRed), "", ButtonState::kEnabled);
    EXPECT_EQ(Extent(Render(*big, {20, 24}), kRed), QRect(3, 3, 13, 17));
}

TEST_F(Looks, PictureKeepsItsRowsWhenTheLabelDoesNotFit) {
    auto button = MakeButton(Solid(16, 16, kRed), "Mono", ButtonState::kEnabled);
    const QImage image = Render(*button, {30, 25});
    EXPECT_EQ(Extent(image, kRed), QRect(7, 3, 16, 16));
    // The label keeps 25 - 16 - 7 = 2 rows below the picture; nothing of it further down.
    const QRect label = Extent(image, kBlack);
    EXPECT_TRUE(label.isEmpty() || label.bottom() < 21) << label.bottom();
}

TEST_F(Looks, PressedAndCheckedMoveTheContentByOnePixel) {
    auto button = MakeButton(Solid(10, 10, kRed), "", ButtonState::kEnabled);
    button->ditherChecked = false;
    const QRect raised = Extent(Render(*button, {30, 30}), kRed);
    button->state = ButtonState::kEnabled | ButtonState::kPressed;
    EXPECT_EQ(Extent(Render(*button, {30, 30}), kRed), raised.translated(1, 1));
    button->state = ButtonState::kEnabled | ButtonState::kChecked;
    EXPECT_EQ(Extent(Render(*button, {30, 30}), kRed), raised.translated(1, 1));
}

TEST_F(Looks, CheckedStripButtonIsDitheredAndCheckedPopupItemPlainSunken) {
    auto button = MakeButton(QImage(), "", ButtonState::kEnabled | ButtonState::kChecked);
    const QImage strip = Render(*button, {20, 20});
    EXPECT_EQ(strip.pixel(0, 0), kBlack);                // sunken: dark outer line top and left
    EXPECT_NE(strip.pixel(10, 10), strip.pixel(11, 10)); // highlight and face alternate
    EXPECT_EQ(strip.pixel(10, 10), strip.pixel(11, 11));

    button->ditherChecked = false;
    button->FreeLooks();
    const QImage item = Render(*button, {20, 20});
    EXPECT_EQ(item.pixel(0, 0), kBlack);
    EXPECT_EQ(item.pixel(19, 19), highlight);
    EXPECT_EQ(Extent(item, face), QRect(2, 2, 16, 16)); // the whole inside is plain face
}

TEST_F(Looks, RaisedFaceAndEmbossedDisabledLook) {
    QImage picture = Solid(8, 8, 0xFFC0C0C0);
    for (int y = 2; y < 6; ++y)
        for (int x = 2; x < 6; ++x)
            picture.setPixel(x, y, kRed);
    auto button = MakeButton(picture, "", ButtonState::kEnabled);
    const QImage raised = Render(*button, {20, 20});
    EXPECT_EQ(raised.pixel(0, 0), highlight);
    EXPECT_EQ(raised.pixel(19, 19), kBlack);
    EXPECT_EQ(raised.pixel(3, 3), face); // the key colour of the picture lets the face show
    const QRect red = Extent(raised, kRed);
    EXPECT_EQ(red.size(), QSize(4, 4));

    button->state = 0;
    const QImage disabled = Render(*button, {20, 20});
    EXPECT_TRUE(Extent(disabled, kRed).isEmpty());
    EXPECT_EQ(Extent(disabled, shadow), red);
    // The highlight copy, one pixel right and down, shows where the shadow does not cover it.
    EXPECT_EQ(disabled.pixel(red.right() + 1, red.bottom() + 1), highlight);
    EXPECT_EQ(disabled.pixel(red.right() + 1, red.top() + 1), highlight);
    EXPECT_EQ(disabled.pixel(red.left() - 1, red.top() - 1), face);
}

TEST_F(Looks, NaturalSizeOfPictureLabelStaticAndHiddenButtons) {
    auto button = MakeButton(Solid(40, 10, kRed), "A", ButtonState::kEnabled);
    ControlRect size;
    ASSERT_TRUE(button->Measure(size));
    const int labelHeight = QFontMetrics(ButtonLabelFont()).height();
    EXPECT_EQ(size, (ControlRect{0, 0, 47, 10 + labelHeight + 7}));

    button->style = ButtonStyle::kStatic;
    button->FreeLooks();
    ASSERT_TRUE(button->Measure(size));
    EXPECT_EQ(size, (ControlRect{0, 0, 7, 7}));

    button->state |= ButtonState::kHidden;
    ASSERT_TRUE(button->Measure(size));
    EXPECT_TRUE(size.IsEmpty());
}

TEST_F(Looks, ChangedButtonColoursGiveFreshLooksOnTheNextDraw) {
    auto button = MakeButton(QImage(), "", ButtonState::kEnabled);
    EXPECT_EQ(Render(*button, {20, 20}).pixel(10, 10), face);
    QPalette changed = QApplication::palette();
    changed.setColor(QPalette::Button, QColor(0x30, 0x60, 0x90));
    QApplication::setPalette(changed);
    EXPECT_EQ(Render(*button, {20, 20}).pixel(10, 10), 0xFF306090);
}

} // namespace
} // namespace ostra
