// CSaveImageForm: what the "Save Image and Parameter" dialog decides, without its window: the
// texts it proposes, the databases it lists, and on OK the recording's texts and the name of
// its image file inside the chosen database's folder.
//
// The compress and second-set choices are read from the profile when the form is made and
// written back when it goes, whatever the dialog's result: Cancel leaves what was stored.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ostra {

class COleRecording;

struct SaveImageTexts {
    std::string name;
    std::string description;
    std::string notes;
    std::string user;
};

// The database list box: its items and the one selected (-1 with none).
struct DatabaseChoice {
    std::vector<std::string> items;
    int selected = -1;
};

class CSaveImageForm {
public:
    static constexpr std::size_t kNameLength = 50;
    static constexpr std::size_t kDescriptionLength = 255;
    static constexpr std::size_t kUserLength = 255;

    enum class Outcome {
        kSaved,       // the recording's texts and image path are set
        kStayOpen,    // reported (no database, a name that cannot be a file name)
        kAskFileName, // no unique name could be made: the user picks one (AcceptFileName)
        kFailed,      // reported; the dialog ends with Cancel
    };

    CSaveImageForm();
    ~CSaveImageForm();
    CSaveImageForm(const CSaveImageForm&) = delete;
    CSaveImageForm& operator=(const CSaveImageForm&) = delete;

    // The compress and second-set choices stored in the profile: what a save without the
    // dialog uses.
    static void ReadStoredChoices(bool& compress, bool& saveSecondSet);

    // The second-set check box: offered when there is a second image set and the primary one
    // is a mean-of-regions, free-line or line scan, or the second one a mean-of-regions scan;
    // captioned for regions or for a selection.
    struct SecondSetOption {
        bool enabled = false;
        std::uint32_t captionId = 0;
    };
    static SecondSetOption SecondSetOptionFor(std::int32_t primaryScanType,
                                              std::optional<std::int32_t> secondScanType);

    // The recording's own texts and the database it was stored in.
    static SaveImageTexts TextsOf(COleRecording& recording);
    static std::string DatabaseOf(COleRecording& recording);

    // The texts to propose: the recording's, with the remembered entries in place of an empty
    // name, description or notes when entries are remembered, and the login name for an empty
    // user; each cut to its length.
    SaveImageTexts ProposeTexts(const SaveImageTexts& recording) const;

    // The open databases in their order (the current one at `currentIndex`, -1 for none), then
    // each recent database no listed item begins with (letter case ignored). Selected: the
    // first item that begins with `requested` when there is one, else the current database, else
    // the first item.
    static DatabaseChoice ListDatabases(const std::vector<std::string>& open, int currentIndex,
                                        const std::vector<std::string>& recent,
                                        const std::string& requested);

    // OK with the dialog's texts and the selected database.
    Outcome Accept(const SaveImageTexts& texts, const std::string& database,
                   COleRecording& recording);
    // After kAskFileName: the name the user picked. kStayOpen (reported) for a name that is not
    // new or cannot be created there; the file dialog is then shown again.
    Outcome AcceptFileName(const std::string& path, COleRecording& recording);

    const std::string& GetImageFilePath() const { return m_imageFilePath; }
    const std::string& GetDatabasePath() const { return m_databasePath; }

    bool m_compress = false;
    bool m_saveSecondSet = false;

private:
    bool remembersEntries() const;
    Outcome finish(const std::string& path, COleRecording& recording);

    std::string m_imageFilePath;
    std::string m_databasePath;
};

} // namespace ostra
