// The correlation module's automation document: its connection, the relay of events to its
// dialogs, and its members.
#include <correlation-module/fcs_doc.h>

#include <correlation-module/fcs_dialog_opener.h>
#include <correlation-module/fcs_module_dialog.h>

#include <correlation-module/fluctor_app.h>
#include <correlation-module/interface/fcs_doc_interface.h>

#include <platform/automation/hresult.h>
#include <platform/base/version.h>

#include <new>

namespace fluctor {

namespace {

using Ostra = ostra::IOstra;
using Parameters = ostra::IOleFcsMeasureParameters;
using Database = ostra::IOleFcsMethodDatabase;

// A failing call into a server fails the member with the automation exception that carries the
// server's description, as the dispatch layer of a module reports it.
template <class F>
auto Reported(F&& member) {
    try {
        return member();
    } catch (const platform::DispatchException& e) {
        throw platform::DispatchException(platform::DISP_E_EXCEPTION, e.description(), e.source());
    }
}

// `name` when not empty, else `remembered` when `select` makes it the database's current entry.
template <class Select>
std::string CurrentOrRemembered(std::string name, const std::string& remembered, Select select) {
    if (!name.empty())
        return name;
    if (!remembered.empty() && select(remembered))
        return remembered;
    return name;
}

} // namespace

FcsDoc::FcsDoc(std::shared_ptr<CFluctorProfile> profile, std::shared_ptr<const void> moduleLock)
    : m_profile(std::move(profile)), m_moduleLock(std::move(moduleLock)) {}

FcsDoc::~FcsDoc() {
    m_eventHandler.ReleaseDispatch();
    m_developmentOwner.reset();
    m_measurementOwner.reset();
    m_dataServer.reset();
}

// ---- connection --------------------------------------------------------------------------

bool FcsDoc::SetKyrObject(platform::ComPtr<platform::IDispatch> root) {
    if (!root) {
        Disconnect();
        return true;
    }
    // A second connection replaces the first, which goes as a disconnection does.
    Disconnect();
    auto ostra = CDispatchDriver<Kyr7Face>(root).Call<kyr7vba::IKyr7::ExternalOstraObject>();
    if (!ostra)
        return false;
    try {
        m_dataServer = std::make_unique<CFcsDataServer>(std::move(ostra), std::move(root));
    } catch (const std::bad_alloc&) {
        return false;
    }
    m_lastMethod = ReadProfileString(kLastSettingsSection, kLastMethodKey, "");
    m_lastBeamPath = ReadProfileString(kLastSettingsSection, kLastBeamPathKey, "");
    m_lastCarrier = ReadProfileString(kLastSettingsSection, kLastCarrierKey, "");
    (void)m_dataServer->Ostra().Call<Ostra::SetWriteToMethodAllowed>(std::int16_t{0});
    return true;
}

void FcsDoc::Disconnect() {
    if (!m_dataServer)
        return;
    if (m_propertyEventSeen) {
        // The names are remembered as far as the data server still answers; the connection
        // goes all the same, so that no reference to the root outlives the disconnection.
        try {
            StoreLastSettings();
        } catch (const platform::DispatchException&) {
        }
    }
    // The dialogs live on the connection: they go first.
    m_developmentOwner.reset();
    m_measurementOwner.reset();
    m_dataServer.reset();
}

void FcsDoc::StoreLastSettings() {
    CFcsMeasureParametersHolder& current = m_dataServer->MeasureParameters();
    const std::string method = current.Driver().Call<Parameters::MethodName>();
    const std::string beamPath = current.BeamPath().Driver().Call<ostra::IOleFcsBeamPath::Name>();
    const std::string carrier =
        current.SampleCarrier().Driver().Call<ostra::IOleFcsSampleCarrier::Name>();
    // An empty name keeps the stored one.
    if (!method.empty())
        (void)WriteProfileString(kLastSettingsSection, kLastMethodKey, method);
    if (!beamPath.empty())
        (void)WriteProfileString(kLastSettingsSection, kLastBeamPathKey, beamPath);
    if (!carrier.empty())
        (void)WriteProfileString(kLastSettingsSection, kLastCarrierKey, carrier);
}

// ---- events ------------------------------------------------------------------------------

void FcsDoc::SetEventHandler(platform::ComPtr<platform::IDispatch> handler) {
    ReleaseEventHandler();
    if (handler)
        m_eventHandler.AttachDispatch(std::move(handler));
}

void FcsDoc::ReleaseEventHandler() {
    m_eventHandler.ReleaseDispatch();
}

void FcsDoc::ThrowEvent(std::int32_t event, const platform::Variant& value) {
    if (m_dataServer)
        m_dataServer->BroadcastEvent(event, &value);
}

void FcsDoc::ThrowPropertyEvent(std::int32_t event, const std::string& objectName,
                                std::int32_t property, const platform::Variant& value) {
    if (!m_dataServer)
        return;
    m_propertyEventSeen = true;
    m_dataServer->BroadcastPropertyEvent(event, objectName, property, &value);
}

bool FcsDoc::RaiseClientEvent(std::int32_t event) {
    if (!m_eventHandler.IsBound())
        return false;
    m_eventHandler.Call<ostra::IEventInferface::ThrowEvent>(event, platform::Variant());
    return true;
}

// ---- members -----------------------------------------------------------------------------

// The dialogs these members open join the module one by one; until a dialog is there its member
// answers FALSE, after the same connection check.
bool FcsDoc::MethodAdministration() {
    if (!IsConnected())
        return false;
    const std::string method = GetCurrentMethodName();
    m_dataServer->MeasureParameters().Driver().Put<Parameters::MethodName>(method);
    return OpenFcsDialog(*this, FcsDialogKind::MethodAdministration);
}
bool FcsDoc::Measure() {
    return IsConnected() && OpenFcsDialog(*this, FcsDialogKind::Measurement);
}
bool FcsDoc::MethodDevelopment() {
    return IsConnected() && OpenFcsDialog(*this, FcsDialogKind::MethodDevelopment);
}
bool FcsDoc::Pinhole() {
    return IsConnected() && OpenFcsDialog(*this, FcsDialogKind::PinholeAdjustment);
}
bool FcsDoc::Adjust() {
    return IsConnected() && OpenFcsDialog(*this, FcsDialogKind::CarrierPosition);
}
bool FcsDoc::BeamPath() {
    return IsConnected() && OpenFcsDialog(*this, FcsDialogKind::BeamPath);
}
bool FcsDoc::SampleCarrier() {
    return IsConnected() && OpenFcsDialog(*this, FcsDialogKind::SampleCarrier);
}

std::string FcsDoc::GetMeasuringMethodName() {
    if (!IsConnected() || m_measurementDialog == nullptr || !m_measurementDialog->HasWindow())
        return {};
    return m_dataServer->MeasureParameters().Driver().Call<Parameters::MethodName>();
}

bool FcsDoc::Evaluate() {
    if (!IsConnected())
        return false;
    // The correlation document the evaluation opened is the data server's to keep.
    return m_dataServer->Ostra().Call<Ostra::FcsEvaluate>(std::string()) != nullptr;
}

bool FcsDoc::Options() {
    if (!IsConnected())
        return false;
    m_dataServer->Ostra().Call<Ostra::OptionsFcs>();
    return true;
}

bool FcsDoc::HardwareSettings() {
    if (!IsConnected())
        return false;
    (void)m_dataServer->Ostra().Call<Ostra::FcsHardwareSettingDialog>();
    return true;
}

std::string FcsDoc::GetVersion() const {
    return platform::suiteVersion();
}

// ---- what the dialogs use ----------------------------------------------------------------

std::string FcsDoc::GetCurrentMethodName() {
    CFcsDataServer& server = *m_dataServer;
    return CurrentOrRemembered(
        server.MeasureParameters().Driver().Call<Parameters::MethodName>(), m_lastMethod,
        [&](const std::string& name) {
            return server.MethodDatabase().Driver().Call<Database::MethodMoveSilent>(name);
        });
}

std::string FcsDoc::GetCurrentBeamPathName() {
    CFcsDataServer& server = *m_dataServer;
    return CurrentOrRemembered(
        server.MeasureParameters().BeamPath().Driver().Call<ostra::IOleFcsBeamPath::Name>(),
        m_lastBeamPath, [&](const std::string& name) {
            return server.MethodDatabase().Driver().Call<Database::BeamPathMoveSilent>(name);
        });
}

std::string FcsDoc::GetCurrentCarrierName() {
    CFcsDataServer& server = *m_dataServer;
    return CurrentOrRemembered(
        server.MeasureParameters()
            .SampleCarrier()
            .Driver()
            .Call<ostra::IOleFcsSampleCarrier::Name>(),
        m_lastCarrier, [&](const std::string& name) {
            return server.MethodDatabase().Driver().Call<Database::SampleCarrierMoveSilent>(name);
        });
}

std::string FcsDoc::ReadProfileString(std::string_view section, std::string_view key,
                                      std::string_view fallback) const {
    if (!m_profile)
        return std::string(fallback);
    auto value = m_profile->ReadString(section, key);
    return value ? std::move(*value) : std::string(fallback);
}

bool FcsDoc::WriteProfileString(std::string_view section, std::string_view key,
                                std::string_view value) const {
    return m_profile && m_profile->WriteString(section, key, value).ok();
}

// ---- the dispatch map --------------------------------------------------------------------

const platform::DispatchMap& FcsDoc::dispatchMap() {
    using I = IFcsDoc;
    using platform::bind;
    using platform::ComPtr;
    using platform::IDispatch;
    using platform::Variant;
    static const platform::DispatchMap map(
        kIFcsDocInterfaceName, platform::InterfaceRows(kIFcsDocRows),
        {
            bind<I::MethodAdministration>(
                [](FcsDoc& d) { return Reported([&] { return d.MethodAdministration(); }); }),
            bind<I::Measure>([](FcsDoc& d) { return Reported([&] { return d.Measure(); }); }),
            bind<I::MethodDevelopment>(
                [](FcsDoc& d) { return Reported([&] { return d.MethodDevelopment(); }); }),
            bind<I::Evaluate>([](FcsDoc& d) { return Reported([&] { return d.Evaluate(); }); }),
            bind<I::Laser>([](FcsDoc& d) { return Reported([&] { return d.Laser(); }); }),
            bind<I::Pinhole>([](FcsDoc& d) { return Reported([&] { return d.Pinhole(); }); }),
            bind<I::Adjust>([](FcsDoc& d) { return Reported([&] { return d.Adjust(); }); }),
            bind<I::Micro>([](FcsDoc& d) { return Reported([&] { return d.Micro(); }); }),
            bind<I::BeamPath>([](FcsDoc& d) { return Reported([&] { return d.BeamPath(); }); }),
            bind<I::SampleCarrier>(
                [](FcsDoc& d) { return Reported([&] { return d.SampleCarrier(); }); }),
            bind<I::Options>([](FcsDoc& d) { return Reported([&] { return d.Options(); }); }),
            bind<I::SetKyrObject>([](FcsDoc& d, ComPtr<IDispatch> root) {
                return Reported([&] { return d.SetKyrObject(std::move(root)); });
            }),
            bind<I::SetEventHandler>([](FcsDoc& d, ComPtr<IDispatch> handler) {
                d.SetEventHandler(std::move(handler));
            }),
            bind<I::ReleaseEventHandler>([](FcsDoc& d) { d.ReleaseEventHandler(); }),
            bind<I::ThrowEvent>([](FcsDoc& d, std::int32_t event, const Variant& value) {
                Reported([&] { d.ThrowEvent(event, value); });
            }),
            bind<I::ThrowPropertyEvent>([](FcsDoc& d, std::int32_t event,
                                           const std::string& objectName, std::int32_t property,
                                           const Variant& value) {
                Reported([&] { d.ThrowPropertyEvent(event, objectName, property, value); });
            }),
            bind<I::GetVersion>([](FcsDoc& d) { return d.GetVersion(); }),
            bind<I::HardwareSettings>(
                [](FcsDoc& d) { return Reported([&] { return d.HardwareSettings(); }); }),
        });
    return map;
}

} // namespace fluctor
