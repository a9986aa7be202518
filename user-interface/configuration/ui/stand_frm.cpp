// What the stand windows share.
#include <user-interface/configuration/ui/stand_frm.h>

#include <user-interface/shell/late_call.h>
#include <user-interface/shell/ui/bmp_fill_functions.h>
#include <user-interface/shell/ui/form_positions.h>
#include <user-interface/shell/ui/form_tools.h>
#include <user-interface/shell/ui/picture_store.h>
#include <user-interface/shell/ui/shell_forms.h>

#include <platform/ui/ole_color.h>
#include <platform/ui/twips.h>

#include <QSignalBlocker>

namespace kyr710 {
namespace {

using Ctl = StandControl;

constexpr platform::OleColor kBackColour = 0x00C0C0C0;
constexpr platform::OleColor kTextColour = 0x0000FFFF;
constexpr platform::OleColor kDarkGrey = 0x00808080;
constexpr platform::OleColor kWhite = 0x00FFFFFF;
constexpr platform::OleColor kBlack = 0x00000000;

constexpr std::size_t kFirstSlider = static_cast<std::size_t>(Ctl::CondApert);
constexpr std::size_t kFirstSwitch = static_cast<std::size_t>(Ctl::FrontLensSwitch);

} // namespace

StandFrm::StandFrm(ShellForms& forms, const StandDescription& stand, bool FormOpenFlags::*open,
                   const Layout& layout, std::uint32_t seed)
    : m_forms(forms), m_model(forms.Functions().State(), stand, seed), m_open(open),
      m_layout(layout) {
    setObjectName(stand.formName);
    setCaption(stand.caption);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::Tool, true);
    SetFormFace(*this);
    platform::setBackColor(*this, kBackColour);
    platform::setForeColor(*this, kTextColour);
    setTwipsSize(layout.width, layout.height);
    Frame = new platform::PackFrame(this);
    Frame->setObjectName("Frame");
    platform::placeTwips(*Frame, layout.frameLeft, layout.frameTop, layout.frameWidth,
                         layout.frameHeight);

    CmdDone = new platform::PackButton(this);
    CmdDone->setObjectName("CmdDone");
    CmdDone->setCaption("Close");
    platform::placeTwips(*CmdDone, layout.doneLeft, layout.doneTop, 750, 750);
    connect(CmdDone, &platform::PackButton::clicked, this, [this] { hide(); });
}

void StandFrm::Place(QWidget& control, int left, int top, int width, int height) const {
    platform::placeTwips(control, left + m_layout.originLeft - m_layout.frameLeft,
                         top + m_layout.originTop - m_layout.frameTop, width, height);
}

platform::ComboBox* StandFrm::AddList(const char* name, StandControl control, int left, int top,
                                      int width) {
    auto* list = new platform::ComboBox(Frame);
    list->setObjectName(name);
    // The entries in black: the window's yellow does not read on the lists' light face.
    platform::setForeColor(*list, kBlack);
    Place(*list, left, top, width, 315);
    m_lists.at(static_cast<std::size_t>(control)) = list;
    connect(list, &platform::ComboBox::listIndexChanged, this,
            [this, control](int index) { Act([&] { m_model.ClickList(control, index); }); });
    return list;
}

platform::PackSlider* StandFrm::AddSlider(const char* name, StandControl control, int left, int top,
                                          int width, const char* labelName, int labelLeft,
                                          int labelTop) {
    auto* slider = new platform::PackSlider(Frame);
    slider->setObjectName(name);
    slider->setOrientation(Qt::Horizontal);
    Place(*slider, left, top, width, 465);
    const std::size_t at = static_cast<std::size_t>(control) - kFirstSlider;
    m_sliders.at(at) = slider;
    if (labelName != nullptr) {
        auto* label = new QLabel(Frame);
        label->setObjectName(labelName);
        Place(*label, labelLeft, labelTop, 1200, 240);
        label->hide();
        m_labels.at(at) = label;
    }
    connect(slider, &platform::PackSlider::clicked, this, [this, control, slider] {
        Act([&] { m_model.ReleaseSlider(control, slider->value()); });
    });
    return slider;
}

QLabel* StandFrm::SliderLabel(StandControl slider) const {
    return m_labels.at(static_cast<std::size_t>(slider) - kFirstSlider);
}

platform::CheckBox* StandFrm::AddSwitch(const char* name, StandControl control, const char* caption,
                                        int left, int top, int width, int height, bool dark) {
    auto* box = new platform::CheckBox(Frame, caption);
    box->setObjectName(name);
    Place(*box, left, top, width, height);
    platform::setBackColor(*box, dark ? kDarkGrey : kBackColour);
    if (dark)
        platform::setForeColor(*box, kWhite);
    box->setAutoFillBackground(true);
    m_switches.at(static_cast<std::size_t>(control) - kFirstSwitch) = box;
    connect(box, &platform::CheckBox::valueChanged, this,
            [this, control](int value) { Act([&] { m_model.ClickSwitch(control, value == 1); }); });
    return box;
}

platform::TextBox* StandFrm::AddText(const char* name, StandText text, int left, int top,
                                     int width) {
    auto* box = new platform::TextBox(Frame);
    box->setObjectName(name);
    box->setReadOnly(true);
    platform::setForeColor(*box, kBlack);
    Place(*box, left, top, width, 315);
    m_texts.at(static_cast<std::size_t>(text)) = box;
    return box;
}

QLabel* StandFrm::AddHeading(const char* name, const char* caption, int left, int top, int width) {
    auto* label = new QLabel(caption, Frame);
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

template <class Action>
void StandFrm::Act(const Action& action) {
    (void)EndsSilently(action);
    ShowModel();
}

void StandFrm::ShowModel() {
    for (std::size_t i = 0; i < m_lists.size(); ++i) {
        if (m_lists.at(i) == nullptr)
            continue;
        const StandList& state = m_model.List(static_cast<StandControl>(i));
        platform::ComboBox& list = *m_lists.at(i);
        const QSignalBlocker quiet(list);
        bool same = list.listCount() == static_cast<int>(state.entries.size());
        for (int k = 0; same && k < list.listCount(); ++k)
            same = list.list(k).toStdString() == state.entries.at(static_cast<std::size_t>(k));
        if (!same) {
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
        slider.setMin(state.minimum);
        slider.setMax(state.maximum);
        slider.setValue(state.value);
        slider.setEnabled(state.enabled);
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
        const QSignalBlocker quiet(box);
        (void)box.setValue(state.checked ? 1 : 0);
        box.setVisible(state.visible);
        box.setEnabled(state.enabled);
        QFont font = box.font();
        font.setBold(state.bold);
        box.setFont(font);
    }
    for (std::size_t i = 0; i < m_texts.size(); ++i) {
        if (m_texts.at(i) == nullptr)
            continue;
        const StandTextBox& state = m_model.Text(static_cast<StandText>(i));
        m_texts.at(i)->setText(QString::fromStdString(state.text));
        m_texts.at(i)->setEnabled(state.enabled);
    }
}

void StandFrm::Update(const FullEvent& event) {
    m_model.Update(event.code, event.objectName, event.propertyCode, event.value);
    ShowModel();
}

void StandFrm::onLoad() {
    SetFormIcon(*this);
    TilePictureOnForm(*this, ShellPicture(picture::kImgBack));
    StyleControls(*this);
    Act([this] { m_model.Load(); });
    m_forms.Functions().State().open.*m_open = true;
}

void StandFrm::onActivate() {
    Act([this] { m_model.Activate(); });
}

void StandFrm::onDeactivate() {
    SaveFormPosition(*this, m_forms.Functions().State());
}

void StandFrm::onLostFocus() {
    SaveFormPosition(*this, m_forms.Functions().State());
}

void StandFrm::onUnload(bool& /*cancel*/, UnloadMode /*mode*/) {
    m_forms.Functions().State().open.*m_open = false;
    SaveFormPosition(*this, m_forms.Functions().State());
}

} // namespace kyr710
