// Answering the data server's modal dialogs from a test: a timer looks for the dialog once it is
// up and hands it to the test's answer.
#pragma once

#include <data-server/ui/message_dialog.h>

#include <QApplication>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

namespace ostra::testing {

// Answers the next modal dialog of type `Dialog` with `answer` once it is up; any other modal
// window that comes up first is noted in `unexpected` (a message box by its text) and closed.
template <class Dialog>
void AnswerModal(std::function<void(Dialog&)> answer, std::vector<std::string>& unexpected) {
    auto* timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, [&unexpected, timer, answer = std::move(answer)] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal == nullptr)
            return;
        if (auto* dialog = qobject_cast<Dialog*>(modal)) {
            timer->deleteLater();
            answer(*dialog);
            return;
        }
        const auto* box = qobject_cast<CMessageDialog*>(modal);
        unexpected.push_back(box ? box->text() : modal->windowTitle().toStdString());
        modal->close();
    });
    timer->start(50);
}

} // namespace ostra::testing
