// Step 5: the method's summary and the output buttons.
#include <user-interface/guided/ui/experiment_wizzard_scan.h>

#include <user-interface/guided/ui/guided_pictures.h>
#include <user-interface/guided/ui/step_controls.h>
#include <user-interface/shell/late_call.h>
#include <user-interface/shell/ui/arial_font.h>
#include <user-interface/shell/ui/shell_forms.h>

#include <platform/ui/forms/controls.h>
#include <platform/ui/ole_color.h>
#include <platform/ui/pack_controls.h>
#include <platform/ui/twips.h>

#include <QFont>
#include <QImage>
#include <QPixmap>

namespace kyr710 {
namespace {

// Sizes and places here are in twips, measured from the parent control. The upper frame ends at
// 120 + 5160 = 5280 and the save frame runs from 5400 to 6420, so the button row at 6600 clears it
// by 180. A taller frame means moving all that follows.
constexpr int kExperimentWizzardScanWidth = kSaveStepWidth;
constexpr int kExperimentWizzardScanHeight = kSaveStepHeight;
constexpr int kExperimentWizzardScanButtonsTop = 6600;
constexpr int kValueLeft = 2160;
constexpr platform::OleColor kCaptionGrey = 0x00E0E0E0;
constexpr platform::OleColor kWhite = 0x00FFFFFF;

// Makes a bold grey caption, 255 twips high. The parent widget owns the label, so callers may drop
// the returned pointer, as most rows of Build do.
platform::Label* Caption(QWidget* parent, const char* name, const char* text, int left, int top,
                         int width) {
    auto* label = new platform::Label(parent, text);
    label->setObjectName(name);
    label->setFont(Arial(8.25, true));
    label->setForeColor(kCaptionGrey);
    platform::placeTwips(*label, left, top, width, 255);
    return label;
}

// The white counterpart of Caption. It starts without text, which Render fills in from the model's
// view.
platform::Label* Value(QWidget* parent, const char* name, int left, int top, int width) {
    auto* label = new platform::Label(parent);
    label->setObjectName(name);
    label->setFont(Arial(8.25, true));
    label->setForeColor(kWhite);
    platform::placeTwips(*label, left, top, width, 255);
    return label;
}

// The band the chips take their colours from, one column per scale unit.
QPixmap SpectrumBand() {
    // The scale runs from 0 to kSpectrumWidth inclusive, hence the extra column: without it the
    // last setPixelColor of each row would fall outside the image.
    QImage band(kSpectrumWidth + 1, 2 * kSpectrumRow, QImage::Format_RGB32);
    for (int x = 0; x <= kSpectrumWidth; ++x) {
        const QColor colour = platform::colorFromOle(SpectrumColourAt(x));
        for (int y = 0; y < band.height(); ++y)
            band.setPixelColor(x, y, colour);
    }
    return QPixmap::fromImage(band);
}

} // namespace

// Build connects handlers that use m_model, which does not exist until the line after it. That
// works because the handlers read the pointer when they run, so Build itself must not fill a list
// or set an index that could set one off.
ExperimentWizzardScan::ExperimentWizzardScan(ShellForms& forms, GlobGuide& glob)
    : GuideStepForm(forms, glob, GuideWindow::Scan) {
    UseOwnLayout(kExperimentWizzardScanWidth, kExperimentWizzardScanHeight,
                 kExperimentWizzardScanButtonsTop);
    Build();
    m_model =
        std::make_unique<ScanSummaryModel>(forms.Functions().State(), glob.Guide(), glob.Scan());
}

ExperimentWizzardScan::~ExperimentWizzardScan() = default;

// Creates the controls and their connections once. Texts that depend on the method stay empty
// here; Render writes them, and can run again at no cost in new controls.
void ExperimentWizzardScan::Build() {
    FrameControl1 = AddFrame(this, "FrameControl1", kMethodCaption, 120, 120,
                             kExperimentWizzardScanWidth - 240, 5160);
    auto* panel = new platform::Label(FrameControl1);
    panel->setObjectName("Picture2");
    platform::setBackColor(*panel, kSummaryGrey);
    // The panel is 240 narrower than its frame and starts at 120, which leaves a margin of 120 on
    // both sides. The rows below are placed relative to this panel, not to the frame or the
    // window.
    platform::placeTwips(*panel, 120, 300, kExperimentWizzardScanWidth - 480, 4740);

    Caption(panel, "LTracks", "Tracks :", 120, 150, 1920);
    CTracks = new platform::ComboBox(panel);
    CTracks->setObjectName("CTracks");
    platform::placeTwips(*CTracks, kValueLeft, 120, 3000, 315);
    OnPersonsChange(CTracks, &platform::ComboBox::listIndexChanged,
                    [this](auto index) { m_model->ChooseTrack(index); });

    Caption(panel, "Label6", "Available Laser : ", 120, 600, 1920);
    Spectrum = new platform::Label(panel);
    Spectrum->setObjectName("Spectrum");
    // The pixmap is stretched to the label, so its pixel size need not match the 5400 twips given
    // to the band.
    Spectrum->setScaledContents(true);
    Spectrum->setPixmap(SpectrumBand());
    platform::placeTwips(*Spectrum, kValueLeft, 600, 5400, 180);
    Caption(panel, "NanoLabel0", "350 nm", kValueLeft, 810, 900);
    // This caption is 900 wide and starts 4500 along, so it ends exactly at the right end of the
    // band, at 5400.
    Caption(panel, "NanoLabel1", "720 nm", kValueLeft + 4500, 810, 900);
    for (int i = 0; i < kLaserChipCount; ++i) {
        auto* chip = new platform::Label(panel);
        chip->setObjectName(QString("LbSpectrum%1").arg(i));
        // Three chips to a row. Chip 4 has column 4 % 3 = 1 and row 4 / 3 = 1, so it sits at left
        // 480, top 1380.
        platform::placeTwips(*chip, 120 + 360 * (i % 3), 1080 + 300 * (i / 3), 300, 240);
        LbSpectrum[static_cast<std::size_t>(i)] = chip;
    }
    LLight = new platform::ListBox(panel);
    LLight->setObjectName("LLight");
    QFont courier("Courier New", 9);
    courier.setStyleHint(QFont::Monospace);
    courier.setBold(true);
    LLight->setFont(courier);
    LLight->setStyleSheet("QListWidget { color: white; background: rgb(128, 128, 128); }");
    platform::placeTwips(*LLight, kValueLeft, 1080, 4200, 900);
    // The list only displays: a selection goes at once.
    connect(LLight, &platform::ListBox::listIndexChanged, this, [this](int index) {
        // Clearing the selection changes the index to -1, which may call this handler again; the
        // test ends that second call at once.
        if (index >= 0)
            LLight->setCurrentRow(-1);
    });

    Caption(panel, "Label4", "Scan Mode : ", 120, 2160, 1920);
    ScanTypePic = AddScanTypePictures(panel, kValueLeft, 2040, 540);
    Caption(panel, "Label3", "Active Channels : ", 120, 2700, 1920);
    for (int k = 0; k < kSummaryChannelCount; ++k) {
        auto* channel = new platform::Label(panel);
        // Object names count from 1 while the array counts from 0: ChannelLabel2 is
        // ChannelLabel[1], placed 1080 to the right of the first.
        channel->setObjectName(QString("ChannelLabel%1").arg(k + 1));
        channel->setAlignment(Qt::AlignCenter);
        channel->setFont(Arial(8.25, true));
        channel->setFrameShape(QFrame::Box);
        platform::placeTwips(*channel, kValueLeft + k * 1080, 2640, 1020, 330);
        ChannelLabel[static_cast<std::size_t>(k)] = channel;
    }
    Caption(panel, "Label0", "Actual Objective : ", 120, 3120, 1920);
    LbActObjective = Value(panel, "LbActObjective", kValueLeft, 3120, 2100);
    Caption(panel, "Label5", "Scan Zoom : ", 120, 3420, 1920);
    LbZoom = Value(panel, "LbZoom", kValueLeft, 3420, 1200);
    Caption(panel, "Label9", "Total Scan time : ", 120, 3720, 1920);
    LbTotalScanTime = Value(panel, "LbTotalScanTime", kValueLeft, 3720, 2400);
    // Captions, object names and the values array share one order: range, slices, interval,
    // thickness. Render pairs its texts with the labels by the same index, so a reordering has to
    // be made in both methods.
    const char* const stackCaptions[] = {
        "Stack Range : ", "Slices In Range : ", "Slice Interval : ", "Slice Thickness : "};
    const char* const stackValues[] = {"LbStackRange", "LbFrameInRange", "LbIntervalZ",
                                       "LbOptSlice"};
    std::array<platform::Label*, 4> values{};
    for (int i = 0; i < 4; ++i) {
        const int left = 4320;
        const int top = 3120 + 300 * i;
        StackLabel[static_cast<std::size_t>(i)] =
            Caption(panel, QString("StackLabel%1").arg(i).toUtf8().constData(), stackCaptions[i],
                    left, top, 1440);
        values[static_cast<std::size_t>(i)] = Value(panel, stackValues[i], left + 1500, top, 1500);
        // The stack rows stay hidden until Render finds stackShown set in the view.
        StackLabel[static_cast<std::size_t>(i)]->hide();
        values[static_cast<std::size_t>(i)]->hide();
    }
    LbStackRange = values[0];
    LbFrameInRange = values[1];
    LbIntervalZ = values[2];
    LbOptSlice = values[3];

    FrameControl2 = AddFrame(this, "FrameControl2", "  Save ", 120, 5400,
                             kExperimentWizzardScanWidth - 240, 1020);
    const auto output = [this](const char* name, const char* caption, int left,
                               SummaryOutput what) {
        auto* button = new platform::PackButton(FrameControl2);
        button->setObjectName(name);
        button->setCaption(caption);
        platform::placeTwips(*button, left, 360, 1740, 480);
        connect(button, &platform::PackButton::clicked, this,
                [this, what] { Act([&] { (void)m_model->Output(what); }); });
        return button;
    };
    CmdSave = output("CmdSave", "Save", 120, SummaryOutput::Save);
    CmdSaveAs = output("CmdSaveAs", "Save As", 2040, SummaryOutput::SaveAs);
    SSPrint = output("SSPrint", "Multi Print", 3960, SummaryOutput::Print);
    SSExport = output("SSExport", "Export", 5880, SummaryOutput::Export);
}

void ExperimentWizzardScan::onLoad() {
    GuideStepForm::onLoad();
    Act([&] { m_model->Load(); });
}

// Qt sends a show event each time the window comes into view, so Activate can run many times for
// one Load.
void ExperimentWizzardScan::showEvent(QShowEvent* event) {
    GuideStepForm::showEvent(event);
    Act([&] { m_model->Activate(); });
}

// Program events go to the model through Dispatched, whereas loading, showing and the output
// buttons go through Act.
void ExperimentWizzardScan::Update(const FullEvent& event) {
    Dispatched([&] { m_model->Update(event); });
}

// Copies the model's whole view into the controls and reads nothing back from them. Whatever is to
// appear must therefore be in the view first; a text set on a control elsewhere is overwritten at
// the next call, with the scan time as the one exception.
void ExperimentWizzardScan::Render() {
    const ScanSummaryView& view = m_model->View();
    FrameControl1->setCaption(QString::fromStdString(view.methodCaption));
    // The list is emptied before it is filled, or each redraw would append the tracks once more.
    // The index is set last because it refers to the new entries; a negative one means no track is
    // chosen.
    CTracks->clearList();
    for (const TrackEntry& entry : view.tracks)
        CTracks->addListItem(QString::fromStdString(entry.text));
    if (view.trackIndex >= 0)
        (void)CTracks->setListIndex(view.trackIndex);
    CTracks->setEnabled(view.tracksEnabled);
    // The label array sets the bound, so the view must hold at least kSummaryChannelCount
    // channels; the chips below need kLaserChipCount in the same way.
    for (std::size_t k = 0; k < ChannelLabel.size(); ++k) {
        ChannelLabel[k]->setCaption(QString::fromStdString(view.channels[k].caption));
        platform::setBackColor(*ChannelLabel[k], view.channels[k].colour);
    }
    LLight->clearList();
    for (const std::string& line : view.laserLines)
        LLight->addListItem(QString::fromStdString(line));
    for (std::size_t i = 0; i < LbSpectrum.size(); ++i) {
        platform::setBackColor(*LbSpectrum[i], view.chips[i].colour);
        // Both cases set the shape, since a chip that had a border for one track may have none for
        // the next.
        LbSpectrum[i]->setFrameShape(view.chips[i].border ? QFrame::Box : QFrame::NoFrame);
    }
    LbActObjective->setCaption(QString::fromStdString(view.objective));
    LbZoom->setCaption(QString::fromStdString(view.zoom));
    // Without a value the label keeps the text it had, unlike the other fields, which are
    // overwritten even when empty.
    if (view.totalScanTime)
        LbTotalScanTime->setCaption(QString::fromStdString(*view.totalScanTime));
    const std::array<const std::string*, 4> stack{&view.stackRange, &view.slicesInRange,
                                                  &view.sliceInterval, &view.sliceThickness};
    const std::array<platform::Label*, 4> stackValues{LbStackRange, LbFrameInRange, LbIntervalZ,
                                                      LbOptSlice};
    for (std::size_t i = 0; i < stack.size(); ++i) {
        StackLabel[i]->setVisible(view.stackShown);
        stackValues[i]->setVisible(view.stackShown);
        // The text is written even while the row is hidden, so no values of an earlier method show
        // up when the row returns.
        stackValues[i]->setCaption(QString::fromStdString(*stack[i]));
    }
    ShowScanTypePictures(ScanTypePic, view.scanType);
}

} // namespace kyr710
