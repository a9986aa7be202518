// In-place text edits.
#include <hardware-control/dsp/dsp_text.h>

#include <algorithm>

namespace mavik {

// Removes characters in place: std::remove moves the kept ones forward, erase cuts off the tail.
void RemoveBlanks(std::string& text) {
    RemoveCharacter(text, ' ');
}

void RemoveCharacter(std::string& text, char c) {
    text.erase(std::remove(text.begin(), text.end(), c), text.end());
}

} // namespace mavik
