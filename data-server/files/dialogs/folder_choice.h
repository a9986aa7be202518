// What OK does in the folder-choosing dialog: a typed folder that differs from the one shown is
// opened and the dialog stays, the folder shown typed again ends the dialog with it, and a
// folder that cannot be entered is refused with the typed text.
#pragma once

#include <string>

namespace ostra {

struct FolderChoice {
    enum class Step { Refuse, Open, End };
    Step step = Step::Refuse;
    // The folder to open or the one chosen.
    std::string folder;
};

// `typed` is the name box's text, relative to `shown` unless absolute.
FolderChoice ChooseFolderOnOk(const std::string& typed, const std::string& shown);

// Reports a refused folder ("... is not a valid path" with the typed text).
void ReportInvalidTypedFolder(const std::string& typed);

} // namespace ostra
