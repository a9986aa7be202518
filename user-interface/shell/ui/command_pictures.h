// The pictures of the expert main window's command buttons and tube-slider radios, drawn for
// this program: one small symbol per command (a folder for "Open", a clock for "TimeSeries", the
// operator for the image arithmetic, ...), and a button that shows its picture above its caption.
#pragma once

#include <platform/ui/pack_controls.h>

#include <QPixmap>

#include <string_view>

namespace kyr710 {

// The picture of the control of that name, `side` pixels square; a null pixmap for a control
// without one (the macro buttons, the controls that are never shown).
QPixmap CommandPicture(std::string_view controlName, int side);

// A control-pack button whose picture sits centred above its caption, as the command buttons
// of the main windows show them.
class PictureButton : public platform::PackButton {
    Q_OBJECT
public:
    using PackButton::PackButton;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace kyr710
