/*
 * Builds the window's controls once and then runs a loop: a control's signal becomes a call on the
 * model through Guarded, and Refresh redraws the controls from a single view of that model. The
 * model comes into being in OnInitDialog, provided a data server is attached; before that Guarded,
 * Refresh and Ended return at once. Controls are found by id, and paired or per-axis ones by
 * adding an index to the first id, so the order of those ids matters. Ended closes the model and
 * announces the end a single time, whether the window finishes through done or is destroyed.
 */
#include <correlation-module/ui/pinhole_adjust_dialog.h>

#include <correlation-module/fcs_doc.h>
#include <correlation-module/ui/carrier_position_dialog.h>
#include <correlation-module/ui/fcs_date_text.h>
#include <correlation-module/ui/fcs_dialog_controls.h>

#include <platform/automation/dispatch.h>
#include <platform/ui/pack_controls.h>
#include <platform/ui/pack_slider.h>
#include <platform/ui/up_down_control.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace fluctor {
namespace {

constexpr int kPinholeAdjustDialogCloseButtonId = 1;
constexpr int kDiameterTextId = 2174; // the diameter's value beside its slider
// Indexed by axis in the order X, Y, Z, the same order as m_upDown and the position, minimum and
// maximum arrays of the view.
constexpr std::array<int, 3> kPositionTextIds{kPinholeXTextId, kPinholeYTextId, kPinholeZTextId};

// Saturates instead of wrapping when narrowing for the up-down control: 40000 becomes 32767, where
// a plain cast would give -25536.
std::int16_t Short(std::int32_t value) {
    return static_cast<std::int16_t>(std::clamp<std::int32_t>(
        value, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
}

} // namespace

CPinholeAdjustDlg::CPinholeAdjustDlg(std::shared_ptr<CFluctorProfile> profile, QWidget* parent)
    : CFcsModuleDialog(kPinholeAdjustTemplate, std::move(profile), parent) {
    setWindowTitle(tr("Pinhole Adjustment"));
    Build();
}

// Covers a window destroyed without passing through done. After a normal close m_ended is already
// set and the call does nothing.
CPinholeAdjustDlg::~CPinholeAdjustDlg() {
    Ended();
}

// Refresh follows a failed action as well as a successful one, so a control the person has already
// moved returns to what the model holds. Handlers that go through here may use m_model without
// testing it, because the action is not run when there is no model.
template <class Action>
void CPinholeAdjustDlg::Guarded(Action&& action) {
    if (!m_model)
        return;
    RunShowingFailure(*this, std::forward<Action>(action));
    Refresh();
}

platform::UpDownControl* CPinholeAdjustDlg::UpDown(PinholeAxis axis) const {
    return m_upDown[static_cast<std::size_t>(axis)];
}

// Runs in the constructor, before a model or an attached data server exists. The handlers
// connected here therefore look up m_model, DataServer() and Document() when they are called, not
// when they are connected.
void CPinholeAdjustDlg::Build() {
    auto* combo = new QComboBox(this);
    SetControlId(combo, kBeamPathComboId);
    combo->setMinimumWidth(220);
    // Qt emits activated for a choice made by the person, not for a change made in code, so
    // filling the combo does not load a beam path by itself.
    connect(combo, &QComboBox::activated, this, [this](int) { OnBeamPathChanged(); });

    auto* head = new QGridLayout;
    auto* pathLabel = new QLabel(tr("&Beam Path"), this);
    pathLabel->setBuddy(combo);
    head->addWidget(pathLabel, 0, 0);
    head->addWidget(combo, 0, 1);
    head->addWidget(new QLabel(tr("Last Adjustment"), this), 1, 0);
    head->addWidget(MakeDialogText(this, kLastAdjustmentTextId), 1, 1);
    head->addWidget(MakeDialogText(this, kCollimatorNoteId), 2, 0, 1, 2);

    // The beam path's parts, lasers and channels.
    auto* parts = new QGridLayout;
    parts->addWidget(MakeDialogText(this, kMainSplitterTextId), 0, 0);
    parts->addWidget(MakeDialogText(this, kDichroicTextId), 0, 1);
    parts->addWidget(MakeDialogText(this, kFilter1TextId), 1, 0);
    parts->addWidget(MakeDialogText(this, kFilter2TextId), 1, 1);
    parts->addWidget(MakeDialogText(this, kChannel1NameTextId), 2, 0);
    parts->addWidget(MakeDialogText(this, kChannel2NameTextId), 2, 1);
    // Both laser rows come from one loop that relies on consecutive ids: for k = 1, kAcquire1BoxId
    // + k is 1027, which is kAcquire2BoxId. The slider, laser text and power text ids follow the
    // same pattern.
    for (int k = 0; k < 2; ++k) {
        auto* box = new QCheckBox(this);
        SetControlId(box, kAcquire1BoxId + k);
        // The clicked signal is not emitted by setChecked, so Refresh can set the box without
        // starting another action.
        connect(box, &QCheckBox::clicked, this,
                [this, k](bool on) { Guarded([&] { m_model->SetAcquire(k, on); }); });
        auto* slider = new platform::PackSlider(this);
        SetControlId(slider, kPower1SliderId + k);
        m_power[static_cast<std::size_t>(k)].Attach(slider);
        // The number beside the slider is updated first, even when the change goes no further. A
        // change that arrives while the model is loading is not passed on, so values being loaded
        // are not taken for the person's input.
        const auto changed = [this, k](ControlEventArgs) {
            const CPowerSlider& power = m_power[static_cast<std::size_t>(k)];
            power.ShowValue();
            if (m_model && !m_model->IsLoading())
                Guarded([&] { m_model->SetPower(k, power.GetValue()); });
        };
        // One handler serves both events, so the model also follows the slider while it is being
        // scrolled and not just at the end of the movement.
        m_power[static_cast<std::size_t>(k)].Connect(CBSlider::kEventChanged, changed);
        m_power[static_cast<std::size_t>(k)].Connect(CBSlider::kEventScrolling, changed);
        parts->addWidget(MakeDialogText(this, kLaser1TextId + k), 3 + k, 0);
        parts->addWidget(box, 3 + k, 1);
        parts->addWidget(slider, 3 + k, 2);
        parts->addWidget(MakeDialogText(this, kPower1TextId + k), 3 + k, 3);
    }

    // The channel, its diameter and its positions.
    auto* pinhole = new QGridLayout;
    for (int c = 0; c < 2; ++c) {
        auto* radio = new QRadioButton(c == 0 ? tr("Ch1") : tr("Ch2"), this);
        SetControlId(radio, kChannel1RadioId + c);
        connect(radio, &QRadioButton::clicked, this, [this, c] { OnChannel(c); });
        pinhole->addWidget(radio, 0, c);
        auto* note =
            MakeDialogText(this, kChannel1NoteId + c, c == 0 ? tr("Channel 1") : tr("Channel 2"));
        pinhole->addWidget(note, 1, c);
    }
    pinhole->addWidget(new QLabel(tr("Diameter [\xC2\xB5m]"), this), 2, 0);
    auto* diameter = new platform::PackSlider(this);
    SetControlId(diameter, kDiameterSliderId);
    m_diameter.Attach(diameter);
    // Same loading test as for the power sliders. The text beside this slider is not written here;
    // it follows from the Refresh at the end of Guarded.
    const auto diameterChanged = [this](ControlEventArgs) {
        if (m_model && !m_model->IsLoading())
            Guarded([&] { m_model->SetDiameter(m_diameter.GetPosition()); });
    };
    m_diameter.Connect(CBSlider::kEventChanged, diameterChanged);
    m_diameter.Connect(CBSlider::kEventScrolling, diameterChanged);
    pinhole->addWidget(diameter, 2, 1);
    pinhole->addWidget(MakeDialogText(this, kDiameterTextId), 2, 2);
    const std::array<QString, 3> axisNames{tr("X"), tr("Y"), tr("Z")};
    for (std::size_t a = 0; a < 3; ++a) {
        pinhole->addWidget(new QLabel(axisNames[a], this), 3 + static_cast<int>(a), 0);
        auto* value = MakeDialogText(this, kPositionTextIds[a]);
        value->setAlignment(Qt::AlignCenter);
        value->setMinimumWidth(60);
        pinhole->addWidget(value, 3 + static_cast<int>(a), 1);
        auto* upDown = new platform::UpDownControl(this);
        SetControlId(upDown, kUpDownXId + static_cast<int>(a));
        m_upDown[a] = upDown;
        // The cast fits only as long as X, Y and Z of PinholeAxis have the values 0, 1 and 2.
        // UpDown() makes the opposite cast into the same array.
        const auto axis = static_cast<PinholeAxis>(a);
        // The control reports the position it wants to reach, not a difference. Whatever the model
        // makes of it, Refresh then sets the control to the model's position.
        connect(upDown, &platform::UpDownControl::scrolled, this,
                [this, axis](int position) { OnStep(axis, position); });
        pinhole->addWidget(upDown, 3 + static_cast<int>(a), 2);
    }

    auto* coarse = new QCheckBox(tr("Coarse"), this);
    SetControlId(coarse, kCoarseBoxId);
    connect(coarse, &QCheckBox::clicked, this,
            [this](bool on) { Guarded([&] { m_model->SetCoarse(on); }); });
    auto* automatic = new QVBoxLayout;
    automatic->addWidget(coarse);
    const auto adjustButton = [this, automatic](const QString& caption, int id,
                                                PinholeAdjustKind kind) {
        platform::PackButton* button = MakeButton(caption, id);
        connect(button, &QPushButton::clicked, this, [this, kind] { OnAutoAdjust(kind); });
        automatic->addWidget(button);
        return button;
    };
    adjustButton("X  fine", kAdjustXButtonId, PinholeAdjustKind::X);
    adjustButton("Y  fine", kAdjustYButtonId, PinholeAdjustKind::Y);
    adjustButton("Z  coarse", kAdjustZButtonId, PinholeAdjustKind::Z);
    // Created but hidden. Refresh still enables or disables it with the other adjustment buttons
    // and leaves its visibility alone.
    adjustButton("X - Y - Z", kAdjustXyzButtonId, PinholeAdjustKind::XYZ)->hide();
    automatic->addStretch(1);

    auto* carrier = new QGridLayout;
    carrier->addWidget(new QLabel(tr("Carrier"), this), 0, 0);
    carrier->addWidget(MakeDialogText(this, kPinholeCarrierTextId), 0, 1);
    carrier->addWidget(MakeDialogText(this, kPinholeChamberTextId), 0, 2);

    auto* middle = new QHBoxLayout;
    middle->addLayout(pinhole);
    middle->addLayout(automatic);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(head);
    layout->addLayout(parts);
    layout->addLayout(middle);
    layout->addLayout(carrier);
    layout->addStretch(1);
    layout->addLayout(
        MakeButtonRow({{tr("Count &Rate"), kCountRateButtonId,
                        [this] { Guarded([&] { m_model->ShowCountRate(); }); }},
                       {tr("&Laser..."), kPinholeLaserButtonId,
                        [this] {
                            if (Document())
                                (void)Document()->Laser();
                        }},
                       {tr("C&arrier..."), kCarrierButtonId,
                        [this] {
                            // The carrier window gets its server and document before DoModal,
                            // since both have to be in place when it opens. It is a local object
                            // and DoModal blocks, so the window is gone again when this handler
                            // returns.
                            if (!DataServer())
                                return;
                            CCarrierPositionDlg position(Profile());
                            position.AttachDataServer(DataServer());
                            position.SetDocument(Document());
                            (void)position.DoModal();
                        }}},
                      {tr("Close"), kPinholeAdjustDialogCloseButtonId, [this] { accept(); }}));
}

// Without a data server the model stays null for the life of the window: it can be shown and
// closed, but its actions have no effect and no closing event is sent.
void CPinholeAdjustDlg::OnInitDialog() {
    if (!DataServer())
        return;
    CPinholeAdjustModel::Hooks hooks;
    hooks.showMessage = [this](std::string_view text) { ShowMessage(text); };
    hooks.stored = [this](const std::string& name) {
        BroadcastModuleEvent(eFcsPinholeAdjustmentStored, name);
    };
    hooks.dateText = [](platform::OleDate date) { return LocalDateTimeText(date); };
    m_model = std::make_unique<CPinholeAdjustModel>(*DataServer(), std::move(hooks));
    // Comes ahead of the first Refresh, which sets and shows the value of both power sliders.
    for (std::size_t k = 0; k < 2; ++k)
        m_power[k].Setup(this, kPower1TextId + static_cast<int>(k));
    // The whole opening is one guarded action. If a server call fails part way, the remaining
    // steps, MarkInitialised among them, are skipped, the failure is shown and the window is drawn
    // from what the model has so far.
    Guarded([&] {
        const std::string name = Document() ? Document()->GetCurrentBeamPathName() : std::string();
        m_model->Open(name);
        // A device with a single channel has no use for the second channel's radio button, name,
        // note and filter, nor for the dichroic.
        if (m_model->Channels() < 2)
            for (const int id : {kChannel2RadioId, kChannel2NameTextId, kChannel2NoteId,
                                 kFilter2TextId, kDichroicTextId})
                if (QWidget* control = Control(id))
                    control->hide();
        FillBeamPathCombo(false, name);
        // Loads the name the combo really shows, read back after filling, because the document's
        // current beam path need not be among the entries.
        std::string chosen;
        GetComboText(kBeamPathComboId, chosen);
        m_model->LoadBeamPath(chosen);
        m_model->ShowCarrierAndPosition();
        m_model->MarkInitialised();
    });
}

void CPinholeAdjustDlg::OnBeamPathChanged() {
    std::string name;
    GetComboText(kBeamPathComboId, name);
    Guarded([&] { m_model->LoadBeamPath(name); });
}

void CPinholeAdjustDlg::OnAutoAdjust(PinholeAdjustKind kind) {
    Guarded([&] { (void)m_model->AutoAdjust(kind); });
}

void CPinholeAdjustDlg::OnStep(PinholeAxis axis, int position) {
    Guarded([&] { (void)m_model->Step(axis, position); });
}

void CPinholeAdjustDlg::OnChannel(int channel) {
    Guarded([&] { m_model->SelectChannel(channel); });
}

// Redraws carrier and position once the carrier window has closed. Module events can arrive while
// this dialog has no window, and those are ignored.
void CPinholeAdjustDlg::OnModuleEvent(std::int32_t event, const platform::Variant*) {
    if (event == eFcsCarrierPositionClosed && HasWindow())
        Guarded([&] { m_model->ShowCarrierAndPosition(); });
}

// Takes one view and draws everything from it, so the controls agree with each other. It writes to
// controls but starts no action of its own.
void CPinholeAdjustDlg::Refresh() {
    if (!m_model)
        return;
    const PinholeAdjustView view = m_model->View();
    SetDialogText(Control(kLastAdjustmentTextId), view.lastAdjustment);
    SetDialogText(Control(kCollimatorNoteId), view.collimatorNote);
    SetDialogText(Control(kMainSplitterTextId), view.mainSplitter);
    SetDialogText(Control(kDichroicTextId), view.dichroic);
    SetDialogText(Control(kFilter1TextId), view.filter1);
    SetDialogText(Control(kFilter2TextId), view.filter2);
    SetDialogText(Control(kChannel1NameTextId), view.channel1);
    SetDialogText(Control(kChannel2NameTextId), view.channel2);
    for (std::size_t k = 0; k < 2; ++k) {
        const int offset = static_cast<int>(k);
        // An empty laser text means there is no laser for this row; its check box, slider and
        // power text are then hidden together.
        const bool shown = !view.laserText[k].empty();
        SetDialogText(Control(kLaser1TextId + offset), view.laserText[k]);
        if (auto* box = qobject_cast<QCheckBox*>(Control(kAcquire1BoxId + offset))) {
            box->setChecked(view.acquire[k]);
            box->setVisible(shown);
        }
        m_power[k].SetValue(view.power[k]);
        m_power[k].ShowValue();
        for (const int id : {kPower1SliderId + offset, kPower1TextId + offset})
            if (QWidget* control = Control(id))
                control->setVisible(shown);
    }
    if (auto* radio = qobject_cast<QRadioButton*>(Control(kChannel1RadioId + view.channel)))
        radio->setChecked(true);
    // The limits and steps go in before the position, so that the position is set within the range
    // of the current channel and not within that of the one shown before.
    m_diameter.SetProperty(CBSlider::kDispMin, view.diameterMin);
    m_diameter.SetProperty(CBSlider::kDispMax, view.diameterMax);
    m_diameter.SetProperty(CBSlider::kDispSmallStep, 1.0);
    m_diameter.SetProperty(CBSlider::kDispLargeStep, 10.0);
    m_diameter.SetPosition(view.diameter);
    // Adding 0.5 before the cast rounds to the nearest whole number, where the cast alone would
    // cut off: 89.6 becomes 90.1 and is shown as 90.
    SetDialogText(Control(kDiameterTextId), std::to_string(static_cast<int>(view.diameter + 0.5)));
    for (std::size_t a = 0; a < 3; ++a) {
        SetDialogText(Control(kPositionTextIds[a]), std::to_string(view.position[a]));
        // Range before position, as for the diameter. The text above shows the full value while
        // the control gets the one limited by Short, so the two differ for positions beyond 16
        // bits.
        m_upDown[a]->setRange(Short(view.minimum[a]), Short(view.maximum[a]));
        m_upDown[a]->setPosition(Short(view.position[a]));
    }
    // The channel radio buttons are not in this list: when the chosen channel has its actions
    // disabled, the person must still be able to switch to the other one.
    for (const int id : {kDiameterSliderId, kAdjustXyzButtonId, kAdjustXButtonId, kAdjustYButtonId,
                         kAdjustZButtonId, kUpDownXId, kUpDownYId, kUpDownZId})
        if (QWidget* control = Control(id))
            control->setEnabled(view.actionsEnabled);
    if (QWidget* note = Control(kChannel1NoteId))
        note->setVisible(view.channel1Note);
    if (QWidget* note = Control(kChannel2NoteId))
        note->setVisible(view.channel2Note);
    if (auto* coarse = qobject_cast<QCheckBox*>(Control(kCoarseBoxId)))
        coarse->setChecked(view.coarse);
    // The X and Y captions given in Build last until the first Refresh; from then on the model
    // supplies them. The Z caption stays as built.
    SetDialogText(Control(kAdjustXButtonId), view.xLabel);
    SetDialogText(Control(kAdjustYButtonId), view.yLabel);
    SetDialogText(Control(kPinholeCarrierTextId), view.carrier);
    SetDialogText(Control(kPinholeChamberTextId), view.chamber);
}

// QDialog's accept and reject both come through here, so the model is closed before the base class
// finishes the dialog, whichever way the person leaves.
void CPinholeAdjustDlg::done(int result) {
    Ended();
    CFcsModuleDialog::done(result);
}

// Reached from done and again from the destructor. The flag is set before Close, so neither an
// exception nor a call arriving during the broadcast can run the ending twice. The event goes out
// after Close, and also when Close failed with a dispatch error, so that listeners still learn
// that the window has ended.
void CPinholeAdjustDlg::Ended() {
    if (m_ended || !m_model)
        return;
    m_ended = true;
    try {
        m_model->Close();
    } catch (const platform::DispatchException&) {
        // The data server is gone: nothing to give back to it.
    }
    BroadcastModuleEvent(eFcsPinholeDialogClosed, {});
}

} // namespace fluctor
