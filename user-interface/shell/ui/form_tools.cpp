// The program icon and the radios' style.
#include <user-interface/shell/ui/form_tools.h>

#include <user-interface/shell/ui/arial_font.h>
#include <user-interface/shell/ui/picture_store.h>

#include <platform/ui/pack_controls.h>

#include <QIcon>
#include <QWidget>

namespace kyr710 {

void SetFormIcon(QWidget& window) {
    window.setWindowIcon(QIcon(QPixmap::fromImage(ShellPicture(picture::kFormIcon))));
}

void SetFormFace(QWidget& window) {
    window.setFont(Arial(8.25, false));
}

void StyleControls(QWidget& window) {
    for (platform::PackRadio* radio : window.findChildren<platform::PackRadio*>())
        radio->setShowSign(false);
    for (platform::PackOptionButton* option : window.findChildren<platform::PackOptionButton*>())
        option->setShowSign(false);
}

} // namespace kyr710
