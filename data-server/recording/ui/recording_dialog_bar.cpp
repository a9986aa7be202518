// The plain tool panels.
#include <data-server/recording/ui/recording_dialog_bar.h>

#include <data-server/panels/bars/channels_dialog_bar.h>
#include <data-server/panels/bars/dialog_bar_with_pipes.h>
#include <data-server/panels/bars/ui/axis_ratio_dialog_bar_window.h>
#include <data-server/panels/bars/ui/channels_dialog_bar_window.h>
#include <data-server/panels/bars/ui/colocalisation_dialog_bar_window.h>
#include <data-server/panels/bars/ui/cut_dialog_bar_window.h>
#include <data-server/panels/bars/ui/gallery_dialog_bar_window.h>
#include <data-server/panels/bars/ui/histogram_dialog_bar_window.h>
#include <data-server/panels/bars/ui/intensity_profile_dialog_bar_window.h>
#include <data-server/panels/bars/ui/linscan_xy_dialog_bar_window.h>
#include <data-server/panels/bars/ui/mean_of_line_dialog_bar_window.h>
#include <data-server/panels/bars/ui/mean_of_roi_dialog_bar_window.h>
#include <data-server/panels/bars/ui/ortho_dialog_bar_window.h>
#include <data-server/panels/bars/ui/overlay_dialog_bar_window.h>
#include <data-server/panels/bars/ui/print_dialog_bar_window.h>
#include <data-server/panels/bars/ui/profile_dialog_bar_window.h>
#include <data-server/panels/bars/ui/pseudo3d_dialog_bar_window.h>
#include <data-server/panels/bars/ui/render3d_dialog_bar_window.h>
#include <data-server/panels/bars/ui/scan_mean_of_roi_dialog_bar_window.h>
#include <data-server/panels/bars/ui/slice_dialog_bar_window.h>
#include <data-server/panels/bars/ui/topography_dialog_bar_window.h>
#include <data-server/panels/bars/ui/zoom_dialog_bar_window.h>
#include <data-server/views/ui/recording_view_status_dialog_bar.h>

#include <QScrollArea>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace ostra {

namespace {

// The panel's client: the commands of the bar's own windows in it go to the panel.
class CommandPanel final : public QWidget, public CommandReceiver {
public:
    // Only the reference is kept and nothing is called on it here, so the dock can pass itself
    // while it is still being constructed.
    CommandPanel(CommandReceiver& target, QWidget* parent) : QWidget(parent), m_target(target) {}
    int onCommand(unsigned id, int notification, QWidget* control) override {
        return m_target.onCommand(id, notification, control);
    }

private:
    CommandReceiver& m_target;
};

} // namespace

// There is no default label, so a compiler that warns about unhandled enumerators can point out a
// bar added later.
bool UsesImageData(RecordingDialogBar bar) {
    switch (bar) {
    case RecordingDialogBar::Readout:
    case RecordingDialogBar::Channels:
    case RecordingDialogBar::Colocalisation:
    case RecordingDialogBar::MeanOfRois:
    case RecordingDialogBar::Topography:
    case RecordingDialogBar::Render3d:
    case RecordingDialogBar::MeanOfLine:
    case RecordingDialogBar::IntensityProfile:
    case RecordingDialogBar::Pseudo3d:
    case RecordingDialogBar::Histogram:
        return true;
    case RecordingDialogBar::Select:
    case RecordingDialogBar::Display:
    case RecordingDialogBar::LineScanDiagram:
    case RecordingDialogBar::LineScanXy:
    case RecordingDialogBar::Zoom:
    case RecordingDialogBar::ScanMeanOfRois:
    case RecordingDialogBar::AspectXz:
    case RecordingDialogBar::AspectXt:
    case RecordingDialogBar::Gallery:
    case RecordingDialogBar::Slice:
    case RecordingDialogBar::Overlay:
    case RecordingDialogBar::OrthogonalSections:
    case RecordingDialogBar::Cut:
    case RecordingDialogBar::Profile:
    case RecordingDialogBar::Print:
        return false;
    }
    // Reached only by a value that matches none of the labels.
    return false;
}

// These three bars also answer true in UsesImageData, so they need both pipes.
bool UsesChannelColours(RecordingDialogBar bar) {
    return bar == RecordingDialogBar::Channels || bar == RecordingDialogBar::Colocalisation ||
           bar == RecordingDialogBar::Histogram;
}

// HasWindowOfItsOwn calls this, so a bar added here counts there as well. The line-scan diagram
// bar is in this group but has no window class in NewBarWindow and gets the general one.
bool HasZoomSliceOrRatioWindow(RecordingDialogBar bar) {
    return bar == RecordingDialogBar::Channels || bar == RecordingDialogBar::Zoom ||
           bar == RecordingDialogBar::Slice || bar == RecordingDialogBar::AspectXz ||
           bar == RecordingDialogBar::AspectXt || bar == RecordingDialogBar::LineScanDiagram ||
           bar == RecordingDialogBar::LineScanXy;
}

// Of the bars named in UsesImageData, only Readout yields false here.
bool HasWindowOfItsOwn(RecordingDialogBar bar) {
    return bar == RecordingDialogBar::Select || bar == RecordingDialogBar::Display ||
           bar == RecordingDialogBar::MeanOfRois || bar == RecordingDialogBar::ScanMeanOfRois ||
           bar == RecordingDialogBar::Gallery || bar == RecordingDialogBar::Pseudo3d ||
           bar == RecordingDialogBar::Profile || bar == RecordingDialogBar::Colocalisation ||
           bar == RecordingDialogBar::Print || bar == RecordingDialogBar::Histogram ||
           bar == RecordingDialogBar::Topography || bar == RecordingDialogBar::Render3d ||
           bar == RecordingDialogBar::Overlay || bar == RecordingDialogBar::OrthogonalSections ||
           bar == RecordingDialogBar::Cut || bar == RecordingDialogBar::MeanOfLine ||
           bar == RecordingDialogBar::IntensityProfile || HasZoomSliceOrRatioWindow(bar);
}

// The casts are unchecked: `state` must really be the state class that belongs to `bar`, as a
// mismatched pair is undefined behaviour. The window is created without a parent argument and
// handed over as a raw pointer, so the caller has to see to its lifetime.
CExtendedDialogBar* NewBarWindow(RecordingDialogBar bar, CDialogBarWithPipes& state) {
    if (bar == RecordingDialogBar::MeanOfRois)
        return new CMeanOfRoiDialogBarWindow(static_cast<CMeanOfRoiDialogBar&>(state));
    if (bar == RecordingDialogBar::ScanMeanOfRois)
        return new CScanMeanOfRoiDialogBarWindow(static_cast<CScanMeanOfRoiDialogBar&>(state));
    if (bar == RecordingDialogBar::Gallery)
        return new CGalleryDialogBarWindow(static_cast<CGalleryDialogBar&>(state));
    if (bar == RecordingDialogBar::Pseudo3d)
        return new CPseudo3dDialogBarWindow(static_cast<CPseudo3dDialogBar&>(state));
    if (bar == RecordingDialogBar::Profile)
        return new CProfileDialogBarWindow(static_cast<CProfileDialogBar&>(state));
    if (bar == RecordingDialogBar::Colocalisation)
        return new CColocalisationDialogBarWindow(static_cast<CColocalisationDialogBar&>(state));
    if (bar == RecordingDialogBar::Print)
        return new CPrintDialogBarWindow(static_cast<CPrintDialogBar&>(state));
    if (bar == RecordingDialogBar::Histogram)
        return new CHistogramDialogBarWindow(static_cast<CHistogramDialogBar&>(state));
    if (bar == RecordingDialogBar::Topography)
        return new CTopographyDialogBarWindow(static_cast<CTopographyDialogBar&>(state));
    if (bar == RecordingDialogBar::Render3d)
        return new CRender3dDialogBarWindow(static_cast<CRender3dDialogBar&>(state));
    if (bar == RecordingDialogBar::Channels)
        return new CChannelsDialogBarWindow(static_cast<CChannelsDialogBar&>(state));
    if (bar == RecordingDialogBar::Zoom)
        return new CZoomDialogBarWindow(static_cast<CZoomDialogBar&>(state));
    if (bar == RecordingDialogBar::Slice)
        return new CSliceDialogBarWindow(static_cast<CSliceDialogBar&>(state));
    // Both aspect bars share one window class, which is given the state but not `bar`; whatever
    // tells them apart has to come from the state.
    if (bar == RecordingDialogBar::AspectXz || bar == RecordingDialogBar::AspectXt)
        return new CAspectRatioDialogBarWindow(static_cast<CAspectRatioDialogBar&>(state));
    if (bar == RecordingDialogBar::LineScanXy)
        return new CLinscanXyDialogBarWindow(static_cast<CLinscanXyDialogBar&>(state));
    if (bar == RecordingDialogBar::Overlay)
        return new COverlayDialogBarWindow(static_cast<COverlayDialogBar&>(state));
    if (bar == RecordingDialogBar::OrthogonalSections)
        return new COrthoDialogBarWindow(static_cast<COrthoDialogBar&>(state));
    if (bar == RecordingDialogBar::Cut)
        return new CCutDialogBarWindow(static_cast<CCutDialogBar&>(state));
    if (bar == RecordingDialogBar::MeanOfLine)
        return new CMeanOfLineDialogBarWindow(static_cast<CMeanOfLineDialogBar&>(state));
    if (bar == RecordingDialogBar::IntensityProfile)
        return new CIntensityProfileDialogBarWindow(
            static_cast<CIntensityProfileDialogBar&>(state));
    // Select, Display and LineScanDiagram end up here: they need no more than the common base of
    // the states, hence no cast.
    return new CDialogBarWithPipesWindow(state);
}

// The state is kept as a plain pointer and is not owned; it must outlive the panel, whose
// destructor still calls it. The tool buttons are made first, then the listener is set and Sync
// run, because Sync only updates buttons already in m_buttons.
CRecordingDialogBarStandIn::CRecordingDialogBarStandIn(RecordingDialogBar kind,
                                                       CDialogBarWithPipes* state, QWidget* content,
                                                       QWidget* parent)
    : QDockWidget(parent), m_kind(kind), m_state(state), m_content(content) {
    // The name is built from the enumerator's number, so a kind with value 3 becomes "bar3".
    // QMainWindow::saveState identifies docks by this name, so renumbering the enumeration changes
    // their identity.
    setObjectName(QStringLiteral("bar%1").arg(static_cast<int>(kind)));
    setFeatures(QDockWidget::NoDockWidgetFeatures);
    // An empty widget replaces the default title bar, so no caption is drawn.
    setTitleBarWidget(new QWidget(this));
    auto* panel = new CommandPanel(*this, this);
    if (state) {
        panel->setMinimumWidth(kWidth);
        // A column of buttons scrolls rather than making the frame as tall as itself.
        panel->setMaximumWidth(kWidth);
        auto* scroll = new QScrollArea(this);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The panel is still empty when it is set below; being resizable lets the scroll area
        // adapt its size as the buttons are added later.
        scroll->setWidgetResizable(true);
        scroll->setWidget(panel);
        // Room for the vertical scroll bar is added outside the panel's fixed width, so the bar
        // does not cover the buttons. With a scroll bar extent of 16 the area is 160 + 16 = 176
        // wide.
        scroll->setFixedWidth(kWidth + scroll->style()->pixelMetric(QStyle::PM_ScrollBarExtent));
        setWidget(scroll);
    } else {
        // The scan-information bar is as large as its table when there is room.
        panel->setMinimumSize(kWidth, 1);
        setWidget(panel);
    }
    auto* layout = new QVBoxLayout(panel);
    if (content) {
        // From here the panel deletes the content along with itself, unless TakeContent is called
        // first. Changing the parent hides a widget, which is why show() follows.
        content->setParent(panel);
        layout->addWidget(content);
        content->show();
    }
    // Without a state there are no buttons to mirror and no changes to listen for.
    if (!state)
        return;
    for (int s = 0; s < state->StripCount(); ++s) {
        const ToolbarStripModel& strip = state->Strip(s);
        for (int i = 0; i < strip.Count(); ++i) {
            const auto& button = static_cast<const CBarButton&>(strip.At(i));
            // Static entries and those without a command get no tool button and no map entry, so
            // Sync passes over them too.
            if (button.IsStatic() || button.commandId == 0)
                continue;
            auto* tool = new QToolButton(panel);
            tool->setCheckable(button.HasToggleBit());
            layout->addWidget(tool);
            // The id is copied so that the handlers below do not depend on the strip entry staying
            // where it is.
            const std::int32_t id = button.commandId;
            // Ids are expected to be unique across all strips of the bar: the map holds one tool
            // button for an id, the last one made.
            m_buttons[id] = tool;
            // A change by code follows the state; a click is the bar's click.
            QObject::connect(tool, &QAbstractButton::toggled, this,
                             [this, id](bool checked) { (void)m_state->SetCheck(id, checked); });
            // Unlike toggled, clicked is not emitted by setChecked, so a refresh in Sync posts no
            // command.
            QObject::connect(tool, &QAbstractButton::clicked, this,
                             [this, id] { m_state->PostCommand(id); });
        }
    }
    state->SetChangeListener([this] { Sync(); });
    // The tool buttons were created without text or check, so the first fill must not wait for a
    // change.
    Sync();
}

// The listener captures this panel; left in place, the next change of the state would call into a
// destroyed object.
CRecordingDialogBarStandIn::~CRecordingDialogBarStandIn() {
    if (m_state)
        m_state->SetChangeListener({});
}

// Requires a state: it is reached only from the constructor, past its null check, and from the
// listener set there. Buttons are matched by id rather than position, and the strips are read anew
// on every run.
void CRecordingDialogBarStandIn::Sync() {
    for (int s = 0; s < m_state->StripCount(); ++s) {
        const ToolbarStripModel& strip = m_state->Strip(s);
        for (int i = 0; i < strip.Count(); ++i) {
            const auto& button = static_cast<const CBarButton&>(strip.At(i));
            const auto found = m_buttons.find(button.commandId);
            if (found == m_buttons.end())
                continue;
            QAbstractButton* tool = found->second;
            tool->setText(QString::fromUtf8(button.Label()));
            tool->setEnabled(button.IsEnabled());
            tool->setVisible(!button.IsHidden());
            // setChecked emits toggled, which calls SetCheck on the state and may lead back here.
            // The tool button has its new value before the signal goes out, so a nested run finds
            // both sides equal and the recursion ends. For example, state on and tool off: the
            // tool turns on, SetCheck(id, true) follows, and a second pass has nothing to change.
            if (tool->isChecked() != button.IsChecked())
                tool->setChecked(button.IsChecked());
        }
    }
}

// Also null for the static entries of the bar, as they are not in the map.
QAbstractButton* CRecordingDialogBarStandIn::Button(std::int32_t id) const {
    const auto found = m_buttons.find(id);
    return found == m_buttons.end() ? nullptr : found->second;
}

// The pipe comes from the state if there is one, else from a readout bar held as content, else
// from the panel itself.
CImagePipe& CRecordingDialogBarStandIn::ImagePipe() {
    if (m_state)
        return m_state->ImagePipe();
    // A null content fails the cast, so after TakeContent a panel without a state answers with its
    // own pipe; a reference fetched earlier may be to a different one.
    if (auto* readout = dynamic_cast<CRecordingViewStatusDialogBar*>(m_content))
        return readout->ContainerPipe();
    return m_imagePipe;
}

CChannelColorPipe& CRecordingDialogBarStandIn::ChannelColorPipe() {
    return m_state ? m_state->ChannelColorPipe() : m_channelColorPipe;
}

// The caller becomes responsible for the widget, which now has no parent to delete it. A second
// call returns null.
QWidget* CRecordingDialogBarStandIn::TakeContent() {
    QWidget* content = m_content;
    if (content) {
        // Hidden first because a widget without a parent is a top-level window.
        content->hide();
        content->setParent(nullptr);
    }
    m_content = nullptr;
    return content;
}

// Returns 1 for a command dealt with here and 0 otherwise. The cast yields null for other bars and
// for the readout panel's missing state, so those always return 0.
int CRecordingDialogBarStandIn::onCommand(unsigned id, int, QWidget*) {
    if (auto* channels = dynamic_cast<CChannelsDialogBar*>(m_state);
        channels && id == CChannelsDialogBar::kChannelColorsChanged) {
        channels->OnChannelColorsChanged();
        return 1;
    }
    return 0;
}

} // namespace ostra
