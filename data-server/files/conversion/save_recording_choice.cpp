// The decisions of a recording save before the save dialog.
#include <data-server/files/conversion/save_recording_choice.h>

#include <data-server/core/error_report.h>
#include <data-server/core/safe_string.h>
#include <data-server/files/conversion/conversion_errors.h>
#include <data-server/options/program_options.h>

#include <platform/base/answers.h>

namespace ostra {

// Settles a save by the first rule that applies: overwrite the stored record, take an automatic
// name, or leave it to the dialog. The choice is returned early wherever a rule fails to give a
// name, and its empty automaticName is what then brings up the dialog.
SaveRecordingChoice ChooseSaveRecording(bool saveAs, bool stored, IProgramOptions& options,
                                        const AutoSaveNaming& nameInDatabase) {
    SaveRecordingChoice choice;
    choice.saveAs = saveAs;
    // The question is put only when the other conditions hold; any answer but Yes turns the save
    // into a save-as, which also rules out automatic naming below.
    if (stored && !saveAs && options.GetFlag(OptionId::DatabaseWarnOverwrite) &&
        ReportError(ConversionError::kOverwriteStoredRecording) != platform::IDYES)
        choice.saveAs = true;
    if (stored && !choice.saveAs) {
        choice.overwriteRecord = true;
        return choice;
    }
    if (choice.saveAs || !options.Is(OptionId::UseAutoSave, 1))
        return choice;
    CSafeString baseName;
    if (!options.GetText(OptionId::AutoSaveBaseName, baseName) || baseName.IsEmpty())
        return choice;
    const std::int32_t count = options.GetLong(OptionId::AutoSaveCount);
    const std::string name = std::string(baseName.GetString()) + " " + std::to_string(count);
    CSafeString database;
    (void)options.GetText(OptionId::AutoSaveDatabasePath, database);
    const std::string databasePath = database.GetString() ? database.GetString() : "";
    // Without a naming function the database counts as not opened, so the count stays.
    const AutoSaveNamed named =
        nameInDatabase ? nameInDatabase(name, databasePath) : AutoSaveNamed::kDatabaseNotOpened;
    switch (named) {
    case AutoSaveNamed::kDatabaseNotOpened:
        ReportError(ConversionError::kAutoSaveDatabaseNotOpened, databasePath.c_str());
        return choice;
    case AutoSaveNamed::kNameRefused:
        // With base "Cell" and count 7, "Cell 7" was refused; the next save tries "Cell 8".
        options.SetLong(OptionId::AutoSaveCount, count + 1);
        return choice;
    case AutoSaveNamed::kNamed:
        options.SetLong(OptionId::AutoSaveCount, count + 1);
        choice.automaticName = name;
        return choice;
    }
    return choice;
}

} // namespace ostra
