/*
 * Puts a page widget where a host's placeholder with the matching id stood, and ties the Method
 * Optimization pages to their headless page. CreatePage finishes the layout swap and id transfer
 * before it builds controls, fills them and runs OnInitPage. In the develop pages filling means
 * Refresh, which also follows each Apply, OnActivate and OnPageEvent, so the controls end up
 * showing what the headless page holds.
 */
#include <correlation-module/ui/dialog_control_parent.h>

#include <correlation-module/develop_page.h>
#include <correlation-module/ui/fcs_module_dialog.h>

#include <QLayout>
#include <QStackedLayout>

namespace fluctor {

namespace {

constexpr const char* kDialogControlParentControlIdProperty = "fcsControlId";

// A widget without the property gives 0 here, the same as a stored id of 0; ApplyControlStates
// tests the property's validity instead.
int IdOf(const QWidget* widget) {
    return widget->property(kDialogControlParentControlIdProperty).toInt();
}

} // namespace

CDialogControlParent::CDialogControlParent(int templateId, QWidget* parent)
    : QWidget(parent), m_templateId(templateId) {
    setFocusPolicy(Qt::TabFocus);
}

bool CDialogControlParent::CreatePage(QWidget* host, int placeholderId) {
    if (!host || placeholderId != m_templateId)
        return false;
    QWidget* placeholder = nullptr;
    // The search is recursive and may meet this page itself, which carries the same id once it has
    // been placed, so it is skipped.
    for (QWidget* child : host->findChildren<QWidget*>())
        if (child != this && IdOf(child) == placeholderId) {
            placeholder = child;
            break;
        }
    if (!placeholder || !placeholder->parentWidget() || !placeholder->parentWidget()->layout())
        return false;
    QLayout* layout = placeholder->parentWidget()->layout();
    setParent(placeholder->parentWidget());
    if (auto* stack = qobject_cast<QStackedLayout*>(layout)) {
        // A stacked layout shows only its current page: the page goes where the placeholder
        // was, hidden unless that is the current one.
        const int index = stack->indexOf(placeholder);
        // Both facts are read before removeWidget, which shifts the indexes and makes another page
        // current.
        const bool current = stack->currentWidget() == placeholder;
        stack->removeWidget(placeholder);
        stack->insertWidget(index, this);
        if (current)
            stack->setCurrentWidget(this);
    } else {
        // replaceWidget hands back the old layout item, which the caller owns; the placeholder
        // widget itself is deleted separately below.
        delete layout->replaceWidget(placeholder, this);
    }
    delete placeholder;
    CFcsModuleDialog::SetControlId(this, placeholderId);
    BuildControls();
    TransferToControls();
    (void)OnInitPage();
    return true;
}

QWidget* CDialogControlParent::Control(int id) const {
    for (QWidget* child : findChildren<QWidget*>())
        if (IdOf(child) == id)
            return child;
    return nullptr;
}

CDevelopControlParent::CDevelopControlParent(int templateId, CMethodDevelopFrame& frame,
                                             CDevelopPage& page, QWidget* parent)
    : CDialogControlParent(templateId, parent), m_frame(frame), m_page(page) {}

void CDevelopControlParent::ApplyControlStates(const std::function<bool(int)>& shown,
                                               const std::function<bool(int)>& enabled) {
    // Controls without an id, such as plain containers, keep their state.
    for (QWidget* child : findChildren<QWidget*>()) {
        const QVariant id = child->property(kDialogControlParentControlIdProperty);
        if (!id.isValid())
            continue;
        child->setVisible(shown(id.toInt()));
        child->setEnabled(enabled(id.toInt()));
    }
}

bool CDevelopControlParent::Apply(int mode) {
    // The controls are read first so that the page judges what was just typed; the refresh runs
    // after a refusal too.
    TakeValues();
    const bool accepted = m_page.Apply(mode);
    Refresh();
    return accepted;
}

bool CDevelopControlParent::OnActivate() {
    const bool active = m_page.OnActivate();
    Refresh();
    return active;
}

void CDevelopControlParent::OnPageEvent(std::int32_t code, const platform::Variant* value) {
    m_page.OnPageEvent(code, value);
    Refresh();
}

} // namespace fluctor
