// The decisions of the save-to-database dialog: proposed texts, the database list and OK.
#include <data-server/files/conversion/save_image_form.h>

#include <data-server/acquisition/ole_recording.h>
#include <data-server/core/error_report.h>
#include <data-server/core/file_queries.h>
#include <data-server/core/module_info.h>
#include <data-server/core/profile.h>
#include <data-server/core/safe_string.h>
#include <data-server/core/string_table.h>
#include <data-server/database/image-database/image_file_names.h>
#include <data-server/files/conversion/conversion_errors.h>
#include <data-server/files/transfer/recording_file_name.h>
#include <data-server/options/option_table.h>

#include <strings.h>

namespace ostra {
namespace {

// Turns the save dialog's entries into a recording's texts and the path of its image file.
// ProposeTexts and ListDatabases fill the dialog; Accept then stores the texts and tries to make a
// unique file name. When that fails the user picks a path, which goes to AcceptFileName, and both
// ways end in finish. AcceptFileName relies on the database path that Accept kept, so it must
// follow an Accept that returned kAskFileName. The recording's fields are read and written under
// its tree lock.
constexpr const char* kSaveSection = "Save";
constexpr const char* kCompressionKey = "Compression";
constexpr const char* kSecondSetKey = "SaveBackground";
constexpr const char* kRememberSection = "SaveFlags";
constexpr const char* kNameKey = "MruName";
constexpr const char* kDescriptionKey = "MruDescription";
constexpr const char* kNotesKey = "MruNotes";
// Scan types of the image containers whose second set the dialog offers to save.
constexpr std::int32_t kLineScanType = 2;
constexpr std::int32_t kRoiMeanScanType = 6;
constexpr std::int32_t kFreeLineScanType = 7;

std::int32_t OptionValue(OptionId id) {
    const OptionSpec& spec = SpecOf(id);
    return GetProfileLong(spec.section, spec.key, std::int32_t(spec.defaultValue),
                          std::int32_t(spec.minimum), std::int32_t(spec.maximum));
}

std::string ProfileText(const char* key) {
    CSafeString text;
    (void)GetProfileStringValue(text, kRememberSection, key, "");
    return text.GetString();
}

std::string Cut(std::string text, std::size_t length) {
    if (text.size() > length)
        text.resize(length);
    return text;
}

// A text shorter than the prefix never matches, and an empty prefix matches any text.
bool BeginsWithIgnoringCase(const std::string& text, const std::string& prefix) {
    return text.size() >= prefix.size() &&
           ::strncasecmp(text.c_str(), prefix.c_str(), prefix.size()) == 0;
}

} // namespace

CSaveImageForm::CSaveImageForm() {
    ReadStoredChoices(m_compress, m_saveSecondSet);
}

void CSaveImageForm::ReadStoredChoices(bool& compress, bool& saveSecondSet) {
    compress = GetProfileLong(kSaveSection, kCompressionKey, 0, 0, 1) != 0;
    saveSecondSet = GetProfileLong(kSaveSection, kSecondSetKey, 0, 0, 1) != 0;
}

CSaveImageForm::SecondSetOption
CSaveImageForm::SecondSetOptionFor(std::int32_t primaryScanType,
                                   std::optional<std::int32_t> secondScanType) {
    // An absent second scan type compares unequal to each constant. Primary 2 with second 6 gives
    // an enabled box with the regions caption; primary 6 without a second set gives the same
    // caption, but disabled.
    const bool regions = primaryScanType == kRoiMeanScanType || secondScanType == kRoiMeanScanType;
    SecondSetOption option;
    option.enabled =
        secondScanType.has_value() &&
        (regions || primaryScanType == kFreeLineScanType || primaryScanType == kLineScanType);
    option.captionId =
        regions ? StringId::kSaveRoisImageOption : StringId::kSaveSelectionImageOption;
    return option;
}

CSaveImageForm::~CSaveImageForm() {
    (void)WriteProfileLong(kSaveSection, kCompressionKey, m_compress ? 1 : 0);
    (void)WriteProfileLong(kSaveSection, kSecondSetKey, m_saveSecondSet ? 1 : 0);
}

SaveImageTexts CSaveImageForm::TextsOf(COleRecording& recording) {
    // One lock spans the four reads, so the texts belong together even if another holder of the
    // lock changes the recording.
    CTreeLock lock(recording.GetTreeLockTarget());
    return {recording.m_name.GetString(), recording.m_description.GetString(),
            recording.m_notes.GetString(), recording.m_user.GetString()};
}

std::string CSaveImageForm::DatabaseOf(COleRecording& recording) {
    CTreeLock lock(recording.GetTreeLockTarget());
    return recording.m_databasePath.GetString();
}

bool CSaveImageForm::remembersEntries() const {
    return OptionValue(OptionId::RememberDialogEntries) != 0;
}

SaveImageTexts CSaveImageForm::ProposeTexts(const SaveImageTexts& recording) const {
    SaveImageTexts texts = recording;
    // Only empty texts are filled: a recording named "A" keeps its name even when "B" is
    // remembered. The recording itself is not touched, since this works on a copy.
    if (remembersEntries()) {
        for (const auto& [text, key] :
             {std::pair{&texts.name, kNameKey}, std::pair{&texts.description, kDescriptionKey},
              std::pair{&texts.notes, kNotesKey}})
            if (text->empty())
                *text = ProfileText(key);
    }
    if (texts.user.empty()) {
        CSafeString login;
        if (GetUserLoginName(login))
            texts.user = login.GetString();
    }
    // Cut last, so that remembered entries and the login name are limited too. A name of 60 bytes
    // keeps its first 50.
    texts.name = Cut(texts.name, kNameLength);
    texts.description = Cut(texts.description, kDescriptionLength);
    texts.user = Cut(texts.user, kUserLength);
    return texts;
}

DatabaseChoice CSaveImageForm::ListDatabases(const std::vector<std::string>& open, int currentIndex,
                                             const std::vector<std::string>& recent,
                                             const std::string& requested) {
    DatabaseChoice choice;
    choice.items = open;
    // Compared with the items added so far, not just the open ones, so a path that occurs twice
    // among the recent ones is listed once. With "/data/Cells.mdb" open, a recent
    // "/DATA/cells.mdb" is left out.
    for (const std::string& path : recent) {
        bool listed = false;
        for (const std::string& item : choice.items)
            listed = listed || BeginsWithIgnoringCase(item, path);
        if (!listed)
            choice.items.push_back(path);
    }
    if (choice.items.empty())
        return choice;
    // An empty request would match the first item and hide the current database, hence the test.
    if (!requested.empty())
        for (std::size_t i = 0; i < choice.items.size(); ++i)
            if (BeginsWithIgnoringCase(choice.items[i], requested)) {
                choice.selected = int(i);
                return choice;
            }
    // The open databases come first in the list, so an index into them is also an index into the
    // items. Anything outside their range, such as -1, falls back to item 0.
    choice.selected = currentIndex >= 0 && currentIndex < int(open.size()) ? currentIndex : 0;
    return choice;
}

CSaveImageForm::Outcome CSaveImageForm::Accept(const SaveImageTexts& texts,
                                               const std::string& database,
                                               COleRecording& recording) {
    // Remembered before the checks below, so the entries are kept even when OK is then refused.
    if (remembersEntries()) {
        (void)WriteProfileStringValue(kRememberSection, kNameKey, texts.name.c_str());
        (void)WriteProfileStringValue(kRememberSection, kDescriptionKey, texts.description.c_str());
        (void)WriteProfileStringValue(kRememberSection, kNotesKey, texts.notes.c_str());
    }
    if (database.empty()) {
        ReportError(ConversionError::kNoDatabaseSpecified);
        return Outcome::kStayOpen;
    }
    // The name becomes the image file's name: refused before anything changes.
    if (!CheckRecordingFileName(texts.name.c_str(), ConversionError::kCannotUseImageFileName))
        return Outcome::kStayOpen;
    // Kept for finish, which may run only later, from AcceptFileName.
    m_databasePath = database;
    {
        // The lock ends with this block, before the file name is made.
        CTreeLock lock(recording.GetTreeLockTarget());
        if (!recording.m_name.Assign(texts.name.c_str()) ||
            !recording.m_description.Assign(texts.description.c_str()) ||
            !recording.m_notes.Assign(texts.notes.c_str()) ||
            !recording.m_user.Assign(texts.user.c_str())) {
            ReportError(ConversionError::kLowMemory);
            return Outcome::kFailed;
        }
    }
    CSafeString path;
    const bool imageFolder = OptionValue(OptionId::SaveModel) == 0;
    // The recording has its new texts by now; only the image path is still open when the user is
    // asked for a file.
    if (!MakeUniqueImageFileName(path, texts.name.c_str(), database.c_str(), imageFolder))
        return Outcome::kAskFileName;
    return finish(path.GetString(), recording);
}

CSaveImageForm::Outcome CSaveImageForm::AcceptFileName(const std::string& path,
                                                       COleRecording& recording) {
    if (!IsNewFileName(path.c_str())) {
        ReportError(ConversionError::kCannotUseImageFileName, path.c_str());
        return Outcome::kStayOpen;
    }
    return finish(path, recording);
}

CSaveImageForm::Outcome CSaveImageForm::finish(const std::string& path, COleRecording& recording) {
    CSafeString stored;
    // The recording stores the path relative to its database, while GetImageFilePath gives the
    // full one.
    if (!MakeDatabaseRelativePath(stored, m_databasePath.c_str(), path.c_str()))
        return Outcome::kFailed;
    {
        CTreeLock lock(recording.GetTreeLockTarget());
        if (!recording.m_sampleData.Assign(stored.GetString()))
            return Outcome::kFailed;
    }
    // Set last, so a failure above leaves the previous path in place.
    m_imageFilePath = path;
    return Outcome::kSaved;
}

} // namespace ostra
