// Non-interactive mode: boxes and file dialogs answer from presets instead of waiting for a
// person, and every one of them is logged so that tests can check what would have been shown.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// True when the program runs without a person at the screen. Thread-safe.
bool isNonInteractive();
void setNonInteractive(bool on);

// True when the command line holds "-noninteractive" (any letter case, '/' accepted in place
// of '-') or the environment has KYR_NONINTERACTIVE=1.
bool nonInteractiveRequested(int argc, const char* const* argv);
// True for the one argument "-noninteractive" as nonInteractiveRequested reads it.
bool isNonInteractiveSwitch(std::string_view argument);
// True when a screen can be reached: QT_QPA_PLATFORM, DISPLAY or WAYLAND_DISPLAY is set.
bool displayAvailable();

// One box or dialog as a person would have seen it. `answer` is the numeric reply of a box
// (IDOK ...) or, for file dialogs, 1 when a path was chosen and 2 when cancelled; `path` holds
// the chosen path.
struct DialogLogEntry {
    std::string kind; // "box", "dialog", "open", "save"
    std::string caption;
    std::string text;
    int answer = 0;
    std::string path;
};

// Preset replies. A rule matches a box whose caption or text contains `match` (an empty match
// matches everything). Rules are tried in the order they were added; a rule
// with `times` > 0 is used that many times and then dropped, -1 keeps it.
void presetAnswer(std::string match, int answer, int times = -1);
// Reply of boxes no rule matches; 0 means "the box's default button".
void setDefaultAnswer(int answer);
// File dialogs: a rule matches the dialog's caption or filter text. nullopt means cancel.
void presetFilePath(std::string match, std::optional<std::string> path, int times = -1);
// Forget every preset rule and the default answer.
void clearPresets();

// The answer of the first rule that matches a box or dialog; nullopt when none matches.
std::optional<int> takePresetAnswer(std::string_view caption, std::string_view text);
// The reply set with setDefaultAnswer (0 when none).
int defaultAnswer();
// The file rule for a dialog: outer nullopt when no rule matches (the dialog cancels).
std::optional<std::optional<std::string>> takePresetFilePath(std::string_view caption,
                                                             std::string_view filter);

// Appends to the in-memory log and, when KYR_DIALOG_LOG names a file, to that file (one
// tab-separated line per entry, tabs and line breaks in texts escaped).
void logDialog(DialogLogEntry entry);
std::vector<DialogLogEntry> dialogLog();
void clearDialogLog();

} // namespace platform
