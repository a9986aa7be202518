// The spline-scan calibration form.
#include <user-interface/scan/ui/noodle_calib.h>

#include <user-interface/scan/scan_controller_settings.h>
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

// Builds one labelled slider for each entry of ReadBackSliders and links it to the scan
// controller. onLoad finds the controller and sets the sliders from its values under a
// FormRefresh, so that this filling sends nothing. From then on slider notifications go through
// Send, which drops a value equal to the last one sent for that slider. m_sliders and m_sent are
// both keyed by the design's name.
constexpr const char* kSplineCaption = "Calibrate Spline Scan";
constexpr const char* kTitle = "Scanner Position Signal Calibration";
constexpr int kRowHeight = 600;

} // namespace

NoodleCalib::NoodleCalib(ShellForms& forms) : m_forms(forms) {
    setObjectName("NoodleCalib");
    setCaption(kSplineCaption);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::Tool, true);
    SetFormFace(*this);
    setTwipsSize(5400, 3540);
    Title = new platform::Label(this, kTitle);
    Title->setObjectName("Title");
    placeTwips(*Title, 120, 120, 5160, 255);
    int top = 480;
    // The handlers below keep a reference to `design`, so the entries of ReadBackSliders must live
    // as long as the form.
    for (const ReadBackSlider& design : ReadBackSliders()) {
        auto* label = new platform::Label(this, design.caption);
        placeTwips(*label, 120, top + 90, 1200, 255);
        auto* slider = new platform::PackSlider(this);
        slider->setObjectName(design.name);
        slider->setMin(design.min);
        slider->setMax(design.max);
        slider->setSmallStep(design.smallStep);
        slider->setResolution(design.resolution);
        slider->setLargeStep(design.largeStep);
        placeTwips(*slider, 1320, top, 3960, 390);
        m_sliders[design.name] = slider;
        // The first notification a person's change gives is sent: the dragging ones, and the
        // final one of a step by the keys.
        for (auto signal : {&platform::PackSlider::scrolled, &platform::PackSlider::valueChanged})
            connect(slider, signal, this, [this, &design](double value) {
                if (m_refreshing == 0)
                    Send(design, value);
            });
        // With four sliders the rows start at 480, 1080, 1680 and 2280. `top` ends at 2880, so
        // Close spans 2940 to 3375 in the form's 3540 twips.
        top += kRowHeight;
    }
    Close = new platform::PackButton(this);
    Close->setObjectName("Close");
    Close->setCaption("Close");
    placeTwips(*Close, 4080, top + 60, 1200, 435);
    connect(Close, &platform::PackButton::clicked, this, [this] {
        SaveFormPosition(*this, m_forms.Functions().State());
        (void)unload();
    });
}

platform::PackSlider* NoodleCalib::Slider(const std::string& name) const {
    // An unknown name gives null instead of an exception.
    const auto found = m_sliders.find(name);
    return found == m_sliders.end() ? nullptr : found->second;
}

void NoodleCalib::onLoad() {
    ShellState& state = m_forms.Functions().State();
    state.open.noodleCalib = true;
    m_scanController = ScanControllerOf(state.hardwareObjects);
    SetFormIcon(*this);
    RestoreFormPosition(*this, state);
    TilePictureOnForm(*this, ShellPicture(picture::kImgBack));
    const FormRefresh refresh(m_refreshing);
    // Values sent during an earlier load must not suppress a first change now.
    m_sent.clear();
    // False without a controller and also when one of the reads fails; both cases disable the
    // sliders and change the title.
    const bool shown =
        m_scanController && EndsSilently([&] {
            for (const ReadBackSlider& design : ReadBackSliders())
                m_sliders.at(design.name)->setValue(ReadBackValue(m_scanController, design));
        });
    if (!shown) {
        Title->setCaption(kNoScanController);
        for (const auto& [name, slider] : m_sliders)
            slider->setEnabled(false);
    }
}

void NoodleCalib::onUnload(bool& /*cancel*/, UnloadMode /*mode*/) {
    m_forms.Functions().State().open.noodleCalib = false;
    m_scanController.reset();
}

void NoodleCalib::Send(const ReadBackSlider& design, double value) {
    if (!m_scanController)
        return;
    const auto sent = m_sent.find(design.name);
    // If dragging sends 1.5 and the final notification repeats 1.5, the second is skipped. Going
    // to 1.6 and back to 1.5 sends both, because just the latest value is kept.
    if (sent != m_sent.end() && sent->second == value)
        return;
    // Remembered after success alone, so a value that failed to go out is tried again by the next
    // notification.
    if (EndsSilently([&] { SetReadBackValue(m_scanController, design, value); }))
        m_sent[design.name] = value;
}

} // namespace kyr710
