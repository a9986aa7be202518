// Control manager: controls made at run time, controls addressed by id, deferred positioning
// and command forwarding.
#include <data-server/ui/dialog_control_manager.h>

#include <data-server/ui/binding_host.h>
#include <data-server/ui/numeric_edit.h>
#include <data-server/ui/ui_texts.h>

#include <platform/ui/control_id.h>
#include <platform/ui/owner_draw_button.h>
#include <platform/ui/ui_resources.h>
#include <platform/ui/up_down_control.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QTabBar>
#include <QTimer>

namespace ostra {

// --- Run-time controls -----------------------------------------------------------------------

namespace {

// Clicks and selections of a run-time control reach its host's command routing.
void routeClicks(QWidget* control, unsigned id) {
    control->setProperty(kCommandRoutedProperty, true);
    QPointer<QWidget> source = control;
    const auto route = [source, id](int notification) {
        if (!source)
            return;
        if (BindingHost* host = findBindingHost(source->parentWidget()))
            host->routeCommand(id, notification, source);
    };
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        QObject::connect(button, &QAbstractButton::clicked, button, [route] { route(BN_CLICKED); });
    else if (auto* combo = qobject_cast<QComboBox*>(control))
        QObject::connect(combo, &QComboBox::activated, combo, [route] { route(CBN_SELCHANGE); });
}

} // namespace

bool CDialogControlManager::AddCreatedControlId(unsigned id) {
    m_runTimeIds.push_back(id);
    return true;
}

bool CDialogControlManager::isRunTimeControl(unsigned id) const {
    for (unsigned known : m_runTimeIds) {
        if (known == id)
            return true;
    }
    return false;
}

template <class Control>
Control* CDialogControlManager::prepareControl(QWidget* parent, Control* existing, unsigned id,
                                               bool withFont) {
    if (!parent)
        return nullptr;
    Control* control = existing;
    if (!control)
        control = new Control(parent);
    else
        control->setParent(parent);
    platform::setControlId(*control, int(id));
    control->setGeometry(QRect());
    if (withFont)
        control->setFont(m_font);
    control->show();
    routeClicks(control, id);
    if (!AddCreatedControlId(id)) {
        if (!existing)
            delete control;
        return nullptr;
    }
    return control;
}

QLineEdit* CDialogControlManager::CreateEdit(QWidget* parent, QLineEdit* existing, unsigned id,
                                             std::uint32_t) {
    return prepareControl(parent, existing, id, true);
}

QLineEdit* CDialogControlManager::CreateNumericEdit(QWidget* parent, QLineEdit* existing,
                                                    unsigned id, std::uint32_t style) {
    QLineEdit* edit = CreateEdit(parent, existing, id, style);
    if (edit && !CNumericEdit::of(edit))
        new CNumericEdit(*edit);
    return edit;
}

QComboBox* CDialogControlManager::CreateComboBox(QWidget* parent, QComboBox* existing, unsigned id,
                                                 std::uint32_t) {
    return prepareControl(parent, existing, id, true);
}

QListWidget* CDialogControlManager::CreateListBox(QWidget* parent, QListWidget* existing,
                                                  unsigned id, std::uint32_t) {
    return prepareControl(parent, existing, id, true);
}

QWidget* CDialogControlManager::CreateButton(QWidget* parent, QWidget* existing, unsigned id,
                                             unsigned textId, std::uint32_t style) {
    if (!parent)
        return nullptr;
    QWidget* button = existing;
    if (!button) {
        platform::DialogItem description;
        description.windowClass = platform::kButtonClass;
        description.style = style;
        button = platform::createDialogItem(*parent, description);
    }
    const QString text = textId ? QString::fromStdString(LoadUiText(textId)) : QString();
    if (auto* b = qobject_cast<QAbstractButton*>(button))
        b->setText(text);
    QWidget* made = prepareControl(parent, button, id, true);
    if (!made && !existing)
        delete button;
    return made;
}

QWidget* CDialogControlManager::CreateScrollBar(QWidget* parent, QWidget* existing, unsigned id,
                                                std::uint32_t) {
    return prepareControl(parent, existing ? existing : (parent ? new QScrollBar(parent) : nullptr),
                          id, false);
}

platform::UpDownControl* CDialogControlManager::CreateSpin(QWidget* parent,
                                                           platform::UpDownControl* existing,
                                                           unsigned id, std::uint32_t) {
    return prepareControl(parent, existing, id, false);
}

QSlider* CDialogControlManager::CreateSlider(QWidget* parent, QSlider* existing, unsigned id,
                                             double minimum, double maximum, std::uint32_t style) {
    QSlider* slider = prepareControl(parent, existing, id, false);
    if (!slider)
        return nullptr;
    (void)style; // made vertical; the layout turns it when it places it
    slider->setOrientation(Qt::Vertical);
    slider->setFocusPolicy(Qt::StrongFocus);
    const int lo = int(ValueToPosition(id, minimum));
    const int hi = int(ValueToPosition(id, maximum));
    ++m_updatingControls;
    slider->setRange(std::min(lo, hi), std::max(lo, hi));
    --m_updatingControls;
    return slider;
}

// --- Command forwarding ----------------------------------------------------------------------

void CDialogControlManager::ForwardCommand(QWidget* window, unsigned id, int notification,
                                           bool onlyRunTimeControls) {
    if (!window || id == 0 || !m_commandTarget)
        return;
    auto* receiver = dynamic_cast<CommandReceiver*>(m_commandTarget.data());
    if (!receiver)
        return;
    if (onlyRunTimeControls && !isRunTimeControl(id))
        return;
    QPointer<QWidget> target = m_commandTarget;
    QPointer<QWidget> control = window;
    QTimer::singleShot(0, target, [target, control, id, notification] {
        if (auto* r = target ? dynamic_cast<CommandReceiver*>(target.data()) : nullptr)
            r->onCommand(id, notification, control);
    });
}

int CDialogControlManager::SendCommandToOwner(QWidget* window, unsigned id, int notification) {
    if (!window || id == 0 || !m_commandTarget)
        return 0;
    auto* receiver = dynamic_cast<CommandReceiver*>(m_commandTarget.data());
    return receiver ? receiver->onCommand(id, notification, window) : 0;
}

void CDialogControlManager::ForwardValueChange(unsigned id) {
    ForwardCommand(m_host, id, 0, true);
}

bool CDialogControlManager::RouteRunTimeCommand(QWidget* host, unsigned id, int notification,
                                                QWidget* control) {
    if (OnBoundEditCommand(host, id, notification))
        return true;
    ForwardCommand(control, id, notification, true);
    return false;
}

// --- Deferred positioning --------------------------------------------------------------------

void CDialogControlManager::BeginDeferPositions(QWidget* host) {
    EndDeferPositions(host);
    m_batch.emplace();
    m_batch->reserve(100);
}

void CDialogControlManager::EndDeferPositions(QWidget*) {
    if (!m_batch)
        return;
    std::vector<PendingMove> moves = std::move(*m_batch);
    m_batch.reset();
    for (const PendingMove& move : moves) {
        if (!move.control)
            continue;
        if (move.rect)
            move.control->setGeometry(*move.rect);
        if (move.show)
            move.control->setVisible(*move.show);
    }
}

// --- Control access by id --------------------------------------------------------------------

QRect CDialogControlManager::GetItemRect(QWidget* host, unsigned id) const {
    QWidget* control = item(host, id);
    if (!control)
        return QRect();
    return QRect(control->mapTo(host, QPoint(0, 0)), control->size());
}

bool CDialogControlManager::MoveItem(QWidget* host, unsigned id, const QRect& rect) {
    QWidget* control = item(host, id);
    if (!control)
        return false;
    const QRect local(control->parentWidget()->mapFrom(host, rect.topLeft()), rect.size());
    if (m_batch) {
        m_batch->push_back({control, local, std::nullopt});
        return true;
    }
    control->setGeometry(local);
    control->update();
    return true;
}

bool CDialogControlManager::OffsetItem(QWidget* host, unsigned id, int dx, int dy) {
    if (!item(host, id))
        return false;
    return MoveItem(host, id, GetItemRect(host, id).translated(dx, dy));
}

bool CDialogControlManager::ShowItem(QWidget* host, unsigned id, bool show) {
    QWidget* control = item(host, id);
    if (!control)
        return false;
    if (m_batch) {
        m_batch->push_back({control, std::nullopt, show});
        return true;
    }
    control->setVisible(show);
    return true;
}

bool CDialogControlManager::ShowAndEnableItem(QWidget* host, unsigned id, bool on) {
    if (!EnableDlgItem(host, id, on))
        return false;
    return ShowItem(host, id, on);
}

bool CDialogControlManager::EnableDlgItem(QWidget* host, unsigned id, bool enable) {
    QWidget* control = item(host, id);
    if (!control)
        return false;
    control->setEnabled(enable);
    return true;
}

bool CDialogControlManager::IsItemVisible(QWidget* host, unsigned id) const {
    QWidget* control = item(host, id);
    return control && !control->isHidden();
}

bool CDialogControlManager::IsItemEnabled(QWidget* host, unsigned id) const {
    QWidget* control = item(host, id);
    return control && control->isEnabled();
}

namespace {

QString textOf(const QWidget* control) {
    if (auto* edit = qobject_cast<const QLineEdit*>(control))
        return edit->text();
    if (auto* lines = qobject_cast<const QPlainTextEdit*>(control))
        return lines->toPlainText();
    if (auto* button = qobject_cast<const QAbstractButton*>(control))
        return button->text();
    if (auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    if (auto* combo = qobject_cast<const QComboBox*>(control))
        return combo->currentText();
    return control->windowTitle();
}

bool setTextOf(QWidget* control, const QString& text) {
    if (auto* edit = qobject_cast<QLineEdit*>(control))
        edit->setText(text);
    else if (auto* lines = qobject_cast<QPlainTextEdit*>(control))
        lines->setPlainText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->setText(text);
    else if (auto* label = qobject_cast<QLabel*>(control))
        label->setText(text);
    else if (auto* combo = qobject_cast<QComboBox*>(control); combo && combo->isEditable())
        combo->setEditText(text);
    else
        control->setWindowTitle(text);
    return true;
}

} // namespace

bool CDialogControlManager::SetDlgItemTextSafe(QWidget* host, unsigned id, const char* text) {
    QWidget* control = item(host, id);
    return control && setTextOf(control, QString::fromUtf8(text ? text : ""));
}

std::optional<std::string> CDialogControlManager::GetDlgItemTextString(QWidget* host,
                                                                       unsigned id) const {
    QWidget* control = item(host, id);
    if (!control)
        return std::nullopt;
    return textOf(control).toStdString();
}

bool CDialogControlManager::SetItemFont(QWidget* host, unsigned id, const QFont& font) {
    QWidget* control = item(host, id);
    if (!control)
        return false;
    control->setFont(font);
    control->update();
    return true;
}

QImage CDialogControlManager::SetItemIcon(QWidget* host, unsigned id, int iconId) {
    auto* label = qobject_cast<QLabel*>(item(host, id));
    if (!label)
        return QImage();
    const QImage previous = label->pixmap().toImage();
    const QImage icon = platform::loadIconResource(iconId);
    if (!icon.isNull())
        label->setPixmap(QPixmap::fromImage(icon));
    return previous;
}

bool CDialogControlManager::RedrawItem(QWidget* host, unsigned id) {
    QWidget* control = item(host, id);
    if (!control)
        return false;
    control->repaint();
    return true;
}

bool CDialogControlManager::SetEditLimit(QWidget* host, unsigned id, int limit) {
    auto* edit = qobject_cast<QLineEdit*>(item(host, id));
    if (!edit)
        return false;
    edit->setMaxLength(limit > 0 ? limit : 32767);
    return true;
}

bool CDialogControlManager::SetCheck(QWidget* host, unsigned id, int check) {
    QWidget* control = item(host, id);
    if (auto* box = qobject_cast<QCheckBox*>(control)) {
        box->setCheckState(check == 2 ? Qt::PartiallyChecked : check ? Qt::Checked : Qt::Unchecked);
        return true;
    }
    if (auto* button = qobject_cast<QAbstractButton*>(control)) {
        button->setChecked(check != 0);
        return true;
    }
    return false;
}

int CDialogControlManager::GetCheck(QWidget* host, unsigned id) const {
    QWidget* control = item(host, id);
    if (auto* box = qobject_cast<QCheckBox*>(control))
        return box->checkState() == Qt::PartiallyChecked ? 2 : box->isChecked() ? 1 : 0;
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        return button->isChecked() ? 1 : 0;
    return 0;
}

int CDialogControlManager::TabGetCurSel(QWidget* host, unsigned id) const {
    auto* tabs = qobject_cast<QTabBar*>(item(host, id));
    return tabs ? tabs->currentIndex() : -1;
}

namespace {

constexpr int kItemDataRole = Qt::UserRole;

} // namespace

int CDialogControlManager::ListAddString(QWidget* host, unsigned id, const char* text) {
    auto* list = qobject_cast<QListWidget*>(item(host, id));
    if (!list)
        return -1;
    const int index = list->count();
    auto* entry = new QListWidgetItem(QString::fromUtf8(text ? text : ""), list);
    entry->setData(kItemDataRole, QVariant::fromValue<qintptr>(0));
    return index;
}

int CDialogControlManager::ListAddResourceString(QWidget* host, unsigned id, unsigned textId) {
    auto* list = qobject_cast<QListWidget*>(item(host, id));
    if (!list)
        return -1;
    const int index = list->count();
    auto* entry = new QListWidgetItem(QString::fromStdString(LoadUiText(textId)), list);
    entry->setData(kItemDataRole, QVariant::fromValue<qintptr>(textId));
    return index;
}

bool CDialogControlManager::ListResetContent(QWidget* host, unsigned id) {
    auto* list = qobject_cast<QListWidget*>(item(host, id));
    if (!list)
        return false;
    while (list->count() > 0)
        delete list->takeItem(0);
    return true;
}

int CDialogControlManager::ListGetCurSel(QWidget* host, unsigned id) const {
    auto* list = qobject_cast<QListWidget*>(item(host, id));
    return list ? list->currentRow() : -1;
}

bool CDialogControlManager::ListSetCurSel(QWidget* host, unsigned id, int index) {
    auto* list = qobject_cast<QListWidget*>(item(host, id));
    if (!list || index >= list->count())
        return false;
    list->setCurrentRow(index);
    return true;
}

std::intptr_t CDialogControlManager::ListGetCurSelData(QWidget* host, unsigned id) const {
    auto* list = qobject_cast<QListWidget*>(item(host, id));
    if (!list || !list->currentItem())
        return 0;
    return std::intptr_t(list->currentItem()->data(kItemDataRole).value<qintptr>());
}

std::optional<std::string> CDialogControlManager::ListGetCurSelText(QWidget* host,
                                                                    unsigned id) const {
    auto* list = qobject_cast<QListWidget*>(item(host, id));
    if (!list || !list->currentItem())
        return std::nullopt;
    return list->currentItem()->text().toStdString();
}

int CDialogControlManager::ListFindString(QWidget* host, unsigned id, int start,
                                          const char* prefix) const {
    auto* list = qobject_cast<QListWidget*>(item(host, id));
    if (!list || list->count() == 0)
        return -1;
    const QString wanted = QString::fromUtf8(prefix ? prefix : "");
    // The search begins after `start` (-1: at the first item) and wraps around once.
    const int count = list->count();
    for (int n = 1; n <= count; ++n) {
        const int index = ((start < 0 ? -1 : start) + n) % count;
        if (list->item(index)->text().startsWith(wanted, Qt::CaseInsensitive))
            return index;
    }
    return -1;
}

int CDialogControlManager::ComboAddString(QWidget* host, unsigned id, const char* text) {
    auto* combo = qobject_cast<QComboBox*>(item(host, id));
    if (!combo)
        return -1;
    const int index = combo->count();
    combo->addItem(QString::fromUtf8(text ? text : ""), QVariant::fromValue<qintptr>(0));
    return index;
}

int CDialogControlManager::ComboAddResourceString(QWidget* host, unsigned id, unsigned textId) {
    auto* combo = qobject_cast<QComboBox*>(item(host, id));
    if (!combo)
        return -1;
    const int index = combo->count();
    combo->addItem(QString::fromStdString(LoadUiText(textId)),
                   QVariant::fromValue<qintptr>(textId));
    return index;
}

bool CDialogControlManager::ComboResetContent(QWidget* host, unsigned id) {
    auto* combo = qobject_cast<QComboBox*>(item(host, id));
    if (!combo)
        return false;
    while (combo->count() > 0)
        combo->removeItem(0);
    return true;
}

bool CDialogControlManager::ComboSetCurSel(QWidget* host, unsigned id, int index) {
    auto* combo = qobject_cast<QComboBox*>(item(host, id));
    if (!combo || index >= combo->count())
        return false;
    combo->setCurrentIndex(index < 0 ? -1 : index);
    return true;
}

int CDialogControlManager::ComboGetCurSel(QWidget* host, unsigned id) const {
    auto* combo = qobject_cast<QComboBox*>(item(host, id));
    return combo ? combo->currentIndex() : -1;
}

int CDialogControlManager::ComboGetCount(QWidget* host, unsigned id) const {
    auto* combo = qobject_cast<QComboBox*>(item(host, id));
    return combo ? combo->count() : -1;
}

std::optional<std::string> CDialogControlManager::ComboGetCurSelText(QWidget* host,
                                                                     unsigned id) const {
    auto* combo = qobject_cast<QComboBox*>(item(host, id));
    if (!combo || combo->currentIndex() < 0)
        return std::nullopt;
    return combo->currentText().toStdString();
}

std::optional<std::string> CDialogControlManager::ComboGetItemText(QWidget* host, unsigned id,
                                                                   int index) const {
    auto* combo = qobject_cast<QComboBox*>(item(host, id));
    if (!combo || index < 0 || index >= combo->count())
        return std::nullopt;
    return combo->itemText(index).toStdString();
}

int CDialogControlManager::ComboFindStringExact(QWidget* host, unsigned id, int start,
                                                const char* text) const {
    auto* combo = qobject_cast<QComboBox*>(item(host, id));
    if (!combo || combo->count() == 0)
        return -1;
    const QString wanted = QString::fromUtf8(text ? text : "");
    const int count = combo->count();
    for (int n = 1; n <= count; ++n) {
        const int index = ((start < 0 ? -1 : start) + n) % count;
        if (combo->itemText(index).compare(wanted, Qt::CaseInsensitive) == 0)
            return index;
    }
    return -1;
}

bool CDialogControlManager::ComboSetItemHeight(QWidget* host, unsigned id, int index, int height) {
    auto* combo = qobject_cast<QComboBox*>(item(host, id));
    if (!combo || height <= 0 || index >= combo->count())
        return false;
    // -1 is the selection field itself, whose height follows the box.
    if (index < 0) {
        combo->setMinimumHeight(height);
        return true;
    }
    combo->setItemData(index, QSize(0, height), Qt::SizeHintRole);
    return true;
}

} // namespace ostra
