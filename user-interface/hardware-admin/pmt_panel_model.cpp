// The photomultiplier panel's fields and handlers.
#include <user-interface/hardware-admin/pmt_panel_model.h>

#include <user-interface/hardware-admin/module1.h>

#include <hardware-control/interface/photo_detector_interface.h>

#include <platform/base/cformat.h>
#include <platform/base/vb.h>

#include <algorithm>

namespace kyr710 {
namespace {

using mavik::IPhotoDetector;
constexpr const char* kOffVoltage = "0.0";

} // namespace

std::string FormatScientific(double value) {
    return platform::formatC("%.4E", value);
}

PmtPanelModel::PmtPanelModel(AdminPanelShared& shared)
    : AdminPanelModel(shared, mavik::kPhotoDetectorInterface.interfaceName) {}

void PmtPanelModel::Choose(const PanelChoice& choice) {
    const Redraw redraw(*this);
    m_detector = choice.object;
    ShowDetector();
}

void PmtPanelModel::ShowDetector() {
    const ClassCalls& pmt = Calls();
    Display& d = m_display;
    m_minVoltage = pmt.Call<IPhotoDetector::dMinVoltage>(m_detector);
    m_maxVoltage = pmt.Call<IPhotoDetector::dMaxVoltage>(m_detector);
    d.minVoltage = FieldText(m_minVoltage);
    d.maxVoltage = FieldText(m_maxVoltage);
    d.minGain = FieldText(Module1::RoundTwoDecimals(
        platform::Variant(pmt.Call<IPhotoDetector::dMinGain>(m_detector))));
    d.maxGain = FormatScientific(pmt.Call<IPhotoDetector::dMaxGain>(m_detector));
    // The slider's range is what the two fields show, the right way round.
    const double low = platform::vb::Val(d.minVoltage);
    const double high = platform::vb::Val(d.maxVoltage);
    d.sliderMin = std::min(low, high);
    d.sliderMax = std::max(low, high);
    d.sliderValue = ClampedTo(pmt.Call<IPhotoDetector::dVoltage>(m_detector), low, high);
    d.gain = FormatScientific(pmt.Call<IPhotoDetector::dGain>(m_detector));
    d.on = pmt.Call<IPhotoDetector::bOn>(m_detector) != 0;
    d.actVoltage = d.on ? FieldText(d.sliderValue) : kOffVoltage;
}

void PmtPanelModel::ReleaseSlider(double value) {
    Act("PMTVoltage", [&] {
        Display& d = m_display;
        d.sliderValue = ClampedTo(value, d.sliderMin, d.sliderMax);
        if (!m_detector)
            return;
        // Never outside what the detector takes, whatever range the slider was given.
        Calls().Put<IPhotoDetector::dVoltage>(m_detector,
                                              ClampedTo(d.sliderValue, m_minVoltage, m_maxVoltage));
        d.gain = FormatScientific(Calls().Call<IPhotoDetector::dGain>(m_detector));
    });
}

void PmtPanelModel::ClickOn() {
    m_display.on = true;
    m_display.actVoltage = FieldText(m_display.sliderValue);
    Changed();
}

void PmtPanelModel::ClickOff() {
    m_display.on = false;
    m_display.actVoltage = kOffVoltage;
    Changed();
}

void PmtPanelModel::EditGain(const std::string& text) {
    m_display.gain = text;
}

} // namespace kyr710
