// Fonts made from a full description, and text drawn in one or, without it, in the window's font.
#include <data-server/ui/log_font.h>

#include <platform/ui/gdi_drawing.h>
#include <platform/ui/render.h>

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QWidget>

namespace ostra {
namespace {

TEST(LogFont, TheDescriptionGivesSizeWeightAndStyle) {
    FontDescription bold;
    bold.height = -20;
    bold.weight = 700;
    bold.italic = true;
    bold.underline = true;
    const QFont made = CreateLogFont(bold);
    EXPECT_EQ(made.pixelSize(), 20);
    EXPECT_EQ(made.weight(), QFont::Bold);
    EXPECT_TRUE(made.italic());
    EXPECT_TRUE(made.underline());
    EXPECT_FALSE(made.strikeOut());

    FontDescription usual; // weight 0 and height 0: the usual weight and size
    usual.weight = 0;
    const QFont plain = CreateLogFont(usual);
    EXPECT_EQ(plain.weight(), QFont::Normal);
    EXPECT_EQ(plain.pixelSize(), QFont().pixelSize());
}

// A width from a stored layout may be anything: the stretch stays at its widest, not wrapped.
TEST(LogFont, AnyWidthGivesAStretchWithinRange) {
    FontDescription wide;
    wide.width = 2147483647;
    EXPECT_EQ(CreateLogFont(wide).stretch(), 4000);
}

TEST(LogFont, WithoutADescriptionTheWindowsFontIsUsed) {
    QWidget window;
    QFont big = window.font();
    big.setPixelSize(30);
    window.setFont(big);
    const QRect rect(0, 0, 200, 40);
    const auto draw = [&](const FontDescription* description) {
        QImage image(rect.size(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        EXPECT_TRUE(DrawTextInRectLogFont(painter, &window, "Wg", rect, description,
                                          platform::DT_LEFT, QColor(Qt::black), std::nullopt,
                                          platform::TRANSPARENT));
        return image;
    };
    QImage expected(rect.size(), QImage::Format_RGB32);
    expected.fill(Qt::white);
    {
        QPainter painter(&expected);
        platform::DrawTextInRect(painter, nullptr, "Wg", rect, &big, platform::DT_LEFT,
                                 QColor(Qt::black), std::nullopt, platform::TRANSPARENT);
    }
    EXPECT_EQ(draw(nullptr), expected);
    FontDescription small;
    small.height = 8;
    EXPECT_NE(draw(&small), expected);
}

} // namespace
} // namespace ostra
