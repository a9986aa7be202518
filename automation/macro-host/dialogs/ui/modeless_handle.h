// CModelessHandle: a modeless dialog of the server as the dialog entry points hold it: shown on
// top, destroyed on request, and reported gone (once) when its window is deleted, however that
// happened.
#pragma once

#include <automation/object-model/common/server_dialogs.h>

#include <QPointer>
#include <QWidget>

#include <functional>

namespace kyr7vba {

class CModelessHandle final : public IModelessDialog {
public:
    CModelessHandle(QWidget& dialog, std::function<void()> gone);

    bool IsVisible() const override { return m_dialog && m_dialog->isVisible(); }
    void ShowOnTop() override;
    void Destroy() override;
    QWidget* Window() const { return m_dialog; }

private:
    QPointer<QWidget> m_dialog;
};

} // namespace kyr7vba
