#include <correlation-module/method_development.h>

#include <correlation-module/fcs_data_server.h>

namespace fluctor {

namespace {

using Ostra = ostra::IOstra;
using Parameters = ostra::IOleFcsMeasureParameters;
using Database = ostra::IOleFcsMethodDatabase;
using Device = ostra::IOleFcsDevice;

constexpr std::int32_t kMethodDevelopmentMethodSelected = 511;

} // namespace

CMethodDevelopment::CMethodDevelopment(CFcsDataServer& server, IDevelopWindow& window,
                                       DateText dateText)
    : m_server(server), m_window(window), m_conf(server, *this, std::move(dateText)),
      m_meas(server, *this), m_evaluate(server, *this) {}

CDevelopPage& CMethodDevelopment::Page(int index) {
    switch (index) {
    case kAnalysisPage:
        return m_meas;
    case kResultPage:
        return m_evaluate;
    default:
        return m_conf;
    }
}

void CMethodDevelopment::Open() {
    const std::int32_t channels = m_server.Device().Driver().Call<Device::GetNumberChannels>();
    m_methodLoaded =
        m_server.LoadMethod(m_server.MeasureParameters().Driver().Call<Parameters::MethodName>());
    (void)m_server.Ostra().Call<Ostra::SetWriteToMethodAllowed>(std::int16_t{1});
    for (int i = 0; i < kDevelopPageCount; ++i)
        Page(i).SetChannels(channels);
    m_conf.SetMethodLoaded(m_methodLoaded);
    m_conf.Init(m_window.DocumentBeamPath());
    m_meas.Init();
    m_evaluate.Init();
    m_open = true;
    ShowPage(kInstrumentationPage);
}

void CMethodDevelopment::ShowPage(int page) {
    if (page < 0 || page >= kDevelopPageCount)
        return;
    m_visible = page;
    m_window.ShowPage(page);
    (void)Page(page).OnActivate();
}

void CMethodDevelopment::Reveal(int page) {
    if (page != m_visible)
        ShowPage(page);
}

bool CMethodDevelopment::ValidateAll(int mode) {
    if (!Page(m_visible).Apply(mode))
        return false;
    for (int i = 0; i < kDevelopPageCount; ++i) {
        if (i == m_visible)
            continue;
        if (!Page(i).Apply(mode)) {
            Reveal(i);
            return false;
        }
    }
    return true;
}

// ---- the buttons --------------------------------------------------------------------------------

bool CMethodDevelopment::Measure() {
    if (!ValidateAll(kApplyBeforeMeasure))
        return false;
    // The measurement object is not kept: its correlation window follows it.
    (void)m_server.Ostra().Call<Ostra::FcsStartMeasureOnePosition>(m_meas.GetMeasurePosition());
    return true;
}

void CMethodDevelopment::Stop() {
    m_server.Ostra().Call<Ostra::FcsStopMeasure>();
}

void CMethodDevelopment::CountRate() {
    m_server.SetCountRateDisplayMask(m_conf.ChannelMask(), true);
}

bool CMethodDevelopment::Save() {
    const auto parameters = m_server.MeasureParameters().Driver();
    const std::string previous = parameters.Call<Parameters::MethodName>();
    // A refused page or a refused save leaves the method's name as it was.
    if (ValidateAll(kApplyBeforeSave) &&
        m_server.Ostra().Call<Ostra::FcsSaveMeasureParamsToMethodDb>() != 0) {
        m_conf.ReloadMethodName();
        m_methodLoaded = true;
        return true;
    }
    parameters.Put<Parameters::MethodName>(previous);
    return false;
}

bool CMethodDevelopment::ZScan() {
    if (!ValidateAll(kApplyBeforeMeasure))
        return false;
    (void)m_server.Ostra().Call<Ostra::FcsZScanDialog>();
    return true;
}

void CMethodDevelopment::Close() {
    if (!m_open)
        return;
    m_open = false;
    const auto parameters = m_server.MeasureParameters().Driver();
    if (!m_server.MethodDatabase().Driver().Call<Database::MethodMoveSilent>(
            parameters.Call<Parameters::MethodName>()))
        parameters.Put<Parameters::MethodName>(std::string());
    (void)m_server.Ostra().Call<Ostra::SetWriteToMethodAllowed>(std::int16_t{0});
    m_meas.SetSelectImagePositions(false);
    m_server.HideCountRateDisplays();
}

void CMethodDevelopment::ShowAgain() {
    (void)m_server.Ostra().Call<Ostra::SetWriteToMethodAllowed>(std::int16_t{1});
    m_open = true;
    m_meas.TakeKyrPositionsFromCarrier();
}

void CMethodDevelopment::OnModuleEvent(std::int32_t code, const platform::Variant* value) {
    if (code == kMethodDevelopmentMethodSelected && value &&
        value->type() == platform::VarType::Bstr)
        m_methodLoaded = m_server.LoadMethod(EventText(value));
    m_conf.SetMethodLoaded(m_methodLoaded);
    m_conf.OnPageEvent(code, value);
    m_meas.OnPageEvent(code, value);
    m_evaluate.OnPageEvent(code, value);
}

// ---- IDevelopHost -------------------------------------------------------------------------------

void CMethodDevelopment::ShowMessage(int page, std::string_view text) {
    Reveal(page);
    m_window.ShowMessage(text);
}

bool CMethodDevelopment::AskOkCancel(int page, std::string_view question) {
    Reveal(page);
    return m_window.AskOkCancel(question);
}

void CMethodDevelopment::ShowInputError(int page, int controlId, std::string_view message) {
    Reveal(page);
    m_window.ShowInputError(page, controlId, message);
}

} // namespace fluctor
