// The check that keeps a command text from automation to one command on its link.
#pragma once

#include <string_view>

namespace mavik {

// Controllers end a command at a carriage return, and some at a line feed, so a text from a
// client that holds one of these could carry a second command behind the first. Such texts
// are refused, not cut: sending the first part alone would run a command the client never
// asked for on its own.
//
// True when `text` holds no CR, LF or NUL, except that with `trailingTerminatorAllowed` it
// may end in one "\r", "\n" or "\r\n" (for the member that sends the text as it stands).
bool IsSingleCommandText(std::string_view text, bool trailingTerminatorAllowed);

} // namespace mavik
