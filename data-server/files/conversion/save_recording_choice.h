// How a save of a recording document goes before any file is written: a stored recording is
// saved over its own record (after asking, when the options say so, and as a save-as after
// No), automatic naming names the recording from the auto-save base name and count, and
// otherwise the save dialog asks.
#pragma once

#include <functional>
#include <string>

namespace ostra {

class IProgramOptions;

struct SaveRecordingChoice {
    bool saveAs = false;
    // The recording's own record and database are the target; no dialog.
    bool overwriteRecord = false;
    // Set when the recording was named automatically ("Cell 7"); no dialog.
    std::string automaticName;

    bool showDialog() const { return !overwriteRecord && automaticName.empty(); }
};

// Makes the image file name of an automatically named recording below the auto-save database;
// false when that database cannot be opened.
using AutoSaveNaming = std::function<bool(const std::string& name, const std::string& database)>;

// `stored`: the recording already has a database. The overwrite question is asked through the
// error reporting (Yes/No). With automatic naming the count goes up once the auto-save database
// opened; a database that does not open is reported and the dialog is shown instead.
SaveRecordingChoice ChooseSaveRecording(bool saveAs, bool stored, IProgramOptions& options,
                                        const AutoSaveNaming& nameInDatabase);

} // namespace ostra
