// Small pieces the module's dialogs share: a text control with its id, setting the text of a
// label or button found by id, and running a person's action so that a failing data server
// call is shown in a box instead of leaving the event loop's slot by an exception.
// User-interface thread only.
#pragma once

#include <correlation-module/ui/fcs_module_dialog.h>

#include <platform/automation/dispatch.h>

#include <QAbstractButton>
#include <QLabel>

#include <string>

namespace fluctor {

inline QLabel* MakeDialogText(CFcsModuleDialog* dialog, int id, const QString& text = {}) {
    auto* label = new QLabel(text, dialog);
    CFcsModuleDialog::SetControlId(label, id);
    return label;
}

inline void SetDialogText(QWidget* control, const std::string& text) {
    if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(QString::fromStdString(text));
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->setText(QString::fromStdString(text));
}

// Runs `action`; a platform::DispatchException it throws becomes a message box of `dialog`.
template <class Action>
void RunShowingFailure(CFcsModuleDialog& dialog, Action&& action) {
    try {
        action();
    } catch (const platform::DispatchException& error) {
        dialog.ShowMessage(error.what());
    }
}

} // namespace fluctor
