// Making a server dialog's controls from its rows.
#include <automation/macro-host/dialogs/ui/dialog_layout.h>

#include <automation/macro-host/dialogs/ui/dialog_resources.h>
#include <automation/macro-host/dialogs/ui/kyr_controls.h>
#include <automation/macro-host/dialogs/ui/tabbed_list.h>

#include <platform/ui/dialog_template.h>
#include <platform/ui/owner_draw_button.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <string>

namespace kyr7vba {

namespace {

// A pack control with its caption.
template <class T>
QWidget* Captioned(QWidget& parent, const QString& text) {
    auto* control = new T(&parent);
    control->setCaption(text);
    return control;
}

// Turns one row into a widget owned by `parent`; id, place and visibility are left to
// CreateControls. A null text counts as empty, except for Icon, which reads the row's text
// directly.
QWidget* Make(QWidget& parent, const ControlSpec& spec) {
    const QString text = QString::fromUtf8(spec.text != nullptr ? spec.text : "");
    switch (spec.kind) {
    case ControlKind::KyrButton:
        return Captioned<CKyrButtonCtrl>(parent, text);
    case ControlKind::KyrSlider:
        return new CKyrBSliderCtrl(&parent);
    case ControlKind::KyrFrame:
        return Captioned<CKyrFrameCtrl>(parent, text);
    case ControlKind::KyrStatic:
        return Captioned<CKyrStaticCtrl>(parent, text);
    case ControlKind::KyrRadio:
        return Captioned<CKyrRadioCtrl>(parent, text);
    case ControlKind::KyrOptionButton:
        return Captioned<CKyrOptionButtonCtrl>(parent, text);
    case ControlKind::PushButton:
        return new QPushButton(text, &parent);
    case ControlKind::DefaultButton: {
        auto* button = new QPushButton(text, &parent);
        button->setDefault(true);
        return button;
    }
    case ControlKind::CheckBox:
        return new QCheckBox(text, &parent);
    case ControlKind::Radio:
        return new QRadioButton(text, &parent);
    case ControlKind::Label: {
        auto* label = new QLabel(text, &parent);
        // Long texts wrap within the row's rectangle instead of being cut off at its right edge.
        label->setWordWrap(true);
        return label;
    }
    case ControlKind::Edit:
        return new QLineEdit(text, &parent);
    // The row's text is not used here: the field starts empty.
    case ControlKind::PasswordEdit: {
        auto* edit = new QLineEdit(&parent);
        edit->setEchoMode(QLineEdit::Password);
        return edit;
    }
    case ControlKind::ReadOnlyEdit: {
        auto* edit = new QLineEdit(text, &parent);
        edit->setReadOnly(true);
        return edit;
    }
    case ControlKind::TabbedList:
        return new CTabbedList(&parent);
    case ControlKind::ComboBox: {
        auto* combo = new QComboBox(&parent);
        combo->setEditable(true);
        // Without this, pressing Enter in the edit field would add the typed text to the list as
        // an entry.
        combo->setInsertPolicy(QComboBox::NoInsert);
        return combo;
    }
    case ControlKind::DropList:
        return new QComboBox(&parent);
    case ControlKind::Icon: {
        auto* label = new QLabel(&parent);
        // The text must begin with a decimal number: "165" becomes icon 165, while text without
        // digits makes std::stoi throw.
        label->setPixmap(QPixmap::fromImage(DialogIconImage(std::stoi(std::string(spec.text)))));
        return label;
    }
    case ControlKind::OwnerDraw: {
        auto* button = new platform::OwnerDrawButton(&parent);
        button->setText(text);
        return button;
    }
    case ControlKind::Line: {
        auto* line = new QFrame(&parent);
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Plain);
        line->setLineWidth(1);
        return line;
    }
    }
    // Every kind listed in ControlKind returns above, so only a value outside the enumeration gets
    // this plain widget.
    return new QWidget(&parent);
}

} // namespace

// Row order is also creation order, and with it Qt's default tab order and stacking: a later row
// lies above an earlier one it overlaps, frames excepted.
void CreateControls(QWidget& dialog, int cx, int cy, std::span<const ControlSpec> specs) {
    for (const ControlSpec& spec : specs) {
        QWidget* control = Make(dialog, spec);
        // Rows with id 0 get no id, so Control cannot find them by one; several labels may share
        // the 0.
        if (spec.id != 0)
            platform::setControlId(*control, spec.id);
        control->setGeometry(platform::dialogUnitsToPixels(spec.x, spec.y, spec.cx, spec.cy));
        // An explicit hide outlasts the showing of the dialog; such a control appears only when
        // code shows it.
        if (!spec.visible)
            control->hide();
        // A frame only outlines the controls beside it, whatever its row's place: kept beneath
        // them, it never takes the clicks meant for a control it surrounds.
        if (spec.kind == ControlKind::KyrFrame)
            control->lower();
    }
    // Only the size of the converted rectangle counts. It is the dialog's client size, so a row
    // reaching beyond `cx` or `cy` is clipped.
    dialog.resize(platform::dialogUnitsToPixels(0, 0, cx, cy).size());
}

} // namespace kyr7vba
