// The static text of a dialog description: its "&" marks the mnemonic, which is underlined, and
// "&&" shows one "&" (unless the item asks for no prefix); the words wrap as the item's style says;
// a text too large for the item's rectangle is drawn in the largest smaller font that fits, so
// nothing of it is cut.
#pragma once

#include <QFont>
#include <QLabel>
#include <QRect>
#include <QString>

namespace platform {

// Static styles: the alignment in the low bits, and no mnemonic.
constexpr std::uint32_t SS_LEFT = 0x0;
constexpr std::uint32_t SS_CENTER = 0x1;
constexpr std::uint32_t SS_RIGHT = 0x2;
constexpr std::uint32_t SS_SIMPLE = 0xB;
constexpr std::uint32_t SS_LEFTNOWORDWRAP = 0xC;
constexpr std::uint32_t SS_TYPEMASK = 0x1F;
constexpr std::uint32_t SS_NOPREFIX = 0x80;

// The text as shown: "&x" gives x (its position in `mnemonic`, else -1), "&&" gives "&", a
// trailing "&" is dropped.
QString StripMnemonic(const QString& text, int* mnemonic = nullptr);

// The Qt text flags of a static style.
int StaticTextFlags(std::uint32_t style);

// `font`, or the largest smaller pixel size of it (down to `minimumPixels`) in which `text`
// drawn with `flags` fits into `size`; the smallest one when none fits.
QFont FitTextFont(const QFont& font, const QString& text, int flags, QSize size,
                  int minimumPixels = 7);

class DialogStaticText : public QLabel {
public:
    DialogStaticText(const QString& text, std::uint32_t style, QWidget* parent);

    std::uint32_t Style() const { return m_style; }
    // The font the text is drawn in at the present size.
    QFont ShownFont() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    std::uint32_t m_style;
};

} // namespace platform
