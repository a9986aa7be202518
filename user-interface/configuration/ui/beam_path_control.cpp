// "Configuration Control": its controls in twips, what it draws from its model, and the clicks
// it hands on.
#include <user-interface/configuration/ui/beam_path_control.h>

#include <user-interface/configuration/ui/configuration_pictures.h>
#include <user-interface/scan/ui/form_controls.h>
#include <user-interface/scan/ui/form_refresh.h>
#include <user-interface/scan/ui/user_mavik_aom.h>
#include <user-interface/shell/ui/bmp_fill_functions.h>
#include <user-interface/shell/ui/form_positions.h>
#include <user-interface/shell/ui/form_tools.h>
#include <user-interface/shell/ui/picture_store.h>
#include <user-interface/shell/ui/shell_forms.h>

#include <platform/ui/twips.h>

#include <QCursor>
#include <QFocusEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

namespace kyr710 {
namespace {

using platform::placeTwips;
using namespace beam_path_geometry;

// Builds the window's widgets, passes what the user does with them to m_model, and draws the
// model's state back into them. User actions run through Act, which calls the model under Guarded
// and then Render; the dispatch's calls reach the model directly and then Render too. The widgets
// hold no state of their own that counts: each draw overwrites them from the model and from
// m_picture. While a draw runs, m_rendering is not 0, and the value handlers use that to tell a
// drawn value from a user's choice.
constexpr const char* kCaption = "Configuration Control";
constexpr const char* kDiagramCaption = " Beam Path and Channel Assignment";
// Positions and sizes are in twips, 1440 to the inch; at 96 dots per inch 15 twips make a pixel,
// so the 780 of the close button is 52 pixels.
constexpr int kCloseLeft = 5640;
constexpr int kCloseSize = 780;
constexpr int kLightFrameWidth = 5340;
constexpr int kLightFrameHeight = 2655;
constexpr int kNoTrackLeft = 1800;
constexpr int kNoTrackWidth = 2955;
constexpr int kNoTrackHeight = 1725;
constexpr double kNoTrackPoints = 13.5;
// An OLE color keeps red in its lowest byte, so 0x0000FF is red and not blue.
constexpr platform::OleColor kBeamPathControlRed = 0x0000FF;

// The parent owns the new widget, here and in the helpers below, so the raw pointers in the class
// are never deleted by hand.
platform::PackRadio* NewRadio(QWidget* parent, const char* caption, int left, int top, int width) {
    auto* radio = new platform::PackRadio(parent);
    radio->setCaption(caption);
    placeTwips(*radio, left, top, width, 315);
    return radio;
}

platform::PackOptionButton* NewToggle(QWidget* parent, const char* name, const char* caption,
                                      int left, int top, int width) {
    auto* toggle = new platform::PackOptionButton(parent);
    toggle->setObjectName(name);
    toggle->setCaption(caption);
    placeTwips(*toggle, left, top, width, 375);
    return toggle;
}

// Leaves the place to the caller, since several frames are moved by later draws.
platform::PackFrame* NewFrame(QWidget* parent, const char* name, const char* caption) {
    auto* frame = new platform::PackFrame(parent);
    frame->setObjectName(name);
    frame->setCaption(caption);
    return frame;
}

// Sets visibility along with the place, so a frame the model hides needs no separate call.
void Place(QWidget& widget, const FramePlace& place) {
    placeTwips(widget, place.left, place.top, place.width, place.height);
    widget.setVisible(place.visible);
}

} // namespace

// ---- the list -------------------------------------------------------------------------------

TrackListView::TrackListView(QWidget* parent) : QTreeWidget(parent) {
    setObjectName("TrackList");
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Double click is left out of the edit triggers because the window hands it to the model as an
    // action of its own.
    setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
    setColumnCount(3);
    setHeaderLabels({"    Name", "Channels", "Light (nm )"});
    header()->setSectionsMovable(false);
    setIconSize(QSize(kActiveTrackIconSize, kActiveTrackIconSize));
}

// RenderRows makes whole items editable, as Qt keeps that flag per item and not per column. This
// override is what keeps the channels and light columns read-only.
bool TrackListView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
    // Only the name is the user's to edit.
    if (index.column() != 0)
        return false;
    return QTreeWidget::edit(index, trigger, event);
}

// The base class goes first, so its own handling of the release is done before itemClick is heard.
// The row is the one under the pointer at release; a release below the last row finds no item and
// emits nothing.
void TrackListView::mouseReleaseEvent(QMouseEvent* event) {
    QTreeWidget::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    if (QTreeWidgetItem* item = itemAt(event->position().toPoint()))
        emit itemClick(indexOfTopLevelItem(item));
}

void TrackListView::keyPressEvent(QKeyEvent* event) {
    // Kept only to compare addresses after the key is handled. A key that leaves the current row
    // as it was, such as Down on the last row, emits nothing.
    const QTreeWidgetItem* before = currentItem();
    QTreeWidget::keyPressEvent(event);
    if (QTreeWidgetItem* now = currentItem(); now != nullptr && now != before)
        emit itemClick(indexOfTopLevelItem(now));
}

// ---- the window -----------------------------------------------------------------------------

BeamPathControl::BeamPathControl(ShellForms& forms, ScanFkt& scanFkt)
    : m_forms(forms),
      m_model(forms.Functions().State(), forms.Functions().ToolsModule(), scanFkt, *this) {
    setObjectName("BeamPathControl");
    setCaption(kCaption);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setWindowFlag(Qt::Tool, true);
    SetFormFace(*this);
    setTwipsSize(kFormWidth, kLoadHeight);
    // Must come before the drawing model, which takes a reference to the User_MavikAOM1 made here.
    // The model already holds this window as its drawing interface, but those calls go through
    // m_picture and so may start only once it is set.
    BuildControls();
    m_picture = std::make_unique<BeamPathDrawingModel>(forms.Functions().State(),
                                                       forms.Functions().ToolsModule(), scanFkt,
                                                       m_model, *User_MavikAOM1);
    // Connected last, so values set while the controls are built do not reach the model.
    Wire();
}

void BeamPathControl::BuildControls() {
    ConfigurationFrame = NewFrame(this, "ConfigurationFrame", "");
    placeTwips(*ConfigurationFrame, kFrameLeft, kConfigurationFrameTop, kFrameWidth,
               kConfigurationFrameHeight);
    // The indices are the model's: ChooseMode receives them and ModeRadio returns one, 0 for multi
    // track and 1 for single track. Swapping them here would swap the modes.
    RbMultitrack.add(0, NewRadio(ConfigurationFrame, "Multi Track", 240, 240, 1560));
    RbMultitrack.add(1, NewRadio(ConfigurationFrame, "Single Track", 1980, 240, 1560));
    ObShowRatio = NewToggle(ConfigurationFrame, "ObShowRatio", "Ratio", 4140, 210, 1035);
    Close = NewButton(this, "Close", "Close", kCloseLeft, kConfigurationFrameTop, kCloseSize,
                      kCloseSize);

    RecordingFrame = NewFrame(this, "RecordingFrame", "Recording");
    placeTwips(*RecordingFrame, kFrameLeft, kRecordingFrameTop, kFrameWidth, kRecordingFrameHeight);
    (void)NewLabel(RecordingFrame, "Name", 150, 360, 600);
    EdRecordingName = new platform::TextBox(RecordingFrame);
    EdRecordingName->setObjectName("EdRecordingName");
    // Display only: the text comes from the model's RecordingName at each draw.
    EdRecordingName->setEnabled(false);
    placeTwips(*EdRecordingName, 780, 330, 3300, 315);
    CmdConfigRecording =
        NewButton(RecordingFrame, "CmdConfigRecording", "Store/Apply", 4260, 300, 1035, 375);

    BuildTrackFrame();
    BuildParkedFrames();

    LNoActiveTrack = new platform::Label(this, kNoTrackText);
    LNoActiveTrack->setObjectName("LNoActiveTrack");
    LNoActiveTrack->setWordWrap(true);
    LNoActiveTrack->setAlignment(Qt::AlignCenter);
    LNoActiveTrack->setForeColor(kBeamPathControlRed);
    QFont bold = LNoActiveTrack->font();
    bold.setBold(true);
    bold.setPointSizeF(kNoTrackPoints);
    LNoActiveTrack->setFont(bold);
    // The top of 0 is provisional; RenderFrames moves the notice to the layout's noTrackTop and
    // keeps this left edge.
    placeTwips(*LNoActiveTrack, kNoTrackLeft, 0, kNoTrackWidth, kNoTrackHeight);
    LNoActiveTrack->hide();
}

void BeamPathControl::BuildTrackFrame() {
    TrackFrame = NewFrame(this, "TrackFrame", "List of Tracks");
    placeTwips(*TrackFrame, kFrameLeft, kTrackFrameDesignTop, kFrameWidth, kTrackFrameHeight);
    LabelTrackSwitch = NewLabel(TrackFrame, "Switch tracks after each", 150, 390, 1800);
    // Index 0 is line and 1 is frame, the numbering that ChooseTrackType and the selected field of
    // TrackTypeControls share.
    RbType.add(0, NewRadio(TrackFrame, "Line", 1980, 360, 960));
    RbType.add(1, NewRadio(TrackFrame, "Frame", 3000, 360, 1140));
    ObFastTrack = NewToggle(TrackFrame, "ObFastTrack", "Fast Switch", 4260, 330, 1035);
    TrackList = new TrackListView(TrackFrame);
    placeTwips(*TrackList, 90, 690, 4935, 1335);
    // The light column gets no width because a tree view stretches its last section: 4935 - 1500 -
    // 1900 leaves 1535 twips, less the borders.
    TrackList->setColumnWidth(0, platform::twipsToPixels(1500));
    TrackList->setColumnWidth(1, platform::twipsToPixels(1900));
    CmdUp = NewButton(TrackFrame, "CmdUp", "", 5070, 690, 255, 585);
    CmdUp->setPicture(ArrowPicture(true));
    CmdDown = NewButton(TrackFrame, "CmdDown", "", 5070, 1440, 255, 585);
    CmdDown->setPicture(ArrowPicture(false));
    CmdAddNew = NewButton(TrackFrame, "CmdAddNew", "Add Track", 1980, 2070, 975, 345);
    CmdDelete = NewButton(TrackFrame, "CmdDelete", "Remove", 3000, 2070, 975, 345);
    CmdConfigTracks =
        NewButton(TrackFrame, "CmdConfigTracks", "Store/Apply", 4260, 2070, 1035, 345);
    (void)NewLabel(TrackFrame, "Button -", 150, 2115, 600);
    auto* icon = new platform::Label(TrackFrame);
    icon->setObjectName("Image1");
    // The legend draws the same icon as RenderRows gives active rows, so the two stay alike.
    icon->setPixmap(ActiveTrackIcon());
    placeTwips(*icon, 780, 2100, 255, 255);
    (void)NewLabel(TrackFrame, "= active", 1080, 2115, 750);
}

void BeamPathControl::BuildParkedFrames() {
    for (int i = 0; i < kDiagramCount; ++i) {
        auto* diagram = NewFrame(this, "BeamFrame", kDiagramCaption);
        // DiagramHeightFor counts diagrams from 1 while the control array counts from 0, hence i +
        // 1. All diagrams start hidden at the parked position until RenderFrames places the chosen
        // one.
        placeTwips(*diagram, kParkedLeft, kConfigurationFrameTop, kFrameWidth,
                   DiagramHeightFor(i + 1));
        diagram->hide();
        BeamFrame.add(i, diagram);
    }
    RatioFrame = NewFrame(this, "RatioFrame", "Ratio Settings");
    RatioFrame->hide();
    BuildRatioFrame();

    LightFrame = NewFrame(this, "LightFrame", "");
    placeTwips(*LightFrame, kParkedLeft, kConfigurationFrameTop, kLightFrameWidth,
               kLightFrameHeight);
    LightFrame->hide();
    // The panel opens over the diagram and hides it.
    LightFrame->setAutoFillBackground(true);
    User_MavikAOM1 = new User_MavikAOM(LightFrame, m_forms.Functions().State());
    placeTwips(*User_MavikAOM1, 240, 150, 4050, 2355);
    LightFrameClose = NewButton(LightFrame, "LightFrameClose", "Close", 4410, 150, 810, 435);
    CmdLaser = NewButton(LightFrame, "CmdLaser", "Laser", 4410, 660, 810, 435);
}

// The member pointer is copied into the connection, and `this` as context ends the connection with
// the window. The inner lambda captures by reference, so it must run before Act returns.
void BeamPathControl::OnClick(platform::PackButton* button,
                              void (BeamPathControlModel::*handler)()) {
    connect(button, &platform::PackButton::clicked, this,
            [this, handler] { Act([&] { (m_model.*handler)(); }); });
}

void BeamPathControl::Wire() {
    RbMultitrack.on(&platform::PackRadio::selected, [this](int index) {
        // RenderFrames sets these radios too. Without this test a draw could come back as a mode
        // choice and start another action and another draw.
        if (m_rendering == 0)
            Act([&] { m_model.ChooseMode(index); });
    });
    connect(ObShowRatio, &platform::PackOptionButton::valueChanged, this, [this](bool on) {
        if (m_rendering == 0)
            Act([&] { m_model.ClickShowRatio(on); });
    });
    // Bypasses Act because the model does not change; the position is saved while the window is
    // still shown.
    connect(Close, &platform::PackButton::clicked, this, [this] {
        SaveFormPosition(*this, m_forms.Functions().State());
        hide();
    });
    OnClick(CmdConfigRecording, &BeamPathControlModel::ClickConfigRecording);
    OnClick(LightFrameClose, &BeamPathControlModel::ClickLightFrameClose);
    OnClick(CmdLaser, &BeamPathControlModel::ClickLaser);
    WireTrackFrame();
    WireRatioFrame();
}

void BeamPathControl::WireTrackFrame() {
    OnClick(CmdUp, &BeamPathControlModel::MoveUp);
    OnClick(CmdDown, &BeamPathControlModel::MoveDown);
    OnClick(CmdAddNew, &BeamPathControlModel::AddTrack);
    OnClick(CmdDelete, &BeamPathControlModel::RemoveTrack);
    OnClick(CmdConfigTracks, &BeamPathControlModel::ClickConfigTracks);
    RbType.on(&platform::PackRadio::selected, [this](int index) {
        if (m_rendering == 0)
            Act([&] { m_model.ChooseTrackType(index); });
    });
    connect(ObFastTrack, &platform::PackOptionButton::valueChanged, this, [this](bool on) {
        if (m_rendering == 0)
            Act([&] { m_model.ClickFastSwitch(on); });
    });
    connect(TrackList, &TrackListView::itemClick, this, [this](int row) {
        if (m_rendering == 0)
            Act([&] { m_model.ClickRow(row); });
    });
    // Passes neither item nor column, so the model has to work from its own current row.
    connect(TrackList, &QTreeWidget::itemDoubleClicked, this, [this] {
        if (m_rendering == 0)
            Act([&] { m_model.DoubleClickList(); });
    });
    connect(TrackList, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        // itemChanged also fires for the texts and icons RenderRows sets, so only a change of
        // column 0 outside a draw counts as a rename.
        if (m_rendering != 0 || column != 0)
            return;
        // Copied out first, because the draw at the end of Act may delete surplus items, this one
        // included.
        const std::string name = item->text(0).toStdString();
        Act([&] { m_model.RenameCurrentTrack(name); });
    });
}

// ---- life -----------------------------------------------------------------------------------

void BeamPathControl::onLoad() {
    ShellState& state = m_forms.Functions().State();
    SetFormIcon(*this);
    setTwipsSize(kFormWidth, kLoadHeight);
    TilePictureOnForm(*this, ShellPicture(picture::kImgBack));
    StyleControls(*this);
    setKeyPreview(true);
    // The first draw gives the window its layout height and contents before the saved position is
    // applied. Opened runs after that and may change the model, so a second draw follows.
    m_model.Load();
    Render();
    RestoreFormPosition(*this, state);
    m_model.Opened();
    Render();
}

// Leaves cancel untouched, so this window never refuses to unload.
void BeamPathControl::onUnload(bool& /*cancel*/, UnloadMode /*mode*/) {
    SaveFormPosition(*this, m_forms.Functions().State());
    m_model.Unload();
}

// Applies the stored position again on each activation. The saves on deactivation, lost focus and
// close keep that position current; without them a moved window could return to an older place.
void BeamPathControl::onActivate() {
    RestoreFormPosition(*this, m_forms.Functions().State());
}

void BeamPathControl::onDeactivate() {
    SaveFormPosition(*this, m_forms.Functions().State());
}

void BeamPathControl::onLostFocus() {
    SaveFormPosition(*this, m_forms.Functions().State());
    // Called without Guarded, unlike a click: an exception passes to the caller and skips the
    // draw.
    m_model.LostFocus();
    Render();
}

// ---- the dispatch's calls -------------------------------------------------------------------

void BeamPathControl::DisplayAllData() {
    // A failure goes on to the dispatch, which loses this event only.
    m_model.DisplayAllData();
    // Reached only if the model's call returned; otherwise the widgets stay as last drawn.
    Render();
}

void BeamPathControl::Update(const FullEvent& event) {
    m_model.Update(event);
    Render();
}

// ---- drawing the model ----------------------------------------------------------------------

void BeamPathControl::Act(const std::function<void()>& action) {
    (void)m_forms.Guarded(action);
    // Runs after a failed action as well: a radio or label the user has already changed on screen
    // goes back to what the model holds.
    Render();
}

void BeamPathControl::Render() {
    // A named object, so it lasts until the function returns and covers every setter below; an
    // unnamed temporary would end on this line.
    const FormRefresh refresh(m_rendering);
    RenderFrames();
    RenderTrackFrame();
    RenderRows();
    RenderDiagram();
    RenderRatioFrame();
}

void BeamPathControl::RenderFrames() {
    const BeamPathLayout& layout = m_model.Layout();
    setTwipsSize(kFormWidth, layout.windowHeight);
    RbMultitrack[m_model.ModeRadio()]->setValue(true);
    ObShowRatio->setValue(m_model.RatioShown());
    ConfigurationFrame->setVisible(layout.configurationFrameVisible);
    RecordingFrame->setCaption(layout.recordingFrameCaption);
    EdRecordingName->setText(QString::fromStdString(m_model.RecordingName()));
    // At most one diagram is visible; an index that matches no frame hides them all.
    for (const int i : BeamFrame.indices()) {
        if (i == layout.diagramIndex)
            Place(*BeamFrame[i], layout.beamFrame);
        else
            BeamFrame[i]->hide();
    }
    Place(*RatioFrame, layout.ratioFrame);
    LNoActiveTrack->move(LNoActiveTrack->x(), platform::twipsToPixels(layout.noTrackTop));
    LNoActiveTrack->setVisible(layout.noTrackVisible);
    const LightFramePlace& light = m_picture->LightFrame();
    // The excitation panel's place comes from the drawing model, not from the layout. It is raised
    // because it shares the window with the diagram it has to cover, and it keeps its old place
    // while hidden.
    if (light.visible) {
        placeTwips(*LightFrame, light.left, light.top, kLightFrameWidth, kLightFrameHeight);
        LightFrame->raise();
    }
    LightFrame->setVisible(light.visible);
    CmdLaser->setVisible(light.laserButtonShown);
    CmdLaser->setEnabled(light.laserButtonShown);
}

void BeamPathControl::RenderTrackFrame() {
    const BeamPathLayout& layout = m_model.Layout();
    placeTwips(*TrackFrame, kFrameLeft, layout.trackFrameTop, kFrameWidth, kTrackFrameHeight);
    TrackFrame->setVisible(layout.trackFrameVisible);
    CmdConfigTracks->setEnabled(m_model.ConfigTracksEnabled());
    const TrackTypeControls& type = m_model.TrackType();
    for (const int i : RbType.indices()) {
        platform::PackRadio& radio = *RbType[i];
        radio.setEnabled(type.radiosEnabled);
        radio.setVisible(type.radiosVisible);
        if (i == type.selected)
            radio.setValue(true);
    }
    // A negative selection means no track type applies. The loop above only ever switches a radio
    // on, so without this step an earlier choice would stay marked.
    if (type.selected < 0)
        for (const int i : RbType.indices())
            RbType[i]->setValue(false);
    LabelTrackSwitch->setVisible(type.labelVisible);
    ObFastTrack->setValue(type.fastSwitchOn);
    ObFastTrack->setEnabled(type.fastSwitchEnabled);
    ObFastTrack->setVisible(type.fastSwitchVisible);
}

void BeamPathControl::RenderRows() {
    const std::vector<TrackRow>& rows = m_model.TrackRows();
    // Items are reused rather than rebuilt: with five items and three rows the last two go, with
    // three items and four rows one is added. takeTopLevelItem hands ownership over, hence the
    // delete.
    while (TrackList->topLevelItemCount() > static_cast<int>(rows.size()))
        delete TrackList->takeTopLevelItem(TrackList->topLevelItemCount() - 1);
    while (TrackList->topLevelItemCount() < static_cast<int>(rows.size())) {
        auto* item = new QTreeWidgetItem(TrackList);
        // A new tree item is not editable by default; the flag allows renaming, and
        // TrackListView::edit narrows it to the name.
        item->setFlags(item->flags() | Qt::ItemIsEditable);
    }
    const QIcon active(ActiveTrackIcon());
    const QIcon inactive(InactiveTrackIcon());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        QTreeWidgetItem& item = *TrackList->topLevelItem(static_cast<int>(i));
        item.setText(0, QString::fromStdString(rows[i].name));
        item.setText(1, QString::fromStdString(rows[i].channels));
        item.setText(2, QString::fromStdString(rows[i].light));
        item.setIcon(0, rows[i].active ? active : inactive);
    }
    const int current = m_model.CurrentRow();
    if (current >= 0) {
        // Does not count as a click, since itemClick is emitted only from the list's mouse and key
        // handlers.
        TrackList->setCurrentItem(TrackList->topLevelItem(current));
    } else {
        // A negative row means none. Qt keeps the selection and the current item separately, so
        // both are cleared; a current item left behind would still be the start for the next arrow
        // key.
        TrackList->clearSelection();
        TrackList->setCurrentItem(nullptr);
    }
}

} // namespace kyr710
