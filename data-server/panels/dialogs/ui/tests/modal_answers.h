// Answers for the modal dialogs of a window test: each step acts on the dialog on top once it is
// there, and the name dialogs get their name typed as a person types it.
#pragma once

#include <platform/testing/qt_wait_until.h>
#include <platform/ui/control_id.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTimer>

#include <deque>
#include <functional>
#include <string>

namespace ostra {

// Answers the modal dialogs that open one after the other, each step acting on the dialog on
// top once it is there; at the deadline whatever is still open is cancelled, so that no box is
// left waiting for a person.
class ModalAnswers {
public:
    using Step = std::function<bool(QWidget* modal)>;
    explicit ModalAnswers(std::deque<Step> steps) : m_steps(std::move(steps)) {
        m_clock.start();
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Tick(); });
        m_timer.start();
    }
    bool AllAnswered() const { return m_steps.empty(); }

private:
    void Tick() {
        QWidget* modal = QApplication::activeModalWidget();
        if (m_clock.elapsed() > platform::testing::kWaitDeadlineMs) {
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            return;
        }
        if (!m_steps.empty() && modal && modal->isVisible() && m_steps.front()(modal))
            m_steps.pop_front();
    }
    std::deque<Step> m_steps;
    QElapsedTimer m_clock;
    QTimer m_timer;
};

// Types the name into the name dialog of the kind and presses OK.
template <class NameDialog>
ModalAnswers::Step TypeName(std::string name) {
    return [name = std::move(name)](QWidget* modal) {
        if (!dynamic_cast<NameDialog*>(modal))
            return false;
        auto* edit =
            qobject_cast<QLineEdit*>(platform::findControl(modal, int(NameDialog::kNameEdit)));
        auto* ok = qobject_cast<QAbstractButton*>(platform::findControl(modal, 1));
        if (!edit || !ok)
            return false;
        edit->setText(QString::fromStdString(name));
        ok->click();
        return true;
    };
}

} // namespace ostra
