// The automation server's boxes and message window as Qt windows.
#include <user-interface/server_ui.h>

#include <platform/base/answers.h>
#include <platform/ui/file_dialog.h>
#include <platform/ui/message_box.h>
#include <platform/ui/noninteractive.h>

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

namespace kyr710 {

// Returns at once in both cases: the box is shown without an event loop of its own, so the calling
// macro goes on while it is open.
void ServerUi::ShowTimedWindow(const std::string& text, std::int32_t seconds,
                               std::string_view /*positionName*/) {
    if (platform::isNonInteractive()) {
        platform::logDialog({"timed", "Information", text, 0, {}});
        return;
    }
    auto* box = new QMessageBox(QMessageBox::Information, "Information",
                                QString::fromStdString(text), QMessageBox::Ok);
    // Nothing keeps the pointer after this method, so the box deletes itself when it closes.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowFlag(Qt::WindowStaysOnTopHint);
    box->setModal(false);
    box->show();
    // The box is the timer's context object: if the user closes it first, its deletion cancels the
    // pending call. Zero or negative seconds count as one, so the box doesn't vanish at once.
    QTimer::singleShot(std::max(seconds, 1) * 1000, box, &QWidget::close);
}

// The sound type is ignored; each request gives the application's standard beep.
void ServerUi::Beep(unsigned /*type*/) {
    QApplication::beep();
}

namespace {

// A handle of 0 means no owner. QWidget::find also gives null for a handle that belongs to no
// widget of this process, and the box then opens without a parent.
QWidget* OwnerOf(std::int32_t ownerWindow) {
    return ownerWindow != 0 ? QWidget::find(static_cast<WId>(ownerWindow)) : nullptr;
}

} // namespace

int ServerUi::MessageBox(const std::string& text, const std::string& caption, unsigned type,
                         std::int32_t ownerWindow) {
    return platform::messageBox(text, caption, type, OwnerOf(ownerWindow));
}

std::optional<std::string> ServerUi::InputBox(const std::string& prompt, const std::string& title,
                                              const std::string& defaultText,
                                              std::int32_t ownerWindow) {
    if (platform::isNonInteractive()) {
        // Without a preset answer the box counts as confirmed, so an unattended macro continues
        // with the default text.
        const int answer = platform::takePresetAnswer(title, prompt).value_or(platform::IDOK);
        platform::logDialog({"input", title, prompt, answer, defaultText});
        return answer == platform::IDOK ? std::optional<std::string>(defaultText) : std::nullopt;
    }
    bool ok = false;
    const QString text = QInputDialog::getText(OwnerOf(ownerWindow), QString::fromStdString(title),
                                               QString::fromStdString(prompt), QLineEdit::Normal,
                                               QString::fromStdString(defaultText), &ok);
    // Cancel gives no value, while OK on an empty field gives an empty string; callers can tell
    // the two apart.
    return ok ? std::optional<std::string>(text.toStdString()) : std::nullopt;
}

std::optional<std::string> ServerUi::SaveFileDialog(const std::string& caption,
                                                    const std::string& filter,
                                                    const std::string& initialPath,
                                                    const std::string& defaultSuffix,
                                                    std::int32_t ownerWindow) {
    // The owner handle is resolved as for the other boxes, and the dialog's result is passed on
    // unchanged.
    return platform::getSaveFileName({caption, filter, initialPath, defaultSuffix, true},
                                     OwnerOf(ownerWindow));
}

} // namespace kyr710
