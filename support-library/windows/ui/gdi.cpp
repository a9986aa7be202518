// Qt's side of the windows layer's drawing routines.
#include <support-library/windows/ui/gdi.h>

#include <support-library/windows/colour_model.h>
#include <support-library/windows/handle_table.h>
#include <support-library/windows/ui/device_context.h>
#include <support-library/windows/ui/pixmaps.h>

#include <QApplication>
#include <QFont>
#include <QStyle>
#include <QStyleOption>

namespace calivox {

// Draws into the images of device contexts and makes font handles. A ContextTarget opens its
// painter on the target's image when built, draws through it, and closes it and reports the change
// when destroyed. StyleGlyphs needs its calls in order: make sizes the mask, drawAndCombine
// renders a glyph into it and colours the target through it, release drops it. The mWinAPI
// functions stand apart, working on colours, dpi and fonts by value or handle.
ContextTarget::ContextTarget(std::shared_ptr<DeviceContext> target,
                             std::shared_ptr<DeviceContext> source)
    : m_target(std::move(target)), m_source(std::move(source)) {
    if (QImage* image = m_target ? m_target->image() : nullptr;
        image != nullptr && !image->isNull())
        m_painter.begin(image);
}

ContextTarget::~ContextTarget() {
    if (m_painter.isActive()) {
        // The painter ends before changed() so that a window showing the pixels finds the drawing
        // finished. If it never opened, nothing was drawn and nothing is reported.
        m_painter.end();
        m_target->changed();
    }
}

void ContextTarget::blit(int tx, int ty, int w, int h, int sx, int sy) {
    const QImage* source = m_source ? m_source->image() : nullptr;
    if (!m_painter.isActive() || source == nullptr)
        return;
    // Source mode replaces the target's pixels, alpha included, instead of blending over them. It
    // stays set for later fills, whose opaque colours come out the same.
    m_painter.setCompositionMode(QPainter::CompositionMode_Source);
    m_painter.drawImage(QPoint(tx, ty), *source, QRect(sx, sy, w, h));
}

// Right and bottom are exclusive: left 2 and right 5 fill three columns, 2 to 4.
void ContextTarget::fill(const GdiRect& rect, std::int32_t colorRef) {
    if (m_painter.isActive())
        m_painter.fillRect(
            QRect(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top),
            colourOfRef(colorRef));
}

bool StyleGlyphs::make(int w, int h) {
    if (w <= 0 || h <= 0)
        return false;
    m_mask = QImage(w, h, QImage::Format_Mono);
    ++m_made;
    return !m_mask.isNull();
}

void StyleGlyphs::release() {
    m_mask = QImage();
}

void StyleGlyphs::drawAndCombine(int x, int y, int w, int h, int type, int state) {
    QImage* target = m_target ? m_target->image() : nullptr;
    if (target == nullptr || m_mask.isNull() || type != DFC_MENU)
        return;
    // The style draws the glyph in black on white; the mask keeps it as one bit a pixel.
    QImage glyph(m_mask.width(), m_mask.height(), QImage::Format_RGB32);
    glyph.fill(Qt::white);
    // A style needs a full QApplication. Without one the glyph stays white, so no mask pixel is
    // dark and the target keeps its pixels.
    if (auto* style = qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr
                          ? QApplication::style()
                          : nullptr) {
        QStyleOption option;
        option.rect = QRect(0, 0, w, h);
        option.state = QStyle::State_On | QStyle::State_Enabled;
        option.palette.setColor(QPalette::Text, Qt::black);
        option.palette.setColor(QPalette::WindowText, Qt::black);
        QPainter painter(&glyph);
        style->drawPrimitive((state & DFCS_MENUBULLET) != 0 ? QStyle::PE_IndicatorRadioButton
                                                            : QStyle::PE_IndicatorItemViewItemCheck,
                             &option, &painter);
    }
    // Threshold conversion turns each grey of a smoothed edge into plain black or white; a dither
    // pattern would scatter stray dots around the glyph.
    m_mask = glyph.convertToFormat(QImage::Format_Mono, Qt::ThresholdDither);
    // SRCAND with the target's text colour: dark mask pixels take it, white ones leave the
    // target as it was.
    QPainter painter(target);
    for (int row = 0; row < h && row < m_mask.height(); ++row)
        for (int column = 0; column < w && column < m_mask.width(); ++column)
            if (qGray(m_mask.pixel(column, row)) < 128)
                painter.fillRect(x + column, y + row, 1, 1, m_target->textColor);
    painter.end();
    m_target->changed();
}

namespace mWinAPI {

std::int32_t ToColorRef(std::int32_t oleColour) {
    return translateColour(oleColour);
}

std::int32_t ShadeColor(std::int32_t oleColour) {
    return ShadeOfColorRef(ToColorRef(oleColour));
}

int LogPixelsY(std::int32_t hdc) {
    const auto context = deviceContextOf(hdc);
    return context ? context->logicalDpiY() : 96;
}

std::int32_t CreateFontIndirect(const LogFont& logFont) {
    QFont font(QString::fromLatin1(logFont.faceName.data()));
    // Either sign ends up as a pixel size. Zero leaves the font's default size, since Qt accepts
    // only sizes above zero.
    if (logFont.height < 0)
        font.setPixelSize(-logFont.height);
    else if (logFont.height > 0)
        font.setPixelSize(logFont.height);
    // Weights go down to a multiple of ten and are held within 100 to 900: 455 becomes 450, 1000
    // becomes 900.
    font.setWeight(static_cast<QFont::Weight>(std::clamp(logFont.weight / 10 * 10, 100, 900)));
    font.setItalic(logFont.italic != 0);
    font.setUnderline(logFont.underline != 0);
    font.setStrikeOut(logFont.strikeOut != 0);
    return handleTable().add(HandleKind::Font, std::make_shared<QFont>(font));
}

} // namespace mWinAPI

} // namespace calivox
