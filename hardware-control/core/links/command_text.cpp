// The check that keeps a command text from automation to one command on its link.
#include <hardware-control/core/links/command_text.h>

namespace mavik {

namespace {
bool isBreak(char c) {
    return c == '\r' || c == '\n' || c == '\0';
}
} // namespace

bool IsSingleCommandText(std::string_view text, bool trailingTerminatorAllowed) {
    if (trailingTerminatorAllowed) {
        if (text.ends_with("\r\n"))
            text.remove_suffix(2);
        else if (text.ends_with('\r') || text.ends_with('\n'))
            text.remove_suffix(1);
    }
    for (char c : text)
        if (isBreak(c))
            return false;
    return true;
}

} // namespace mavik
