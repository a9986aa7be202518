// CharacterStamps: numbers drawn from pictures of their characters, without laying out text. A
// marker table that follows a live line draws new numbers at every refill, and Qt lays out and
// shapes each text before it draws a pixel, which costs several times the pixels themselves.
//
// Qt places each character of a text at the sum of the advances before it (in 1/64 pixel) and
// draws it from a picture that depends only on the fraction of that place. A stamp is such a
// picture, made by Qt itself: the character drawn alone at that fraction. A text of stamped
// characters (digits, sign, point, space) is drawn by putting its stamps at their places, which
// gives Qt's own pixels as long as no two characters' ink shares a column (a text where they
// would is left to Qt) and the ground below is white or black (as in a framed cell). When the
// font is set, every stamp is made (a few milliseconds, once) and a few texts are drawn both ways
// and compared: a font whose advances are not exact, whose pairs are kerned or whose pictures
// differ leaves every text to Qt.
//
// User-interface thread only (stamps are made with a painter).
#pragma once

#include <QFont>
#include <QImage>
#include <QRect>

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace ostra {

class CharacterStamps {
public:
    // Ready for texts in `font` drawn black on RGB32 images: false when the font failed the
    // comparison (Width and Draw then decline every text).
    bool SetFont(const QFont& font);
    // The width Qt gives the text in the font (QFontMetrics::horizontalAdvance) when it can be
    // stamped; none otherwise.
    std::optional<int> Width(std::string_view text) const;
    // The text in black with its left end at `x` and the top of its line at `top`, over white or
    // black pixels of an RGB32 image, inside `clip`: what QPainter::drawText draws there with the
    // font. The pixels its ink covers (empty without ink); none, with nothing drawn, when the
    // text cannot be stamped.
    std::optional<QRect> Draw(QImage& image, int x, int top, const QRect& clip,
                              std::string_view text);

private:
    // A character's picture at one fraction of a pixel: its ink, and where that lies from the
    // whole pixel of the character's place.
    struct Stamp {
        std::vector<QRgb> ink; // width · height pixels, row by row; none for the space
        int left = 0;
        int top = 0;
        int width = 0;
        int height = 0;
        bool made = false;
    };
    static constexpr std::string_view kCharacters = "0123456789-. ";
    static constexpr int kFractions = 64;

    static int IndexOf(char c);
    const Stamp& stamp(int character, int fraction);
    // The stamps of every fraction of the character.
    void makeStamps(int character);
    // The text drawn both ways into two images: whether they are the same.
    bool drawsLikeQt(std::string_view text);

    bool m_ready = false;
    QFont m_font;
    int m_ascent = 0;
    int m_height = 0;
    int m_margin = 0; // room around a character for its ink outside its advance
    std::array<std::int32_t, kCharacters.size()> m_advances{}; // 1/64 pixel
    std::vector<Stamp> m_stamps;                               // character · kFractions + fraction
};

} // namespace ostra
