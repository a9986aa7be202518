// COptionsStore: the data server's program options, read from the per-user profile when the
// store is built and written back when it is saved or destroyed.
//
// Each session has its own store, and several sessions (in one process or in several) may
// share one profile. A save writes only the values this store changed since it read or last
// saved them, so that one session never puts back stale values over another's changes.
//
// Invariants:
// 1. Every number lies in its option's range; every flag is 0 or 1.
// 2. The column order, when present, is a permutation of 0 .. size-1.
// 3. m_written[i] is the profile text of option i as this store last read or wrote it.
//
// Threads: used on the application's thread, except that flags, numbers and decimals may be read
// from any thread while the application's thread changes them (the status display's polling
// thread reads its switches): those values are atomic words. Texts, the column tables and the
// profile are the application thread's only.
#pragma once

#include <data-server/core/ostra_export.h>
#include <data-server/options/program_options.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace ostra {

class CCorrelationControl;
class COptionsPipe;
class CProgramOptionsPipe;

// The file dialogs that keep a folder of their own (when their SeparatePath option is set).
enum class FileDialogKind : std::uint8_t { Database, Import, Export, Fcs };

// What the options dialog is run with.
struct OptionsSheetRequest {
    const std::vector<std::string>* recentDatabases = nullptr;
    bool showImagePages = true;
    CCorrelationControl* correlationControl = nullptr;
    bool showCorrelationPages = false;
};

// The options dialog, implemented by the program's windows. It changes the store's values and
// calls SaveToProfile on OK; Run returns the dialog's result.
class OSTRA_EXPORT IOptionsSheet {
public:
    virtual ~IOptionsSheet() = default;
    virtual int Run(class COptionsStore& store, const OptionsSheetRequest& request) = 0;
};
// Makes the dialogs; the program registers it, null removes it.
using OptionsSheetFactory = std::function<std::unique_ptr<IOptionsSheet>()>;
OSTRA_EXPORT void SetOptionsSheetFactory(OptionsSheetFactory factory);

class OSTRA_EXPORT COptionsStore final : public IProgramOptions {
public:
    // Reads every option and the two column tables; ReuseEnabled and CropEnabled start as 1;
    // a stored Configuration of "Nothing" becomes "None".
    COptionsStore();
    // Saves (SaveToProfile).
    ~COptionsStore() override;
    COptionsStore(const COptionsStore&) = delete;
    COptionsStore& operator=(const COptionsStore&) = delete;

    // Writes the options that changed since they were read or last saved; false when a write
    // failed (the others are still written).
    bool SaveToProfile();

    // Re-read the column tables. An order that is not a permutation of 0-19 is dropped (false).
    bool ReadColumnOrder();
    bool ReadColumnWidths();

    // The options pipe that this store carries out: the end of the session's options chains.
    COptionsPipe& GetOptionsPipe();

    // Runs the options dialog; 0 when the program has no dialog. A dialog that cannot be made
    // is reported as low memory (0x13007005).
    int OptionsDialog(const OptionsSheetRequest& request);

    // Around a file dialog of the kind: with the kind's SeparatePath option set, Begin makes the
    // kind's folder the data server's current folder (keeping the previous one) and End takes
    // the current folder, as the dialog left it, as the kind's folder and puts the previous one
    // back. Without the option both do nothing. False when a folder cannot be made current.
    bool BeginFileDialog(FileDialogKind kind);
    bool EndFileDialog(FileDialogKind kind);
    // The kind's folder: its start path until a dialog changes it.
    const std::string& FileDialogFolder(FileDialogKind kind) const;
    // Replaces the kind's folder, as when its start path is edited to be used from now on.
    void SetFileDialogFolder(FileDialogKind kind, const std::string& folder);

    // IProgramOptions
    std::int32_t GetLong(OptionId id) const override;
    double GetDouble(OptionId id) const override;
    bool GetText(OptionId id, CSafeString& into) const override;
    void SetLong(OptionId id, std::int32_t value) override;
    void SetDouble(OptionId id, double value) override;
    bool SetText(OptionId id, const char* text) override;
    std::int32_t ReuseEnabled() const override { return m_reuseEnabled; }
    std::int32_t CropEnabled() const override { return m_cropEnabled; }
    void SetReuseEnabled(std::int32_t value) override { m_reuseEnabled = value; }
    void SetCropEnabled(std::int32_t value) override { m_cropEnabled = value; }
    bool GetTemporaryFilesPath(CSafeString& into) const override;
    bool GetExperimentExportPath(CSafeString& into) override;
    bool GetExperimentExportFormat(CSafeString& into) const override;
    bool SetColumnOrder(const std::int32_t* table, std::int32_t count) override;
    bool GetColumnOrder(std::int32_t& into, std::int32_t index) const override;
    bool SetColumnWidths(const std::int32_t* table, std::int32_t count) override;
    bool GetColumnWidth(std::int32_t& into, std::int32_t index) const override;

private:
    struct Value {
        std::atomic<std::int32_t> number{0};
        std::atomic<double> real{0.0};
        std::string text;
    };
    struct DialogFolder {
        std::string current;
        std::string saved;
    };

    void ReadOption(const OptionSpec& spec, const std::string& startDirectory,
                    const std::string& currentDirectory);
    std::string ProfileText(const OptionSpec& spec) const;
    bool WriteOption(const OptionSpec& spec, const std::string& text);
    bool SaveColumnTables();

    std::array<Value, kOptionCount> m_values;
    std::array<std::string, kOptionCount> m_written;
    // Empty: no table (the identity order, width 100).
    std::vector<std::int32_t> m_columnOrder;
    std::vector<std::int32_t> m_columnWidths;
    // The column values as this store last read or wrote them, kColumnCount each.
    std::vector<std::int32_t> m_writtenColumnOrder;
    std::vector<std::int32_t> m_writtenColumnWidths;
    std::int32_t m_reuseEnabled = 1;
    std::int32_t m_cropEnabled = 1;
    std::array<DialogFolder, 4> m_dialogFolders;
    std::unique_ptr<CProgramOptionsPipe> m_pipe;
};

} // namespace ostra
