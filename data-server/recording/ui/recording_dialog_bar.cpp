// The plain tool panels.
#include <data-server/recording/ui/recording_dialog_bar.h>

namespace ostra {

CRecordingDialogBarStandIn::CRecordingDialogBarStandIn(RecordingDialogBar kind, QWidget* parent)
    : QDockWidget(parent), m_kind(kind) {
    setObjectName(QStringLiteral("bar%1").arg(static_cast<int>(kind)));
    setFeatures(QDockWidget::NoDockWidgetFeatures);
    setTitleBarWidget(new QWidget(this));
    auto* content = new QWidget(this);
    content->setMinimumSize(kWidth, 1);
    content->setMaximumWidth(kWidth);
    setWidget(content);
}

} // namespace ostra
