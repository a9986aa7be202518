// Step 2: the image setup.
#include <user-interface/guided/ui/experiment_wizzard_image_qual.h>

#include <user-interface/guided/ui/guided_pictures.h>
#include <user-interface/guided/ui/step_controls.h>
#include <user-interface/scan/ui/user_mavik_aom.h>
#include <user-interface/shell/late_call.h>
#include <user-interface/shell/ui/arial_font.h>
#include <user-interface/shell/ui/shell_forms.h>

#include <automation/interface/kyr7_rows.h>
#include <automation/interface/kyr7vba_event_numbers.h>

#include <platform/automation/dispatch.h>
#include <platform/ui/forms/controls.h>
#include <platform/ui/ole_color.h>
#include <platform/ui/pack_controls.h>
#include <platform/ui/pack_slider.h>
#include <platform/ui/twips.h>

#include <QPalette>

#include <cmath>
#include <initializer_list>

namespace kyr710 {
namespace {

// The window is two columns: the left one runs from 120 to 120 + 8880 = 9000, the right one from
// 9120 to 9120 + 2040 = 11160, which leaves 120 at the right edge. A change of one width has to be
// carried through the others.
constexpr int kExperimentWizzardImageQualWidth = 11280;
constexpr int kExperimentWizzardImageQualHeight = 8400;
constexpr int kExperimentWizzardImageQualLeft = 120;
constexpr int kExperimentWizzardImageQualColumnWidth = 8880;
constexpr int kExperimentWizzardImageQualRightLeft = 9120;
constexpr int kExperimentWizzardImageQualRightWidth = 2040;
constexpr int kExperimentWizzardImageQualButtonsTop = 7800;
constexpr int kPictureButtonHeight = 600;

// Ranges the sliders are made with. Contrast and brightness keep theirs, while Render replaces the
// pinhole range as soon as the view holds a usable one.
constexpr double kContrastMin = 80;
constexpr double kContrastMax = 1000;
constexpr double kBrightnessMin = -2;
constexpr double kBrightnessMax = 0.1;
constexpr double kPinholeMin = 10;
constexpr double kPinholeMax = 1000;

// A frame of the left column.
platform::PackFrame* AddColumnFrame(QWidget* parent, const char* name, const char* caption, int top,
                                    int height) {
    // Left and width are fixed here, so callers give only top and height. The frames are stacked
    // by hand with gaps of 120: 120 + 2640 = 2760 and the next at 2880, then 4560 and 4680, then
    // 5520 and 5640, with the last ending at 7680 above the buttons at 7800. A taller frame means
    // moving every one below it.
    return AddFrame(parent, name, caption, kExperimentWizzardImageQualLeft, top,
                    kExperimentWizzardImageQualColumnWidth, height);
}

// Makes a disabled text box, used for values that are shown but not typed. Render fills it from
// the view.
platform::TextBox* AddBox(QWidget* parent, const char* name, int left, int top, int width) {
    auto* box = new platform::TextBox(parent);
    box->setObjectName(name);
    box->setEnabled(false);
    platform::placeTwips(*box, left, top, width, 285);
    return box;
}

} // namespace

// The order matters. The Build methods make the controls and connect handlers that use m_model,
// which stays null until the last statement, so no handler may run while they build. The model
// comes last because it needs the laser-line panel that BuildScanField creates.
ExperimentWizzardImageQual::ExperimentWizzardImageQual(ShellForms& forms, GlobGuide& glob)
    : GuideStepForm(forms, glob, GuideWindow::ImageQual),
      m_blende(forms.Functions().State(), forms.Functions().ToolsModule(), glob.Scan()) {
    UseOwnLayout(kExperimentWizzardImageQualWidth, kExperimentWizzardImageQualHeight,
                 kExperimentWizzardImageQualButtonsTop);
    BuildImageQuality();
    BuildNoiseReduction();
    BuildScanField();
    BuildScanButtons();
    // The model works with m_blende and the laser-line panel of this window, so both have to exist
    // before it and outlive it.
    m_model = std::make_unique<ImageQualModel>(forms.Functions().State(), glob.Guide(),
                                               forms.Functions().ToolsModule(), glob.Scan(),
                                               m_blende, *User_MavikAOM1);
}

// Members go in reverse order of declaration, so m_model is destroyed before m_blende. The
// laser-line panel is a child widget and goes later still, in the base destructor. Swapping the
// two members in the class would leave the model with a dead m_blende.
ExperimentWizzardImageQual::~ExperimentWizzardImageQual() = default;

// Makes all controls of the frame first and connects them at the end. What the connected handlers
// do is left to the model; none of them writes to a control directly.
void ExperimentWizzardImageQual::BuildImageQuality() {
    Frame1 = AddColumnFrame(this, "Frame1", "  Image Quality Parameters", 120, 2640);
    LTracks = AddLabel(Frame1, "LTracks", "Tracks", 120, 300, 900);
    CTracks = new platform::ComboBox(Frame1);
    CTracks->setObjectName("CTracks");
    platform::placeTwips(*CTracks, 1080, 270, 3000, 315);
    LDetectors = AddLabel(Frame1, "LDetectors", "Detectors", 120, 720, 900);
    // The channel buttons and the objective radios are two groups: each has a holder of its own.
    auto* channelGroup = new QWidget(Frame1);
    channelGroup->setObjectName("ChannelGroup");
    // Each button takes 1020, of which 960 is the button and 60 the gap. Four of them reach from
    // 1080 to 5160, just short of the note at 5280.
    platform::placeTwips(*channelGroup, 1080, 660, kChannelButtonCount * 1020, 360);
    for (int k = 0; k < kChannelButtonCount; ++k) {
        auto* radio = new platform::PackRadio(channelGroup);
        radio->setObjectName(QString("ChannelQ%1").arg(k));
        // Lets the button paint its own background, which Render needs to show the channel's
        // colour on it.
        radio->setAutoFillBackground(true);
        platform::placeTwips(*radio, k * 1020, 0, 960, 360);
        // The index k is the link to the model: Render reads view.channels[k] for this button, and
        // a click passes k to ChooseChannel.
        ChannelQ.add(k, radio);
    }
    LChannelsNote = AddLabel(Frame1, "LChannelsNote", "", 5280, 720, 2400);
    LContrast = AddLabel(Frame1, "LContrast", "Contrast", 120, 1200, 900);
    SlContrast = AddSlider(Frame1, "SlContrast", kContrastMin, kContrastMax, 1080, 1170, 3000);
    LBrightness = AddLabel(Frame1, "LBrightness", "Brightness", 120, 1620, 900);
    SlBrightness =
        AddSlider(Frame1, "SlBrightness", kBrightnessMin, kBrightnessMax, 1080, 1590, 3000);
    // The range from -2 to 0.1 is only 2.1 wide, so fine steps are needed: 0.01 gives 210
    // positions, and the large step of 0.1 crosses the range in 21 moves.
    SlBrightness->setResolution(0.01);
    SlBrightness->setSmallStep(0.01);
    SlBrightness->setLargeStep(0.1);
    SlPinhole = AddSlider(Frame1, "SlPinhole", kPinholeMin, kPinholeMax, 1080, 2010, 3000);
    AddLabel(Frame1, "LPinholeCaption", "Pinhole", 120, 2040, 900);
    EdPinhole = new platform::TextBox(Frame1);
    EdPinhole->setObjectName("EdPinhole");
    EdPinhole->hide();
    EdPinhole->setEnabled(false);
    LZRes1 = AddLabel(Frame1, "LZRes1", "Optical Slice Thickness [µm]", 4320, 1200, 2400);
    LZRes = AddLabel(Frame1, "LZRes", "", 6840, 1200, 900);
    LAiry = AddLabel(Frame1, "LAiry", "", 4320, 1620, 900);
    LAiry1 = AddLabel(Frame1, "LAiry1", "Airy Units", 5280, 1620, 1200);
    Label2 = AddLabel(Frame1, "Label2", "Objective : ", 4320, 2040, 1080);
    LObjective = AddLabel(Frame1, "LObjective", "", 5400, 2040, 3360);
    // The radios lie at the same place as LObjective, both starting at 5400. Render decides which
    // is seen: the label goes by fixedStage, the radios by their own visible flags, so a view that
    // shows both would draw them over each other.
    auto* objectiveGroup = new QWidget(Frame1);
    objectiveGroup->setObjectName("ObjectiveGroup");
    platform::placeTwips(*objectiveGroup, 5400, 2010, 3480, 330);
    for (int i = 0; i < 2; ++i) {
        auto* radio = new platform::PackRadio(objectiveGroup);
        radio->setObjectName(QString("ObObjective%1").arg(i));
        // Stand-by captions "Objective1" and "Objective2". Render puts the real caption on a radio
        // once the view makes it visible.
        radio->setCaption(QString("Objective%1").arg(i + 1));
        radio->hide();
        platform::placeTwips(*radio, i * 1740, 0, 1680, 330);
        ObObjective.add(i, radio);
    }

    OnPersonsChange(CTracks, &platform::ComboBox::listIndexChanged,
                    [this](auto index) { m_model->ChooseTrack(index); });
    // Render calls setValue(true) on these radios, which can raise the same signal as a click.
    // Without the test of Rendering(), drawing the view would call the model again as though a
    // person had chosen the channel.
    ChannelQ.on(&platform::PackRadio::selected, [this](int k) {
        if (!Rendering())
            Act([&] { m_model->ChooseChannel(k); });
    });
    OnPersonsChange(SlContrast, &platform::PackSlider::valueChanged,
                    [this](auto value) { m_model->ContrastChanged(value); });
    OnPersonsChange(SlBrightness, &platform::PackSlider::valueChanged,
                    [this](auto value) { m_model->BrightnessChanged(value); });
    // The pinhole slider has two ways into the model: scrolled goes to PinholeDragged and the
    // change of value to PinholeChanged. The other sliders report changes of value only.
    OnPersonsChange(SlPinhole, &platform::PackSlider::scrolled,
                    [this](auto value) { m_model->PinholeDragged(value); });
    OnPersonsChange(SlPinhole, &platform::PackSlider::valueChanged,
                    [this](auto value) { m_model->PinholeChanged(value); });
    EdPinhole->setKeyPressHandler([this](int& key) {
        constexpr int kEnter = 13;
        // Keys other than Enter pass through untouched, so the text is handed to the model only
        // when the entry is finished.
        if (key != kEnter)
            return;
        // The key comes in by reference, so the zero reaches the caller and Enter does not remain
        // as an input of its own.
        key = 0;
        // Copied before Act, since the drawing that follows an action writes the model's pinhole
        // text into this same box.
        const std::string text = EdPinhole->text().toStdString();
        Act([&] { (void)m_model->EnterPinhole(text); });
    });
    // Needs the same test as the channel buttons, because Render also switches these radios on.
    ObObjective.on(&platform::PackRadio::selected, [this](int i) {
        if (!Rendering())
            Act([&] { m_model->ChooseObjective(i); });
    });
}

// The speed slider is the only control here that a person can move. The labels and the three
// disabled averaging boxes are outputs that Render fills.
void ExperimentWizzardImageQual::BuildNoiseReduction() {
    Frame4 = AddColumnFrame(this, "Frame4", "  Noise Reduction", 2880, 1680);
    AddLabel(Frame4, "Label7", "Integration Time [µs]", 120, 300, 1800);
    SlIntTime = AddSlider(Frame4, "SlIntTime", kSpeedSliderMin, kSpeedSliderMax, 120, 600, 3000);
    // One large step is one speed step, so paging does not skip speeds.
    SlIntTime->setLargeStep(1);
    LIntTime = AddLabel(Frame4, "LIntTime", "", 3240, 600, 900, 285);
    LIntTime->setFrameShape(QFrame::Box);
    AddLabel(Frame4, "Label6", "Scan Time:", 120, 1080, 900);
    LScanTime = AddLabel(Frame4, "LScanTime", "", 1080, 1080, 2160);
    AddLabel(Frame4, "Label9", "Average Mode", 4440, 300, 1200);
    AvMode = AddBox(Frame4, "AvMode", 5760, 270, 1440);
    AddLabel(Frame4, "Label44", "Method", 4440, 660, 1200);
    AvMethod = AddBox(Frame4, "AvMethod", 5760, 630, 1440);
    AddLabel(Frame4, "Label3", "Number", 4440, 1020, 1200);
    AvNumber = AddBox(Frame4, "AvNumber", 5760, 990, 1440);
    OnPersonsChange(SlIntTime, &platform::PackSlider::valueChanged, [this](auto value) {
        // The slider gives a fractional value and the model takes a whole step. Rounding picks the
        // nearest one, so 6.6 becomes 7, where a plain cast would cut it to 6.
        m_model->SpeedSliderChanged(static_cast<int>(std::lround(value)));
    });
}

void ExperimentWizzardImageQual::BuildScanField() {
    // The doubled "&" shows as a single one; a lone "&" in a caption marks an access key.
    Frame2 = AddColumnFrame(this, "Frame2", "  Zoom && Orientation", 4680, 840);
    AddLabel(Frame2, "Label1", "Zoom", 120, 300, 600);
    // The "1" here and the "0" of the three values after it hold the place until Render writes the
    // model's figures.
    Zoom = AddLabel(Frame2, "Zoom", "1", 720, 300, 720);
    AddLabel(Frame2, "Label4", "Rotation", 1560, 300, 840);
    Rotation = AddLabel(Frame2, "Rotation", "0", 2400, 300, 600);
    AddLabel(Frame2, "Label5", "Offset X", 3120, 300, 840);
    OffsetX = AddLabel(Frame2, "OffsetX", "0", 3960, 300, 960);
    AddLabel(Frame2, "Label8", "Offset Y", 5040, 300, 840);
    OffsetY = AddLabel(Frame2, "OffsetY", "0", 5880, 300, 960);
    Reset = new platform::PackButton(Frame2);
    Reset->setObjectName("Reset");
    Reset->setCaption("Reset");
    platform::placeTwips(*Reset, 7200, 240, 1440, 420);
    connect(Reset, &platform::PackButton::clicked, this,
            [this] { Act([&] { m_model->Reset(); }); });

    ExcitationFrame = AddColumnFrame(this, "ExcitationFrame1", "  Excitation", 5640, 2040);
    // This has to happen before the constructor makes the model, which is given the panel by
    // dereferencing this pointer.
    User_MavikAOM1 = new User_MavikAOM(ExcitationFrame, m_forms.Functions().State());
    User_MavikAOM1->setObjectName("User_MavikAOM1");
    // Only the position is set, converted from twips by hand; the panel keeps its own size, unlike
    // the controls placed with placeTwips.
    User_MavikAOM1->move(platform::twipsToPixels(120), platform::twipsToPixels(240));
    BtLaserControl = new platform::PackButton(ExcitationFrame);
    BtLaserControl->setObjectName("BtLaserControl");
    BtLaserControl->setCaption("Laser");
    platform::placeTwips(*BtLaserControl, 7200, 1440, 1440, 420);
    connect(BtLaserControl, &platform::PackButton::clicked, this,
            [this] { Act([&] { m_model->LaserDialog(); }); });
}

// Stacks the buttons down the right column in the order of the calls below, then connects them.
// The order of the calls is therefore the order on the screen.
void ExperimentWizzardImageQual::BuildScanButtons() {
    Frame3 = AddFrame(this, "Frame3", "Scan Mode", kExperimentWizzardImageQualRightLeft, 120,
                      kExperimentWizzardImageQualRightWidth, 840);
    ScanTypePic = AddScanTypePictures(Frame3, 120, 300, 600);
    int top = 1080;
    // Captures top by reference and moves it on by 600 + 120 = 720 at each call. The first button
    // lands at 1080, the next at 1800, and "Stop Scan", the fifth, at 3960.
    const auto button = [this, &top](const char* name, const char* caption) {
        auto* cmd = new platform::PackButton(this);
        cmd->setObjectName(name);
        cmd->setCaption(caption);
        platform::placeTwips(*cmd, kExperimentWizzardImageQualRightLeft, top,
                             kExperimentWizzardImageQualRightWidth, kPictureButtonHeight);
        top += kPictureButtonHeight + 120;
        return cmd;
    };
    SSNew = button("SSNew", "New Image");
    CmdAutoBC = button("CmdAutoBC", "Find");
    CmdFastXY = button("CmdFastXY", "Fast XY");
    CmdSingleScan = button("CmdSingleScan", "Single Scan");
    CmdStop = button("CmdStop", "Stop Scan");
    // "Contin. Scan" and "Finish Scan" share one place. The position is kept before the first is
    // made and put back for the second, so both land at 4680 and the stage button follows at 5400
    // without a hole. Render shows one of the two at a time.
    const int runTop = top;
    CmdRun = button("CmdRun", "Contin. Scan");
    top = runTop;
    CmdFinishScan = button("CmdFinishScan", "Finish Scan");
    CmdFinishScan->hide();
    // The "&" makes "g" the access key of this button.
    SSTable = button("SSTable", "Sta&ge");
    connect(SSNew, &platform::PackButton::clicked, this,
            [this] { Act([&] { m_model->NewImage(); }); });
    connect(CmdAutoBC, &platform::PackButton::clicked, this,
            [this] { Act([&] { m_model->Find(); }); });
    connect(CmdFastXY, &platform::PackButton::clicked, this,
            [this] { Act([&] { m_model->FastXY(); }); });
    connect(CmdSingleScan, &platform::PackButton::clicked, this,
            [this] { Act([&] { m_model->SingleScan(); }); });
    connect(CmdStop, &platform::PackButton::clicked, this,
            [this] { Act([&] { m_model->StopScan(); }); });
    connect(CmdRun, &platform::PackButton::clicked, this,
            [this] { Act([&] { m_model->ContinuousScan(); }); });
    connect(SSTable, &platform::PackButton::clicked, this,
            [this] { Act([&] { m_model->StageDialog(); }); });
    Command1 = new platform::PackButton(this);
    Command1->setObjectName("Command1");
    Command1->setCaption("Command1");
    Command1->hide();
    // Runs under Guarded and not Act, since it opens another form and changes nothing in the
    // model. The login is asked at each click, so a login or logout in between counts.
    connect(Command1, &platform::PackButton::clicked, this, [this] {
        (void)m_forms.Guarded([&] {
            if (Call<kyr7vba::IKyr7::IsLoggedIn>(m_forms.Functions().State().kyr7))
                m_forms.ChildForms().ShowFormNormal(EventForm::TestDataFrm);
        });
    });
}

// The base class loads first. The model's Load then runs as an action, so that the controls are
// filled from its view afterwards.
void ExperimentWizzardImageQual::onLoad() {
    GuideStepForm::onLoad();
    Act([&] { m_model->Load(); });
}

// The model ends its work before the base class unloads the step. A failed automation call in it
// brings up no error box and does not keep the base class from its own unload.
void ExperimentWizzardImageQual::onUnload(bool& cancel, UnloadMode mode) {
    (void)EndsSilently([&] { m_model->Unload(); });
    GuideStepForm::onUnload(cancel, mode);
}

void ExperimentWizzardImageQual::OnNext() {
    // The step changes only if BeforeLeaving went through. If it fails, Guarded reports the error
    // and returns false, and the window stays on this step.
    if (m_forms.Guarded([&] { m_model->BeforeLeaving(true); }))
        GuideStepForm::OnNext();
}

// Same rule as OnNext; the false tells the model that the person is going back.
void ExperimentWizzardImageQual::OnPrevious() {
    if (m_forms.Guarded([&] { m_model->BeforeLeaving(false); }))
        GuideStepForm::OnPrevious();
}

void ExperimentWizzardImageQual::Update(const FullEvent& event) {
    // The end of the search waits up to 8 s for the scan's end: the wait box says so meanwhile.
    const bool waits = event.code == kyr7vba::enumPropertyEvent::ePropertyEventEndOfAutoBC &&
                       event.propertyCode != 0 && m_glob.Guide().autoBcRunning;
    // The condition was worked out once, before the model ran. The box is therefore closed exactly
    // when it was opened, even if the update itself changes autoBcRunning.
    if (waits)
        m_glob.ShowWaitBox();
    try {
        // Unlike Act, Dispatched can let a failed automation call out as an exception, which is
        // why the wait box has to be closed on two paths.
        Dispatched([&] { m_model->Update(event); });
    } catch (const platform::DispatchException&) {
        if (waits)
            m_glob.CloseWaitBox();
        // Passes the same exception on to the caller once the box is gone. Swallowing it here
        // would make a failed update look like a finished one.
        throw;
    }
    if (waits)
        m_glob.CloseWaitBox();
}

// Called from outside like Update, so a failed automation call goes to the caller here too and not
// to the error box.
void ExperimentWizzardImageQual::CropSelect() {
    Dispatched([&] { m_model->CropSelect(); });
}

// Copies the whole view to the controls and takes no decision about the scan itself. Setting
// values here can raise the signals that a person's change raises; the handlers stay quiet because
// of Rendering(), so a new handler needs that test or OnPersonsChange.
void ExperimentWizzardImageQual::Render() {
    const ImageQualView& view = m_model->View();
    // The list is rebuilt at each drawing, which also loses the selection, so it is set again from
    // the view.
    CTracks->clearList();
    for (const TrackEntry& entry : view.tracks)
        CTracks->addListItem(QString::fromStdString(entry.text));
    // A negative index means that no track is chosen, and the fresh list is then left without a
    // selection.
    if (view.trackIndex >= 0)
        (void)CTracks->setListIndex(view.trackIndex);
    CTracks->setEnabled(view.tracksEnabled);
    for (int k = 0; k < kChannelButtonCount; ++k) {
        const ChannelButtonView& channel = view.channels[static_cast<std::size_t>(k)];
        platform::PackRadio* radio = ChannelQ[k];
        radio->setCaption(QString::fromStdString(channel.caption));
        radio->setEnabled(channel.enabled);
        radio->setVisible(channel.visible);
        // A channel without a colour gets the palette's button colour. Leaving the background
        // alone instead would keep the colour of the channel this button showed before.
        platform::setBackColor(
            *radio, channel.back ? *channel.back
                                 : platform::oleFromColor(palette().color(QPalette::Button)));
        // A radio that is already on is not set again, so repeated drawing causes no needless
        // signal. Nothing is switched off here: the radios share a holder, so choosing one
        // releases the others.
        if (k == view.chosenChannel && !radio->value())
            radio->setValue(true);
    }
    LChannelsNote->setCaption(QString::fromStdString(view.channelsNote));
    SlContrast->setValue(view.contrast);
    SlContrast->setVisible(view.contrastVisible);
    LContrast->setVisible(view.contrastVisible);
    SlBrightness->setValue(view.brightness);
    // The range goes in before the value. If the upper end grows from 1000 to 1200 and the value
    // is 1100, setting the value first would test it against the old end. An empty or reversed
    // range, such as 0 to 0, is ignored and the last one stays.
    if (view.pinholeMin < view.pinholeMax) {
        SlPinhole->setMin(view.pinholeMin);
        SlPinhole->setMax(view.pinholeMax);
    }
    SlPinhole->setValue(view.pinhole);
    EdPinhole->setText(QString::fromStdString(view.pinholeText));
    // These five are shown or hidden as one. EdPinhole is not among them: it gets its text but
    // stays hidden.
    for (QWidget* widget : std::initializer_list<QWidget*>{SlPinhole, LAiry, LAiry1, LZRes, LZRes1})
        widget->setVisible(view.pinholeVisible);
    LAiry->setCaption(QString::fromStdString(view.airy));
    LZRes->setCaption(QString::fromStdString(view.slice));

    SlIntTime->setValue(view.speedValue);
    LIntTime->setCaption(QString::fromStdString(view.intTime));
    LScanTime->setCaption(QString::fromStdString(view.scanTime));
    AvMode->setText(QString::fromStdString(view.avMode));
    AvMethod->setText(QString::fromStdString(view.avMethod));
    AvNumber->setText(QString::fromStdString(view.avNumber));
    // The two buttons share one place, so they always get opposite settings. While continuous
    // averaging runs, "Finish Scan" stands where "Contin. Scan" was.
    CmdRun->setVisible(!view.continuousAveraging);
    CmdRun->setEnabled(!view.continuousAveraging);
    CmdFinishScan->setVisible(view.continuousAveraging);
    CmdFinishScan->setEnabled(view.continuousAveraging);

    Zoom->setCaption(QString::fromStdString(view.zoom));
    Rotation->setCaption(QString::fromStdString(view.rotation));
    OffsetX->setCaption(QString::fromStdString(view.offsetX));
    OffsetY->setCaption(QString::fromStdString(view.offsetY));

    // With a fixed stage the caption and the name of the objective both disappear, which frees the
    // place for the radios.
    Label2->setVisible(!view.fixedStage);
    LObjective->setVisible(!view.fixedStage);
    LObjective->setCaption(QString::fromStdString(view.objective));
    for (int i = 0; i < 2; ++i) {
        const ObjectiveRadioView& objective = view.objectives[static_cast<std::size_t>(i)];
        platform::PackRadio* radio = ObObjective[i];
        radio->setVisible(objective.visible);
        if (objective.visible)
            radio->setCaption(QString::fromStdString(objective.caption));
        // The long-caption setting: a smaller font, so that the caption fits on the button.
        QFont font = radio->font();
        // Set in both cases, so a radio that had a long caption before goes back to 8.25 points
        // when its caption is short again.
        font.setPointSizeF(objective.longCaption ? 7 : 8.25);
        radio->setFont(font);
        if (objective.chosen && !radio->value())
            radio->setValue(true);
    }

    ShowScanTypePictures(ScanTypePic, view.scanType);
}

} // namespace kyr710
