// The base of every view and pane of a correlation window.
#include <data-server/correlation/presentation/ui/fcs_view.h>

#include <data-server/correlation/dialogs/ui/method_info_dialog.h>
#include <data-server/correlation/model/fcs_data_container.h>
#include <data-server/correlation/model/fcs_document.h>
#include <data-server/correlation/presentation/fcs_view_rules.h>
#include <data-server/correlation/presentation/fcs_window_manager.h>
#include <data-server/correlation/presentation/ui/fcs_multi_pane_view.h>
#include <data-server/views/ui/frame_command_event.h>

#include <platform/sync/message_queue.h>

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>

namespace ostra {

using namespace FcsViewSelectButton;

// Document, data and bars are reached through the manager, which is held by reference and so has
// to outlive every view built on it.
CFcsView::CFcsView(FcsViewType type, CFcsWindowManager& manager, QWidget* parent)
    : QWidget(parent), m_type(type), m_manager(manager) {
    // Qt no longer erases the background before a paint, so each paintEvent override has to cover
    // the whole area it is asked for; the base one fills it with white.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
}

CFcsView::~CFcsView() = default;

CFcsDocument* CFcsView::Document() const {
    return m_manager.Document();
}

CFcsDataContainer* CFcsView::Data() const {
    CFcsDocument* document = Document();
    return document ? document->GetDataContainer() : nullptr;
}

// Null when there is no parent or the parent is of another type, so callers have to test the
// result, as focusInEvent does.
CFcsMultiPaneView* CFcsView::Container() const {
    return dynamic_cast<CFcsMultiPaneView*>(parentWidget());
}

// Runs its body once; later calls return at the flag, which is set only after the bar and the
// status have been brought up to date.
void CFcsView::OnInitialUpdate() {
    if (m_initialised)
        return;
    // The frame's menu is not used by correlation windows.
    for (QWidget* w = parentWidget(); w; w = w->parentWidget())
        if (auto* frame = qobject_cast<QMainWindow*>(w)) {
            // menuWidget() is asked because menuBar() would create an empty menu bar where none
            // exists. The menu is detached before it is deleted, so the main window keeps no
            // pointer to a destroyed widget.
            if (QWidget* menu = frame->menuWidget()) {
                frame->setMenuWidget(nullptr);
                delete menu;
            }
            // Only the nearest main window above the view loses its menu; outer ones stay
            // untouched.
            break;
        }
    UpdateViewSelectBar();
    OnTick();
    m_initialised = true;
}

void CFcsView::EnterAndUpdate() {
    OnEnter();
    UpdateContents();
}

std::int32_t CFcsView::OnOperationUpdate(CFcsOperation*) {
    // A call from another thread is only counted, through the atomic fetch_add, and returns before
    // the plain counter below, which belongs to the queue's owner thread. Both paths return 0.
    if (!platform::uiQueue().isOwnerThread()) {
        s_offThreadUpdates.fetch_add(1);
        return 0;
    }
    ++m_operationUpdates;
    return 0;
}

// A common length of 0 counts as not yet determined and makes the manager equalise the bars; any
// other value is returned as it stands.
std::int32_t CFcsView::GetCommonBarLength() {
    const std::int32_t length = m_manager.CommonBarLength();
    return length != 0 ? length : m_manager.EqualizeBarLengths();
}

std::optional<ControlSize> CFcsView::GetPreferredSize() {
    return ControlSize{0, GetCommonBarLength()};
}

std::int32_t CFcsView::GetResultCount() {
    CFcsDataContainer* data = Data();
    return data ? CountResultRows(*data) : 0;
}

CFcsOperation* CFcsView::GetCurrentOperation(bool purge) {
    CFcsDocument* document = Document();
    return document ? document->GetCurrentOperation(purge) : nullptr;
}

void CFcsView::UpdateViewSelectBar() {
    CFcsViewSelectDialogBar* bar = m_manager.ViewSelectBar();
    CFcsDocument* document = Document();
    if (!bar)
        return;
    // Without a document the rules get 0 rows and not busy.
    ApplyViewSelectRules(*bar, GetResultCount(), document && IsDocumentBusy(*document));
}

void CFcsView::OnTick() {
    if (CFcsDocument* document = Document())
        ShowOperationStatus(*document, m_manager.StatusBar(), [this](CFcsOperation* operation) {
            (void)m_manager.NotifyActiveView(operation);
        });
}

bool CFcsView::ShowViewSelectBar(bool show) {
    return m_manager.ShowBar(FcsBar::ViewSelect, show);
}

bool CFcsView::ShowCorrelationBar(bool show) {
    return m_manager.ShowBar(FcsBar::Correlation, show);
}

bool CFcsView::ShowPrintBar(bool show) {
    return m_manager.ShowBar(FcsBar::Print, show);
}

bool CFcsView::ShowTableBar(bool show) {
    CFcsViewSelectDialogBar* bar = m_manager.ViewSelectBar();
    // A request to show is honoured only while the selection bar has its columns on: show = true
    // with columns off reaches the manager as false and hides the table bar.
    return m_manager.ShowBar(FcsBar::Table, show && bar && bar->IsColumnsOn());
}

bool CFcsView::CheckViewButton(std::int32_t command) {
    CFcsViewSelectDialogBar* bar = m_manager.ViewSelectBar();
    return bar && bar->CheckButton(command) != 0;
}

// The results are dropped, so a bar that cannot be shown does not keep the later ones from being
// set.
void CFcsView::EnterWithBars(bool print, bool correlation, bool table, std::int32_t button) {
    UpdateViewSelectBar();
    (void)ShowPrintBar(print);
    (void)ShowViewSelectBar(true);
    (void)ShowCorrelationBar(correlation);
    (void)ShowTableBar(table);
    (void)CheckViewButton(button);
}

bool CFcsView::PostCommandToParent(std::int32_t command) {
    // The event is delivered from the event loop after the current handler has returned, and Qt
    // then deletes it. The result is true even without a parent, when nothing is posted.
    if (QWidget* parent = parentWidget())
        QCoreApplication::postEvent(parent, new CFrameCommandEvent(command));
    return true;
}

// True means the id was recognised, not that the work succeeded: kSaveData without a document does
// nothing and still returns true. View switches are tested first, so an id that ViewSwitchOf knows
// never reaches the switch below.
bool CFcsView::HandleOwnCommand(std::int32_t id) {
    if (const std::optional<FcsViewType> type = ViewSwitchOf(id)) {
        (void)m_manager.SwitchToView(*type);
        return true;
    }
    CFcsDocument* document = Document();
    switch (id) {
    case CFcsStatusBar::kStopCommand:
        if (document)
            document->RequestStopCurrentOperation();
        return true;
    case kColumns:
        (void)ShowTableBar(true);
        return true;
    case kSaveData:
        if (document)
            (void)document->Save();
        return true;
    case kExport:
        if (document)
            (void)document->Export();
        return true;
    case kMethodInfo: {
        CFcsDataContainer* data = Data();
        std::int32_t current = 0, repeat = 0;
        if (data)
            (void)data->GetContainerPair(current, repeat);
        CMethodInfoDialog dialog(this);
        // A negative current index is raised to 0, so -1 shows the parameters at index 0; without
        // data the dialog is given null.
        dialog.SetMethod(data ? data->GetMeasureParameters(std::max(current, 0)) : nullptr);
        (void)dialog.DoModal();
        return true;
    }
    default:
        return false;
    }
}

void CFcsView::NotifyObserver(std::uint32_t command) {
    if (m_observer)
        m_observer(command);
}

void CFcsView::OnCommand(std::uint32_t command) {
    (void)HandleOwnCommand(std::int32_t(command));
    // The observer hears of each command that arrives here, including ids HandleOwnCommand did not
    // recognise, and only after the view has acted on it.
    NotifyObserver(command);
}

bool CFcsView::RenderToDC(QPainter&, const QRect&, double, double) {
    return false;
}

bool CFcsView::HandleKeyDown(QKeyEvent& event) {
    // The base handler is called by its qualified name, because the view's own keyPressEvent leads
    // back here and would recurse without end.
    QWidget::keyPressEvent(&event);
    return false;
}

bool CFcsView::HandleKeyUp(QKeyEvent& event) {
    QWidget::keyReleaseEvent(&event);
    return false;
}

bool CFcsView::event(QEvent* e) {
    if (e->type() == CFrameCommandEvent::EventType()) {
        const std::int32_t command = static_cast<CFrameCommandEvent*>(e)->Command();
        // Ticks arrive as command events too, but go to OnTick alone, so neither OnCommand nor the
        // observer sees them.
        if (command == kFcsTickTimer)
            OnTick();
        else
            OnCommand(std::uint32_t(command));
        return true;
    }
    return QWidget::event(e);
}

void CFcsView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
}

void CFcsView::keyPressEvent(QKeyEvent* e) {
    (void)HandleKeyDown(*e);
}

void CFcsView::keyReleaseEvent(QKeyEvent* e) {
    (void)HandleKeyUp(*e);
}

void CFcsView::focusInEvent(QFocusEvent* e) {
    QWidget::focusInEvent(e);
    if (CFcsMultiPaneView* container = Container())
        container->SetFocusedPane(this);
}

} // namespace ostra
