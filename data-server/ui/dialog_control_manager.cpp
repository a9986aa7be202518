// Control manager: construction and the numeric bindings.
#include <data-server/ui/dialog_control_manager.h>

#include <data-server/ui/binding_host.h>
#include <data-server/ui/message_dialog.h>
#include <data-server/ui/numeric_edit.h>
#include <data-server/ui/ui_texts.h>

#include <platform/base/answers.h>
#include <platform/ui/button_painters.h>
#include <platform/ui/control_id.h>
#include <platform/ui/up_down_control.h>

#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMouseEvent>
#include <QSlider>
#include <QTimer>

namespace ostra {

// A bound control found below a host once and kept while it lives there with its id.
struct CDialogControlManager::BoundItem {
    QPointer<QWidget> host;
    QPointer<QWidget> control;
};

struct CDialogControlManager::Binding {
    BindingRecord record;
    QPointer<CNumericEdit> madeEdit; // the behaviour this binding attached, if it made one
    BoundItem edit;
    BoundItem slider;
    BoundItem spin;
};

namespace {

// The text a bound field shows stands with the caret at its end, selected whole while the field
// has the focus. Without the focus nothing shows selected, as desktop edit fields hide their
// selection; Tab into the field selects the whole value again.
bool ShowsValueAsBound(const QLineEdit& edit) {
    const auto length = edit.text().size();
    if (edit.cursorPosition() != length)
        return false;
    if (!edit.hasFocus())
        return !edit.hasSelectedText();
    return length == 0 || (edit.selectionStart() == 0 && edit.selectionLength() == length);
}

} // namespace

CDialogControlManager::CDialogControlManager() = default;

CDialogControlManager::~CDialogControlManager() {
    m_lifetime.reset();
    releaseOnDestroy();
}

void CDialogControlManager::SetTemplateId(int id) {
    m_composed.reset();
    m_templateId = id;
}

void CDialogControlManager::releaseOnDestroy() {
    for (auto& binding : m_bindings) {
        if (binding->madeEdit)
            delete binding->madeEdit.data();
    }
    m_bindings.clear();
    m_batch.reset();
    m_runTimeIds.clear();
    m_composed.reset();
    m_templateId = 0;
}

bool CDialogControlManager::DrawOwnerDrawButton(QWidget* dialog, unsigned buttonId, int bitmapId,
                                                const QImage* bitmap, int iconId, bool pressed) {
    QWidget* button = item(dialog, buttonId);
    if (!button)
        return false;
    return platform::DrawButtonFace(button, nullptr, button->rect(), nullptr, std::nullopt, bitmap,
                                    bitmapId, iconId, button->hasFocus(), pressed,
                                    platform::kButtonBorderEdge);
}

void CDialogControlManager::OnBindingChanged(unsigned editId) {
    if (m_bindingChanged)
        m_bindingChanged(editId);
}

QWidget* CDialogControlManager::item(QWidget* host, unsigned id) const {
    return host ? platform::findControl(host, int(id)) : nullptr;
}

QWidget* CDialogControlManager::boundItem(QWidget* host, unsigned id, BoundItem& bound) const {
    if (!host || id == 0)
        return nullptr;
    QWidget* control = bound.control;
    if (control && bound.host == host && platform::controlId(control) == int(id) &&
        platform::isControlOf(control, host))
        return control;
    control = item(host, id);
    bound.host = host;
    bound.control = control;
    return control;
}

QLineEdit* CDialogControlManager::boundEdit(QWidget* host, Binding& binding) const {
    return qobject_cast<QLineEdit*>(boundItem(host, binding.record.editId, binding.edit));
}

QSlider* CDialogControlManager::boundSlider(QWidget* host, Binding& binding) const {
    return qobject_cast<QSlider*>(boundItem(host, binding.record.sliderId, binding.slider));
}

platform::UpDownControl* CDialogControlManager::boundSpin(QWidget* host, Binding& binding) const {
    return qobject_cast<platform::UpDownControl*>(
        boundItem(host, binding.record.spinId, binding.spin));
}

// --- Binding --------------------------------------------------------------------------------

bool CDialogControlManager::BindLong(QWidget* host, std::int32_t* variable, unsigned editId,
                                     unsigned sliderId, unsigned spinId, double resolution,
                                     double displayFactor, double minimum, double maximum,
                                     double smallStep, double largeStep) {
    if (!variable || editId == 0)
        return false;
    const BindingParameters p{editId,  sliderId, spinId,    resolution, displayFactor,
                              minimum, maximum,  smallStep, largeStep};
    return InitBinding(host, makeLongBinding(variable, p));
}

bool CDialogControlManager::BindDouble(QWidget* host, double* variable, unsigned editId,
                                       unsigned sliderId, unsigned spinId, double resolution,
                                       double displayFactor, double minimum, double maximum,
                                       double smallStep, double largeStep) {
    if (!variable || editId == 0)
        return false;
    const BindingParameters p{editId,  sliderId, spinId,    resolution, displayFactor,
                              minimum, maximum,  smallStep, largeStep};
    return InitBinding(host, makeDoubleBinding(variable, p));
}

bool CDialogControlManager::BindLongToOwner(std::int32_t* variable, unsigned editId,
                                            unsigned sliderId, unsigned spinId, double resolution,
                                            double displayFactor, double minimum, double maximum,
                                            double smallStep, double largeStep) {
    return BindLong(m_host, variable, editId, sliderId, spinId, resolution, displayFactor, minimum,
                    maximum, smallStep, largeStep);
}

bool CDialogControlManager::BindDoubleToOwner(double* variable, unsigned editId, unsigned sliderId,
                                              unsigned spinId, double resolution,
                                              double displayFactor, double minimum, double maximum,
                                              double smallStep, double largeStep) {
    return BindDouble(m_host, variable, editId, sliderId, spinId, resolution, displayFactor,
                      minimum, maximum, smallStep, largeStep);
}

void CDialogControlManager::connectScrollSource(QWidget* host, QWidget* control) {
    QPointer<QWidget> hostPtr = host;
    QPointer<QWidget> controlPtr = control;
    std::weak_ptr<int> alive = m_lifetime;
    const auto onMoved = [this, alive, hostPtr, controlPtr] {
        if (alive.expired() || m_updatingControls > 0 || !hostPtr || !controlPtr)
            return;
        if (BindingHost* bindingHost = findBindingHost(hostPtr))
            bindingHost->onBoundScroll(controlPtr, false);
        else
            OnScroll(hostPtr, controlPtr);
    };
    if (auto* slider = qobject_cast<QSlider*>(control))
        QObject::connect(slider, &QSlider::valueChanged, slider, onMoved);
    else if (auto* spin = qobject_cast<platform::UpDownControl*>(control))
        QObject::connect(spin, &platform::UpDownControl::scrolled, spin, onMoved);
}

bool CDialogControlManager::InitBinding(QWidget* host, BindingRecord record) {
    auto* edit = qobject_cast<QLineEdit*>(item(host, record.editId));
    auto binding = std::make_unique<Binding>();
    record.sliderScale = 1;
    record.spinScale = 1;
    record.spinOffset = 0;
    record.spinActive = false;

    ++m_updatingControls;
    const auto fail = [&] {
        --m_updatingControls;
        return false;
    };
    QSlider* slider = nullptr;
    if (record.sliderId != 0) {
        slider = qobject_cast<QSlider*>(item(host, record.sliderId));
        if (!slider)
            return fail();
        const SliderSetup s = computeSliderSetup(record, *this);
        record.sliderScale = s.scale;
        slider->setRange(s.lower, s.upper);
        slider->setSingleStep(s.lineSize);
        slider->setPageStep(s.pageSize);
        slider->setValue(s.position);
    }
    platform::UpDownControl* spin = nullptr;
    if (record.spinId != 0) {
        spin = qobject_cast<platform::UpDownControl*>(item(host, record.spinId));
        if (!spin)
            return fail();
        const SpinSetup s = computeSpinSetup(record, *this);
        record.spinScale = s.scale;
        record.spinOffset = s.offset;
        spin->setRange(s.lower, s.upper);
        spin->setAccelerations(s.accelerations);
        spin->setPosition(s.position);
        record.spinActive = true;
    }
    --m_updatingControls;
    binding->record = record;
    if (!edit || !ShowBindingValue(host, *binding))
        return false;
    if (!CNumericEdit::of(edit))
        binding->madeEdit = new CNumericEdit(*edit);
    if (slider)
        connectScrollSource(host, slider);
    if (spin)
        connectScrollSource(host, spin);
    m_bindings.push_back(std::move(binding));
    m_reportInvalidInput = true;
    return true;
}

CDialogControlManager::Binding* CDialogControlManager::findBinding(unsigned controlId) {
    if (controlId == 0)
        return nullptr;
    for (auto& b : m_bindings) {
        if (b->record.sliderId == controlId)
            return b.get();
    }
    for (auto& b : m_bindings) {
        if (b->record.spinId == controlId)
            return b.get();
    }
    return findByEdit(controlId);
}

CDialogControlManager::Binding* CDialogControlManager::findByEdit(unsigned editId) {
    if (editId == 0)
        return nullptr;
    for (auto& b : m_bindings) {
        if (b->record.editId == editId)
            return b.get();
    }
    return nullptr;
}

const BindingRecord* CDialogControlManager::binding(unsigned controlId) const {
    auto* self = const_cast<CDialogControlManager*>(this);
    Binding* b = self->findBinding(controlId);
    return b ? &b->record : nullptr;
}

bool CDialogControlManager::ShowBindingValue(QWidget* host, Binding& binding) {
    QLineEdit* edit = boundEdit(host, binding);
    if (!edit)
        return false;
    // A field that shows the value already is left alone: no new layout of its text and no
    // repaint. The caret goes to the end, the whole text selected (as a select-all leaves it)
    // while the field has the focus, without laying the text out a second time.
    const QString text = QString::fromStdString(bindingText(binding.record));
    if (edit->text() != text)
        edit->setText(text);
    if (!ShowsValueAsBound(*edit)) {
        const int length = int(edit->text().size());
        if (edit->hasFocus())
            edit->setSelection(0, length);
        else
            edit->setCursorPosition(length);
    }
    edit->setModified(false);
    return true;
}

void CDialogControlManager::reportInvalid(const std::string& text) {
    DataServerMessageBox(text, platform::MB_OK);
}

void CDialogControlManager::giveFocusBack(QWidget*, QWidget* edit) {
    QPointer<QWidget> field = edit;
    QTimer::singleShot(0, edit, [field] {
        if (field)
            field->setFocus(Qt::OtherFocusReason);
    });
}

bool CDialogControlManager::ReadBindingValue(QWidget* host, Binding& binding) {
    QLineEdit* edit = boundEdit(host, binding);
    if (!edit)
        return false;
    CNumericEdit* numeric = CNumericEdit::of(edit);
    const std::string refused = numeric ? numeric->takeRefused().toStdString() : std::string();
    if (!edit->isModified() && refused.empty())
        return true;
    edit->setModified(false);
    const std::string text = edit->text().left(100).section('\n', 0, 0).toStdString();
    TypedValue typed = evaluateTypedText(binding.record, text);
    // Characters kept out of the field ("nan") were typed all the same: no number, said so.
    if (!refused.empty())
        typed.kind = TypedValue::Kind::unparsable;
    const double factor = binding.record.displayFactor;
    switch (typed.kind) {
    case TypedValue::Kind::empty:
        return false;
    case TypedValue::Kind::unparsable:
        if (m_reportInvalidInput) {
            const std::string field =
                m_fieldName ? m_fieldName(binding.record.editId) : std::string();
            std::string message = LoadUiText(field.empty() ? kTextUnableToDetermineValue
                                                           : StringId::kTypedTextIsNoNumber);
            // The field's name, then the typed text, into the message's two "%s".
            for (const std::string& part : {field, refused.empty() ? text : refused})
                if (const auto at = message.find("%s"); !field.empty() && at != std::string::npos)
                    message.replace(at, 2, part);
            reportInvalid(message);
            giveFocusBack(host, edit);
        }
        return false;
    case TypedValue::Kind::outOfRange:
        if (m_reportInvalidInput) {
            reportInvalid(rangeMessageText(
                LoadUiText(kTextValueOutOfRange), typed.parsed, binding.record.minimum * factor,
                binding.record.maximum * factor, binding.record.resolution * factor));
            giveFocusBack(host, edit);
        }
        return false;
    case TypedValue::Kind::accepted:
        binding.record.store(typed.value);
        OnBindingChanged(binding.record.editId);
        return true;
    }
    return false;
}

void CDialogControlManager::UpdateSliderPosition(QWidget* host, Binding& binding) {
    QSlider* slider = boundSlider(host, binding);
    if (!slider)
        return;
    ++m_updatingControls;
    slider->setValue(sliderPosition(binding.record, *this));
    --m_updatingControls;
}

void CDialogControlManager::UpdateSpinPosition(QWidget* host, Binding& binding) {
    platform::UpDownControl* spin = boundSpin(host, binding);
    if (!spin)
        return;
    spin->setPosition(spinPosition(binding.record, *this));
}

bool CDialogControlManager::RefreshBinding(QWidget* host, unsigned controlId) {
    Binding* b = findBinding(controlId);
    if (!b)
        return false;
    b->record.reread();
    b->record.clampToRange();
    if (host) {
        ShowBindingValue(host, *b);
        UpdateSliderPosition(host, *b);
        UpdateSpinPosition(host, *b);
    }
    return true;
}

bool CDialogControlManager::GetBindingRange(unsigned controlId, double& minimum,
                                            double& maximum) const {
    const BindingRecord* r = binding(controlId);
    if (!r)
        return false;
    minimum = r->minimum;
    maximum = r->maximum;
    return true;
}

bool CDialogControlManager::SetBindingFactor(QWidget* host, unsigned controlId, double factor) {
    Binding* b = findBinding(controlId);
    if (!b)
        return false;
    b->record.displayFactor = factor;
    return ShowBindingValue(host, *b);
}

bool CDialogControlManager::SetBindingRange(QWidget* host, unsigned controlId, double minimum,
                                            double maximum) {
    Binding* b = findBinding(controlId);
    if (!b)
        return false;
    b->record.minimum = minimum;
    b->record.maximum = maximum;
    ++m_updatingControls;
    if (QSlider* slider = boundSlider(host, *b)) {
        const auto [lo, hi] = sliderRange(b->record, *this);
        slider->setRange(lo, hi);
    }
    if (platform::UpDownControl* spin = boundSpin(host, *b)) {
        const auto [lo, hi] = spinRange(b->record, *this);
        spin->setRange(lo, hi);
        spin->repaint();
    }
    --m_updatingControls;
    b->record.clampToRange();
    ShowBindingValue(host, *b);
    UpdateSliderPosition(host, *b);
    UpdateSpinPosition(host, *b);
    return true;
}

void CDialogControlManager::afterValueChange(QWidget* host, Binding& b, bool moveSlider,
                                             bool moveSpin) {
    if (moveSlider)
        UpdateSliderPosition(host, b);
    if (moveSpin)
        UpdateSpinPosition(host, b);
}

bool CDialogControlManager::OnScroll(QWidget* host, QWidget* control) {
    const unsigned id = unsigned(platform::controlId(control));
    if (id == 0)
        return false;
    for (auto& bp : m_bindings) {
        Binding& b = *bp;
        double next = 0;
        bool fromSlider = false;
        if (b.record.sliderId == id) {
            auto* slider = qobject_cast<QSlider*>(control);
            if (!slider)
                continue;
            next = valueFromSlider(b.record, *this, slider->value());
            fromSlider = true;
        } else if (b.record.spinId == id && b.record.spinActive) {
            auto* spin = qobject_cast<platform::UpDownControl*>(control);
            if (!spin)
                continue;
            next = valueFromSpin(b.record, *this, spin->position());
        } else {
            continue;
        }
        if (next == b.record.current())
            return true;
        b.record.store(next);
        OnBindingChanged(b.record.editId);
        if (!ShowBindingValue(host, b))
            return false;
        afterValueChange(host, b, !fromSlider, fromSlider);
        return true;
    }
    return false;
}

bool CDialogControlManager::OnBoundEditCommand(QWidget* host, unsigned controlId,
                                               int notification) {
    Binding* b = findByEdit(controlId);
    if (!b)
        return false;
    if (notification != EN_KILLFOCUS)
        return false; // edit notifications press no spin arrow
    ReadBindingValue(host, *b);
    ShowBindingValue(host, *b);
    UpdateSliderPosition(host, *b);
    UpdateSpinPosition(host, *b);
    return true;
}

bool CDialogControlManager::ReadAllBindings(QWidget* host) {
    for (auto& b : m_bindings) {
        const bool ok = ReadBindingValue(host, *b);
        ShowBindingValue(host, *b);
        UpdateSliderPosition(host, *b);
        UpdateSpinPosition(host, *b);
        if (!ok)
            return false;
    }
    return true;
}

bool CDialogControlManager::OnStepKey(QWidget* host, unsigned editId, int code) {
    Binding* b = findByEdit(editId);
    if (!b)
        return false;
    if (isStepKeyUp(code)) {
        PressSpinArrow(host, *b, code);
        return true;
    }
    if (!isStepKeyDown(code))
        return false;
    if (!ReadBindingValue(host, *b))
        return false;
    const double next = steppedValue(b->record, *this, code);
    if (next != b->record.current()) {
        b->record.store(next);
        OnBindingChanged(editId);
        if (!ShowBindingValue(host, *b))
            return false;
        UpdateSliderPosition(host, *b);
    }
    PressSpinArrow(host, *b, code);
    return true;
}

void CDialogControlManager::PressSpinArrow(QWidget* host, Binding& b, int code) {
    platform::UpDownControl* spin = boundSpin(host, b);
    if (!spin || !boundEdit(host, b))
        return;
    const QRect r = spin->rect();
    const QPointF point(r.left() + 1, isUpperArrowCode(code) ? r.top() + 1 : r.bottom() - 1);
    if (isStepKeyDown(code)) {
        b.record.spinActive = false;
        QMouseEvent press(QEvent::MouseButtonPress, point, spin->mapToGlobal(point), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(spin, &press);
    } else if (isStepKeyUp(code) && !b.record.spinActive) {
        QMouseEvent release(QEvent::MouseButtonRelease, point, spin->mapToGlobal(point),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(spin, &release);
        b.record.spinActive = true;
        UpdateSpinPosition(host, b);
    }
}

void CDialogControlManager::OnSysCommandForBindings(QWidget*, int command) {
    if (command == SC_CLOSE)
        m_reportInvalidInput = false;
}

} // namespace ostra
