// The record that carries an error from a worker thread to the user-interface thread.
#pragma once

#include <hardware-control/core/kyr_object.h>

#include <cstdint>
#include <string>

namespace mavik {

struct CPostedError {
    // Held so that the source still exists when the error is reported; null when the source
    // was already being destroyed when the error was posted (the text is then logged alone).
    platform::ComPtr<CKyrObject> source;
    std::uint32_t stringId = 0; // string-table id of the text, or 0 when `text` is used
    std::string text;
};

} // namespace mavik
