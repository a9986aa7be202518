// Dialog handlers that cannot let a failure escape.
#include <automation/macro-host/dialogs/ui/guarded_handler.h>

#include <automation/object-model/common/server_functions.h>

#include <platform/base/answers.h>
#include <platform/ui/message_box.h>

#include <exception>
#include <string>

namespace kyr7vba {

bool RunGuarded(QWidget* dialog, const std::function<void()>& handler) {
    std::string failure;
    try {
        handler();
        return true;
    } catch (const std::exception& error) {
        failure = error.what();
    } catch (...) {
        failure = "Unknown error.";
    }
    (void)platform::messageBox(failure, "Error",
                               platform::MB_ICONERROR | kMessageBoxTopmost | kMessageBoxForeground,
                               dialog);
    return false;
}

} // namespace kyr7vba
