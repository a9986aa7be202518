#include <data-server/analysis/ui/character_stamps.h>

#include <platform/ui/gdi_drawing.h>

#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <string>
#include <vector>

namespace ostra {
namespace {

constexpr QSize kImage(160, 40);

QImage White() {
    QImage image(kImage, QImage::Format_RGB32);
    image.fill(Qt::white);
    return image;
}

// The text as the marker table drew it before stamps: QPainter::drawText at the line's top left,
// clipped.
QImage ByQt(const QFont& font, const std::string& text, int x, int top, const QRect& clip) {
    QImage image = White();
    QPainter painter(&image);
    painter.setFont(font);
    painter.setClipRect(clip);
    painter.setPen(Qt::black);
    painter.drawText(QPoint(x, top + QFontMetrics(painter.font()).ascent()),
                     QString::fromStdString(text));
    return image;
}

std::vector<QFont> Fonts() {
    std::vector<QFont> fonts{platform::CreateStandardFont("MS Sans Serif", 8),
                             platform::CreateStandardFont("MS Sans Serif Bold", 8),
                             platform::CreateStandardFont("Arial", 10)};
    for (const int pixels : {9, 11, 13, 16}) {
        QFont font("MS Sans Serif");
        font.setPixelSize(pixels);
        fonts.push_back(font);
    }
    return fonts;
}

// Numbers stamped from their characters' pictures are the pixels Qt draws for them, at whole
// and odd places, cut by a clip, in every font the check lets stamp; their widths are Qt's.
// Texts with other characters are left to Qt, and so is every text of a font that failed.
TEST(CharacterStamps, StampedNumbersAreThePixelsQtDraws) {
    std::vector<std::string> texts{"0", "7", "-1", "10.00 ", "0.5", " 42", "-.-", "1234567890"};
    for (int v = -4095; v <= 4095; v += 317)
        texts.push_back(std::to_string(v));
    int stampedFonts = 0;
    for (const QFont& font : Fonts()) {
        CharacterStamps stamps;
        const bool ready = stamps.SetFont(font);
        stampedFonts += ready ? 1 : 0;
        const QFontMetrics metrics(font);
        for (const std::string& text : texts)
            for (const auto& [x, clip] :
                 {std::pair{3, QRect(QPoint(0, 0), kImage)}, std::pair{17, QRect(20, 4, 18, 9)}}) {
                const std::string what = font.toString().toStdString() + " \"" + text + '"';
                const std::optional<int> width = stamps.Width(text);
                EXPECT_EQ(width.has_value(), ready) << what;
                if (width) {
                    EXPECT_EQ(*width, metrics.horizontalAdvance(QString::fromStdString(text)))
                        << what;
                }
                QImage stamped = White();
                const std::optional<QRect> ink = stamps.Draw(stamped, x, 5, clip, text);
                if (!ink) {
                    EXPECT_EQ(stamped, White()) << what << ": declined, nothing drawn";
                    continue;
                }
                const QImage expected = ByQt(font, text, x, 5, clip);
                ASSERT_EQ(stamped, expected) << what << " at " << x;
                // The ink reported covers every pixel drawn.
                for (int py = 0; py < kImage.height(); ++py)
                    for (int px = 0; px < kImage.width(); ++px) {
                        if (stamped.pixel(px, py) != qRgb(255, 255, 255)) {
                            ASSERT_TRUE(ink->contains(px, py)) << what;
                        }
                    }
            }
        for (const std::string other : {"12 \xC2\xB5m", "Marker 1", "+5"}) {
            QImage image = White();
            EXPECT_FALSE(stamps.Width(other));
            EXPECT_FALSE(stamps.Draw(image, 3, 5, image.rect(), other));
            EXPECT_EQ(image, White()) << other;
        }
    }
    // The faces every machine here has stamp at the marker table's sizes.
    EXPECT_GT(stampedFonts, 0);
}

} // namespace
} // namespace ostra
