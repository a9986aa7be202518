// CImportExportDialog: the file dialog in which the user picks a foreign image file to import
// (with a preview, a description and the choice between one image and a numbered series), or
// the file, format and content of an export (image type, the channels for red, green and blue
// or one grey channel, and the channel sets of the ratio formats).
//
// A non-native file chooser sits beside a panel of its own, application-modal. It opens in its
// kind's remembered folder and the folder it was left in is remembered; the process's current
// directory never changes. The stored choices (sections "Import" and "Export") are read before
// and written after every run. Without a person at the screen the preset file rule for the
// dialog's caption answers and the stored choices stand.
#pragma once

#include <data-server/files/dialogs/export_choices.h>
#include <data-server/files/formats/table/export_settings.h>
#include <data-server/files/formats/table/image_format_list.h>
#include <data-server/options/options_store.h>

#include <QDialog>

#include <array>
#include <memory>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QFileDialog;
class QLabel;

namespace ostra {

class CImportPreviewWorker;
struct ImportPreview;

class CImportExportDialog : public QDialog {
    Q_OBJECT
public:
    // `store` keeps the folders of the import and export kinds (null: the working folder);
    // `formats` empty: the program's format table.
    explicit CImportExportDialog(COptionsStore* store, QWidget* parent = nullptr,
                                 CImageFormatList::EntryFactory formats = {});
    ~CImportExportDialog() override;

    // Export mode: `settings` come filled (InitExportSettings) and take the chosen file, format
    // name, content and channels. True when the user chose a file.
    bool Export(ExportSettings& settings, const ExportDialogInput& input);
    // Import mode: the chosen path and whether a numbered series is read. True when chosen.
    bool Import(ExportSettings& settings);

    // The parts a test drives.
    QFileDialog* FileChooser() const { return m_files; }
    QComboBox* TypeCombo() const { return m_type; }
    QComboBox* ChannelCombo(std::size_t index) const { return m_channels.at(index); }
    QCheckBox* MonoBox() const { return m_mono; }
    QLabel* Description() const { return m_description; }
    // The note shown when the chosen image type keeps less than the whole image.
    QLabel* KeepsLessNote() const { return m_keepsLess; }
    QLabel* Preview() const { return m_preview; }
    // Whether the panel shows the colour, one-set and four-set ratio controls.
    bool ShowsColorControls() const;
    bool ShowsOneSetRatioControls() const;
    bool ShowsFourSetRatioControls() const;

    // Channel combos, in this order: red, green, blue, wavelengths 1-3 and ratio of the one-set
    // group, then numerators, denominators and ratios of the four sets.
    static constexpr std::size_t kRed = 0, kGreen = 1, kBlue = 2;
    static constexpr std::size_t kOneSetFirst = 3, kFourSetFirst = 7;
    static constexpr std::size_t kChannelComboCount = 19;

private:
    struct Filter {
        std::string name;
        std::string pattern;
    };
    // Runs the chooser between the kind's folder bracket; the chosen path or none.
    std::optional<std::string> runChooser(FileDialogKind kind, const std::string& caption);
    void buildPanel();
    void setFilters(const std::vector<Filter>& filters, int selected);
    int selectedFilter() const;
    void fillTypeCombo();
    void fillChannelCombos();
    void onTypeChanged(int index);
    void onChannelChanged(std::size_t combo, int index);
    // The export panel after a change of format, type or the mono box.
    void updateExportControls();
    // The export's check of the typed name before the chooser may end.
    bool acceptExportName();
    void onFileSelected(const QString& path);
    void showPreview(const ImportPreview& preview);
    // Stops the preview thread and lets it go.
    void endPreview();
    std::int32_t& channelField(std::size_t combo);

    COptionsStore* m_store;
    CImageFormatList m_formats;
    bool m_export = false;
    ExportSettings m_settings;
    ExportDialogInput m_input;
    std::vector<Filter> m_filters;
    std::vector<ExportTypeItem> m_typeItems;

    QFileDialog* m_files = nullptr;
    QWidget* m_importPanel = nullptr;
    QWidget* m_exportPanel = nullptr;
    QWidget* m_typeLabel = nullptr;
    QComboBox* m_type = nullptr;
    QLabel* m_previewPath = nullptr;
    QLabel* m_preview = nullptr;
    QLabel* m_description = nullptr;
    QCheckBox* m_mono = nullptr;
    QLabel* m_keepsLess = nullptr;
    QWidget* m_colorGroup = nullptr;
    QWidget* m_oneSetGroup = nullptr;
    QWidget* m_fourSetGroup = nullptr;
    std::array<QWidget*, 3> m_colorRows{};
    std::array<QComboBox*, kChannelComboCount> m_channels{};
    // Lives while the import dialog runs; stopped before the dialog goes.
    CImportPreviewWorker* m_previewWorker = nullptr;
};

} // namespace ostra
