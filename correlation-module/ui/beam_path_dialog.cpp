/*
 * Lets the user view, save and delete beam paths, moving a selection between the controls and the
 * data server. The device that OnInitDialog reads into m_device decides how many channels and
 * laser lines are shown, and loading, saving and the part menus all work from it. A name picked in
 * the combo goes through LoadSelection to ShowSelection; saving runs the other way, from
 * TakeSelection through a check and a name prompt to the store. Without a data server these
 * handlers return and change nothing.
 */
#include <correlation-module/ui/beam_path_dialog.h>

#include <correlation-module/fcs_data_server.h>
#include <correlation-module/fcs_strings.h>
#include <correlation-module/ui/beam_path_drawing.h>
#include <correlation-module/ui/fcs_date_text.h>
#include <correlation-module/ui/fcs_save_name_dialog.h>

#include <platform/ui/pack_controls.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace fluctor {
namespace {

constexpr int kBeamPathDialogSaveButtonId = 1001;
constexpr int kBeamPathDialogDeleteButtonId = 1002;
constexpr int kBeamPathDialogCloseButtonId = 1;

} // namespace

CBeamPathDlg::CBeamPathDlg(std::shared_ptr<CFluctorProfile> profile, QWidget* parent)
    : CFcsModuleDialog(kBeamPathTemplate, std::move(profile), parent), m_combo(new QComboBox(this)),
      m_adjustment(new QLabel(this)),
      m_drawing(new CBeamPathDrawing(
          [this](BeamPathPart part) {
              // Runs each time a part's menu is built, so it sees the m_device that OnInitDialog
              // fills in long after this constructor. Without a data server the menu offers no
              // parts.
              return DataServer() ? PartChoices(*DataServer(), m_device, part)
                                  : std::vector<std::string>();
          },
          this)),
      m_channel1(new QLineEdit(this)), m_channel2(new QLineEdit(this)),
      m_channel2Label(new QLabel(tr("Ch&2"), this)),
      m_laserFrame(new QGroupBox(tr("Laser"), this)) {
    setWindowTitle(tr("Beam Path Definition"));
    // The combo's text is later fetched by this id and not by pointer, and a validation error
    // names its control by id too, so the ids must stay in step with those users.
    SetControlId(m_combo, kBeamPathComboId);
    SetControlId(m_adjustment, kAdjustmentDateId);
    SetControlId(m_drawing, kBeamPathFrameId);
    SetControlId(m_channel1, kChannel1NameId);
    SetControlId(m_channel2, kChannel2NameId);
    SetControlId(m_laserFrame, kLaserFrameId);
    m_combo->setMinimumWidth(220);
    m_channel1->setMaxLength(kChannelNameMaxLength);
    m_channel2->setMaxLength(kChannelNameMaxLength);

    auto* layout = new QVBoxLayout(this);
    auto* top = new QGridLayout;
    auto* nameLabel = new QLabel(tr("&Beam Path"), this);
    nameLabel->setBuddy(m_combo);
    top->addWidget(nameLabel, 0, 0);
    top->addWidget(m_combo, 0, 1);
    top->addWidget(new QLabel(tr("Pinhole Adjustment"), this), 1, 0);
    top->addWidget(m_adjustment, 1, 1);
    layout->addLayout(top);

    auto* middle = new QHBoxLayout;
    middle->addWidget(m_drawing, 1);
    auto* lasers = new QGridLayout(m_laserFrame);
    // A row is made for each possible line up front, because the device is not known yet;
    // OnInitDialog hides the spare ones. Ids run on from the first: the label in row 2 gets 1033 +
    // 2 = 1035.
    for (int i = 0; i < kMaxLaserLines; ++i) {
        auto* box = new QCheckBox(m_laserFrame);
        auto* label = new QLabel(m_laserFrame);
        SetControlId(box, kFirstLaserBoxId + i);
        SetControlId(label, kFirstLaserLabelId + i);
        lasers->addWidget(box, i, 0);
        lasers->addWidget(label, i, 1);
        m_laserBoxes[static_cast<std::size_t>(i)] = box;
        m_laserLabels[static_cast<std::size_t>(i)] = label;
    }
    // The empty row below the last one takes the spare height, which keeps the laser rows together
    // at the top.
    lasers->setRowStretch(kMaxLaserLines, 1);
    m_laserFrame->setFixedHeight(kLaserFrameFullHeight);
    auto* side = new QVBoxLayout;
    side->addWidget(m_laserFrame);
    auto* names = new QGridLayout;
    auto* channel1Label = new QLabel(tr("Ch&1"), this);
    channel1Label->setBuddy(m_channel1);
    m_channel2Label->setBuddy(m_channel2);
    SetControlId(m_channel2Label, 1129);
    names->addWidget(channel1Label, 0, 0);
    names->addWidget(m_channel1, 0, 1);
    names->addWidget(m_channel2Label, 1, 0);
    names->addWidget(m_channel2, 1, 1);
    side->addLayout(names);
    side->addStretch(1);
    middle->addLayout(side);
    layout->addLayout(middle);

    layout->addLayout(
        MakeButtonRow({{tr("&Save..."), kBeamPathDialogSaveButtonId, [this] { OnSave(); }},
                       {tr("&Delete"), kBeamPathDialogDeleteButtonId, [this] { OnDelete(); }}},
                      {tr("Close"), kBeamPathDialogCloseButtonId, [this] { accept(); }}));
    // activated comes only from a choice by the user, not from changes made in code, so code that
    // refills the combo has to call LoadSelection itself.
    connect(m_combo, &QComboBox::activated, this, [this](int) { LoadSelection(); });
    // The other parts need no handling here: the drawing keeps their texts, and TakeSelection
    // reads them from it.
    connect(m_drawing, &CBeamPathDrawing::partChosen, this, [this](BeamPathPart part) {
        if (part == BeamPathPart::Dichroic)
            ShowDichroicPaths();
    });
}

void CBeamPathDlg::OnInitDialog() {
    if (!DataServer())
        return;
    // Must come first: the channel count, the laser rows and the loading of the selection below
    // all depend on it.
    m_device = ReadBeamPathDevice(*DataServer());
    const bool two = m_device.channels >= 2;
    m_drawing->SetChannels(m_device.channels);
    m_channel2->setVisible(two);
    m_channel2Label->setVisible(two);
    const int lines = static_cast<int>(m_device.wavelengths.size());
    for (int i = 0; i < kMaxLaserLines; ++i) {
        const bool shown = i < lines;
        QCheckBox* box = m_laserBoxes[static_cast<std::size_t>(i)];
        QLabel* label = m_laserLabels[static_cast<std::size_t>(i)];
        box->setVisible(shown);
        label->setVisible(shown);
        if (!shown)
            continue;
        // Wavelengths are held in metres. The cast drops the fraction, so 632.8e-9 is shown as
        // "632 nm". A value outside the range of int, or a NaN, fails the comparison and shows 0,
        // since casting it would be undefined.
        const double nanometres = m_device.wavelengths[static_cast<std::size_t>(i)] * 1e9;
        box->setText(QStringLiteral("%1 nm").arg(
            nanometres > -2147483648.0 && nanometres < 2147483648.0 ? static_cast<int>(nanometres)
                                                                    : 0));
        // Names and wavelengths are matched by index, so laserNames needs an entry for each line
        // shown.
        label->setText(QString::fromStdString(m_device.laserNames[static_cast<std::size_t>(i)]));
    }
    // Starts from the full height, 7 * 26 = 182, and not from the current one, so repeated calls
    // do not add up.
    m_laserFrame->setFixedHeight(kLaserFrameFullHeight +
                                 LaserFrameBottomShift(kLaserFrameFullHeight, lines));
    FillBeamPathCombo(true, {});
    LoadSelection();
}

BeamPathSelection CBeamPathDlg::TakeSelection() const {
    BeamPathSelection selection;
    selection.mainSplitter = m_drawing->PartText(BeamPathPart::MainSplitter);
    selection.dichroic = m_drawing->PartText(BeamPathPart::Dichroic);
    selection.filter1 = m_drawing->PartText(BeamPathPart::Filter1);
    selection.filter2 = m_drawing->PartText(BeamPathPart::Filter2);
    selection.channel1 = m_channel1->text().toStdString();
    selection.channel2 = m_channel2->text().toStdString();
    selection.adjustment = m_adjustment->text().toStdString();
    // Gives one flag per device line, in the device's order: three wavelengths give three flags,
    // and the hidden boxes are left out.
    for (std::size_t i = 0; i < m_device.wavelengths.size(); ++i)
        selection.laserLines.push_back(m_laserBoxes[i]->isChecked());
    return selection;
}

void CBeamPathDlg::ShowSelection(const BeamPathSelection& selection) {
    m_drawing->SetPartText(BeamPathPart::MainSplitter, selection.mainSplitter);
    m_drawing->SetPartText(BeamPathPart::Dichroic, selection.dichroic);
    m_drawing->SetPartText(BeamPathPart::Filter1, selection.filter1);
    m_drawing->SetPartText(BeamPathPart::Filter2, selection.filter2);
    m_channel1->setText(QString::fromStdString(selection.channel1));
    m_channel2->setText(QString::fromStdString(selection.channel2));
    m_adjustment->setText(QString::fromStdString(selection.adjustment));
    // Goes through all the boxes so that no tick survives from the beam path shown before. With
    // laserLines {true, false}, box 0 is ticked and the rest are cleared.
    for (std::size_t i = 0; i < m_laserBoxes.size(); ++i)
        m_laserBoxes[i]->setChecked(i < selection.laserLines.size() && selection.laserLines[i]);
    ShowDichroicPaths();
}

// A repaint is enough, because paintEvent works out the lit paths from the dichroic's text each
// time.
void CBeamPathDlg::ShowDichroicPaths() {
    m_drawing->update();
}

void CBeamPathDlg::LoadSelection() {
    std::string name;
    if (!DataServer() || !GetComboText(kBeamPathComboId, name))
        return;
    ShowSelection(LoadBeamPathSelection(*DataServer(), m_device, name, LocalDateTimeText));
}

void CBeamPathDlg::OnSave() {
    if (!DataServer())
        return;
    // Takes the focus away from the field being edited, so that its edit is finished before the
    // values are read.
    setFocus(Qt::OtherFocusReason);
    // Taken once, before any prompt: the check, the store and the display afterwards all use this
    // same copy.
    const BeamPathSelection selection = TakeSelection();
    if (const auto error = ValidateBeamPath(selection, m_device.channels)) {
        // Id 0 means that the error belongs to no single control, so it is shown as a plain
        // message. Either way nothing has been stored.
        if (error->controlId != 0)
            ShowInputError(Control(error->controlId), QString::fromStdString(error->message));
        else
            ShowMessage(error->message);
        return;
    }
    CSaveBeamPathDlg save(*DataServer(), Profile(), this);
    const auto name = AskSaveName(*this, save, kBeamPathComboId);
    if (!name)
        return;
    const StoreOutcome outcome = StoreBeamPath(*DataServer(), m_device, *name, selection);
    if (outcome == StoreOutcome::Failed)
        return;
    SelectStored(*m_combo, *name, outcome);
    BeamPathSelection shown = selection;
    // A beam path just stored is not adjusted, so the old date must leave the screen. Only the
    // copy is changed.
    shown.adjustment.clear();
    ShowSelection(shown);
    BroadcastModuleEvent(outcome == StoreOutcome::Added ? eFcsBeamPathAdded : eFcsBeamPathChanged,
                         *name);
}

void CBeamPathDlg::OnDelete() {
    if (!DataServer())
        return;
    std::string name;
    GetComboText(kBeamPathComboId, name);
    setFocus(Qt::OtherFocusReason);
    // The two calls below take no name for the in-use check and work on the beam path found here,
    // so this lookup must come first and no other may come between.
    if (!FindBeamPath(*DataServer(), name)) {
        ShowMessage(FcsString(IDS_BEAM_PATH_NOT_FOUND));
        return;
    }
    if (IsFoundBeamPathInUse(*DataServer()))
        return; // the data server named the methods that use it
    // Asked only after the in-use check, so the user never confirms a deletion that would then be
    // refused.
    if (!AskYesNo(FcsFormat(IDS_DELETE_BEAM_PATH, name)))
        return;
    if (!DeleteFoundBeamPath(*DataServer(), name))
        return;
    // The combo still lists the deleted name until it is refilled, and only then can LoadSelection
    // show the new entry. The local copy of the name keeps it for the broadcast.
    FillBeamPathCombo(true, {});
    LoadSelection();
    BroadcastModuleEvent(eFcsBeamPathDeleted, name);
}

} // namespace fluctor
