// The render dialogs' colour question.
#include <data-server/panels/dialogs/ui/colour_question.h>

#include <QColorDialog>

namespace ostra {

namespace {

// Red sits in the low byte: 0x00FF8000 gives red 0, green 128, blue 255. The top byte is ignored.
QColor ToQt(std::uint32_t c) {
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

std::uint32_t FromQt(const QColor& c) {
    return std::uint32_t(c.red() | c.green() << 8 | c.blue() << 16);
}

} // namespace

std::optional<std::uint32_t> AskColourWithCustoms(QWidget* parent, std::uint32_t initial,
                                                  CustomColours& customs) {
    // Qt keeps one set of custom colours for the whole application, so the caller's are written in
    // before the dialog opens.
    for (std::size_t i = 0; i < customs.size(); ++i)
        QColorDialog::setCustomColor(int(i), ToQt(customs[i]));
    const QColor chosen = QColorDialog::getColor(ToQt(initial), parent);
    // Read back before the check for Cancel, so the caller gets the custom colours in both cases.
    for (std::size_t i = 0; i < customs.size(); ++i)
        customs[i] = FromQt(QColorDialog::customColor(int(i)));
    if (!chosen.isValid())
        return std::nullopt;
    return FromQt(chosen);
}

} // namespace ostra
