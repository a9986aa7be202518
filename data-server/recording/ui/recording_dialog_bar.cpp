// The plain tool panels.
#include <data-server/recording/ui/recording_dialog_bar.h>

#include <data-server/interface/pipes/pipes.h>

#include <QToolButton>
#include <QVBoxLayout>

namespace ostra {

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
    return false;
}

bool UsesChannelColours(RecordingDialogBar bar) {
    return bar == RecordingDialogBar::Channels || bar == RecordingDialogBar::Colocalisation ||
           bar == RecordingDialogBar::Histogram;
}

CRecordingDialogBarStandIn::CRecordingDialogBarStandIn(RecordingDialogBar kind,
                                                       COptionsPipe& options, QWidget* parent)
    : QDockWidget(parent), m_kind(kind) {
    setObjectName(QStringLiteral("bar%1").arg(static_cast<int>(kind)));
    setFeatures(QDockWidget::NoDockWidgetFeatures);
    setTitleBarWidget(new QWidget(this));
    auto* content = new QWidget(this);
    content->setMinimumSize(kWidth, 1);
    content->setMaximumWidth(kWidth);
    setWidget(content);
    new QVBoxLayout(content);
    namespace B = DialogBarButton;
    if (kind == RecordingDialogBar::Select) {
        AddButton(B::kChannels, "Chan", options.GetShowChannelsToolbar());
        AddButton(B::kZoom, "Zoom", options.GetShowZoomToolbar());
        AddButton(B::kSlice, "Slice", options.GetShowSliceToolbar());
        AddButton(B::kOverlay, "Overlay", options.GetShowOverlayToolbar());
        AddButton(B::kCrop, "Crop", false);
    } else if (kind == RecordingDialogBar::Display) {
        AddButton(B::kStatusInImage, "Status", options.GetStatusDisplayInImageWindow());
    }
}

void CRecordingDialogBarStandIn::AddButton(std::int32_t id, const char* text, bool checked) {
    auto* button = new QToolButton(widget());
    button->setText(QString::fromLatin1(text));
    button->setCheckable(true);
    button->setChecked(checked);
    widget()->layout()->addWidget(button);
    m_buttons[id] = button;
}

QAbstractButton* CRecordingDialogBarStandIn::Button(std::int32_t id) const {
    const auto found = m_buttons.find(id);
    return found == m_buttons.end() ? nullptr : found->second;
}

} // namespace ostra
