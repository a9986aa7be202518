// How the bar controls notify the window they serve: a command (id, notification, the control as
// sender) reaches the receiver's command routing, queued as a posted message would be.
#pragma once

class QWidget;

namespace ostra {

// Queues the command to `receiver`: a dialog bar, dialog or view routes it as its own controls'
// commands; a frame receives it as a forwarded command. Nothing happens when the receiver is
// null, is gone by the time the command is delivered, or takes no commands.
void PostCommandTo(QWidget* receiver, unsigned commandId, int notification, QWidget* sender);

// The same at once; true when the receiver took the command.
bool SendCommandTo(QWidget* receiver, unsigned commandId, int notification, QWidget* sender);

} // namespace ostra
