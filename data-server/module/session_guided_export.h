// Export of a recording document's acquisition parameters as a method of the guided-mode
// database: the check that a method can hold them, the user's name, description and notes,
// and the save with the document's thumbnail.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace ostra {

class CGuidedModeSupport;
class CRecordingDocument;

// What the user gives the method ("Export to Routine Mode").
struct RoutineModeMethodTexts {
    std::string name;
    std::string description;
    std::string notes;
};

// Shows the texts (the recording's own to begin with) for editing; false for Cancel.
using RoutineModeMethodPrompt = std::function<bool(RoutineModeMethodTexts&)>;

// The thumbnail's box in pixels.
inline constexpr std::int32_t kMethodThumbnailSize = 128;

// Saves a copy of the document's parameters, under the texts the prompt gives, as a new method
// of the session's guided-mode database. The document's own parameters stay as they were.
// False without a document or parameters, for a recording that a method cannot hold (the reason
// reported), for Cancel, and when the save fails (reported).
bool ExportToGuidedMode(CGuidedModeSupport& support, CRecordingDocument* document,
                        const RoutineModeMethodPrompt& prompt);

} // namespace ostra
