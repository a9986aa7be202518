// Command delivery of the bar controls.
#include <data-server/panels/controls/ui/command_delivery.h>

#include <data-server/ui/binding_host.h>

#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace ostra {

// Routes a command by the receiver's type: a BindingHost gets routeCommand, otherwise a
// CommandReceiver gets onCommand, and a widget of neither kind takes nothing. SendCommandTo runs
// the handler before it returns; PostCommandTo makes the same call from a zero-delay timer.
bool SendCommandTo(QWidget* receiver, unsigned commandId, int notification, QWidget* sender) {
    if (!receiver)
        return false;
    if (auto* host = dynamic_cast<BindingHost*>(receiver))
        return host->routeCommand(commandId, notification, sender);
    if (auto* frame = dynamic_cast<CommandReceiver*>(receiver))
        return frame->onCommand(commandId, notification, sender) != 0;
    return false;
}

void PostCommandTo(QWidget* receiver, unsigned commandId, int notification, QWidget* sender) {
    if (!receiver)
        return;
    QPointer<QWidget> target = receiver;
    // Either widget may be destroyed before the timer fires; a sender that is gone arrives as
    // null.
    QPointer<QWidget> source = sender;
    QTimer::singleShot(0, receiver, [target, source, commandId, notification] {
        if (target)
            SendCommandTo(target, commandId, notification, source);
    });
}

} // namespace ostra
