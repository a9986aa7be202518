// The three parts of a unit text measured and drawn one after the other.
#include <data-server/analysis/topography/ui/text_with_exponent.h>

#include <platform/ui/gdi_drawing.h>

#include <QColor>
#include <QFont>
#include <QPainter>

#include <algorithm>
#include <array>
#include <string>

namespace ostra {

namespace {

// Splits a unit text into three parts, measures each in its own font and then either reports the
// total size or draws the parts side by side. Both modes share the font creation and the
// measuring, so a size reported for a text fits a later drawing with the same size argument. The
// sign of that argument chooses face and background together. Measuring overwrites the caller's
// rectangle, so the real one has to be passed again for drawing.
constexpr const char* kTextWithExponentPrintFace = "ARIAL";
constexpr const char* kTextWithExponentScreenFace = "MS Sans Serif";
constexpr double kFullSize = 10.0;
constexpr double kExponentSize = 6.0;

struct Part {
    std::string text;
    QFont font;
    QRect measured; // (0, 0, width, height); empty for an empty part
};

} // namespace

bool DrawTextWithExponent(QPainter& painter, QRect& rect, std::string_view text, bool rightAligned,
                          bool measureOnly, double size) {
    const bool opaque = size < 0;
    const double scale = opaque ? 1.0 : size;
    const char* face = opaque ? kTextWithExponentScreenFace : kTextWithExponentPrintFace;
    const std::size_t caret = text.find('^');
    std::array<Part, 3> parts;
    parts[0].text = std::string(text.substr(0, caret));
    if (caret != std::string_view::npos) {
        parts[1].text = std::string(text.substr(caret + 1, 1));
        // A '^' at the very end leaves exponent and tail empty. The test is needed there because
        // substr throws when its start lies beyond the end of the text; caret + 1 is at most the
        // size and so still allowed.
        if (caret + 2 < text.size())
            parts[2].text = std::string(text.substr(caret + 2));
    }
    const auto fail = [&] {
        if (!measureOnly)
            painter.fillRect(rect, Qt::white);
        return false;
    };
    for (std::size_t i = 0; i < parts.size(); ++i) {
        Part& p = parts[i];
        // An empty part keeps its default QRect of width 0, so the sums and positions below need
        // no special case for it.
        if (p.text.empty())
            continue;
        p.font = platform::CreateStandardFont(face, (i == 1 ? kExponentSize : kFullSize) * scale);
        if (!platform::MeasureTextRect(p.font, p.text.c_str(),
                                       platform::DT_CALCRECT | platform::DT_SINGLELINE, p.measured))
            return fail();
    }
    int width = 0;
    for (const Part& p : parts)
        width += p.measured.width();
    if (measureOnly) {
        rect = QRect(0, 0, width, parts[0].measured.height());
        return true;
    }

    // The left edge of each part, in drawing order.
    std::array<int, 3> left{};
    if (rightAligned) {
        // QRect::right() is the last pixel inside, hence the + 1 for an exclusive edge. For a
        // rectangle from 0 to 99 and widths 20, 5 and 0, the left edges become 100, 95 and 75 from
        // tail to base.
        int right = rect.right() + 1;
        for (std::size_t i = parts.size(); i-- > 0;) {
            right -= parts[i].measured.width();
            left[i] = right;
        }
    } else {
        int at = rect.left();
        for (std::size_t i = 0; i < parts.size(); ++i) {
            left[i] = at;
            at += parts[i].measured.width();
        }
    }
    if (opaque) {
        // The rest of the line, beside the text.
        const int textLeft = std::max(rect.left(), left[0]);
        const int textRight = std::min(rect.right() + 1, left[2] + parts[2].measured.width());
        if (rightAligned)
            painter.fillRect(
                QRect(QPoint(rect.left(), rect.top()), QPoint(textLeft - 1, rect.bottom())),
                Qt::white);
        else
            painter.fillRect(QRect(QPoint(textRight, rect.top()), rect.bottomRight()), Qt::white);
    }
    for (std::size_t i = 0; i < parts.size(); ++i) {
        const Part& p = parts[i];
        if (p.text.empty())
            continue;
        // Both edges are held within the rectangle, so a part wholly outside gets to <= from and
        // is skipped.
        const int from = std::clamp(left[i], rect.left(), rect.right() + 1);
        const int to = std::clamp(left[i] + p.measured.width(), rect.left(), rect.right() + 1);
        if (to <= from)
            continue;
        const QRect cell(QPoint(from, rect.top()), QPoint(to - 1, rect.bottom()));
        if (!platform::DrawTextInRect(painter, nullptr, p.text.c_str(), cell, &p.font,
                                      platform::DT_LEFT | platform::DT_SINGLELINE |
                                          platform::DT_NOPREFIX,
                                      QColor(Qt::black), QColor(Qt::white),
                                      opaque ? platform::OPAQUE : platform::TRANSPARENT))
            return fail();
    }
    return true;
}

} // namespace ostra
