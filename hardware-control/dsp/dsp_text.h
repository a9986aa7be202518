// Small in-place text edits that several device families use on processor and device texts.
#pragma once

#include <string>

namespace mavik {

// Removes every blank (character 32); the rest keeps its order.
void RemoveBlanks(std::string& text);
// Removes every occurrence of `c`; the rest keeps its order.
void RemoveCharacter(std::string& text, char c);

} // namespace mavik
