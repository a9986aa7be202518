// The stage page.
#include <automation/macro-host/dialogs/ui/stage_page.h>

#include <automation/macro-host/dialogs/dialog_services.h>
#include <automation/macro-host/dialogs/ui/arrow_pictures.h>
#include <automation/macro-host/dialogs/ui/dialog_layout.h>
#include <automation/macro-host/dialogs/ui/guarded_handler.h>
#include <automation/macro-host/dialogs/ui/kyr_controls.h>
#include <automation/macro-host/dialogs/ui/marks_map_view.h>
#include <automation/object-model/data-server-objects/kyr_root.h>

#include <platform/ui/control_id.h>
#include <platform/ui/dialog_template.h>

#include <QCheckBox>
#include <QComboBox>

namespace kyr7vba {

namespace {

using K = ControlKind;

// The XY step slider's range and steps, µm.
constexpr double kXYStepUpper = 1000.0;

constexpr int kStagePageColumn = kStageButtonColumnX;
constexpr int kStagePageButton = kStageButtonWidth;

// The marks map is not in this table, because the constructor makes that widget itself and puts it
// in the gap between the position texts and the marks list.
constexpr ControlSpec kStagePageControls[] = {
    {kStageFrameId, K::KyrFrame, "Stage Position", 4, 2, 233, 180},
    {1155, K::KyrStatic, "Stage XY", 12, 13, 40, 9},
    {kStageUpId, K::KyrButton, "", 34, 24, 20, 18},
    {kStageLeftId, K::KyrButton, "", 12, 43, 20, 18},
    {kStageOriginId, K::KyrButton, "", 34, 43, 20, 18},
    {kStageRightId, K::KyrButton, "", 56, 43, 20, 18},
    {kStageDownId, K::KyrButton, "", 34, 62, 20, 18},
    {0, K::Label, "XY step [µm]", 84, 24, 80, 9},
    {kStageStepId, K::KyrSlider, "", 84, 34, 96, 14},
    {0, K::Label, "Current Pos:", 84, 52, 60, 9},
    {kStagePositionXId, K::KyrStatic, "", 84, 62, 100, 9},
    {kStagePositionYId, K::KyrStatic, "", 84, 72, 100, 9},
    {kStageSpeedId, K::DropList, "", 12, 88, 64, 12},
    {kStageManualId, K::CheckBox, "&Manual", 12, 106, 64, 10},
    {kStageZeroId, K::KyrButton, "&Zero", kStagePageColumn, 24, kStagePageButton, 14},
    {kStageMarkId, K::KyrButton, "&Mark Pos.", kStagePageColumn, 42, kStagePageButton, 14},
    {kStageRemoveId, K::KyrButton, "&Remove", kStagePageColumn, 60, kStagePageButton, 14},
    {kStageRemoveAllId, K::KyrButton, "Remove &All", kStagePageColumn, 78, kStagePageButton, 14},
    {kStageMoveToId, K::KyrButton, "Move &To", kStagePageColumn, 96, kStagePageButton, 14},
    {kStageZdrZeroId, K::KyrButton, "&ZDR Zero", kStagePageColumn, 114, kStagePageButton, 14},
    {0, K::Label, "Marks:", 12, 160, 28, 9},
    {kStageMarksListId, K::DropList, "", 42, 158, 192, 12},
};

// The origin button has a picture but no row in kArrows: it moves to a fixed place and needs no
// step width, so it gets a handler of its own.
constexpr std::pair<int, ArrowPicture> kStagePagePictures[] = {
    {kStageUpId, ArrowPicture::Up},         {kStageDownId, ArrowPicture::Down},
    {kStageLeftId, ArrowPicture::Left},     {kStageRightId, ArrowPicture::Right},
    {kStageOriginId, ArrowPicture::Centre},
};

constexpr std::pair<int, StageArrow> kArrows[] = {
    {kStageUpId, StageArrow::Up},
    {kStageDownId, StageArrow::Down},
    {kStageLeftId, StageArrow::Left},
    {kStageRightId, StageArrow::Right},
};

// These make sense only while there is a mark; RefreshMarksList() enables and disables them
// together.
constexpr int kMarkControls[] = {kStageRemoveId, kStageRemoveAllId, kStageMoveToId,
                                 kStageMarksListId};

} // namespace

// Builds and connects the controls while m_model is still empty; OnInitDialog() fills it later.
// The handlers reach the model through Handle(), which does nothing until then.
CStagePage::CStagePage(const IDialogServices& services, QWidget* dialog)
    : CKyrDialogPage(dialog), m_services(services), m_map(new CMarksMapView(this)) {
    CreateControls(*this, 241, 186, kStagePageControls);
    platform::setControlId(*m_map, kStageMarksMapId);
    // The map covers x 84 to 180 and y 88 to 152, which keeps it left of the button column at 186
    // and above the marks list at 158.
    m_map->setGeometry(platform::dialogUnitsToPixels(84, 88, 96, 64));
    for (const auto& [id, picture] : kStagePagePictures)
        Control<CKyrButtonCtrl>(*this, id)->setPicture(ArrowPicturePixmap(picture));
    auto* step = Control<CKyrBSliderCtrl>(*this, kStageStepId);
    step->SetRange(0.0, kXYStepUpper);
    step->SetSteps(1.0, 10.0, 100.0);

    // The action is copied into the connected lambda, so it outlives this constructor and the
    // local click helper.
    const auto click = [this](int id, auto action) {
        connect(Control<CKyrButtonCtrl>(*this, id), &QPushButton::clicked, this,
                [this, action] { Handle(action); });
    };
    // The slider is read at the moment of the press, so an arrow moves by the step shown then. The
    // arrow itself is copied under its own name because a structured binding cannot be captured
    // directly before C++20.
    for (const auto& [id, arrow] : kArrows)
        click(id, [this, step, arrow = arrow] { m_model->Arrow(arrow, step->GetValue()); });
    click(kStageOriginId, [this] { m_model->MoveToOrigin(); });
    // After zeroing, both the marks and the position are read from the model again, while the mark
    // buttons below refresh the marks alone.
    click(kStageZeroId, [this] {
        m_model->Zero();
        RefreshMarks();
        RefreshPosition();
    });
    click(kStageMarkId, [this] {
        m_model->MarkPosition();
        RefreshMarks();
    });
    click(kStageRemoveId, [this] {
        // The row in the list is handed to the model as the mark's index, so the list must keep
        // the order in which the model gives its lines.
        m_model->RemoveMark(SelectedMark());
        RefreshMarks();
    });
    click(kStageRemoveAllId, [this] {
        m_model->RemoveAllMarks();
        RefreshMarks();
    });
    click(kStageMoveToId, [this] { m_model->MoveToMark(SelectedMark()); });
    click(kStageZdrZeroId, [this] { m_model->ZdrZero(); });
    connect(step, &platform::PackSlider::valueChanged, this, [this](double value) {
        // RefreshStepSlider() sets the value under this flag; without it, a value just read from
        // the model would be sent back as a new choice.
        if (!m_filling)
            Handle([this, value] { m_model->XYStepChosen(value); });
    });
    connect(Control<QComboBox>(*this, kStageSpeedId), &QComboBox::currentIndexChanged, this,
            [this](int index) {
                // Refilling the list raises this signal several times: clear() gives -1 and the
                // first added line gives 0. Without the flag, a mere refresh would set the motor
                // to speed 0.
                if (!m_filling && index >= 0)
                    Handle([this, index] { m_model->SetMotorSpeed(index); });
            });
    connect(Control<QCheckBox>(*this, kStageManualId), &QCheckBox::clicked, this,
            [this](bool on) { Handle([this, on] { m_model->SetManual(on); }); });
}

// Ends the enrolment while the model and the child widgets that OnPropertyEvent() uses still
// exist.
CStagePage::~CStagePage() {
    m_enrolment.Close();
}

bool CStagePage::Create() {
    return OnInitDialog();
}

// The model must exist before the page is enrolled for events and before any Refresh method runs,
// since those use it without a test. With no scan setup it is still made, with null hardware.
bool CStagePage::OnInitDialog() {
    CKyr7VbaApp* application = m_services.Application();
    if (application == nullptr)
        return false;
    const std::shared_ptr<IKyrRoot> root = m_services.ScanSetup();
    m_model.emplace(root ? root->GetHardware() : nullptr,
                    StageFrameForStand(m_services.IsTallStand(), m_services.IsSidePortStand()));
    (void)m_enrolment.Open(application);
    Control<QWidget>(*this, kStageZdrZeroId)->setVisible(m_model->HasZdr());
    // Read before RefreshPosition(), which takes its texts from the model.
    m_model->ReadPosition();
    RefreshSpeedList();
    RefreshManual();
    RefreshStepSlider();
    RefreshPosition();
    RefreshMarksList();
    RefreshMarksMap();
    return true;
}

// The one gate for user actions and stage events: it drops them while there is no model and
// otherwise runs them through RunGuarded() with the outer window.
void CStagePage::Handle(const std::function<void()>& handler) {
    if (m_model)
        (void)RunGuarded(window(), handler);
}

// Rebuilds the list and then selects the model's speed. The selection has to follow the lines,
// because a QComboBox cannot select a row that does not exist yet.
void CStagePage::RefreshSpeedList() {
    auto* speeds = Control<QComboBox>(*this, kStageSpeedId);
    m_filling = true;
    speeds->clear();
    for (const std::string& line : StageSpeedLines())
        speeds->addItem(QString::fromStdString(line));
    speeds->setCurrentIndex(m_model->MotorSpeed());
    m_filling = false;
}

// Needs no m_filling: the box is connected through clicked(), which setChecked() does not emit.
void CStagePage::RefreshManual() {
    Control<QCheckBox>(*this, kStageManualId)->setChecked(m_model->Manual());
}

void CStagePage::RefreshStepSlider() {
    m_filling = true;
    Control<CKyrBSliderCtrl>(*this, kStageStepId)->SetValue(m_model->XYStep());
    m_filling = false;
}

void CStagePage::RefreshPosition() {
    Control<CKyrStaticCtrl>(*this, kStagePositionXId)
        ->SetCaption(QString::fromStdString(m_model->PositionXText()));
    Control<CKyrStaticCtrl>(*this, kStagePositionYId)
        ->SetCaption(QString::fromStdString(m_model->PositionYText()));
}

// No flag is needed here, as no handler listens to this list; its row is read when a button asks
// for it.
void CStagePage::RefreshMarksList() {
    const StageMarksList marks = m_model->MarksList();
    auto* list = Control<QComboBox>(*this, kStageMarksListId);
    list->clear();
    for (const std::string& line : marks.lines)
        list->addItem(QString::fromStdString(line));
    // Replaces the first row, which Qt selects by itself when a line is added to an empty list.
    list->setCurrentIndex(marks.selected);
    // With no marks, the list and its three buttons are disabled, so SelectedMark() is not asked
    // for a row by a press then.
    for (const int id : kMarkControls)
        Control<QWidget>(*this, id)->setEnabled(!marks.lines.empty());
}

void CStagePage::RefreshMarksMap() {
    m_map->SetMarks(m_model->MapMarks());
}

void CStagePage::RefreshMarks() {
    RefreshMarksMap();
    RefreshMarksList();
}

// Gives -1 when no row is selected, as in an empty list.
int CStagePage::SelectedMark() const {
    return Control<QComboBox>(*this, kStageMarksListId)->currentIndex();
}

// The model takes in the event and answers which part of the display is out of date; the page then
// redraws that part and nothing else.
void CStagePage::OnPropertyEvent(std::int32_t& eventNr, std::string_view objectName,
                                 std::int32_t& propertyNr, platform::Variant& value) {
    Handle([&] {
        switch (m_model->OnPropertyEvent(eventNr, objectName, propertyNr, value)) {
        case StageEventReaction::None:
            break;
        case StageEventReaction::Position:
            RefreshPosition();
            break;
        // The speed list and the slider are refilled under m_filling, so a change reported by the
        // stage is shown without being sent to it again.
        case StageEventReaction::Settings:
            RefreshManual();
            RefreshStepSlider();
            RefreshSpeedList();
            RefreshPosition();
            break;
        case StageEventReaction::Marks:
            RefreshMarks();
            break;
        }
    });
}

} // namespace kyr7vba
