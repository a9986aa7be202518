// The upright stand's window.
#include <user-interface/configuration/ui/brevanto_frm.h>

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
constexpr int kFrameLeft = 180;
constexpr int kFrameTop = 120;

constexpr std::size_t kFirstSlider = static_cast<std::size_t>(Ctl::CondApert);
constexpr std::size_t kFirstSwitch = static_cast<std::size_t>(Ctl::FrontLensSwitch);

// The frame holds the controls; the places are the window's, in twips.
void PlaceInFrame(QWidget& control, int left, int top, int width, int height) {
    platform::placeTwips(control, left - kFrameLeft, top - kFrameTop, width, height);
}

} // namespace

BrevantoFrm::BrevantoFrm(ShellForms& forms, std::uint32_t seed)
    : m_forms(forms), m_model(forms.Functions().State(), BrevantoStand(), seed) {
    setObjectName(BrevantoStand().formName);
    setCaption(BrevantoStand().caption);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::Tool, true);
    SetFormFace(*this);
    platform::setBackColor(*this, kBackColour);
    platform::setForeColor(*this, kTextColour);
    setTwipsSize(8970, 9690);
    Frame = new platform::PackFrame(this);
    Frame->setObjectName("Frame");
    platform::placeTwips(*Frame, kFrameLeft, kFrameTop, 7905, 9435);

    TurretCmb = AddList("TurretCmb", Ctl::TurretCmb, 300, 2910, 2865);
    ObjectivesCmb = AddList("ObjectivesCmb", Ctl::ObjectivesCmb, 300, 4290, 2835);
    CondensorCmb = AddList("CondensorCmb", Ctl::CondensorCmb, 300, 6540, 2895);
    FilterFrontCmb = AddList("FilterFrontCmb", Ctl::FilterFrontCmb, 4740, 5550, 1395);
    FilterBackCmb = AddList("FilterBackCmb", Ctl::FilterBackCmb, 6270, 5550, 1365);

    CondApert = AddSlider("CondApert", Ctl::CondApert, 270, 6090, 2895, CondApertDisplay,
                          "CondApertDisplay", 1440, 5850);
    TransField = AddSlider("TransField", Ctl::TransField, 1620, 8430, 2835, m_labels[1],
                           "TransFieldDisplay", 1620, 8190);
    ReflApert = AddSlider("ReflApert", Ctl::ReflApert, 4680, 1290, 2895, ReflApertDisplay,
                          "ReflApertDisplay", 5880, 1020);
    FilterTrans = AddSlider("FilterTrans", Ctl::FilterTrans, 4740, 4980, 2895, FilterTransDisplay,
                            "FilterTransDisplay", 6150, 4770);
    TransIntens = AddSlider("TransIntens", Ctl::TransIntens, 4860, 8520, 2775, TransIntensDisplay,
                            "TransIntensDisplay", 6000, 8250);
    // The field diaphragm has no label of its own.
    m_labels[1]->hide();
    for (platform::PackSlider* aperture : {CondApert, ReflApert})
        aperture->setDisplayScale(StandFormModel::kApertureStep);

    FrontLensSwitch = AddSwitch("FrontLensSwitch", Ctl::FrontLensSwitch, "Front Lens", 900, 6900,
                                1395, 255, false);
    ReflectedSwitch =
        AddSwitch("ReflectedSwitch", Ctl::ReflectedSwitch, "On", 6540, 690, 975, 255, true);
    TransmittedSwitch =
        AddSwitch("TransmittedSwitch", Ctl::TransmittedSwitch, "On", 6630, 7920, 945, 255, true);
    DigitalRemoteSwitch = AddSwitch("DigitalRemoteSwitch", Ctl::DigitalRemoteSwitch, "Light Remote",
                                    4830, 9000, 1485, 195, false);
    KelvinSwitch =
        AddSwitch("KelvinSwitch", Ctl::KelvinSwitch, "3200 K", 6510, 9000, 945, 195, false);

    CmdDone = new platform::PackButton(this);
    CmdDone->setObjectName("CmdDone");
    CmdDone->setCaption("Close");
    platform::placeTwips(*CmdDone, 8130, 180, 750, 750);
    connect(CmdDone, &platform::PackButton::clicked, this, [this] { hide(); });
}

platform::ComboBox* BrevantoFrm::AddList(const char* name, StandControl control, int left, int top,
                                         int width) {
    auto* list = new platform::ComboBox(Frame);
    list->setObjectName(name);
    // The entries in black: the window's yellow does not read on the lists' light face.
    platform::setForeColor(*list, kBlack);
    PlaceInFrame(*list, left, top, width, 315);
    m_lists.at(static_cast<std::size_t>(control)) = list;
    connect(list, &platform::ComboBox::listIndexChanged, this,
            [this, control](int index) { Act([&] { m_model.ClickList(control, index); }); });
    return list;
}

platform::PackSlider* BrevantoFrm::AddSlider(const char* name, StandControl control, int left,
                                             int top, int width, QLabel*& label,
                                             const char* labelName, int labelLeft, int labelTop) {
    auto* slider = new platform::PackSlider(Frame);
    slider->setObjectName(name);
    slider->setOrientation(Qt::Horizontal);
    PlaceInFrame(*slider, left, top, width, 465);
    const std::size_t at = static_cast<std::size_t>(control) - kFirstSlider;
    m_sliders.at(at) = slider;
    label = new QLabel(Frame);
    label->setObjectName(labelName);
    PlaceInFrame(*label, labelLeft, labelTop, 1200, 240);
    label->hide();
    m_labels.at(at) = label;
    connect(slider, &platform::PackSlider::clicked, this, [this, control, slider] {
        Act([&] { m_model.ReleaseSlider(control, slider->value()); });
    });
    return slider;
}

platform::CheckBox* BrevantoFrm::AddSwitch(const char* name, StandControl control,
                                           const char* caption, int left, int top, int width,
                                           int height, bool dark) {
    auto* box = new platform::CheckBox(Frame, caption);
    box->setObjectName(name);
    PlaceInFrame(*box, left, top, width, height);
    platform::setBackColor(*box, dark ? kDarkGrey : kBackColour);
    if (dark)
        platform::setForeColor(*box, kWhite);
    box->setAutoFillBackground(true);
    m_switches.at(static_cast<std::size_t>(control) - kFirstSwitch) = box;
    connect(box, &platform::CheckBox::valueChanged, this,
            [this, control](int value) { Act([&] { m_model.ClickSwitch(control, value == 1); }); });
    return box;
}

template <class Action>
void BrevantoFrm::Act(const Action& action) {
    (void)EndsSilently(action);
    ShowModel();
}

void BrevantoFrm::ShowModel() {
    for (std::size_t i = 0; i < m_lists.size(); ++i) {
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
        const StandSlider& state = m_model.Slider(static_cast<StandControl>(i + kFirstSlider));
        platform::PackSlider& slider = *m_sliders.at(i);
        const QSignalBlocker quiet(slider);
        slider.setMin(state.minimum);
        slider.setMax(state.maximum);
        slider.setValue(state.value);
        slider.setEnabled(state.enabled);
        if (!state.label.empty() && i != 1) {
            m_labels.at(i)->setText(QString::fromStdString(state.label));
            m_labels.at(i)->show();
        }
    }
    for (std::size_t i = 0; i < m_switches.size(); ++i) {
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
}

void BrevantoFrm::Update(const FullEvent& event) {
    m_model.Update(event.code, event.objectName, event.propertyCode, event.value);
    ShowModel();
}

void BrevantoFrm::onLoad() {
    SetFormIcon(*this);
    TilePictureOnForm(*this, ShellPicture(picture::kImgBack));
    StyleControls(*this);
    Act([this] { m_model.Load(); });
    m_forms.Functions().State().open.brevantoFrm = true;
}

void BrevantoFrm::onActivate() {
    Act([this] { m_model.Activate(); });
}

void BrevantoFrm::onDeactivate() {
    SaveFormPosition(*this, m_forms.Functions().State());
}

void BrevantoFrm::onLostFocus() {
    SaveFormPosition(*this, m_forms.Functions().State());
}

void BrevantoFrm::onUnload(bool& /*cancel*/, UnloadMode /*mode*/) {
    m_forms.Functions().State().open.brevantoFrm = false;
    SaveFormPosition(*this, m_forms.Functions().State());
}

} // namespace kyr710
