// The folder chooser of the data server's dialogs. It never changes the process's current
// directory: it opens at the folder given and returns the folder chosen.
#pragma once

#include <optional>
#include <string>

class QWidget;

namespace ostra {

// The chosen folder, or nullopt when cancelled. Without a person at the screen a preset file
// rule matching the caption answers (see platform/ui/noninteractive.h); it is logged either way.
std::optional<std::string> ChooseDirectory(QWidget* parent, const std::string& caption,
                                           const std::string& startFolder);

} // namespace ostra
