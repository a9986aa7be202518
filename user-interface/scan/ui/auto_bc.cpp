// The brightness-and-contrast targets form.
#include <user-interface/scan/ui/auto_bc.h>

#include <user-interface/scan/ui/form_controls.h>
#include <user-interface/scan/ui/form_refresh.h>
#include <user-interface/shell/ui/bmp_fill_functions.h>
#include <user-interface/shell/ui/form_positions.h>
#include <user-interface/shell/ui/form_tools.h>
#include <user-interface/shell/ui/picture_store.h>
#include <user-interface/shell/ui/shell_forms.h>

#include <platform/ui/twips.h>

namespace kyr710 {
namespace {

using platform::placeTwips;

// Connects the sliders, channel radios and check box to the scan controller's settings, which are
// fetched at load. A person's change runs a handler that writes at once to the channels chosen by
// the radios. While the form fills its own controls, a FormRefresh guard keeps m_refreshing above
// zero and the handlers do nothing, so code that wants such a value stored calls WriteSlider
// itself.
constexpr const char* kAutoBcCaption = "Auto B&C Control";
constexpr const char* kFrameCaption = "";
constexpr double kDefault = 100;
constexpr int kThreshold = 0;
constexpr int kGain = 1;
constexpr int kAllRadio = 4;

} // namespace

// The controls must exist before Wire connects to them, and setting their ranges before that
// reaches no handler. m_settings stays empty until onLoad.
AutoBC::AutoBC(ShellForms& forms, std::function<void()> find)
    : m_forms(forms), m_find(std::move(find)) {
    setObjectName("AutoBC");
    setCaption(kAutoBcCaption);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::Tool, true);
    SetFormFace(*this);
    setTwipsSize(6000, 3300);
    BuildControls();
    Wire();
}

void AutoBC::BuildControls() {
    Frame = new platform::PackFrame(this);
    Frame->setObjectName("Frame1");
    Frame->setCaption(kFrameCaption);
    placeTwips(*Frame, 120, 60, 4380, 3120);
    (void)NewLabel(Frame, "Datachannel:", 120, 300, 1100);
    const char* channels[] = {"1.", "2.", "3.", "4.", "All"};
    // Indices 0 to 3 stand for channels 1 to 4 and index 4 for "All"; OnChannel and ChannelCode
    // rely on this order.
    for (int i = 0; i < 5; ++i) {
        auto* radio = new platform::PackRadio(Frame);
        radio->setObjectName(QString("RChannel(%1)").arg(i));
        radio->setCaption(channels[i]);
        placeTwips(*radio, 1260 + i * 600, 270, 580, 315);
        RChannel.add(i, radio);
    }
    struct SliderDesign {
        const char* caption;
        int top;
        double min, max, smallStep, resolution, largeStep;
    };
    // The row order must match kThreshold and kGain, since k becomes the slider's index and
    // decides which setting WriteSlider writes.
    const SliderDesign designs[] = {
        {"Upper Threshold of Data Depth", 720, 0, 100, 1, 0.1, 10},
        {"Gain Correction", 1440, 25, 500, 5, 1, 10},
    };
    for (int k = 0; k < 2; ++k) {
        const SliderDesign& d = designs[k];
        (void)NewLabel(Frame, d.caption, 120, d.top, 3000);
        auto* slider = new platform::PackSlider(Frame);
        slider->setObjectName(QString("BSlider1(%1)").arg(k));
        slider->setMin(d.min);
        slider->setMax(d.max);
        slider->setSmallStep(d.smallStep);
        slider->setResolution(d.resolution);
        slider->setLargeStep(d.largeStep);
        placeTwips(*slider, 120, d.top + 270, 3360, 390);
        BSlider1.add(k, slider);
        (void)NewLabel(Frame, "%", 3540, d.top + 330, 200);
    }
    BC = NewButton(Frame, "BC", "C", 3840, 1680, 420, 390);
    CheckGain1 = new platform::CheckBox(Frame, "Set Amplifier Gain to 1.0");
    CheckGain1->setObjectName("CheckGain1");
    placeTwips(*CheckGain1, 120, 2250, 2900, 315);
    Default = NewButton(Frame, "Default", "Default", 120, 2640, 1200, 375);
    CmdAutoBC = NewButton(this, "CmdAutoBC", "Find", 4620, 180, 1260, 780);
    Close = NewButton(this, "Close", "Close", 4620, 2400, 1260, 780);
}

void AutoBC::Wire() {
    BSlider1.on(&platform::PackSlider::valueChanged, [this](int k, double) {
        if (m_refreshing == 0)
            WriteSlider(k);
    });
    RChannel.on(&platform::PackRadio::selected, [this](int radio) {
        if (m_refreshing == 0)
            OnChannel(radio);
    });
    connect(BC, &platform::PackButton::clicked, this, [this] {
        {
            // The guard holds back the slider's handler and ends with the inner block; the call
            // after it then writes the gain once. The threshold is left alone.
            const FormRefresh refresh(m_refreshing);
            BSlider1[kGain]->setValue(kDefault);
        }
        WriteSlider(kGain);
    });
    connect(CheckGain1, &platform::CheckBox::valueChanged, this, [this](int value) {
        if (m_refreshing == 0 && m_settings.Available())
            EndsSilently([&] { m_settings.SetOnlyHighVoltage(value != 0); });
    });
    connect(Default, &platform::PackButton::clicked, this, [this] { OnDefault(); });
    connect(CmdAutoBC, &platform::PackButton::clicked, this, [this] {
        // Calling an empty std::function would throw.
        if (m_find)
            m_find();
    });
    connect(Close, &platform::PackButton::clicked, this, [this] {
        SaveFormPosition(*this, m_forms.Functions().State());
        (void)unload();
    });
}

void AutoBC::onLoad() {
    ShellState& state = m_forms.Functions().State();
    m_settings = AutoBcSettings(ScanControllerOf(state.hardwareObjects));
    state.open.autoBC = true;
    RestoreFormPosition(*this, state);
    SetFormIcon(*this);
    TilePictureOnForm(*this, ShellPicture(picture::kImgBack));
    StyleControls(*this);
    // Lives to the end of the function, so choosing the first radio and filling the sliders writes
    // nothing back to the controller.
    const FormRefresh refresh(m_refreshing);
    RChannel[0]->setValue(true);
    // OnChannel is held back by the guard, so channel 1 is shown by a direct call. Without a
    // controller the short circuit skips the reads.
    const bool shown = m_settings.Available() && EndsSilently([&] {
                           ShowChannel(1);
                           (void)CheckGain1->setValue(m_settings.OnlyHighVoltage() ? 1 : 0);
                       });
    // A missing controller and a failed read end the same way, with the notice in the frame and
    // both sliders disabled.
    if (!shown) {
        Frame->setCaption(kNoScanController);
        for (int k : {kThreshold, kGain})
            BSlider1[k]->setEnabled(false);
    }
}

void AutoBC::onUnload(bool& /*cancel*/, UnloadMode /*mode*/) {
    m_forms.Functions().State().open.autoBC = false;
}

std::int32_t AutoBC::ChannelCode() const {
    for (int radio : RChannel.indices())
        if (RChannel[radio]->value())
            return AutoBcChannelCode(radio);
    // No radio is set; -1 lets AutoBcChannelCode decide the code for that case.
    return AutoBcChannelCode(-1);
}

// Takes both the value and the channels from the controls as they are now, so callers must set the
// slider and the radio first. It does not look at m_refreshing.
void AutoBC::WriteSlider(int k) {
    if (!m_settings.Available())
        return;
    const double value = BSlider1[k]->value();
    EndsSilently([&] {
        if (k == kThreshold)
            m_settings.SetThreshold(value, ChannelCode());
        else
            m_settings.SetGain(value, ChannelCode());
    });
}

void AutoBC::ShowChannel(std::int32_t channel) {
    // Within onLoad this guard nests inside another, which is why m_refreshing is a count and not
    // a flag.
    const FormRefresh refresh(m_refreshing);
    BSlider1[kThreshold]->setValue(m_settings.Threshold(channel));
    BSlider1[kGain]->setValue(m_settings.Gain(channel));
}

// The settings count channels from 1: radio 2 shows channel 3, while radios 0 and 4 both show
// channel 1.
void AutoBC::OnChannel(int radio) {
    if (!m_settings.Available())
        return;
    // "All" starts from channel 1's values and gives them to every channel.
    const std::int32_t shown = radio >= 1 && radio <= 3 ? radio + 1 : 1;
    // Stopping after a failed read keeps "All" from spreading values that were not freshly read to
    // the other channels.
    if (!EndsSilently([&] { ShowChannel(shown); }))
        return;
    // ShowChannel's guard silenced the slider handlers, so the values have to be written here.
    if (radio == kAllRadio) {
        WriteSlider(kThreshold);
        WriteSlider(kGain);
    }
}

void AutoBC::OnDefault() {
    {
        // The defaults, shown first, are then written to every channel.
        const FormRefresh refresh(m_refreshing);
        BSlider1[kThreshold]->setValue(kDefault);
        BSlider1[kGain]->setValue(kDefault);
        (void)CheckGain1->setValue(0);
        // Without the guard this choice would run OnChannel, which would load channel 1's values
        // over the defaults just set. It must also come before the writes, as ChannelCode reads
        // the radios.
        RChannel[kAllRadio]->setValue(true);
    }
    WriteSlider(kThreshold);
    WriteSlider(kGain);
    // The check box was cleared under the guard, so its handler wrote nothing and the setting is
    // written directly.
    if (m_settings.Available())
        EndsSilently([&] { m_settings.SetOnlyHighVoltage(false); });
}

} // namespace kyr710
