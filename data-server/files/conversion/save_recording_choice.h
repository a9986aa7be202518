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

// How the naming of an automatically named recording below the auto-save database went.
enum class AutoSaveNamed {
    kDatabaseNotOpened,
    kNameRefused, // the database opened but no image file name came of it (reported)
    kNamed,
};
// Makes the image file name of an automatically named recording below the auto-save database.
using AutoSaveNaming =
    std::function<AutoSaveNamed(const std::string& name, const std::string& database)>;

// `stored`: the recording already has a database. The overwrite question is asked through the
// error reporting (Yes/No). With automatic naming the count goes up whenever the auto-save
// database opened, named or not, so a name that failed is not offered again; a database that
// does not open is reported; the dialog is shown unless the recording was named.
SaveRecordingChoice ChooseSaveRecording(bool saveAs, bool stored, IProgramOptions& options,
                                        const AutoSaveNaming& nameInDatabase);

} // namespace ostra
