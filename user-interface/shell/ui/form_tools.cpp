// The program icon and the radios' style.
#include <user-interface/shell/ui/form_tools.h>

#include <user-interface/shell/ui/arial_font.h>
#include <user-interface/shell/ui/picture_store.h>

#include <platform/ui/pack_controls.h>

#include <QApplication>
#include <QIcon>
#include <QPointer>
#include <QWidget>

#include <vector>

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

void CloseWindowsBeside(const QWidget* kept) {
    // A closing window may close or delete others: each is looked at again before it is closed.
    std::vector<QPointer<QWidget>> shown;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window != kept && window->isVisible())
            shown.emplace_back(window);
    for (const QPointer<QWidget>& window : shown) {
        if (!window || !window->isVisible())
            continue;
        if (!window->close() && window)
            window->hide();
    }
}

} // namespace kyr710
