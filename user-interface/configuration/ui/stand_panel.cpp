// The stand controls of a window.
#include <user-interface/configuration/ui/stand_panel.h>

#include <platform/ui/ole_color.h>
#include <platform/ui/twips.h>

#include <QSignalBlocker>

namespace kyr710 {
namespace {

using Ctl = StandControl;

constexpr platform::OleColor kStandPanelBackColour = 0x00C0C0C0;
constexpr platform::OleColor kDarkGrey = 0x00808080;
constexpr platform::OleColor kWhite = 0x00FFFFFF;
constexpr platform::OleColor kBlack = 0x00000000;

// The model numbers lists, sliders and switches in one enumeration, while each array here starts
// at 0. Subtracting the first slider turns CondApert into slot 0 and the next control into slot 1;
// lists need no shift and use their number directly.
constexpr std::size_t kFirstSlider = static_cast<std::size_t>(Ctl::CondApert);
// The same shift for the switches: FrontLensSwitch becomes slot 0. Reordering StandControl so that
// a kind is no longer contiguous would break these slots.
constexpr std::size_t kFirstSwitch = static_cast<std::size_t>(Ctl::FrontLensSwitch);

} // namespace

StandPanel::StandPanel(QWidget& parent, StandFormModel& model, int offsetLeft, int offsetTop,
                       Runner run)
    : m_parent(parent), m_model(model), m_offsetLeft(offsetLeft), m_offsetTop(offsetTop),
      m_run(std::move(run)) {}

void StandPanel::Place(QWidget& control, int left, int top, int width, int height) const {
    // Each control goes through here, so one offset moves the whole panel. Offsets may be
    // negative, when the parent itself lies right of or below the origin.
    platform::placeTwips(control, left + m_offsetLeft, top + m_offsetTop, width, height);
}

platform::ComboBox* StandPanel::AddList(const char* name, StandControl control, int left, int top,
                                        int width) {
    auto* list = new platform::ComboBox(&m_parent);
    list->setObjectName(name);
    // The entries in black: the window's yellow does not read on the lists' light face.
    platform::setForeColor(*list, kBlack);
    Place(*list, left, top, width, 315);
    // Show finds the list through this slot. Adding the same control twice would leave the first
    // widget on the parent but no longer updated, and a number beyond the array makes at() throw.
    m_lists.at(static_cast<std::size_t>(control)) = list;
    // The parent serves as the connection's context, since the panel is not a QObject. The inner
    // lambda captures by reference, so the runner has to call the action before it returns and
    // must not store it.
    QObject::connect(
        list, &platform::ComboBox::listIndexChanged, &m_parent,
        [this, control](int index) { m_run([&] { m_model.ClickList(control, index); }); });
    return list;
}

platform::PackSlider* StandPanel::AddSlider(const char* name, StandControl control, int left,
                                            int top, int width, const char* labelName,
                                            int labelLeft, int labelTop) {
    auto* slider = new platform::PackSlider(&m_parent);
    slider->setObjectName(name);
    slider->setOrientation(Qt::Horizontal);
    Place(*slider, left, top, width, 465);
    // The subtraction is unsigned: a control that comes before CondApert wraps to a huge number,
    // and at() throws instead of touching a wrong slot.
    const std::size_t at = static_cast<std::size_t>(control) - kFirstSlider;
    m_sliders.at(at) = slider;
    if (labelName != nullptr) {
        auto* label = new QLabel(&m_parent);
        label->setObjectName(labelName);
        Place(*label, labelLeft, labelTop, 1200, 240);
        // Stays hidden until Show finds a text for it in the model.
        label->hide();
        m_labels.at(at) = label;
    }
    QObject::connect(slider, &platform::PackSlider::clicked, &m_parent, [this, control, slider] {
        // Reads the value at the moment the slider reports `clicked`; no other signal of the
        // slider is connected here, so changes without that signal do not reach the model.
        m_run([&] { m_model.ReleaseSlider(control, slider->value()); });
    });
    return slider;
}

QLabel* StandPanel::SliderLabel(StandControl slider) const {
    // Gives null for a slider that was added without a label name.
    return m_labels.at(static_cast<std::size_t>(slider) - kFirstSlider);
}

platform::CheckBox* StandPanel::AddSwitch(const char* name, StandControl control,
                                          const char* caption, int left, int top, int width,
                                          int height, bool dark) {
    auto* box = new platform::CheckBox(&m_parent, caption);
    box->setObjectName(name);
    Place(*box, left, top, width, height);
    // The light variant takes the same grey as the stand windows' face, so the box blends in; the
    // dark one is made to sit beside a heading.
    platform::setBackColor(*box, dark ? kDarkGrey : kStandPanelBackColour);
    if (dark)
        platform::setForeColor(*box, kWhite);
    box->setAutoFillBackground(true);
    m_switches.at(static_cast<std::size_t>(control) - kFirstSwitch) = box;
    QObject::connect(box, &platform::CheckBox::valueChanged, &m_parent, [this, control](int value) {
        // Just the value 1 counts as on; whatever else the box reports is passed as false.
        m_run([&] { m_model.ClickSwitch(control, value == 1); });
    });
    return box;
}

platform::TextBox* StandPanel::AddText(const char* name, StandText text, int left, int top,
                                       int width) {
    auto* box = new platform::TextBox(&m_parent);
    box->setObjectName(name);
    box->setReadOnly(true);
    platform::setForeColor(*box, kBlack);
    Place(*box, left, top, width, 315);
    // No handler is connected to a text field, so it goes one way, from the model to the screen.
    m_texts.at(static_cast<std::size_t>(text)) = box;
    return box;
}

QLabel* StandPanel::AddHeading(const char* name, const char* caption, int left, int top,
                               int width) {
    // Kept in none of the arrays, so Show leaves headings alone and their look is fixed here.
    auto* label = new QLabel(caption, &m_parent);
    label->setObjectName(name);
    Place(*label, left, top, width, 225);
    platform::setBackColor(*label, kDarkGrey);
    platform::setForeColor(*label, kWhite);
    label->setAutoFillBackground(true);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

void StandPanel::Show() const {
    for (std::size_t i = 0; i < m_lists.size(); ++i) {
        // A window adds just the controls its stand has; the slots it did not fill stay null and
        // are skipped, here and in the loops below.
        if (m_lists.at(i) == nullptr)
            continue;
        const StandList& state = m_model.List(static_cast<StandControl>(i));
        platform::ComboBox& list = *m_lists.at(i);
        // Without the blocker, setting the index could emit listIndexChanged, which would run
        // ClickList and then Show again. It lasts for one pass of the loop, so each list gets its
        // signals back before the next is handled.
        const QSignalBlocker quiet(list);
        // Compares the count first. With 3 items shown and 4 in the model, `same` is false and the
        // loop below does not start; with equal counts `k` stays within both lists, and the first
        // differing text ends it.
        bool same = list.listCount() == static_cast<int>(state.entries.size());
        for (int k = 0; same && k < list.listCount(); ++k)
            same = list.list(k).toStdString() == state.entries.at(static_cast<std::size_t>(k));
        if (!same) {
            // Reached just when the texts differ, so an unchanged list keeps its items. The index
            // is set after the refill, because it refers to the new entries.
            list.clearList();
            for (const std::string& entry : state.entries)
                list.addListItem(QString::fromStdString(entry));
        }
        (void)list.setListIndex(state.index);
        list.setEnabled(state.enabled);
    }
    for (std::size_t i = 0; i < m_sliders.size(); ++i) {
        if (m_sliders.at(i) == nullptr)
            continue;
        const StandSlider& state = m_model.Slider(static_cast<StandControl>(i + kFirstSlider));
        platform::PackSlider& slider = *m_sliders.at(i);
        const QSignalBlocker quiet(slider);
        // The limits go first, so that the value is set against the new range and not the previous
        // one.
        slider.setMin(state.minimum);
        slider.setMax(state.maximum);
        slider.setValue(state.value);
        slider.setEnabled(state.enabled);
        // Needs both a label widget and a text; with either missing, the label is left as it is.
        if (QLabel* label = m_labels.at(i); label != nullptr && !state.label.empty()) {
            label->setText(QString::fromStdString(state.label));
            label->show();
        }
    }
    for (std::size_t i = 0; i < m_switches.size(); ++i) {
        if (m_switches.at(i) == nullptr)
            continue;
        const StandSwitch& state = m_model.Switch(static_cast<StandControl>(i + kFirstSwitch));
        platform::CheckBox& box = *m_switches.at(i);
        // Keeps setValue from being taken for a click, which would send the model's own state back
        // to it through ClickSwitch.
        const QSignalBlocker quiet(box);
        (void)box.setValue(state.checked ? 1 : 0);
        box.setVisible(state.visible);
        box.setEnabled(state.enabled);
        // Changes a copy of the box's current font, so that the weight follows the model while
        // family and size stay.
        QFont font = box.font();
        font.setBold(state.bold);
        box.setFont(font);
    }
    for (std::size_t i = 0; i < m_texts.size(); ++i) {
        if (m_texts.at(i) == nullptr)
            continue;
        const StandTextBox& state = m_model.Text(static_cast<StandText>(i));
        // Needs no signal blocker, as the panel connects nothing to these fields.
        m_texts.at(i)->setText(QString::fromStdString(state.text));
        m_texts.at(i)->setEnabled(state.enabled);
    }
}

} // namespace kyr710
