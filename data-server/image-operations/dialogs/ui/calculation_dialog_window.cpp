// The calculation dialogs' window: the recording boxes, picks, preview and buttons they share.
#include <data-server/image-operations/dialogs/ui/calculation_dialog_window.h>

#include <data-server/core/error_report.h>
#include <data-server/display/render/document_thumbnail.h>
#include <data-server/image-operations/dialogs/calculation_session.h>
#include <data-server/image-operations/dialogs/ui/calculation_form.h>
#include <data-server/recording/recording_document.h>
#include <data-server/ui/window_position.h>

#include <platform/ui/control_id.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetrics>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>

namespace ostra {

namespace {

using Box = CCalculationDialog::Box;
namespace Id = calculation_form::Id;

// "Unable to initialize the dialog box."
constexpr ErrorCodeWord kCalculationWindowInitFailed = 0x1200701F;

// Where a recording item keeps its thumbnail for the list.
constexpr int kThumbnailRole = Qt::UserRole + 1;

// Draws a recording item: its thumbnail (when it has one) and its title, white on black when
// selected, black on white otherwise.
class RecordingItemDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // The painter is shared with the view, so its pen and font are saved first and restored at the
    // end.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        const bool selected = option.state & QStyle::State_Selected;
        painter->save();
        painter->fillRect(option.rect, selected ? Qt::black : Qt::white);
        const QPixmap thumbnail = index.data(kThumbnailRole).value<QPixmap>();
        int x = option.rect.left() + 2;
        if (!thumbnail.isNull()) {
            const int top = option.rect.top() + (option.rect.height() - thumbnail.height()) / 2;
            painter->drawPixmap(QPoint(x, top), thumbnail);
            // The text moves by the nominal thumbnail size, not the picture's own width, so titles
            // line up beside narrower thumbnails. An item without a picture starts its title 2
            // pixels from the left edge.
            x += CCalculationDialog::kThumbnailSize + 6;
        }
        painter->setPen(selected ? Qt::white : Qt::black);
        painter->setFont(option.font);
        painter->drawText(
            QRect(x, option.rect.top(), option.rect.right() - x, option.rect.height()),
            Qt::AlignVCenter | Qt::AlignLeft, index.data(Qt::DisplayRole).toString());
        painter->restore();
    }
    // The height follows the same formula as RecordingItemHeight(), so that list rows and the
    // closed box agree; change both together.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setHeight(CCalculationDialog::kThumbnailSize + option.fontMetrics.height() + 4);
        return size;
    }
};

// A combo box may put a delegate of its own back (its popup style decides, and a change of style
// or palette makes it decide again): ours is put back before the list can open.
class RecordingDelegateKeeper final : public QObject {
public:
    using QObject::QObject;
    // Returns false throughout, so the box still handles the event after its delegate has been put
    // back. The type test avoids making a new delegate on each click or key.
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::KeyPress:
        case QEvent::Show:
            if (auto* box = qobject_cast<QComboBox*>(watched);
                box && !dynamic_cast<RecordingItemDelegate*>(box->itemDelegate()))
                box->setItemDelegate(new RecordingItemDelegate(box));
            break;
        default:
            break;
        }
        return false;
    }
};

// The delegate is set at once and then guarded by the filter. Both are children of the box and are
// destroyed with it.
void KeepRecordingDelegate(QComboBox& box) {
    box.setItemDelegate(new RecordingItemDelegate(&box));
    box.installEventFilter(new RecordingDelegateKeeper(&box));
}

// The thumbnail arrives as a BMP file in memory. When nothing was rendered the result is a null
// image, which ShowBoxes() tests for before setting an icon.
QImage ThumbnailOf(CRecordingDocument& document) {
    const std::vector<std::uint8_t> file = RenderDocumentThumbnail(
        document, CCalculationDialog::kThumbnailSize, CCalculationDialog::kThumbnailSize, true);
    if (file.empty())
        return {};
    return QImage::fromData(file.data(), int(file.size()), "BMP");
}

// Returns 3 when the id is not among the three, so callers compare the result with 3 before using
// it as a Box.
std::size_t BoxIndexOf(unsigned id, const std::array<unsigned, 3>& ids) {
    return std::size_t(std::find(ids.begin(), ids.end(), id) - ids.begin());
}

} // namespace

int RecordingItemHeight(const QComboBox& box) {
    return CCalculationDialog::kThumbnailSize + QFontMetrics(box.font()).height() + 4;
}

// The dialog is merely referenced here and must outlive the window, unless Own() later hands it
// over.
CCalculationDialogWindow::CCalculationDialogWindow(CCalculationDialog& dialog, int formId,
                                                   bool modeless, QWidget* owner)
    : CExtendedDialog(formId, owner), m_dialog(&dialog) {
    if (modeless)
        setWindowFlag(Qt::Tool);
}

CCalculationDialogWindow::~CCalculationDialogWindow() {
    Shutdown();
}

bool CCalculationDialogWindow::OpenModeless(ICalculationSession& session) {
    // The session is attached before the window is created, because OnInitDialog() already asks
    // the dialog for its preview ranges and initialises it.
    if (!m_dialog->Open(&session, true))
        return false;
    if (!CreateModeless()) {
        (void)ReportError(kCalculationWindowInitFailed);
        return false;
    }
    show();
    raise();
    activateWindow();
    return true;
}

bool CCalculationDialogWindow::RunModal(ICalculationSession& session) {
    if (!m_dialog->Open(&session, false))
        return false;
    const int result = DoModal();
    // The result is not consulted: a dialog that saves after a modal run does so on cancel as
    // well.
    if (m_dialog->SavesAfterModalRun())
        m_dialog->SaveParameters();
    Shutdown();
    return result == int(kIdOk);
}

void CCalculationDialogWindow::Own(std::unique_ptr<CCalculationDialog> dialog) {
    // The raw pointer is taken before the move, which leaves the parameter empty.
    m_dialog = dialog.get();
    m_owned = std::move(dialog);
}

void CCalculationDialogWindow::Shutdown() {
    // RunModal() and the destructor both come here; the exchange lets the first call do the work
    // and makes later ones return at once.
    if (std::exchange(m_shutDown, true))
        return;
    // A pick may still hold the mouse, and a grab left in place would keep mouse events from
    // reaching other widgets.
    if (m_captureButton != 0)
        releaseMouse();
    m_captureButton = 0;
    if (m_dialog->Session())
        m_dialog->OnDestroy();
    SaveWindowPosition(this, nullptr); // kept under the window's title
}

bool CCalculationDialogWindow::OnInitDialog() {
    if (!CExtendedDialog::OnInitDialog())
        return false;
    CCalculationDialog& d = *m_dialog;
    // Starts as true so that a dialog without a preview skips the plane and time bindings and goes
    // straight to its own parameters.
    bool bound = true;
    if (d.PreviewAvailable) {
        const double planes = d.GetPreviewControls().planeCount;
        const double times = d.GetPreviewControls().timeCount;
        bound = BindLongControl(&d.PreviewZ, Id::kPlaneEdit, Id::kPlaneSlider, Id::kPlaneSpin, 1, 1,
                                1, planes, 1, 10) &&
                BindLongControl(&d.PreviewTime, Id::kTimeEdit, Id::kTimeSlider, Id::kTimeSpin, 1, 1,
                                1, times, 1, 10);
        (void)SetCheck(Id::kPreview, d.PreviewOn ? 1 : 0);
    }
    if (!bound || !BindParameters()) {
        (void)ReportError(kCalculationWindowInitFailed);
        return false;
    }
    ConnectCombos();
    if (!d.Initialise())
        return false;
    ShowBoxes();
    ShowPreviewControls();
    // The reference values are taken last, after binding and Initialise(), so that the first
    // command is not mistaken for a change of values.
    m_bound = BoundValues();
    (void)RestoreWindowPosition(this, nullptr);
    return true;
}

void CCalculationDialogWindow::ConnectCombos() {
    for (unsigned id : Id::kRecordingBoxes) {
        // A form need not have all three recording boxes; those it lacks are skipped, here and in
        // the loops below.
        auto* box = qobject_cast<QComboBox*>(platform::findControl(this, int(id)));
        if (!box)
            continue;
        KeepRecordingDelegate(*box);
        box->setIconSize(
            QSize(CCalculationDialog::kThumbnailSize, CCalculationDialog::kThumbnailSize));
        box->setFixedHeight(RecordingItemHeight(*box));
    }
    for (const auto& ids : {Id::kRecordingBoxes, Id::kChannelBoxes}) {
        for (unsigned id : ids) {
            auto* box = qobject_cast<QComboBox*>(platform::findControl(this, int(id)));
            // The activated signal is sent for a choice by the user, not when the code sets the
            // current index, so refilling a box does not come back as a choice.
            if (box)
                connect(box, &QComboBox::activated, this,
                        [this, id](int index) { OnComboChosen(id, index); });
        }
    }
}

void CCalculationDialogWindow::ShowBoxes() {
    // While this is set OnComboChosen() returns at once, so filling the boxes cannot change the
    // selection in the dialog.
    m_showing = true;
    CCalculationDialog& d = *m_dialog;
    for (std::size_t b = 0; b < 3; ++b) {
        const auto box = static_cast<Box>(b);
        if (auto* combo = qobject_cast<QComboBox*>(
                platform::findControl(this, int(Id::kRecordingBoxes[b])))) {
            const CCalculationDialog::BoxContent& content = d.RecordingBox(box);
            combo->clear();
            for (std::size_t i = 0; i < content.items.size(); ++i) {
                // A box row is not an index into the source list; content.entries translates it.
                // With entries 0 and 2 offered, row 1 takes its thumbnail from entry 2.
                const auto& entry = d.List().Entries()[std::size_t(content.entries[i])];
                combo->addItem(QString::fromStdString(content.items[i]));
                if (entry.document) {
                    const QImage thumbnail = ThumbnailOf(*entry.document);
                    if (!thumbnail.isNull()) {
                        const QPixmap picture = QPixmap::fromImage(thumbnail);
                        combo->setItemIcon(int(i), QIcon(picture)); // the selection field's
                        combo->setItemData(int(i), picture, kThumbnailRole); // the list's
                    }
                }
            }
            // The selection is set once the items are in, since an index beyond the current rows
            // would select nothing.
            combo->setCurrentIndex(content.selection);
        }
        if (auto* combo =
                qobject_cast<QComboBox*>(platform::findControl(this, int(Id::kChannelBoxes[b])))) {
            const CCalculationDialog::BoxContent& content = d.ChannelBox(box);
            combo->clear();
            for (const std::string& item : content.items)
                combo->addItem(QString::fromStdString(item));
            combo->setCurrentIndex(content.selection);
        }
    }
    m_showing = false;
}

void CCalculationDialogWindow::ShowPreviewControls() {
    CCalculationDialog& d = *m_dialog;
    const CCalculationDialog::PreviewControls controls = d.GetPreviewControls();
    (void)ShowAndEnableItem(Id::kPreview, controls.preview);
    (void)SetCheck(Id::kPreview, d.PreviewOn ? 1 : 0);
    for (unsigned id : {Id::kPlaneLabel, Id::kPlaneSlider, Id::kPlaneEdit, Id::kPlaneSpin})
        (void)ShowAndEnableItem(id, controls.plane);
    for (unsigned id : {Id::kTimeLabel, Id::kTimeSlider, Id::kTimeEdit, Id::kTimeSpin})
        (void)ShowAndEnableItem(id, controls.time);
    if (!d.PreviewAvailable)
        return;
    // Resets a range to 1..count when it differs, and leaves the edit untouched otherwise. Going
    // from 20 planes to 12 gives |20 - 12| > 1e-10, so the range becomes 1..12 and the controls
    // are refreshed. An edit without a binding is passed over.
    const auto follow = [this](unsigned edit, double count) {
        double lo = 0, hi = 0;
        if (GetBindingRange(edit, lo, hi) &&
            (std::abs(lo - 1) > 1e-10 || std::abs(hi - count) > 1e-10)) {
            (void)SetBindingRange(edit, 1, count);
            (void)RefreshBinding(edit);
        }
    };
    follow(Id::kPlaneEdit, controls.planeCount);
    follow(Id::kTimeEdit, controls.timeCount);
}

void CCalculationDialogWindow::RefreshSources() {
    // The dialog updates its lists first; the two calls after it merely copy the dialog's state
    // into the controls.
    m_dialog->RefreshSources();
    ShowBoxes();
    ShowPreviewControls();
}

void CCalculationDialogWindow::OnComboChosen(unsigned id, int index) {
    if (m_showing)
        return;
    CCalculationDialog& d = *m_dialog;
    // An id that is no recording box yields 3 and falls through to the channel boxes. The index
    // passed on is the row in the box, not the entry in the source list.
    if (std::size_t b = BoxIndexOf(id, Id::kRecordingBoxes); b < 3)
        d.SelectRecording(static_cast<Box>(b), index);
    else if (std::size_t c = BoxIndexOf(id, Id::kChannelBoxes); c < 3)
        d.SelectChannel(static_cast<Box>(c), index);
    // Each box is refilled, not just the one used, so that the window shows whatever the dialog
    // changed in response.
    ShowBoxes();
    ShowPreviewControls();
}

void CCalculationDialogWindow::StartPick(unsigned buttonId) {
    (void)m_dialog->FillLists();
    ShowBoxes();
    // The button id doubles as the sign that a pick is running: mouseReleaseEvent() and Shutdown()
    // test it, and 0 means none.
    m_captureButton = buttonId;
    grabMouse(Qt::CrossCursor);
}

void CCalculationDialogWindow::mouseReleaseEvent(QMouseEvent* event) {
    if (m_captureButton == 0) {
        CExtendedDialog::mouseReleaseEvent(event);
        return;
    }
    releaseMouse();
    // Clears the pick and finds its box in one step. The index is below 3 because OnCommand()
    // starts a pick for ids from kPickButtons alone.
    const auto box =
        static_cast<Box>(BoxIndexOf(std::exchange(m_captureButton, 0u), Id::kPickButtons));
    std::vector<const void*> windows;
    // Collects the widget under the cursor and its parents, innermost first, so Pick() can
    // recognise a recording's window from a click on one of its children. Over another program
    // widgetAt() gives null and the list stays empty.
    for (QWidget* w = QApplication::widgetAt(event->globalPosition().toPoint()); w;
         w = w->parentWidget())
        windows.push_back(w);
    if (m_dialog->Pick(box, windows)) {
        ShowBoxes();
        ShowPreviewControls();
    }
    event->accept();
}

// The values are compared as a whole by FollowBoundValues(), so their order must be the same on
// each call.
std::vector<double> CCalculationDialogWindow::BoundValues() const {
    std::vector<double> values = ParameterValues();
    values.push_back(m_dialog->PreviewZ);
    values.push_back(m_dialog->PreviewTime);
    return values;
}

void CCalculationDialogWindow::FollowBoundValues() {
    std::vector<double> now = BoundValues();
    // Commands that moved no value end here, so a plain button click does not trigger the change
    // handling.
    if (now == m_bound)
        return;
    OnBoundValuesChanged();
    m_bound = BoundValues(); // what the change itself moved counts as seen
    ShowPreviewControls();
}

bool CCalculationDialogWindow::routeCommand(unsigned id, int notification, QWidget* control) {
    // Handled ahead of the base routing, and without FollowBoundValues(), because closing may
    // already have shut the window down. This way out saves the parameters, unlike Cancel and the
    // title bar.
    if (id == Id::kClose && m_dialog->Modeless) {
        CloseByUser(true);
        return true;
    }
    const bool handled = CExtendedDialog::routeCommand(id, notification, control);
    // The command itself may have ended the dialog, in which case its values are no longer
    // followed.
    if (!m_shutDown)
        FollowBoundValues();
    return handled;
}

// Slider and spin movements arrive here and not through routeCommand(), so changed values have to
// be looked for here too.
void CCalculationDialogWindow::onBoundScroll(QWidget* control, bool vertical) {
    CExtendedDialog::onBoundScroll(control, vertical);
    FollowBoundValues();
}

void CCalculationDialogWindow::CloseByUser(bool save) {
    // A modal run ends through its result and ignores the save flag; RunModal() decides about
    // saving afterwards.
    if (!m_dialog->Modeless) {
        done(int(kIdCancel));
        return;
    }
    if (save) {
        m_dialog->Close(); // saves, then the session lets the window go
        return;
    }
    // Leaves without saving: the session is asked directly to close the dialog, bypassing Close().
    if (ICalculationSession* session = m_dialog->Session())
        session->CloseDialog(*m_dialog);
}

void CCalculationDialogWindow::closeEvent(QCloseEvent* event) {
    // The event is refused so that the session, not Qt, takes a modeless window down. Once
    // Shutdown() has run, m_shutDown lets the close event through to the base.
    if (m_dialog->Modeless && !m_shutDown) {
        event->ignore();
        CloseByUser(false);
        return;
    }
    CExtendedDialog::closeEvent(event);
}

bool CCalculationDialogWindow::OnCommand(unsigned id, int notification, QWidget* control) {
    CCalculationDialog& d = *m_dialog;
    if (notification != BN_CLICKED)
        return CExtendedDialog::OnCommand(id, notification, control);
    if (std::size_t b = BoxIndexOf(id, Id::kPickButtons); b < 3) {
        StartPick(id);
        return true;
    }
    // The derived window sees a click before the shared ids below, so an id it claims never
    // reaches the switch.
    if (OnParameterCommand(id))
        return true;
    switch (id) {
    case Id::kNew8Bit:
    case Id::kNew12Bit:
        // Both buttons share this call; the flag is true for the 12-bit one. The boxes are then
        // refilled to show the new destination.
        d.SelectNewDestination(id == Id::kNew12Bit);
        ShowBoxes();
        return true;
    case Id::kPreview:
        d.SetPreview(GetCheck(Id::kPreview) != 0);
        ShowPreviewControls();
        return true;
    case Id::kApply:
        // A modal dialog has no Apply, so the command is reported as not handled.
        if (!d.Modeless)
            return false;
        (void)d.Apply();
        ShowBoxes();
        ShowPreviewControls();
        AfterApply();
        return true;
    case Id::kHelp:
        return true;
    case Id::kCancel:
        CloseByUser(false);
        return true;
    default:
        return CExtendedDialog::OnCommand(id, notification, control);
    }
}

} // namespace ostra
