// A palette with a distinct colour for every role the painters use, so that a pixel's colour
// tells which line drew it; restored when the fixture ends.
#pragma once

#include <platform/ui/gdi_drawing.h>

#include <QApplication>
#include <QPalette>

namespace platform::testing {

class ClassicPalette {
public:
    ClassicPalette() : m_saved(QApplication::palette()) {
        QPalette p = m_saved;
        p.setColor(QPalette::Button, QColor(0xC0, 0xC0, 0xC0));
        p.setColor(QPalette::Dark, QColor(0x80, 0x80, 0x80));
        p.setColor(QPalette::Light, QColor(0xFF, 0xFF, 0xFF));
        p.setColor(QPalette::Midlight, QColor(0xDF, 0xDF, 0xDF));
        p.setColor(QPalette::Shadow, QColor(0x10, 0x10, 0x10));
        p.setColor(QPalette::ButtonText, QColor(0x00, 0x00, 0x40));
        QApplication::setPalette(p);
    }
    ~ClassicPalette() { QApplication::setPalette(m_saved); }
    ClassicPalette(const ClassicPalette&) = delete;
    ClassicPalette& operator=(const ClassicPalette&) = delete;

    static QRgb rgb(SysColor c) { return GetSysColor(c).rgb(); }

private:
    QPalette m_saved;
};

} // namespace platform::testing
