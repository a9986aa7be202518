// The checks of a measurement start that its automatic save will work: the task names the file
// (task + ".fcs") inside the auto-save directory, which exists or is created on request, and a
// file already there is only overwritten when the user agrees.
//
// Task and directory come from any automation client. The task is one file name: a separator,
// "..", a control character or an empty task is refused, and the file must lie in the named
// directory after normalisation. The checks use path functions only, never the process's current
// directory, which other threads use at the same time.
#pragma once

#include <data-server/core/ostra_export.h>

#include <string>
#include <string_view>

namespace ostra {

struct FcsAutoSaveSettings {
    bool autoSave = false;
    std::string task;      // MeasureTask
    std::string directory; // AutoSaveDirectory
};

inline constexpr std::string_view kFcsFileExtension = ".fcs";

// True when `task` can name a file of its own.
OSTRA_EXPORT bool IsValidMeasureTask(std::string_view task);

// The file the automatic save of `task` writes in `directory` (task + ".fcs"); empty when the
// task names no file of its own there.
OSTRA_EXPORT std::string AutoSaveFilePath(const std::string& directory, const std::string& task);

// An existing directory becomes its absolute, normalised form: true. A missing one is offered
// for creation (question 28923): No keeps the text (absolute) and gives true, so that the file
// test that follows reports the invalid file name; Yes creates every level (28775 when that
// fails). Empty: false.
OSTRA_EXPORT bool EnsureAutoSaveDirectory(std::string& directory);

// Null settings: internal error 32879. Without auto save: true. Otherwise the task, the
// directory, the question before overwriting an existing file (752), and for a new file a test
// file created and removed again (28922 with the system's text when that fails). The path of the
// file is stored in `path` when it is given.
OSTRA_EXPORT bool CheckAutoSave(const FcsAutoSaveSettings* settings, std::string* path = nullptr);

} // namespace ostra
