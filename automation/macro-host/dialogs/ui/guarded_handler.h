// The handlers of the server's dialogs run from Qt's event loop, which no exception may cross:
// a failure becomes an error box over the dialog, and the dialog stays as it was.
#pragma once

#include <functional>

class QWidget;

namespace kyr7vba {

// Whether the handler returned normally.
bool RunGuarded(QWidget* dialog, const std::function<void()>& handler);

} // namespace kyr7vba
