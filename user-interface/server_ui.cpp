// The automation server's boxes and message window as Qt windows.
#include <user-interface/server_ui.h>

#include <platform/ui/message_box.h>
#include <platform/ui/noninteractive.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

namespace kyr710 {

void ServerUi::ShowTimedWindow(const std::string& text, std::int32_t seconds,
                               std::string_view /*positionName*/) {
    if (platform::isNonInteractive()) {
        platform::logDialog({"timed", "Information", text, 0, {}});
        return;
    }
    auto* box = new QMessageBox(QMessageBox::Information, "Information",
                                QString::fromStdString(text), QMessageBox::Ok);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowFlag(Qt::WindowStaysOnTopHint);
    box->setModal(false);
    box->show();
    QTimer::singleShot(std::max(seconds, 1) * 1000, box, &QWidget::close);
}

void ServerUi::Beep(unsigned /*type*/) {
    QApplication::beep();
}

int ServerUi::MessageBox(const std::string& text, const std::string& caption, unsigned type,
                         std::int32_t ownerWindow) {
    QWidget* owner = ownerWindow != 0 ? QWidget::find(static_cast<WId>(ownerWindow)) : nullptr;
    return platform::messageBox(text, caption, type, owner);
}

} // namespace kyr710
