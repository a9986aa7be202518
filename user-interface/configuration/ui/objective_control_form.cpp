// The objective control window.
#include <user-interface/configuration/ui/objective_control_form.h>

#include <user-interface/shell/ui/bmp_fill_functions.h>
#include <user-interface/shell/ui/form_positions.h>
#include <user-interface/shell/ui/form_tools.h>
#include <user-interface/shell/ui/picture_store.h>
#include <user-interface/shell/ui/shell_forms.h>

#include <platform/ui/ole_color.h>
#include <platform/ui/twips.h>

#include <QSignalBlocker>

namespace kyr710 {
namespace {

// Shows one of two overlapping frames, chosen by the model's mode: a row of controls for each
// revolver position, or the parfocal adjustment. The constructor builds the widgets once;
// afterwards Act passes a user action to the model and ShowModel brings the window in line with
// its Display, including which rows, frames and buttons can be seen or used. Row widgets sit in
// parallel arrays, and the same row number is used for the widgets, the model calls and
// Display::rows. Widgets that report changes are written with their signals blocked, so that the
// redraw does not act as user input. Closing tells the model to unload before the window's
// position is saved.
constexpr int kObjectiveControlFormFrameLeft = 120;
constexpr int kObjectiveControlFormFrameTop = 600;
constexpr int kObjectiveControlFormFrameWidth = 6855;
constexpr int kFrameHeight = 8400;
// Row r starts at 540 + r * 1000 inside the frame, so row 2 is at 2540.
constexpr int kObjectiveControlFormRowTop = 540;
constexpr int kObjectiveControlFormRowHeight = 1000;
// OLE colours keep red in the lowest byte, then green, then blue, the reverse of the usual RRGGBB.
// 0x0000FFFF is therefore red plus green, which is yellow.
constexpr platform::OleColor kObjectiveControlFormRed = 0x000000FF;
constexpr platform::OleColor kYellow = 0x0000FFFF;

QString ObjectiveControlFormText(const std::string& text) {
    return QString::fromStdString(text);
}

// Refills the box only when its entries differ, but sets the index each time, since the choice can
// change while the entries stay. Signals are blocked because clearing and selecting would
// otherwise reach the handlers that pick a name or ID.
void ObjectiveControlFormShowEntries(platform::ComboBox& list,
                                     const std::vector<std::string>& entries, int index) {
    const QSignalBlocker quiet(list);
    bool same = list.listCount() == static_cast<int>(entries.size());
    for (int k = 0; same && k < list.listCount(); ++k)
        same = list.list(k).toStdString() == entries[static_cast<std::size_t>(k)];
    if (!same) {
        list.clearList();
        for (const std::string& entry : entries)
            list.addListItem(ObjectiveControlFormText(entry));
    }
    (void)list.setListIndex(index);
}

// The parent owns the button; the caller's pointer is only for access. The height is fixed at 375
// twips to give all buttons of this window one size.
QPushButton* AddButton(QWidget* parent, const char* name, const char* caption, int left, int top,
                       int width) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    platform::placeTwips(*button, left, top, width, 375);
    return button;
}

} // namespace

ObjectiveControlForm::ObjectiveControlForm(ShellForms& forms, ParfocalRecords& records,
                                           std::function<void()> showFavourites)
    : m_forms(forms), m_showFavourites(std::move(showFavourites)),
      m_model(forms.Functions().State(), m_names, forms.Functions().ToolsModule(), records) {
    setObjectName("ObjectiveControlForm");
    setCaption("Objective Control");
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::Tool, true);
    SetFormFace(*this);
    setTwipsSize(7215, 9615);

    // The position in this array is the mode number: it goes to ChooseMode, is compared with
    // Display::mode and matches the index of ModeFrame. The captions must stay in that order.
    const std::array<const char*, 2> modes{"Change Objective", "Parfocal Settings"};
    for (std::size_t k = 0; k < RbMode.size(); ++k) {
        RbMode[k] = new platform::PackRadio(this);
        RbMode[k]->setObjectName(QString("RbMode_%1").arg(k));
        RbMode[k]->setCaption(modes[k]);
        // The radios start at 240 and 2640, and a width of 2300 leaves 100 twips between them.
        platform::placeTwips(*RbMode[k], 240 + static_cast<int>(k) * 2400, 180, 2300, 300);
        connect(RbMode[k], &platform::PackRadio::selected, this,
                [this, k] { Act([&] { m_model.ChooseMode(static_cast<int>(k)); }); });
    }
    CmdClose = new platform::PackButton(this);
    CmdClose->setObjectName("CmdClose");
    CmdClose->setCaption("Close");
    platform::placeTwips(*CmdClose, 5880, 60, 1095, 480);
    connect(CmdClose, &platform::PackButton::clicked, this, [this] {
        // The window leaves the screen first, and only then does unloading begin.
        hide();
        (void)unload();
    });

    // Both mode frames use the same rectangle, so one covers the other unless ShowModel hides it.
    ModeFrame[0] = new platform::PackFrame(this);
    ModeFrame[0]->setObjectName("ModeFrame_0");
    ModeFrame[0]->setCaption("Choose Objective");
    platform::placeTwips(*ModeFrame[0], kObjectiveControlFormFrameLeft,
                         kObjectiveControlFormFrameTop, kObjectiveControlFormFrameWidth,
                         kFrameHeight);
    // Left edges count from the mode frame, while a row's controls count from the row frame, which
    // starts at 60. The ID box at 3780 in its row thus lands at 3840, right under its head.
    const std::array<std::pair<const char*, int>, 3> heads{
        {{"Position", 120}, {"Objective", 720}, {"ID", 3840}}};
    for (const auto& [caption, left] : heads) {
        auto* head = new platform::Label(ModeFrame[0], caption);
        platform::placeTwips(*head, left, 280, 1800, 255);
    }
    // All rows are created up front; ShowModel hides those the model does not use, so no widgets
    // are added or deleted later.
    for (int r = 0; r < kRows; ++r)
        AddRow(r);
    LbOverflow = new platform::Label(ModeFrame[0], ObjectiveControlModel::kOverflowNote);
    LbOverflow->setObjectName("LbOverflow");
    // The note sits 60 twips below the last possible row, so changing kRows moves it too, whereas
    // the buttons below have a fixed top of 7800.
    platform::placeTwips(*LbOverflow, 120,
                         kObjectiveControlFormRowTop + kRows * kObjectiveControlFormRowHeight + 60,
                         3600, 255);
    LbOverflow->hide();
    BEditList = AddButton(ModeFrame[0], "BEditList", "Edit List", 3840, 7800, 1320);
    BWriteSpeed = AddButton(ModeFrame[0], "BWriteSpeed", "Write", 5280, 7800, 1320);
    connect(BEditList, &QPushButton::clicked, this, [this] {
        // Without a callback the click does nothing; the model is not involved, so no redraw is
        // needed.
        if (m_showFavourites)
            m_showFavourites();
    });
    connect(BWriteSpeed, &QPushButton::clicked, this,
            [this] { Act([&] { m_model.WriteSpeed(); }); });
    AddParfocalFrame();
}

// r counts from 0 in names, arrays and model calls, but the user sees r + 1: row 0 carries the
// label 1. ModeFrame[0] must exist, as it is the parent of the row.
void ObjectiveControlForm::AddRow(int r) {
    const auto i = static_cast<std::size_t>(r);
    auto* frame = new platform::PackFrame(ModeFrame[0]);
    frame->setObjectName(QString("FrmObjective_%1").arg(r));
    platform::placeTwips(
        *frame, 60, kObjectiveControlFormRowTop + r * kObjectiveControlFormRowHeight,
        kObjectiveControlFormFrameWidth - 120, kObjectiveControlFormRowHeight - 40);
    FrmObjective[i] = frame;
    LbPosition[i] = new platform::Label(frame, QString::number(r + 1));
    LbPosition[i]->setObjectName(QString("LbPosition_%1").arg(r));
    platform::placeTwips(*LbPosition[i], 120, 180, 360, 255);
    CmbObjective[i] = new platform::ComboBox(frame);
    CmbObjective[i]->setObjectName(QString("CmbObjective_%1").arg(r));
    platform::placeTwips(*CmbObjective[i], 600, 120, 3060, 315);
    CmbIDPotential[i] = new platform::ComboBox(frame);
    CmbIDPotential[i]->setObjectName(QString("CmbIDPotential_%1").arg(r));
    platform::placeTwips(*CmbIDPotential[i], 3780, 120, 2820, 315);
    LbSpeed[i] = new platform::Label(frame, "Focus speed");
    platform::placeTwips(*LbSpeed[i], 600, 560, 1140, 255);
    SlSpeed[i] = new platform::PackSlider(frame);
    SlSpeed[i]->setObjectName(QString("SlSpeed_%1").arg(r));
    SlSpeed[i]->setOrientation(Qt::Horizontal);
    SlSpeed[i]->setResolution(1);
    platform::placeTwips(*SlSpeed[i], 1800, 500, 3600, 400);
    LbSteps[i] = new platform::Label(frame, "Steps");
    platform::placeTwips(*LbSteps[i], 5520, 560, 1000, 255);
    // r is captured by value and tells the model which position was changed. A negative index,
    // meaning no entry, is dropped.
    connect(CmbObjective[i], &platform::ComboBox::listIndexChanged, this, [this, r](int index) {
        if (index >= 0)
            Act([&] { m_model.PickName(r, index); });
    });
    connect(CmbIDPotential[i], &platform::ComboBox::listIndexChanged, this, [this, r](int index) {
        if (index >= 0)
            Act([&] { m_model.PickId(r, index); });
    });
    // The slider's value goes on as a double; rounding happens only for the text of the step
    // label.
    connect(SlSpeed[i], &platform::PackSlider::valueChanged, this,
            [this, r](double value) { Act([&] { m_model.SlideSpeed(r, value); }); });
}

// Builds the frame of mode 1, with the activation block above and the adjustment block below it:
// 300 + 2100 = 2400, then a gap of 180 up to 2580.
void ObjectiveControlForm::AddParfocalFrame() {
    ModeFrame[1] = new platform::PackFrame(this);
    ModeFrame[1]->setObjectName("ModeFrame_1");
    ModeFrame[1]->setCaption("Parfocal Adjustment");
    platform::placeTwips(*ModeFrame[1], kObjectiveControlFormFrameLeft,
                         kObjectiveControlFormFrameTop, kObjectiveControlFormFrameWidth,
                         kFrameHeight);
    // Hidden until ShowModel finds mode 1, so it does not cover the objective rows at the start.
    ModeFrame[1]->hide();

    auto* activation = new platform::PackFrame(ModeFrame[1]);
    activation->setCaption("Activation");
    platform::placeTwips(*activation, 120, 300, kObjectiveControlFormFrameWidth - 240, 2100);
    auto* notice = new platform::Label(activation, "Notice");
    notice->setForeColor(kObjectiveControlFormRed);
    // font() gives read-only access, so the size is changed in a copy that is then set.
    QFont big = notice->font();
    big.setPointSize(12);
    notice->setFont(big);
    platform::placeTwips(*notice, 120, 300, 1800, 360);
    auto* warning = new platform::Label(
        activation,
        "When parfocal correction is active the moving stage can dammage your objective.");
    warning->setWordWrap(true);
    platform::placeTwips(*warning, 120, 720, kObjectiveControlFormFrameWidth - 480, 600);
    CbParfocalActive = new platform::CheckBox(activation, "Parfocal correction active");
    CbParfocalActive->setObjectName("CbParfocalActive");
    platform::placeTwips(*CbParfocalActive, 120, 1500, 3600, 300);
    // The click is only a request: the redraw sets the box to parfocalActive, so it ends up
    // showing the model's answer. Only the value 1 counts as on.
    connect(CbParfocalActive, &platform::CheckBox::valueChanged, this,
            [this](int value) { Act([&] { m_model.ClickParfocalActive(value == 1); }); });

    auto* adjustment = new platform::PackFrame(ModeFrame[1]);
    adjustment->setCaption("Adjustment");
    platform::placeTwips(*adjustment, 120, 2580, kObjectiveControlFormFrameWidth - 240, 5640);
    auto* current = new platform::Label(adjustment, "Current revolver position");
    platform::placeTwips(*current, 120, 360, 2600, 255);
    AktPosObjRev = new platform::Label(adjustment);
    AktPosObjRev->setObjectName("AktPosObjRev");
    AktPosObjRev->setBackColor(kYellow);
    // Qt does not paint a child's background by default, and without this the yellow could stay
    // invisible.
    AktPosObjRev->setAutoFillBackground(true);
    AktPosObjRev->setFrameShape(QFrame::Box);
    AktPosObjRev->setAlignment(Qt::AlignCenter);
    platform::placeTwips(*AktPosObjRev, 2880, 300, 600, 360);
    CbAdjustAll = new platform::CheckBox(adjustment, "Adjust all objectives ");
    CbAdjustAll->setObjectName("CbAdjustAll");
    platform::placeTwips(*CbAdjustAll, 120, 900, 3600, 300);
    connect(CbAdjustAll, &platform::CheckBox::valueChanged, this,
            [this](int value) { Act([&] { m_model.ClickAdjustAll(value == 1); }); });
    LbParfocalMsg = new platform::Label(adjustment);
    LbParfocalMsg->setObjectName("LbParfocalMsg");
    LbParfocalMsg->setWordWrap(true);
    LbParfocalMsg->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    platform::placeTwips(*LbParfocalMsg, 120, 1440, kObjectiveControlFormFrameWidth - 480, 2400);
    // One button serves for start and stop. The caption here is only the first one; ShowModel
    // replaces it with startCaption.
    BStartStop = AddButton(adjustment, "BStartStop", "Start", 120, 4800, 1500);
    BNext = AddButton(adjustment, "BNext", "Next step", 1800, 4800, 1500);
    BNext->setEnabled(false);
    BWriteParfocal = AddButton(adjustment, "BWriteParfocal", "Write", 4680, 4800, 1500);
    connect(BStartStop, &QPushButton::clicked, this, [this] { Act([&] { m_model.StartStop(); }); });
    connect(BNext, &QPushButton::clicked, this, [this] { Act([&] { m_model.NextStep(); }); });
    connect(BWriteParfocal, &QPushButton::clicked, this,
            [this] { Act([&] { m_model.WriteParfocal(); }); });
}

template <class Action>
void ObjectiveControlForm::Act(const Action& action) {
    // If the action throws, the redraw is skipped and the window keeps showing the state before
    // it.
    action();
    ShowModel();
}

void ObjectiveControlForm::ShowModel() {
    const ObjectiveControlModel::Display& d = m_model.Shown();
    // The loop runs over the model's rows, so the widget arrays need at least as many entries as
    // Display::rows.
    for (std::size_t i = 0; i < d.rows.size(); ++i) {
        const ObjectiveControlModel::Row& row = d.rows[i];
        // A hidden row is not filled; its old contents stay unseen and are renewed in the same
        // pass that makes it visible again.
        FrmObjective[i]->setVisible(row.visible);
        if (!row.visible)
            continue;
        ObjectiveControlFormShowEntries(*CmbObjective[i], row.names, row.nameIndex);
        ObjectiveControlFormShowEntries(*CmbIDPotential[i], row.ids, row.idIndex);
        for (QWidget* speed : {static_cast<QWidget*>(LbSpeed[i]), static_cast<QWidget*>(LbSteps[i]),
                               static_cast<QWidget*>(SlSpeed[i])})
            speed->setVisible(row.speedVisible);
        // Covers the limits as well as the value, because a new limit can move the slider and so
        // report a speed the user never set.
        const QSignalBlocker quiet(SlSpeed[i]);
        SlSpeed[i]->setMin(row.speedMin);
        // Keeps the range from turning over: with speedMin 10 and speedMax 0 the limit becomes 10,
        // giving a range of one value. The limits are set before the value so that it is not held
        // to those of the previous redraw.
        SlSpeed[i]->setMax(std::max(row.speedMin, row.speedMax));
        SlSpeed[i]->setValue(row.speed);
        // llround rounds halves away from zero, so 12.4 shows as 12 and 12.5 as 13. Only the text
        // is rounded, not the model's speed.
        LbSteps[i]->setText(
            QString("Steps %1").arg(static_cast<qlonglong>(std::llround(row.speed))));
    }
    LbOverflow->setVisible(d.overflow);
    BWriteSpeed->setEnabled(d.writeSpeedEnabled);
    // Each radio is set from the mode, so at most one is on whatever the click left behind.
    for (std::size_t k = 0; k < RbMode.size(); ++k) {
        const QSignalBlocker quiet(RbMode[k]);
        RbMode[k]->setVisible(d.modesVisible);
        RbMode[k]->setValue(d.mode == static_cast<int>(k));
    }
    // Any mode other than 0 or 1 would hide both frames.
    ModeFrame[0]->setVisible(d.mode == 0);
    ModeFrame[1]->setVisible(d.mode == 1);
    {
        const QSignalBlocker quiet(CbParfocalActive);
        (void)CbParfocalActive->setValue(d.parfocalActive ? 1 : 0);
    }
    {
        const QSignalBlocker quiet(CbAdjustAll);
        (void)CbAdjustAll->setValue(d.adjustAll ? 1 : 0);
    }
    CbAdjustAll->setEnabled(d.adjustAllEnabled);
    AktPosObjRev->setText(ObjectiveControlFormText(d.actualPosition));
    LbParfocalMsg->setText(ObjectiveControlFormText(d.message));
    BStartStop->setText(ObjectiveControlFormText(d.startCaption));
    BNext->setEnabled(d.nextEnabled);
    BWriteParfocal->setEnabled(d.writeParfocalEnabled);
}

void ObjectiveControlForm::Update(const FullEvent& event) {
    // A hidden window still passes the event on, with its visibility, and leaves it to the model
    // what to do with it.
    m_model.Update(isVisible(), event.objectName, event.propertyCode);
    ShowModel();
}

void ObjectiveControlForm::onLoad() {
    SetFormIcon(*this);
    TilePictureOnForm(*this, ShellPicture(picture::kImgBack));
    RestoreFormPosition(*this, m_forms.Functions().State());
    // Loading runs through Act, so the first display is drawn by the same code as the later ones.
    Act([this] { m_model.Load(); });
    m_forms.Functions().State().open.objectiveControlForm = true;
}

void ObjectiveControlForm::onUnload(bool& /*cancel*/, UnloadMode /*mode*/) {
    // The model is told first, while the window still counts as open in the shared state.
    m_model.Unload();
    m_forms.Functions().State().open.objectiveControlForm = false;
    SaveFormPosition(*this, m_forms.Functions().State());
}

} // namespace kyr710
