// The import and export dialog.
#include <data-server/files/dialogs/ui/import_export_dialog.h>

#include <data-server/core/string_table.h>
#include <data-server/files/dialogs/export_overwrite_question.h>
#include <data-server/files/dialogs/file_dialog_folders.h>
#include <data-server/files/dialogs/import_export_profile.h>
#include <data-server/files/dialogs/import_preview_worker.h>
#include <data-server/ui/ui_texts.h>

#include <platform/base/answers.h>
#include <platform/ui/file_dialog.h>
#include <platform/ui/first_screen.h>
#include <platform/ui/noninteractive.h>
#include <platform/ui/queued_call.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <optional>

namespace ostra {
namespace {

// Entry 0 of the channel boxes. It stands for channel -1, so entry n means channel n - 1.
constexpr const char* kNoChannel = " -- ";
// The name that stands in the name box of a folder format.
constexpr const char* kDirectoryOnly = "DirectoryOnly";

// A file chooser that lives inside the dialog and asks before it ends with OK.
class EmbeddedChooser final : public QFileDialog {
public:
    // The chooser's own finished signal is what ends the surrounding dialog, so keeping it from
    // accepting keeps both open.
    explicit EmbeddedChooser(QWidget* parent) : QFileDialog(parent) {
        // Qt::Widget takes away the window flags of a dialog, so the chooser can be laid out as an
        // ordinary child instead of opening its own window.
        setWindowFlags(Qt::Widget);
        // A native dialog could not be embedded, and updateExportControls looks up child widgets
        // that exist in Qt's own dialog.
        setOption(QFileDialog::DontUseNativeDialog);
        // The export asks about an existing file itself, in its own words and for the first
        // file of a numbered series; a second question from the chooser would repeat it.
        setOption(QFileDialog::DontConfirmOverwrite);
        setSizeGripEnabled(false);
    }
    // Asked before an OK is accepted; false keeps the dialog open. An empty function lets the OK
    // through.
    std::function<bool()> check;

    void accept() override {
        if (!check || check())
            QFileDialog::accept();
    }
};

// The pairs of a "name|pattern|...|" filter text.
std::vector<std::pair<std::string, std::string>> FilterPairs(const std::string& text) {
    // "A|*.a|B|*.b||" splits into A, *.a, B, *.b and an empty part, which makes two pairs. Text
    // after the last bar is dropped, because a part is stored when its closing bar is met.
    std::vector<std::string> parts;
    std::string part;
    for (const char c : text) {
        if (c != '|') {
            part += c;
            continue;
        }
        parts.push_back(part);
        part.clear();
    }
    std::vector<std::pair<std::string, std::string>> pairs;
    // Testing i + 1 leaves out a last name without a pattern, such as the empty part made by the
    // closing double bar.
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2)
        if (!parts[i].empty())
            pairs.emplace_back(parts[i], parts[i + 1]);
    return pairs;
}

// The reverse of FilterPairs: one pair gives "A|*.a||", with the extra bar as the end mark.
std::string WindowsFilter(const std::vector<std::pair<std::string, std::string>>& pairs) {
    std::string text;
    for (const auto& [name, pattern] : pairs)
        text.append(name).append("|").append(pattern).append("|");
    return text + "|";
}

// A cross from corner to corner, which tells a finished preview without an image from a box that
// is still empty because the result is awaited.
QPixmap NoPreview() {
    const int side = CImportPreviewWorker::kPreviewSize;
    QPixmap cross(side, side);
    cross.fill(Qt::transparent);
    QPainter painter(&cross);
    painter.drawLine(0, 0, side - 1, side - 1);
    painter.drawLine(0, side - 1, side - 1, 0);
    return cross;
}

} // namespace

// An empty factory is replaced by the standard formats, so the format list receives a callable
// factory either way.
CImportExportDialog::CImportExportDialog(COptionsStore* store, QWidget* parent,
                                         CImageFormatList::EntryFactory formats)
    : QDialog(parent), m_store(store),
      m_formats(formats ? std::move(formats) : [] { return MakeStandardFormatEntries(); }) {
    setWindowModality(Qt::ApplicationModal);
    buildPanel();
}

// Does nothing after an Import that ran to its end, since endPreview has then cleared the pointer
// already.
CImportExportDialog::~CImportExportDialog() {
    endPreview();
}

void CImportExportDialog::endPreview() {
    if (!m_previewWorker)
        return;
    // The request first: from then on the thread posts nothing to this dialog, also when it
    // does not end within the stop's time and outlives the dialog.
    (void)m_previewWorker->RequestStop();
    (void)m_previewWorker->Stop(CWorkerThread::kDefaultStopTimeoutMs);
    // The thread may still be running after a stop that timed out, so the dialog gives the worker
    // up through Release() and does not delete it.
    m_previewWorker->Release();
    // The null pointer makes a second call return at once and makes onFileSelected ignore later
    // selections.
    m_previewWorker = nullptr;
}

void CImportExportDialog::buildPanel() {
    auto* chooser = new EmbeddedChooser(this);
    // Runs inside the chooser's accept(). An import passes at once, and so does an empty
    // selection, which runChooser later treats as no choice; acceptExportName can therefore rely
    // on a selected file.
    chooser->check = [this] {
        const QStringList files = m_files->selectedFiles();
        return !m_export || files.isEmpty() || acceptExportName();
    };
    m_files = chooser;
    // The chooser's OK or Cancel ends this dialog with the same result, which is what exec()
    // returns in runChooser.
    connect(m_files, &QFileDialog::finished, this,
            [this](int result) { done(result == QDialog::Accepted ? Accepted : Rejected); });
    connect(m_files, &QFileDialog::filterSelected, this, [this] {
        if (m_export)
            updateExportControls();
    });
    connect(m_files, &QFileDialog::currentChanged, this, &CImportExportDialog::onFileSelected);

    auto* side = new QWidget(this);
    auto* sideLayout = new QVBoxLayout(side);
    auto* typeRow = new QWidget(side);
    auto* typeLayout = new QFormLayout(typeRow);
    m_type = new QComboBox(typeRow);
    auto* typeLabel = new QLabel("&Image type :", typeRow);
    typeLabel->setBuddy(m_type);
    typeLayout->addRow(typeLabel, m_type);
    // This is the whole row, label and box, so hiding it removes both.
    m_typeLabel = typeRow;
    connect(m_type, &QComboBox::currentIndexChanged, this, &CImportExportDialog::onTypeChanged);
    sideLayout->addWidget(typeRow);

    m_importPanel = new QWidget(side);
    auto* importLayout = new QVBoxLayout(m_importPanel);
    m_previewPath = new QLabel(m_importPanel);
    m_previewPath->setAlignment(Qt::AlignCenter);
    m_preview = new QLabel(m_importPanel);
    m_preview->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    // The two extra pixels are for the frame, one on each side, so that an image of the full
    // preview size is not cut.
    m_preview->setFixedSize(CImportPreviewWorker::kPreviewSize + 2,
                            CImportPreviewWorker::kPreviewSize + 2);
    m_preview->setAlignment(Qt::AlignCenter);
    m_description = new QLabel(m_importPanel);
    m_description->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_description->setWordWrap(true);
    importLayout->addWidget(m_previewPath);
    importLayout->addWidget(m_preview, 0, Qt::AlignHCenter);
    importLayout->addWidget(m_description);
    sideLayout->addWidget(m_importPanel);

    m_exportPanel = new QWidget(side);
    auto* exportLayout = new QVBoxLayout(m_exportPanel);
    // The boxes are made first in one flat array and moved into their groups below. `activated` is
    // sent for a user's choice and not for setCurrentIndex, so filling the boxes or copying a
    // choice to another box does not call onChannelChanged.
    for (std::size_t i = 0; i < kChannelComboCount; ++i) {
        m_channels[i] = new QComboBox(m_exportPanel);
        connect(m_channels[i], &QComboBox::activated, this,
                [this, i](int index) { onChannelChanged(i, index); });
    }
    m_colorGroup = new QWidget(m_exportPanel);
    auto* colorLayout = new QVBoxLayout(m_colorGroup);
    colorLayout->addWidget(new QLabel("Channels :", m_colorGroup));
    const char* colorLabels[] = {"&Red", "&Green", "&Blue"};
    // The rows are stored by i, while updateExportControls reaches them by kGreen and kBlue. Both
    // agree as long as red, green and blue are numbered 0, 1 and 2.
    for (std::size_t i = 0; i < 3; ++i) {
        m_colorRows[i] = new QWidget(m_colorGroup);
        auto* row = new QFormLayout(m_colorRows[i]);
        auto* label = new QLabel(colorLabels[i], m_colorRows[i]);
        m_channels[kRed + i]->setParent(m_colorRows[i]);
        label->setBuddy(m_channels[kRed + i]);
        row->addRow(label, m_channels[kRed + i]);
        colorLayout->addWidget(m_colorRows[i]);
    }
    m_mono = new QCheckBox("Monochrome", m_colorGroup);
    // `toggled` is also sent for setChecked, which is why Export blocks the signal while it sets
    // the stored state.
    connect(m_mono, &QCheckBox::toggled, this, [this](bool on) {
        m_settings.mono = on;
        updateExportControls();
    });
    colorLayout->addWidget(m_mono);
    exportLayout->addWidget(m_colorGroup);

    m_oneSetGroup = new QWidget(m_exportPanel);
    auto* oneSet = new QFormLayout(m_oneSetGroup);
    const char* oneSetLabels[] = {"Wavelength 1", "Wavelength 2", "Wavelength 3", "Ratio"};
    // Four boxes in a row from kOneSetFirst: three wavelengths, then the ratio. channelField
    // relies on this order.
    for (std::size_t i = 0; i < 4; ++i) {
        m_channels[kOneSetFirst + i]->setParent(m_oneSetGroup);
        oneSet->addRow(oneSetLabels[i], m_channels[kOneSetFirst + i]);
    }
    exportLayout->addWidget(m_oneSetGroup);

    m_fourSetGroup = new QWidget(m_exportPanel);
    auto* fourSet = new QGridLayout(m_fourSetGroup);
    const char* fourSetLabels[] = {"Numerator", "Denominator", "Ratio"};
    // The boxes are numbered column by column: numerators at offsets 0 to 3, denominators at 4 to
    // 7, ratios at 8 to 11. The denominator of the third set (column 1, set 2) is offset 6.
    // channelField undoes this with / 4 and % 4, so both have to change together. Grid row 0 holds
    // the headings.
    for (int column = 0; column < 3; ++column) {
        fourSet->addWidget(new QLabel(fourSetLabels[column], m_fourSetGroup), 0, column);
        for (int set = 0; set < 4; ++set) {
            QComboBox* combo = m_channels[kFourSetFirst + std::size_t(column * 4 + set)];
            combo->setParent(m_fourSetGroup);
            fourSet->addWidget(combo, set + 1, column);
        }
    }
    exportLayout->addWidget(m_fourSetGroup);
    m_keepsLess = new QLabel(m_exportPanel);
    m_keepsLess->setWordWrap(true);
    m_keepsLess->setHidden(true);
    exportLayout->addWidget(m_keepsLess);
    sideLayout->addWidget(m_exportPanel);
    sideLayout->addStretch();

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(m_files, 1);
    layout->addWidget(side);
}

// isHidden() tells whether the widget itself was hidden, so the answer does not depend on the
// dialog being on screen. Hiding the panel does not mark the group as hidden, hence the second
// test; the two queries below work the same way.
bool CImportExportDialog::ShowsColorControls() const {
    return !m_colorGroup->isHidden() && !m_exportPanel->isHidden();
}

bool CImportExportDialog::ShowsOneSetRatioControls() const {
    return !m_oneSetGroup->isHidden() && !m_exportPanel->isHidden();
}

bool CImportExportDialog::ShowsFourSetRatioControls() const {
    return !m_fourSetGroup->isHidden() && !m_exportPanel->isHidden();
}

void CImportExportDialog::setFilters(const std::vector<Filter>& filters, int selected) {
    // runChooser passes m_filters itself; assigning a vector to itself keeps its contents, so the
    // loop below still sees the whole list.
    m_filters = filters;
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const Filter& filter : filters)
        pairs.emplace_back(filter.name, filter.pattern);
    // The names go to the chooser in the order of m_filters, because selectedFilter() uses a
    // position in the chooser's list as an index into m_filters.
    const QStringList qtFilters =
        platform::qtFilterFromWindows(WindowsFilter(pairs)).split(";;", Qt::SkipEmptyParts);
    m_files->setNameFilters(qtFilters);
    // An index outside the list leaves the chooser's own selection in place.
    if (selected >= 0 && selected < qtFilters.size())
        m_files->selectNameFilter(qtFilters.at(selected));
}

int CImportExportDialog::selectedFilter() const {
    // indexOf gives -1 when the selected text is not in the list; the first filter is then taken.
    // Callers that index m_filters with the result need at least one filter.
    const int index = int(m_files->nameFilters().indexOf(m_files->selectedNameFilter()));
    return index >= 0 ? index : 0;
}

std::optional<std::string> CImportExportDialog::runChooser(FileDialogKind kind,
                                                           const std::string& caption) {
    setWindowTitle(QString::fromStdString(caption));
    // The callback receives the folder to start in and the name to propose. An export proposes the
    // name in its settings, an import none.
    return RunFileDialogOfKind(
        m_store, kind, m_export ? m_settings.fileName : std::string(),
        [&](const std::string& start, const std::string& name) -> std::optional<std::string> {
            if (platform::isNonInteractive()) {
                std::string filterText;
                for (const Filter& filter : m_filters)
                    filterText.append(filter.name).append("|").append(filter.pattern).append("|");
                const auto rule = platform::takePresetFilePath(caption, filterText);
                std::optional<std::string> chosen = rule ? *rule : std::nullopt;
                if (chosen && m_export) {
                    // The stored format when the preset path carries its extension, else the
                    // first format that writes it; without an extension the stored one.
                    const std::string extension =
                        std::filesystem::path(*chosen).extension().string();
                    // The extension from the path carries its dot and the one from the pattern
                    // does not: "/x/a.tif" gives ".tif", which matches "*.tif" through "." +
                    // "tif".
                    const auto takesExtension = [&](std::size_t i) {
                        return !extension.empty() &&
                               "." + ExtensionOfPattern(m_filters[i].pattern) == extension;
                    };
                    // The selected filter is tried first, so it wins when several formats share an
                    // extension.
                    if (!m_filters.empty() && !takesExtension(std::size_t(selectedFilter())))
                        for (std::size_t i = 0; i < m_filters.size(); ++i)
                            if (takesExtension(i)) {
                                // Selecting the filter matters beyond this function: Export reads
                                // selectedFilter() afterwards for the stored choice, the added
                                // extension and the format name.
                                setFilters(m_filters, int(i));
                                break;
                            }
                }
                platform::logDialog({m_export ? "save" : "open", caption, filterText,
                                     chosen ? 1 : 2, chosen.value_or("")});
                return chosen;
            }
            // The folder is set before the name, so that the proposed file is selected in the
            // start folder.
            m_files->setDirectory(QString::fromStdString(start));
            if (!name.empty())
                m_files->selectFile(QString::fromStdString(name));
            platform::centreOnFirstScreen(*this);
            if (exec() != Accepted || m_files->selectedFiles().isEmpty())
                return std::nullopt;
            return m_files->selectedFiles().front().toStdString();
        });
}

void CImportExportDialog::fillTypeCombo() {
    // Without this the first addItem would make entry 0 current and run onTypeChanged, which would
    // set m_settings.series to false before it is read below. The export's content would be
    // overwritten in the same way.
    const QSignalBlocker quiet(m_type);
    m_type->clear();
    if (!m_export) {
        m_type->addItem(QString::fromStdString(LoadUiText(StringId::kImportSingleImage)));
        m_type->addItem(QString::fromStdString(LoadUiText(StringId::kImportImageSeries)));
        m_type->setCurrentIndex(m_settings.series ? 1 : 0);
        return;
    }
    // The content is settled before the entries are built, so the selection below is looked up for
    // a type that fits the input.
    m_settings.content = FallBackToAvailable(m_settings.content, m_input.available);
    m_typeItems =
        ExportTypeItems(m_input.available, m_input.fullGalleryWidth, m_input.fullGalleryHeight);
    for (const ExportTypeItem& item : m_typeItems)
        m_type->addItem(QString::fromStdString(item.text));
    // m_typeItems and the entries of the box have the same order; onTypeChanged uses the entry's
    // index in m_typeItems.
    m_type->setCurrentIndex(int(SelectedTypeItem(m_typeItems, m_settings.content)));
}

// Maps a box to the setting it edits. The result is a reference into m_settings, so callers can
// write through it, and two boxes that share a setting yield the same address.
std::int32_t& CImportExportDialog::channelField(std::size_t combo) {
    switch (combo) {
    case kRed:
        return m_settings.channelForRed;
    case kGreen:
        return m_settings.channelForGreen;
    case kBlue:
        return m_settings.channelForBlue;
    default:
        break;
    }
    // The third wavelength of the one-set group is wavelengthChannels[2], the same field as the
    // numerator of the second set in the four-set group.
    if (combo < kOneSetFirst + 3)
        return m_settings.wavelengthChannels[combo - kOneSetFirst];
    // The one-set ratio shares ratioChannels[0] with the first set of the four-set group.
    if (combo == kOneSetFirst + 3)
        return m_settings.ratioChannels[0];
    const std::size_t column = (combo - kFourSetFirst) / 4;
    const std::size_t set = (combo - kFourSetFirst) % 4;
    if (column == 2)
        return m_settings.ratioChannels[set];
    // Numerator and denominator of a set lie side by side: set 2 uses wavelengthChannels[4] and
    // [5].
    return m_settings.wavelengthChannels[2 * set + column];
}

void CImportExportDialog::fillChannelCombos() {
    for (std::size_t i = 0; i < kChannelComboCount; ++i) {
        QComboBox* combo = m_channels[i];
        combo->clear();
        combo->addItem(kNoChannel);
        for (std::size_t channel = 0; channel < m_input.channelNames.size(); ++channel) {
            // A channel without a name is shown as the default name with its number counted from
            // one, so channel 0 ends in 1.
            const std::string& name = m_input.channelNames[channel];
            combo->addItem(QString::fromStdString(name.empty()
                                                      ? LoadUiText(StringId::kDefaultChannelName) +
                                                            std::to_string(channel + 1)
                                                      : name));
        }
        // Channel -1 selects entry 0 and channel 2 entry 3. A channel beyond the names given has
        // no entry and shows " -- ".
        const std::int32_t selected = channelField(i) + 1;
        combo->setCurrentIndex(selected >= 0 && selected < combo->count() ? selected : 0);
    }
}

void CImportExportDialog::onTypeChanged(int index) {
    // A combo box reports -1 when it has no current entry.
    if (index < 0)
        return;
    if (!m_export) {
        // Entry 1 is the series, in the order in which fillTypeCombo adds the two import entries.
        m_settings.series = index == 1;
        return;
    }
    if (std::size_t(index) >= m_typeItems.size())
        return;
    const ExportTypeItem& item = m_typeItems[std::size_t(index)];
    m_settings.content = item.content;
    // The gallery's size belongs to the chosen entry, so it is taken over with the type; other
    // types leave the earlier size as it is.
    if (item.content == ExportContent::kGalleryBitmap) {
        m_settings.galleryWidth = item.galleryWidth;
        m_settings.galleryHeight = item.galleryHeight;
    }
    updateExportControls();
}

// Shared settings are found by comparing addresses, not values, since two separate settings may
// hold the same channel number. A change of the one-set wavelength 3 thus also moves the numerator
// box of the second set.
void CImportExportDialog::onChannelChanged(std::size_t combo, int index) {
    std::int32_t& field = channelField(combo);
    field = index - 1;
    // The one-set and four-set groups share their wavelength and first ratio channels: the
    // combo of the other group shows what an export with its format would write.
    for (std::size_t other = 0; other < kChannelComboCount; ++other)
        if (other != combo && &channelField(other) == &field)
            m_channels[other]->setCurrentIndex(index);
}

// Brings the export side in line with the selected filter, type and mono flag. It runs after a
// change of any of these, and once in Export before the dialog appears, when filters, type entries
// and channel boxes have been filled.
void CImportExportDialog::updateExportControls() {
    m_settings.content = FallBackToAvailable(m_settings.content, m_input.available);
    const Filter* filter =
        m_filters.empty() ? nullptr : &m_filters.at(std::size_t(selectedFilter()));
    const char* name = filter ? filter->name.c_str() : "";
    std::int32_t wavelengths = 0;
    std::int32_t ratios = 0;
    const bool ratio = m_formats.GetRatioChannelCounts(&wavelengths, &ratios, name);
    const bool folder = m_formats.IsFolderFormat(name);
    // The chooser adds this suffix to a typed name without one, so it has to follow the selected
    // filter. An empty suffix adds nothing.
    m_files->setDefaultSuffix(
        QString::fromStdString(filter ? ExtensionOfPattern(filter->pattern) : std::string()));

    const bool anyContent =
        std::any_of(m_input.available.begin(), m_input.available.end(), [](bool on) { return on; });
    // A ratio format leaves no type to choose, and neither does an input without available
    // content.
    m_typeLabel->setHidden(ratio || !anyContent);
    const auto content = static_cast<std::int32_t>(m_settings.content);
    // The types are tested by their number, so renumbering ExportContent changes which of them
    // show the colour channels. With a single channel there is nothing to assign.
    const bool colors =
        !ratio && !(content >= 2 && content <= 6) && m_input.channelNames.size() > 1;
    m_colorGroup->setHidden(!colors);
    // In monochrome the red row stays and its box alone picks the channel.
    m_colorRows[kGreen]->setHidden(m_settings.mono);
    m_colorRows[kBlue]->setHidden(m_settings.mono);
    // Four sets need eight wavelengths, a numerator and a denominator for each. A ratio format
    // with 7 or fewer shows the one-set group, one with 8 or more the four-set group, and other
    // formats show neither.
    m_oneSetGroup->setHidden(!(ratio && wavelengths < 8));
    m_fourSetGroup->setHidden(!(ratio && wavelengths > 7));
    // A ratio format writes its channel sets of the whole image; other types may keep less.
    const std::string note =
        ratio ? std::string() : ExportKeepsLessNote(m_settings.content, m_input);
    m_keepsLess->setText(QString::fromStdString(note));
    m_keepsLess->setHidden(note.empty());

    // These are the object names that Qt's own file dialog gives its name box and label. The
    // lookup gives null when there is no such child, hence the tests.
    auto* edit = m_files->findChild<QLineEdit*>("fileNameEdit");
    auto* label = m_files->findChild<QLabel*>("fileNameLabel");
    if (edit) {
        edit->setHidden(folder);
        // The text is converted for folder formats and for the others alike, because the same box
        // goes on to serve whichever format is selected next.
        edit->setText(
            QString::fromStdString(NameBoxTextForFormat(edit->text().toStdString(), folder)));
    }
    if (label)
        label->setHidden(folder);
}

bool CImportExportDialog::acceptExportName() {
    if (m_filters.empty())
        return true;
    const Filter& filter = m_filters.at(std::size_t(selectedFilter()));
    const char* name = filter.name.c_str();
    std::int32_t wavelengths = 0;
    std::int32_t ratios = 0;
    const bool ratio = m_formats.GetRatioChannelCounts(&wavelengths, &ratios, name);
    // Numbered files come about when three things meet: the series type, a format that is not a
    // ratio format, and one that writes a series as separate numbered files.
    const bool numbered = m_settings.content == ExportContent::kSeries && !ratio &&
                          m_formats.WritesNumberedSeries(name);
    // front() needs a selected file; the chooser's check has already let an empty selection pass
    // without coming here.
    const std::string typed = m_files->selectedFiles().front().toStdString();
    // The question is handed over as a function, to be asked from there if needed. A false result
    // keeps the dialog open for another name.
    return AcceptExportFileName(typed, ExtensionOfPattern(filter.pattern), numbered,
                                m_formats.IsFolderFormat(name), AskExportOverwrite);
}

void CImportExportDialog::onFileSelected(const QString& path) {
    // The worker exists only while Import runs its chooser, so selections before and after that
    // are ignored.
    if (m_export || !m_previewWorker)
        return;
    // The path goes into the label before the worker gets it, because showPreview accepts a result
    // only if its name equals this text. Clearing the old description and image keeps them from
    // standing under the new name.
    m_previewPath->setText(path);
    m_description->clear();
    m_preview->clear();
    m_previewWorker->SetFileName(path.toStdString());
}

void CImportExportDialog::showPreview(const ImportPreview& preview) {
    if (m_previewPath->text().toStdString() != preview.fileName)
        return; // made for a selection that has changed since
    // A result may arrive before it is complete: its description is shown at once, and the image
    // box waits for the complete one.
    m_description->setText(QString::fromStdString(preview.description));
    if (!preview.complete)
        return;
    // In a complete result a null bitmap means that there is no image, which is shown as the
    // cross.
    m_preview->setPixmap(preview.bitmap.IsNull() ? NoPreview()
                                                 : QPixmap::fromImage(preview.bitmap.Image()));
}

bool CImportExportDialog::Export(ExportSettings& settings, const ExportDialogInput& input) {
    m_export = true;
    // The dialog works on this copy, and the caller's settings are written only after OK, so
    // Cancel leaves them unchanged.
    m_settings = settings;
    m_input = input;
    std::string text;
    if (!m_formats.AppendFilters(text, true))
        return false;
    std::vector<Filter> filters;
    for (auto& [name, pattern] : FilterPairs(text))
        filters.push_back({name, pattern});
    // The number of filters limits the stored index, which may come from a longer list.
    const ExportDialogChoices stored = ReadExportDialogChoices(int(filters.size()));
    m_settings.mono = stored.mono;
    m_settings.content = ProposedExportContent(stored.content, m_input);

    m_importPanel->hide();
    m_exportPanel->show();
    m_files->setAcceptMode(QFileDialog::AcceptSave);
    m_files->setFileMode(QFileDialog::AnyFile);
    // The filters come first and updateExportControls last, since it reads the selected filter and
    // hides or shows the groups by the type settled in fillTypeCombo.
    setFilters(filters, stored.filterIndex);
    fillTypeCombo();
    fillChannelCombos();
    {
        // Setting the box would otherwise send `toggled` and run updateExportControls before its
        // turn.
        const QSignalBlocker quiet(m_mono);
        m_mono->setChecked(m_settings.mono);
    }
    updateExportControls();

    const std::optional<std::string> chosen =
        runChooser(FileDialogKind::Export, LoadUiText(StringId::kExportImagesCaption));
    // Read after the chooser has ended, because the user or a preset path may have changed the
    // filter.
    const int filterIndex = selectedFilter();
    // Type and mono flag are saved after Cancel too; the flag at the end makes the filter count
    // only after OK.
    SaveExportDialogChoices({m_settings.mono, m_settings.content, filterIndex}, chosen.has_value());
    if (!chosen)
        return false;
    const Filter& filter = m_filters.at(std::size_t(filterIndex));
    // A name typed without an extension gets the one of the selected filter: "/a/b" with "*.tif"
    // becomes "/a/b.tif".
    m_settings.fileName = ExportPathWithExtension(*chosen, filter.pattern);
    m_settings.formatName = filter.name;
    settings = m_settings;
    return true;
}

bool CImportExportDialog::Import(ExportSettings& settings) {
    m_export = false;
    m_settings = settings;
    const ImportDialogChoices stored = ReadImportDialogChoices();
    m_settings.series = stored.series;
    std::string text;
    if (!m_formats.AppendFilters(text, false))
        return false;
    std::vector<Filter> filters;
    std::string supported;
    for (auto& [name, pattern] : FilterPairs(text)) {
        // The patterns are joined with semicolons, as in "*.tif;*.jpg;", to form one filter that
        // matches every format listed.
        supported.append(pattern).append(";");
        filters.push_back({name, pattern});
    }
    // With this entry in front, the first format has index 1. The stored filter index counts the
    // added entries as well, so moving them would change the meaning of saved choices.
    filters.insert(filters.begin(), {LoadUiText(StringId::kAllSupportedFilesFilter), supported});
    filters.push_back({LoadUiText(StringId::kAllFilesFilter), "*.*"});

    m_exportPanel->hide();
    m_importPanel->show();
    m_files->setAcceptMode(QFileDialog::AcceptOpen);
    m_files->setFileMode(QFileDialog::ExistingFile);
    setFilters(filters, stored.filterIndex);
    fillTypeCombo();

    // The worker has to exist before the chooser runs, or onFileSelected would drop the
    // selections. Its results arrive on the preview thread, so they are queued to this dialog's
    // thread, where showPreview may touch the widgets.
    m_previewWorker = new CImportPreviewWorker([this](ImportPreview preview) {
        platform::postQueued(this, [this, preview = std::move(preview)] { showPreview(preview); });
    });
    (void)m_previewWorker->Start();
    const std::optional<std::string> chosen =
        runChooser(FileDialogKind::Import, LoadUiText(StringId::kImportImagesCaption));
    // The thread is ended before either return below, so no preview work goes on for a dialog that
    // has closed.
    endPreview();

    // Saved after Cancel as well, including the filter, unlike in the export.
    SaveImportDialogChoices({m_settings.series, selectedFilter()});
    if (!chosen)
        return false;
    // The caller's settings change from here on, after OK; the name is the chosen path without any
    // added extension.
    settings = m_settings;
    settings.fileName = *chosen;
    return true;
}

} // namespace ostra
