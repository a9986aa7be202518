// The stand-in view of a correlation window.
#include <data-server/correlation/presentation/ui/fcs_stand_in_view.h>

#include <data-server/core/string_table.h>
#include <data-server/correlation/jobs/fcs_operation.h>
#include <data-server/correlation/model/fcs_document.h>
#include <data-server/correlation/presentation/fcs_window_manager.h>
#include <data-server/views/ui/frame_command_event.h>

#include <platform/sync/message_queue.h>

#include <QPainter>

#include <algorithm>
#include <array>

namespace ostra {

namespace {

using namespace FcsViewSelectButton;

// The view select commands and the view types they switch to.
constexpr std::array<std::pair<std::int32_t, FcsViewType>, 8> kSwitches{{
    {kCorrelation, eFcsViewCorrelation},
    {kFit, eFcsViewFit},
    {kCoincidence, eFcsViewCoincidence},
    {kCut, eFcsViewCut},
    {kCarrier, eFcsViewCarrier},
    {kKinetics, eFcsViewKinetics},
    {kDiagrams, eFcsViewDiagrams},
    {kPreview, eFcsViewPreview},
}};

std::int32_t ButtonOf(FcsViewType type) {
    for (const auto& [command, viewType] : kSwitches)
        if (viewType == type)
            return command;
    return kPreview; // the documentation editor is shown as the preview
}

} // namespace

CFcsStandInView::CFcsStandInView(FcsViewType type, CFcsWindowManager& manager, QWidget* parent)
    : QWidget(parent), m_type(type), m_manager(manager) {
    setObjectName(QStringLiteral("fcsView%1").arg(int(type)));
    setAutoFillBackground(false);
    setFocusPolicy(Qt::StrongFocus);
}

QString CFcsStandInView::Name() const {
    static constexpr std::array<const char*, 11> kNames{
        "",        "",         "Correlation", "Fit",     "Coincidence",         "Cut",
        "Carrier", "Kinetics", "Diagrams",    "Preview", "Documentation Editor"};
    return QString::fromLatin1(kNames[std::size_t(m_type)]);
}

bool CFcsStandInView::event(QEvent* e) {
    if (e->type() == CFrameCommandEvent::EventType()) {
        if (static_cast<CFrameCommandEvent*>(e)->Command() == kTickTimer)
            OnTick();
        return true;
    }
    return QWidget::event(e);
}

void CFcsStandInView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(QColor(128, 128, 128));
    painter.drawText(rect(), Qt::AlignCenter, Name());
}

void CFcsStandInView::OnTick() {
    CFcsDocument* document = m_manager.Document();
    CFcsStatusBar* status = m_manager.StatusBar();
    if (!document || !status)
        return;
    CFcsOperation* operation = document->GetCurrentOperation(false);
    if (!operation) {
        status->SetStatus(false, false, false, CFcsStatusBar::kReadyTextId, 0.0, "");
        return;
    }
    const bool finished = operation->IsFinished();
    if (finished)
        status->SetStatus(false, false, false, CFcsStatusBar::kReadyTextId,
                          operation->GetProgress(), "");
    else
        status->SetStatus(true, operation->HasStopEvent(), true, operation->GetStatusTextId(),
                          operation->GetProgress(), operation->GetStatusText());
    if (operation->GetNotifyViews())
        (void)m_manager.NotifyActiveView(operation);
    if (finished)
        (void)document->GetCurrentOperation(true);
}

std::int32_t CFcsStandInView::OnOperationUpdate(CFcsOperation*) {
    if (!platform::uiQueue().isOwnerThread()) {
        s_offThreadUpdates.fetch_add(1);
        return 0;
    }
    ++m_operationUpdates;
    return 0;
}

std::int32_t CFcsStandInView::CommonBarLength() {
    const std::int32_t length = m_manager.CommonBarLength();
    return length != 0 ? length : m_manager.EqualizeBarLengths();
}

std::optional<ControlSize> CFcsStandInView::GetPreferredSize() {
    const std::int32_t bars = CommonBarLength();
    switch (m_type) {
    case eFcsViewCorrelation:
    case eFcsViewFit:
        return ControlSize{400, std::max(300, bars)};
    case eFcsViewDocumentationEditor:
    case eFcsViewPreview:
        return ControlSize{300, std::max(400, bars)};
    case eFcsViewCoincidence:
        return ControlSize{240, 180};
    case eFcsViewCut:
    case eFcsViewCarrier:
    case eFcsViewKinetics:
    case eFcsViewDiagrams:
        return ControlSize{0, bars};
    }
    return std::nullopt;
}

void CFcsStandInView::UpdateViewSelectBar() {
    CFcsViewSelectDialogBar* bar = m_manager.ViewSelectBar();
    if (!bar)
        return;
    // Without results the fit and coincidence views have nothing to show; the views of the
    // positions are reached by their commands only.
    (void)bar->EnableButton(kCorrelation, true);
    (void)bar->EnableButton(kFit, false);
    (void)bar->EnableButton(kCoincidence, false);
    for (std::int32_t hidden : {kCut, kCarrier, kKinetics, kDiagrams}) {
        (void)bar->EnableButton(hidden, false);
        (void)bar->ShowButton(hidden, false);
    }
    for (std::int32_t usable : {kPreview, kCopyGraphs, kSaveData, kExport, kColumns, kCopyTable,
                                kSaveTable, kMethodInfo, kClose})
        (void)bar->EnableButton(usable, true);
}

void CFcsStandInView::ShowTableBar(bool show) {
    CFcsViewSelectDialogBar* bar = m_manager.ViewSelectBar();
    (void)m_manager.ShowBar(FcsBar::Table, show && bar && bar->IsColumnsOn());
}

void CFcsStandInView::OnEnter() {
    UpdateViewSelectBar();
    const bool correlation = m_type == eFcsViewCorrelation;
    const bool report = m_type == eFcsViewPreview || m_type == eFcsViewDocumentationEditor;
    (void)m_manager.ShowBar(FcsBar::Print, report);
    (void)m_manager.ShowBar(FcsBar::ViewSelect, true);
    (void)m_manager.ShowBar(FcsBar::Correlation, correlation);
    ShowTableBar(!report);
    if (CFcsViewSelectDialogBar* bar = m_manager.ViewSelectBar())
        (void)bar->CheckButton(ButtonOf(m_type));
}

void CFcsStandInView::OnLeave() {
    if (m_type == eFcsViewCorrelation)
        (void)m_manager.ShowBar(FcsBar::Correlation, false);
}

void CFcsStandInView::OnCommand(std::uint32_t command) {
    m_commands.push_back(command);
    if (m_observer)
        m_observer(command);
    const auto id = std::int32_t(command);
    for (const auto& [switchCommand, type] : kSwitches)
        if (switchCommand == id) {
            (void)m_manager.SwitchToView(type);
            return;
        }
    if (id == CFcsStatusBar::kStopCommand) {
        if (CFcsDocument* document = m_manager.Document())
            document->RequestStopCurrentOperation();
    } else if (id == kColumns) {
        ShowTableBar(true);
    }
}

} // namespace ostra
