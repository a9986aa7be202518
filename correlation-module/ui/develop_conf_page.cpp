/*
 * Builds the page's widgets and carries values both ways between them and the CDevelopConf model.
 * BuildControls has to run first: it creates the widgets and connects the person's actions to the
 * model, partly through the frame's Guarded. TakeValues copies the texts and correlation boxes
 * into the model's values, while beam path, lasers and sliders reach the model through their own
 * handlers. Refresh goes the other way and redraws the widgets from the model. Both share
 * m_updating, which is set while Refresh runs so that its own changes are not taken for input.
 */
#include <correlation-module/ui/develop_conf_page.h>

#include <correlation-module/ui/beam_path_drawing.h>
#include <correlation-module/ui/fcs_dialog_controls.h>
#include <correlation-module/ui/method_develop_frame.h>

#include <platform/ui/pack_controls.h>
#include <platform/ui/pack_slider.h>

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

// Channel k uses this id plus k, so the second diameter's text is 2074.
constexpr int kPinhole1ValueText = 2073; // the diameter beside its slider
constexpr int kLightPathId = 1015;

QString DevelopConfPageText(const std::string& text) {
    return QString::fromStdString(text);
}

} // namespace

CDevelopConfPage::CDevelopConfPage(CMethodDevelopFrame& frame, CDevelopConf& model, QWidget* parent)
    : CDevelopControlParent(kDevelopConfTemplate, frame, model, parent), m_model(model) {}

// The numbered controls are found again by id in Refresh, through Control and ApplyControlStates,
// so a control without its id would miss the model's shown and enabled states.
void CDevelopConfPage::BuildControls() {
    m_beamPath = new QComboBox(this);
    CFcsModuleDialog::SetControlId(m_beamPath, kConfBeamPathCombo);
    m_beamPath->setMinimumWidth(200);
    m_name = new QLineEdit(this);
    m_name->setMaxLength(static_cast<int>(kMaxMethodNameLength));
    CFcsModuleDialog::SetControlId(m_name, kConfNameEdit);
    m_category = new QLineEdit(this);
    CFcsModuleDialog::SetControlId(m_category, kConfCategoryEdit);
    m_comment = new QLineEdit(this);
    CFcsModuleDialog::SetControlId(m_comment, kConfCommentEdit);

    auto* method = new QGroupBox(tr("Method"), this);
    auto* methodGrid = new QGridLayout(method);
    methodGrid->addWidget(new QLabel(tr("Name"), method), 0, 0);
    methodGrid->addWidget(m_name, 0, 1);
    methodGrid->addWidget(new QLabel(tr("Category"), method), 1, 0);
    methodGrid->addWidget(m_category, 1, 1);
    methodGrid->addWidget(new QLabel(tr("Comment"), method), 2, 0);
    methodGrid->addWidget(m_comment, 2, 1);

    auto* path = new QGroupBox(tr("Beam Path"), this);
    auto* pathGrid = new QGridLayout(path);
    pathGrid->addWidget(m_beamPath, 0, 0, 1, 2);
    pathGrid->addWidget(new QLabel(tr("Pinhole Adjustment"), path), 1, 0);
    auto* adjustment = new QLabel(path);
    CFcsModuleDialog::SetControlId(adjustment, kConfAdjustmentText);
    pathGrid->addWidget(adjustment, 1, 1);
    // The light path is drawn only: its parts are chosen in the Beam Path Definition dialog.
    m_drawing = new CBeamPathDrawing([](BeamPathPart) { return std::vector<std::string>(); }, path);
    CFcsModuleDialog::SetControlId(m_drawing, kLightPathId);
    // Mouse events pass through the drawing to the group box behind it, so a click on a part has
    // no effect here.
    m_drawing->setAttribute(Qt::WA_TransparentForMouseEvents);
    pathGrid->addWidget(m_drawing, 2, 0, 1, 2);

    auto* correlations = new QGroupBox(tr("Correlations"), this);
    auto* correlationRow = new QHBoxLayout(correlations);
    const std::array<QString, 3> captions{tr("Channel 1"), tr("Channel 2"),
                                          tr("Cross Correlation")};
    // Same order as the captions and as values.correlation: index 0 is channel 1, 1 is channel 2,
    // 2 is the cross correlation.
    const std::array<int, 3> boxIds{kConfChannel1Box, kConfChannel2Box, kConfCrossBox};
    for (std::size_t i = 0; i < 3; ++i) {
        m_correlation[i] = new QCheckBox(captions[i], correlations);
        CFcsModuleDialog::SetControlId(m_correlation[i], boxIds[i]);
        correlationRow->addWidget(m_correlation[i]);
        // QCheckBox sends clicked for the person's click but not for setChecked, so Refresh can
        // set these boxes without coming back here.
        connect(m_correlation[i], &QCheckBox::clicked, this, [this, i](bool on) {
            m_model.values.correlation[i] = on;
            m_frame.Guarded([&] {
                // The result handling model may be absent. When it is there, its titles are
                // rebuilt at once because the set of chosen correlations has changed.
                if (CDevelopEvaluate* result = m_frame.Model()->ResultHandling())
                    result->RefreshTitles();
            });
        });
    }

    auto* pinholes = new QGroupBox(tr("Pinhole Diameter"), this);
    auto* pinholeGrid = new QGridLayout(pinholes);
    auto* lasers = new QGroupBox(tr("Laser"), this);
    auto* laserGrid = new QGridLayout(lasers);
    for (int k = 0; k < 2; ++k) {
        const auto at = static_cast<std::size_t>(k);
        // The two escaped bytes are the UTF-8 form of the micro sign, which tr decodes.
        auto* label = new QLabel(k == 0 ? tr("Channel 1 [\xC2\xB5m]") : tr("Channel 2 [\xC2\xB5m]"),
                                 pinholes);
        CFcsModuleDialog::SetControlId(label, kConfPinhole1Label + k);
        auto* slider = new platform::PackSlider(pinholes);
        CFcsModuleDialog::SetControlId(slider, kConfPinhole1Slider + k);
        m_pinhole[at].Attach(slider);
        // The text is made with the frame as its parent and then moved into the group box, where
        // the grid places it.
        auto* value = MakeDialogText(&m_frame, kPinhole1ValueText + k);
        value->setParent(pinholes);
        value->setMinimumWidth(40);
        // The number follows the slider in every case, but the model is told only outside Refresh;
        // otherwise a value just read from the model would be written back as a change. Adding 0.5
        // before the cut to int rounds to the nearest whole number: 89.6 becomes 90.1 and shows
        // 90, 89.4 becomes 89.9 and shows 89.
        const auto pinholeChanged = [this, k, at, value](ControlEventArgs) {
            value->setText(QString::number(static_cast<int>(m_pinhole[at].GetPosition() + 0.5)));
            if (!m_updating)
                m_frame.Guarded([&] { m_model.SetPinhole(k, m_pinhole[at].GetPosition()); });
        };
        // Both events share one handler, so the model gets the new diameter while the person is
        // still dragging as well as at the end.
        m_pinhole[at].Connect(CBSlider::kEventChanged, pinholeChanged);
        m_pinhole[at].Connect(CBSlider::kEventScrolling, pinholeChanged);
        pinholeGrid->addWidget(label, k, 0);
        pinholeGrid->addWidget(slider, k, 1);
        pinholeGrid->addWidget(value, k, 2);

        m_laser[at] = new QCheckBox(lasers);
        CFcsModuleDialog::SetControlId(m_laser[at], kConfLaser1Box + k);
        connect(m_laser[at], &QCheckBox::clicked, this,
                [this, k](bool on) { m_frame.Guarded([&] { m_model.SetAcquire(k, on); }); });
        auto* power = new platform::PackSlider(lasers);
        CFcsModuleDialog::SetControlId(power, kConfPower1Slider + k);
        m_power[at].Attach(power);
        auto* percent = MakeDialogText(&m_frame, kConfPower1Text + k);
        percent->setParent(lasers);
        percent->setMinimumWidth(48);
        // Works like the pinhole handler: the percent text follows each event, and the model's
        // SetPower is left out while Refresh is moving the slider.
        const auto powerChanged = [this, k, at](ControlEventArgs) {
            m_power[at].ShowValue();
            if (!m_updating)
                m_frame.Guarded([&] { m_model.SetPower(k, m_power[at].GetValue()); });
        };
        m_power[at].Connect(CBSlider::kEventChanged, powerChanged);
        m_power[at].Connect(CBSlider::kEventScrolling, powerChanged);
        laserGrid->addWidget(m_laser[at], k, 0);
        laserGrid->addWidget(power, k, 1);
        laserGrid->addWidget(percent, k, 2);
    }
    platform::PackButton* laserButton = m_frame.MakeButton(tr("Laser..."), kConfLaserButton);
    laserButton->setParent(lasers);
    connect(laserButton, &QPushButton::clicked, this, [this] { m_frame.OpenLaser(); });
    laserGrid->addWidget(laserButton, 2, 0);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(method);
    layout->addWidget(path);
    layout->addWidget(correlations);
    layout->addWidget(pinholes);
    layout->addWidget(lasers);
    layout->addStretch(1);

    // TakeValues goes first, so the model already holds what stands in the edits and boxes when
    // the path changes. A Refresh that follows would otherwise replace those texts with older
    // ones. The signal activated comes from the person's choice and not from setCurrentIndex.
    connect(m_beamPath, &QComboBox::activated, this, [this](int) {
        TakeValues();
        m_frame.Guarded([&] { m_model.SelectBeamPath(m_beamPath->currentText().toStdString()); });
    });
    // textEdited is sent for typing but not for setText, so filling the edits in Refresh does not
    // call TakeValues.
    for (QLineEdit* edit : {m_name, m_category, m_comment})
        connect(edit, &QLineEdit::textEdited, this, [this] { TakeValues(); });
    // Tells each power slider the id of the text that ShowValue writes to. The loop above must
    // have made those texts already.
    for (std::size_t k = 0; k < 2; ++k)
        m_power[k].Setup(&m_frame, kConfPower1Text + static_cast<int>(k));
}

// Does nothing before the model is initialised, when the still empty widgets would overwrite its
// values, nor during Refresh, when some widgets hold new values and others old ones.
void CDevelopConfPage::TakeValues() {
    if (!m_model.IsInitialised() || m_updating)
        return;
    DevelopConfValues& v = m_model.values;
    v.methodName = m_name->text().toStdString();
    v.category = m_category->text().toStdString();
    v.comment = m_comment->text().toStdString();
    for (std::size_t i = 0; i < 3; ++i)
        v.correlation[i] = m_correlation[i]->isChecked();
}

// May be called before BuildControls and then returns, since m_beamPath is still null. A nested
// call during a running Refresh returns too.
void CDevelopConfPage::Refresh() {
    if (m_updating || !m_beamPath)
        return;
    m_updating = true;
    const DevelopConfValues& v = m_model.values;
    const DevelopConfParts& parts = m_model.Parts();
    QStringList entries;
    for (const std::string& entry : m_model.BeamPaths())
        entries << DevelopConfPageText(entry);
    QStringList shown;
    for (int i = 0; i < m_beamPath->count(); ++i)
        shown << m_beamPath->itemText(i);
    // The combo is refilled only when the entries or their order differ, so an unchanged list is
    // left alone.
    if (shown != entries) {
        m_beamPath->clear();
        m_beamPath->addItems(entries);
    }
    // The match ignores case. A path that is not in the list gives index -1, and the combo then
    // shows no selection.
    m_beamPath->setCurrentIndex(
        m_beamPath->findText(DevelopConfPageText(v.beamPath), Qt::MatchFixedString));
    // setText moves the cursor to the end, so it is skipped when the text is already right; the
    // person can go on typing in the middle of a name while the page refreshes.
    if (m_name->text().toStdString() != v.methodName)
        m_name->setText(DevelopConfPageText(v.methodName));
    if (m_category->text().toStdString() != v.category)
        m_category->setText(DevelopConfPageText(v.category));
    if (m_comment->text().toStdString() != v.comment)
        m_comment->setText(DevelopConfPageText(v.comment));
    SetDialogText(Control(kConfAdjustmentText), parts.adjustment);
    m_drawing->SetChannels(m_model.Channels());
    m_drawing->SetPartText(BeamPathPart::MainSplitter, parts.mainSplitter);
    m_drawing->SetPartText(BeamPathPart::Dichroic, parts.dichroic);
    m_drawing->SetPartText(BeamPathPart::Filter1, parts.filter1);
    m_drawing->SetPartText(BeamPathPart::Filter2, parts.filter2);
    // The model decides for each control id whether it is shown and enabled; the page holds no
    // such rules itself.
    ApplyControlStates([this](int id) { return m_model.IsShown(id); },
                       [this](int id) { return m_model.IsEnabled(id); });
    // The diameter's text goes with its slider.
    for (int c = 0; c < 2; ++c)
        if (QWidget* value = Control(kPinhole1ValueText + c))
            value->setVisible(m_model.IsShown(kConfPinhole1Slider + c));
    for (std::size_t i = 0; i < 3; ++i)
        m_correlation[i]->setChecked(v.correlation[i]);
    for (std::size_t k = 0; k < 2; ++k) {
        m_laser[k]->setText(DevelopConfPageText(parts.laserText[k]));
        m_laser[k]->setChecked(v.acquire[k]);
        m_power[k].SetValue(v.power[k]);
        m_power[k].ShowValue();
        const int c = static_cast<int>(k);
        // The limits depend on the model's present state, so they are set before the position. The
        // new diameter then meets its own range and not the one left from the previous state.
        m_pinhole[k].SetProperty(CBSlider::kDispMin, m_model.PinholeMinimum(c));
        m_pinhole[k].SetProperty(CBSlider::kDispMax, m_model.PinholeMaximum(c));
        m_pinhole[k].SetProperty(CBSlider::kDispSmallStep, 1.0);
        m_pinhole[k].SetProperty(CBSlider::kDispLargeStep, 10.0);
        m_pinhole[k].SetPosition(v.pinhole[k]);
        // Written here directly, so the number is right even if SetPosition raises no event. The
        // rounding is the same as in the slider's handler.
        SetDialogText(Control(kPinhole1ValueText + c),
                      std::to_string(static_cast<int>(v.pinhole[k] + 0.5)));
    }
    m_drawing->update();
    // Cleared last; from here on slider events and TakeValues reach the model again.
    m_updating = false;
}

} // namespace fluctor
