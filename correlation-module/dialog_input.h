// What the module's definition dialogs share apart from their windows: a refused input (the
// control to focus and the message to show), the number checks of a dialog's exchange with its
// edits, and the outcome of the check of a name typed in a save dialog.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fluctor {

struct DialogInputError {
    int controlId = 0;
    std::string message;
    bool operator==(const DialogInputError&) const = default;
};

// The edit's text as an integer in [min, max]: leading and trailing blanks allowed, nothing
// else. The error names the control and gives the exchange's message.
std::optional<DialogInputError> ReadIntegerField(std::string_view text, int controlId,
                                                 std::int32_t min, std::int32_t max,
                                                 std::int32_t& value);
std::optional<DialogInputError> ReadNumberField(std::string_view text, int controlId, double min,
                                                double max, double& value);

std::string TrimBlanks(std::string_view text);
std::string WithoutTrailingBlanks(std::string_view text);
bool EqualsIgnoringCase(std::string_view a, std::string_view b);

// Storing an entry under a name: an existing one overwritten, a new one added, or none (the
// database added none).
enum class StoreOutcome { Failed, Changed, Added };

// The check of a save dialog's name: refused (message, edit focused), stays open quietly (the
// edit focused), asks whether to overwrite the stored entry, or is accepted.
struct SaveNameCheck {
    enum Kind { Refused, StayOpen, AskOverwrite, Accepted } kind = Accepted;
    std::string name;    // trimmed, kept when the dialog closes with OK
    std::string message; // Refused: the message; AskOverwrite: the question
};

} // namespace fluctor
