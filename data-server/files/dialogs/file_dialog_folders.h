// The folder a file dialog of one kind opens in and the folder it is left in: the kind's
// remembered folder, or its deepest existing level when part of it has gone, becomes the
// working folder for the dialog's run only. The process's current directory is never touched.
#pragma once

#include <data-server/options/options_store.h>

#include <functional>
#include <optional>
#include <string>

namespace ostra {

// Shows the dialog starting in `startFolder` (with `fileName` proposed when not empty) and
// returns the chosen path, or nothing when cancelled.
using ShowFileDialog = std::function<std::optional<std::string>(const std::string& startFolder,
                                                                const std::string& fileName)>;

// Runs `show` between the kind's Begin and End (no store: in the working folder). The folder of
// a chosen path is the folder the dialog was left in; after Cancel the kind keeps its folder.
std::optional<std::string> RunFileDialogOfKind(COptionsStore* store, FileDialogKind kind,
                                               const std::string& fileName,
                                               const ShowFileDialog& show);

} // namespace ostra
