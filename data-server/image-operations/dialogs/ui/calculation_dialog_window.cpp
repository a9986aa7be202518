// The two-source calculation dialogs' window.
#include <data-server/image-operations/dialogs/ui/calculation_dialog_window.h>

#include <data-server/core/error_report.h>
#include <data-server/display/render/document_thumbnail.h>
#include <data-server/image-operations/dialogs/calculation_session.h>
#include <data-server/recording/recording_document.h>
#include <data-server/ui/window_position.h>

#include <platform/ui/control_id.h>
#include <platform/ui/dialog_template.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetrics>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTimer>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <variant>

namespace ostra {

namespace {

using Box = CCalculationDialog::Box;

// "Unable to initialize the dialog box."
constexpr ErrorCodeWord kCalculationWindowInitFailed = 0x1200701F;

namespace Id {
constexpr std::array<unsigned, 3> kRecordingBoxes = {9208, 9209, 9210};
constexpr std::array<unsigned, 3> kChannelBoxes = {9211, 9212, 9213};
constexpr std::array<unsigned, 3> kChannelLabels = {9205, 9206, 9207};
constexpr std::array<unsigned, 3> kPickButtons = {9285, 9286, 9287};
constexpr unsigned kNew8Bit = 9105;
constexpr unsigned kNew12Bit = 9113;
constexpr unsigned kPreview = 9358;
constexpr unsigned kPlaneLabel = 1947, kPlaneSlider = 1948, kPlaneEdit = 1949, kPlaneSpin = 1950;
constexpr unsigned kTimeLabel = 9399, kTimeSlider = 1951, kTimeEdit = 9397, kTimeSpin = 9127;
constexpr unsigned kClose = 8, kApply = 3, kOk = 1, kCancel = 2, kHelp = 9392;
} // namespace Id

// A formula row: texts and the coefficient edits (by their index in Coefficients()) in turn.
using FormulaToken = std::variant<const char*, int>;
using FormulaRow = std::vector<FormulaToken>;

std::vector<FormulaRow> FormulaRows(const CTwoSourceDialog& dialog) {
    if (dynamic_cast<const COfflineRatioDialog*>(&dialog)) {
        return {
            {"( Source 1 *", 0, "- Source 2 *", 1, ") /", 2, "+", 3},
            {"( Source 1 +", 4, ") / ( Source 2 +", 5, ") *", 6, "+", 7},
            {"( Source 1 - Source 2 *", 8, "+", 9, ") / ( Source 1 + Source 2 *", 10, "+", 11,
             ") *", 12, "+", 13},
        };
    }
    switch (static_cast<const CArithmeticDialog&>(dialog).Row.operation) {
    case ArithmeticOperation::Add:
        return {{"( Source 1 *", 0, "+ Source 2 *", 1, ") /", 2, "+", 3}};
    case ArithmeticOperation::Subtract:
        return {{"( Source 1 *", 0, "- Source 2 *", 1, ") /", 2, "+", 3}};
    case ArithmeticOperation::Multiply:
        return {{"( Source 1 +", 0, ") * ( Source 2 +", 1, ") /", 2, "+", 3}};
    case ArithmeticOperation::Divide:
        return {{"( Source 1 +", 0, ") / ( Source 2 +", 1, ") *", 2, "+", 3}};
    }
    return {};
}

void RegisterForm(CTwoSourceDialog& dialog, bool modeless, int id) {
    using namespace platform;
    constexpr std::uint32_t visible = WS_CHILD | WS_VISIBLE;
    constexpr std::uint32_t tab = visible | WS_TABSTOP;
    const bool ratio = dynamic_cast<const COfflineRatioDialog*>(&dialog) != nullptr;
    DialogTemplate t;
    t.title = dialog.Title();
    t.cx = 392;
    int widest = 0; // the right end of the widest formula row
    auto add = [&](const char* cls, const char* title, unsigned itemId, int x, int y, int cx,
                   int cy, std::uint32_t style) {
        t.items.push_back({cls, title, int(itemId), x, y, cx, cy, style, 0, {}});
    };
    // The three recording groups: each a box with its thumbnail, its channel and its pick.
    constexpr std::array<const char*, 3> groupTitles = {
        "Source 1 :", "Source 2 :", "Destination :"};
    for (std::size_t g = 0; g < 3; ++g) {
        const int y = 6 + int(g) * 58;
        add(kStaticClass, "", 9540 + unsigned(g), 4, y, 384, 54, WS_CHILD);
        add(kStaticClass, groupTitles[g], unsigned(-1), 10, y + 4, 60, 10, visible);
        add(kComboBoxClass, "", Id::kRecordingBoxes[g], 10, y + 14, 200, 52, tab);
        add(kStaticClass, "Channel :", Id::kChannelLabels[g], 218, y + 16, 34, 10, visible);
        add(kComboBoxClass, "", Id::kChannelBoxes[g], 254, y + 14, 60, 12, tab);
        add(kButtonClass, "Click into window", Id::kPickButtons[g], 318, y + 13, 68, 14, tab);
    }
    add(kButtonClass, "New 8-bit", Id::kNew8Bit, 254, 6 + 2 * 58 + 32, 60, 14, tab);
    add(kButtonClass, "New 12-bit", Id::kNew12Bit, 318, 6 + 2 * 58 + 32, 64, 14, tab);

    // The formula: radios at the left of the ratio's rows, texts and edits in turn.
    int y = 184;
    const std::vector<FormulaRow> rows = FormulaRows(dialog);
    const std::vector<CoefficientEdit> edits = dialog.Coefficients();
    const int formulaTop = y;
    const int groupHeight = int(rows.size()) * 20 + 12;
    add(kStaticClass, modeless ? (std::string(" ") + dialog.Title()).c_str() : "", 9543, 4, y, 384,
        groupHeight, WS_CHILD);
    y += 8;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        int x = 10;
        if (ratio) {
            add(kButtonClass, "", COfflineRatioDialog::kTypeRadios[r], x, y + 2, 12, 10,
                tab | BS_AUTORADIOBUTTON | (r == 0 ? WS_GROUP : 0));
            x += 14;
        }
        for (const FormulaToken& token : rows[r]) {
            if (const auto* text = std::get_if<const char*>(&token)) {
                const int width = int(std::string_view(*text).size()) * 3 + 6;
                add(kStaticClass, *text, unsigned(-1), x, y + 3, width, 10, visible);
                x += width;
            } else {
                add(kEditClass, "", edits[std::size_t(std::get<int>(token))].editId, x, y + 1, 30,
                    13, tab);
                x += 33;
            }
        }
        widest = std::max(widest, x);
        y += 20;
    }
    y = formulaTop + groupHeight + 4;
    if (modeless) {
        add(kStaticClass, " Preview", 9544, 4, y, 384, 48, WS_CHILD);
        add(kButtonClass, "&Preview", Id::kPreview, 10, y + 8, 60, 12, tab | BS_AUTOCHECKBOX);
        add(kStaticClass, "Z :", Id::kPlaneLabel, 80, y + 10, 28, 10, visible);
        add(kTrackbarClass, "", Id::kPlaneSlider, 110, y + 8, 190, 14, tab);
        add(kEditClass, "", Id::kPlaneEdit, 304, y + 9, 30, 13, tab);
        add(kUpDownClass, "", Id::kPlaneSpin, 334, y + 9, 10, 13, visible);
        add(kStaticClass, "Time :", Id::kTimeLabel, 80, y + 28, 28, 10, visible);
        add(kTrackbarClass, "", Id::kTimeSlider, 110, y + 26, 190, 14, tab);
        add(kEditClass, "", Id::kTimeEdit, 304, y + 27, 30, 13, tab);
        add(kUpDownClass, "", Id::kTimeSpin, 334, y + 27, 10, 13, visible);
        y += 52;
        add(kButtonClass, "&Close", Id::kClose, 262, y, 60, 16, tab);
        add(kButtonClass, "&Apply", Id::kApply, 326, y, 60, 16, tab | BS_DEFPUSHBUTTON);
    } else {
        add(kButtonClass, "&OK", Id::kOk, 198, y, 60, 16, tab | BS_DEFPUSHBUTTON);
        add(kButtonClass, "&Cancel", Id::kCancel, 262, y, 60, 16, tab);
        add(kButtonClass, "&Help", Id::kHelp, 326, y, 60, 16, tab);
    }
    t.cy = y + 22;
    // A formula wider than the form widens the form; the right column moves along.
    const int extra = std::max(0, widest + 8 - t.cx);
    t.cx += extra;
    for (platform::DialogItem& item : t.items) {
        if (item.cx == 384 && item.x == 4)
            item.cx += extra; // the group frames
        else if (item.x >= 198 && (item.y < formulaTop || item.y >= y))
            item.x += extra; // the channels, picks and new buttons, and the buttons below
    }
    registerDialogTemplate(id, std::move(t));
}

int FormId(CTwoSourceDialog& dialog, bool modeless) {
    const int id = modeless ? dialog.ModelessTemplateId : dialog.ModalTemplateId;
    static std::set<int> registered;
    if (registered.insert(id).second)
        RegisterForm(dialog, modeless, id);
    return id;
}

// Where a recording item keeps its thumbnail for the list.
constexpr int kThumbnailRole = Qt::UserRole + 1;

// Draws a recording item: its thumbnail (when it has one) and its title, white on black when
// selected, black on white otherwise.
class RecordingItemDelegate final : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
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
            x += CCalculationDialog::kThumbnailSize + 6;
        }
        painter->setPen(selected ? Qt::white : Qt::black);
        painter->setFont(option.font);
        painter->drawText(
            QRect(x, option.rect.top(), option.rect.right() - x, option.rect.height()),
            Qt::AlignVCenter | Qt::AlignLeft, index.data(Qt::DisplayRole).toString());
        painter->restore();
    }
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

void KeepRecordingDelegate(QComboBox& box) {
    box.setItemDelegate(new RecordingItemDelegate(&box));
    box.installEventFilter(new RecordingDelegateKeeper(&box));
}

QImage ThumbnailOf(CRecordingDocument& document) {
    const std::vector<std::uint8_t> file = RenderDocumentThumbnail(
        document, CCalculationDialog::kThumbnailSize, CCalculationDialog::kThumbnailSize, true);
    if (file.empty())
        return {};
    return QImage::fromData(file.data(), int(file.size()), "BMP");
}

std::size_t BoxIndexOf(unsigned id, const std::array<unsigned, 3>& ids) {
    return std::size_t(std::find(ids.begin(), ids.end(), id) - ids.begin());
}

} // namespace

int RecordingItemHeight(const QComboBox& box) {
    return CCalculationDialog::kThumbnailSize + QFontMetrics(box.font()).height() + 4;
}

CCalculationDialogWindow::CCalculationDialogWindow(CTwoSourceDialog& dialog, bool modeless,
                                                   QWidget* owner)
    : CExtendedDialog(FormId(dialog, modeless), owner), m_dialog(&dialog) {
    if (modeless)
        setWindowFlag(Qt::Tool);
}

CCalculationDialogWindow::CCalculationDialogWindow(std::unique_ptr<CTwoSourceDialog> dialog,
                                                   bool modeless, QWidget* owner)
    : CCalculationDialogWindow(*dialog, modeless, owner) {
    m_owned = std::move(dialog);
}

CCalculationDialogWindow::~CCalculationDialogWindow() {
    Shutdown();
}

bool CCalculationDialogWindow::OpenModeless(ICalculationSession& session) {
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
    m_dialog->SaveParameters();
    Shutdown();
    return result == int(kIdOk);
}

void CCalculationDialogWindow::Shutdown() {
    if (std::exchange(m_shutDown, true))
        return;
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
    CTwoSourceDialog& d = *m_dialog;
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
    for (const CoefficientEdit& edit : d.Coefficients())
        bound =
            bound && BindDoubleControl(edit.value, edit.editId, 0, 0, 0.01, 1, -4096, 4096, 1, 10);
    if (!bound) {
        (void)ReportError(kCalculationWindowInitFailed);
        return false;
    }
    if (auto* ratio = dynamic_cast<COfflineRatioDialog*>(&d))
        (void)SetCheck(COfflineRatioDialog::kTypeRadios[std::size_t(ratio->Block.Type)], 1);
    ConnectCombos();
    if (!d.Initialise())
        return false;
    ShowBoxes();
    ShowPreviewControls();
    m_bound = BoundValues();
    (void)RestoreWindowPosition(this, nullptr);
    return true;
}

void CCalculationDialogWindow::ConnectCombos() {
    for (unsigned id : Id::kRecordingBoxes) {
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
            if (box)
                connect(box, &QComboBox::activated, this,
                        [this, id](int index) { OnComboChosen(id, index); });
        }
    }
}

void CCalculationDialogWindow::ShowBoxes() {
    m_showing = true;
    CTwoSourceDialog& d = *m_dialog;
    for (std::size_t b = 0; b < 3; ++b) {
        const auto box = static_cast<Box>(b);
        if (auto* combo = qobject_cast<QComboBox*>(
                platform::findControl(this, int(Id::kRecordingBoxes[b])))) {
            const CCalculationDialog::BoxContent& content = d.RecordingBox(box);
            combo->clear();
            for (std::size_t i = 0; i < content.items.size(); ++i) {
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
    CTwoSourceDialog& d = *m_dialog;
    const CCalculationDialog::PreviewControls controls = d.GetPreviewControls();
    (void)ShowAndEnableItem(Id::kPreview, controls.preview);
    (void)SetCheck(Id::kPreview, d.PreviewOn ? 1 : 0);
    for (unsigned id : {Id::kPlaneLabel, Id::kPlaneSlider, Id::kPlaneEdit, Id::kPlaneSpin})
        (void)ShowAndEnableItem(id, controls.plane);
    for (unsigned id : {Id::kTimeLabel, Id::kTimeSlider, Id::kTimeEdit, Id::kTimeSpin})
        (void)ShowAndEnableItem(id, controls.time);
    if (!d.PreviewAvailable)
        return;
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
    m_dialog->RefreshSources();
    ShowBoxes();
    ShowPreviewControls();
}

void CCalculationDialogWindow::OnComboChosen(unsigned id, int index) {
    if (m_showing)
        return;
    CTwoSourceDialog& d = *m_dialog;
    if (std::size_t b = BoxIndexOf(id, Id::kRecordingBoxes); b < 3)
        d.SelectRecording(static_cast<Box>(b), index);
    else if (std::size_t c = BoxIndexOf(id, Id::kChannelBoxes); c < 3)
        d.SelectChannel(static_cast<Box>(c), index);
    ShowBoxes();
    ShowPreviewControls();
}

void CCalculationDialogWindow::StartPick(unsigned buttonId) {
    (void)m_dialog->FillLists();
    ShowBoxes();
    m_captureButton = buttonId;
    grabMouse(Qt::CrossCursor);
}

void CCalculationDialogWindow::mouseReleaseEvent(QMouseEvent* event) {
    if (m_captureButton == 0) {
        CExtendedDialog::mouseReleaseEvent(event);
        return;
    }
    releaseMouse();
    const auto box =
        static_cast<Box>(BoxIndexOf(std::exchange(m_captureButton, 0u), Id::kPickButtons));
    std::vector<const void*> windows;
    for (QWidget* w = QApplication::widgetAt(event->globalPosition().toPoint()); w;
         w = w->parentWidget())
        windows.push_back(w);
    if (m_dialog->Pick(box, windows)) {
        ShowBoxes();
        ShowPreviewControls();
    }
    event->accept();
}

std::vector<double> CCalculationDialogWindow::BoundValues() const {
    std::vector<double> values;
    for (const CoefficientEdit& edit : m_dialog->Coefficients())
        values.push_back(*edit.value);
    values.push_back(m_dialog->PreviewZ);
    values.push_back(m_dialog->PreviewTime);
    return values;
}

void CCalculationDialogWindow::FollowBoundValues() {
    std::vector<double> now = BoundValues();
    if (now == m_bound)
        return;
    m_bound = std::move(now);
    m_dialog->OnValueChanged();
    ShowPreviewControls();
}

bool CCalculationDialogWindow::routeCommand(unsigned id, int notification, QWidget* control) {
    if (id == Id::kClose && m_dialog->Modeless) {
        CloseByUser(true);
        return true;
    }
    const bool handled = CExtendedDialog::routeCommand(id, notification, control);
    if (!m_shutDown)
        FollowBoundValues();
    return handled;
}

void CCalculationDialogWindow::onBoundScroll(QWidget* control, bool vertical) {
    CExtendedDialog::onBoundScroll(control, vertical);
    FollowBoundValues();
}

void CCalculationDialogWindow::CloseByUser(bool save) {
    if (!m_dialog->Modeless) {
        done(int(kIdCancel));
        return;
    }
    if (save) {
        m_dialog->Close(); // saves, then the session lets the window go
        return;
    }
    if (ICalculationSession* session = m_dialog->Session())
        session->CloseDialog(*m_dialog);
}

void CCalculationDialogWindow::closeEvent(QCloseEvent* event) {
    if (m_dialog->Modeless && !m_shutDown) {
        event->ignore();
        CloseByUser(false);
        return;
    }
    CExtendedDialog::closeEvent(event);
}

bool CCalculationDialogWindow::OnCommand(unsigned id, int notification, QWidget* control) {
    CTwoSourceDialog& d = *m_dialog;
    if (notification != BN_CLICKED)
        return CExtendedDialog::OnCommand(id, notification, control);
    if (std::size_t b = BoxIndexOf(id, Id::kPickButtons); b < 3) {
        StartPick(id);
        return true;
    }
    if (auto* ratio = dynamic_cast<COfflineRatioDialog*>(&d)) {
        const auto& radios = COfflineRatioDialog::kTypeRadios;
        if (const auto* r = std::find(radios.begin(), radios.end(), id); r != radios.end()) {
            ratio->SetType(std::int32_t(r - radios.begin()));
            ShowPreviewControls();
            return true;
        }
    }
    switch (id) {
    case Id::kNew8Bit:
    case Id::kNew12Bit:
        d.SelectNewDestination(id == Id::kNew12Bit);
        ShowBoxes();
        return true;
    case Id::kPreview:
        d.SetPreview(GetCheck(Id::kPreview) != 0);
        ShowPreviewControls();
        return true;
    case Id::kApply:
        if (!d.Modeless)
            return false;
        (void)d.Apply();
        ShowBoxes();
        ShowPreviewControls();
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
