// The macro editor's window as the server's editor link makes it: the engine's editor window
// over the server's project documents, placed where it was last (window name "MacroEditor"),
// holding paused runs while a person can attend to them (not in a non-interactive run).
#pragma once

namespace kyr7vba {

class CKyr7VbaApp;

inline constexpr const char* kMacroEditorPositionName = "MacroEditor";

// Installs the factory; InstallMacroHostWindows does it for a program with windows.
void InstallMacroEditor(CKyr7VbaApp& application);

} // namespace kyr7vba
