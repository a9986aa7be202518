// Registered dialog descriptions and the controls made from them.
#include <platform/ui/dialog_template.h>

#include <platform/ui/control_id.h>
#include <platform/ui/dialog_static_text.h>
#include <platform/ui/owner_draw_button.h>
#include <platform/ui/up_down_control.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QTabBar>

#include <algorithm>
#include <map>
#include <strings.h>
#include <vector>

namespace platform {
namespace {

// Keeps dialog descriptions in one map by id and builds Qt widgets from them. createDialogItems
// makes each item through createDialogItem, which gets the widget from makeControl and then
// applies id, place, enabled state and visibility; after that it ties labels to their targets and
// sizes the parent. The map is a function's static, so it exists at the first registration, even
// one made during static initialisation.
std::map<int, DialogTemplate>& templates() {
    static std::map<int, DialogTemplate> t;
    return t;
}

constexpr int kBaseUnitX = 6;
constexpr int kBaseUnitY = 13;
// Dialog units of a closed combo box.
constexpr int kComboLineHeight = 13;

bool isClass(const DialogItem& item, const char* name) {
    return strcasecmp(item.windowClass.c_str(), name) == 0;
}

QWidget* makeButton(QWidget& parent, const DialogItem& item) {
    const QString text = QString::fromStdString(item.title);
    // The type is a number in the low four bits, not a set of flags: 0x1003 gives type 3, an
    // automatic check box, and its 0x1000 bit turns it into a checkable push button.
    switch (item.style & BS_TYPEMASK) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
        if (item.style & BS_PUSHLIKE) {
            auto* toggle = new QPushButton(text, &parent);
            toggle->setCheckable(true);
            return toggle;
        }
        return new QCheckBox(text, &parent);
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON:
        return new QRadioButton(text, &parent);
    case BS_GROUPBOX:
        return new QGroupBox(text, &parent);
    case BS_OWNERDRAW: {
        auto* button = new OwnerDrawButton(&parent);
        button->setText(text);
        return button;
    }
    default: {
        auto* button = new QPushButton(text, &parent);
        // Push buttons in a QDialog are auto-default unless told otherwise, and then the focused
        // one would take Enter from the button the style names as default.
        button->setAutoDefault(false);
        button->setDefault((item.style & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
        return button;
    }
    }
}

QWidget* makeControl(QWidget& parent, const DialogItem& item) {
    if (isClass(item, kButtonClass))
        return makeButton(parent, item);
    // Tested before the plain edit case below, which would take multi-line items as well.
    if (isClass(item, kEditClass) && (item.style & ES_MULTILINE))
        return new QPlainTextEdit(QString::fromStdString(item.title), &parent);
    if (isClass(item, kEditClass))
        return new QLineEdit(QString::fromStdString(item.title), &parent);
    if (isClass(item, kStaticClass))
        return new DialogStaticText(QString::fromStdString(item.title), item.style, &parent);
    if (isClass(item, kListBoxClass))
        return new QListWidget(&parent);
    if (isClass(item, kComboBoxClass))
        return new QComboBox(&parent);
    if (isClass(item, kScrollBarClass))
        return new QScrollBar(Qt::Horizontal, &parent);
    if (isClass(item, kTabControlClass))
        return new QTabBar(&parent);
    if (isClass(item, kTrackbarClass))
        return new QSlider((item.style & TBS_VERT) ? Qt::Vertical : Qt::Horizontal, &parent);
    if (isClass(item, kUpDownClass))
        return new UpDownControl(&parent);
    // An unknown class still yields a widget, so createDialogItem has something to place and give
    // the id to.
    return new QWidget(&parent);
}

} // namespace

void registerDialogTemplate(int id, DialogTemplate dialogTemplate) {
    templates()[id] = std::move(dialogTemplate);
}

std::optional<DialogTemplate> LoadDialogTemplateCopy(int id) {
    auto it = templates().find(id);
    if (it == templates().end())
        return std::nullopt;
    return it->second;
}

QRect dialogUnitsToPixels(int x, int y, int cx, int cy) {
    // Multiplied before dividing, so the fraction is dropped only once: 50 units across give 300 /
    // 4 = 75 pixels, 13 units down give 169 / 8 = 21.
    return QRect(x * kBaseUnitX / 4, y * kBaseUnitY / 8, cx * kBaseUnitX / 4, cy * kBaseUnitY / 8);
}

QRect dialogUnitsToPixels(const DialogItem& item) {
    return dialogUnitsToPixels(item.x, item.y, item.cx, item.cy);
}

QWidget* createDialogItem(QWidget& parent, const DialogItem& item) {
    QWidget* control = makeControl(parent, item);
    setControlId(*control, item.id);
    // For a combo box this is only the upper limit: 80 units high are 130 pixels here and become
    // 21 below, while 10 units are 16 pixels and stay so.
    QRect geometry = dialogUnitsToPixels(item);
    // A combo box's height in a template is that of its open list; the closed box is one line
    // of the dialog's font, as high as a row of controls.
    if (qobject_cast<QComboBox*>(control))
        geometry.setHeight(
            std::min(geometry.height(), dialogUnitsToPixels(0, 0, 0, kComboLineHeight).height()));
    control->setGeometry(geometry);
    control->setEnabled(!(item.style & WS_DISABLED));
    control->setVisible(item.style & WS_VISIBLE);
    // Showing a parent also shows its children, except those marked as hidden explicitly; the
    // attribute keeps this item hidden then.
    if (!(item.style & WS_VISIBLE))
        control->setAttribute(Qt::WA_WState_ExplicitShowHide, true);
    return control;
}

void createDialogItems(QWidget& parent, const DialogTemplate& dialogTemplate) {
    // Runs parallel to the description: made[i] is the control of items[i], which the label pass
    // below relies on.
    std::vector<QWidget*> made;
    made.reserve(dialogTemplate.items.size());
    QButtonGroup* group = nullptr; // the radios of the current WS_GROUP run
    for (const DialogItem& item : dialogTemplate.items) {
        // An item with the style ends the run whether it is a radio or not. Radios A (WS_GROUP),
        // B, C (WS_GROUP) and D give the groups A-B and C-D; without button groups Qt would let
        // only one radio of the whole parent be checked.
        if (item.style & WS_GROUP)
            group = nullptr;
        made.push_back(createDialogItem(parent, item));
        if (auto* radio = qobject_cast<QRadioButton*>(made.back())) {
            if (!group)
                group = new QButtonGroup(&parent);
            group->addButton(radio);
        }
    }
    // A label's mnemonic moves the focus to the next item that takes it, as its key does.
    for (std::size_t i = 0; i < made.size(); ++i) {
        auto* label = qobject_cast<QLabel*>(made[i]);
        if (!label || (dialogTemplate.items[i].style & SS_NOPREFIX))
            continue;
        int mnemonic = -1;
        (void)StripMnemonic(label->text(), &mnemonic);
        // A text without a mnemonic leaves -1, so the label gets no buddy. Otherwise the first
        // later item with WS_TABSTOP becomes it, even across a group border; when none follows,
        // the label stays without one.
        for (std::size_t j = i + 1; mnemonic >= 0 && j < made.size(); ++j) {
            if (dialogTemplate.items[j].style & WS_TABSTOP) {
                label->setBuddy(made[j]);
                break;
            }
        }
    }
    const QRect size = dialogUnitsToPixels(0, 0, dialogTemplate.cx, dialogTemplate.cy);
    parent.resize(size.size());
    if (!dialogTemplate.title.empty())
        parent.setWindowTitle(QString::fromStdString(dialogTemplate.title));
}

} // namespace platform
