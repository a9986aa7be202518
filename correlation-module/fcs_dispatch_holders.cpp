// The lazy dispatch holders: resolving the live object and forwarding every call to it.
#include <correlation-module/fcs_dispatch_holders.h>

#include <platform/automation/dispatch_client.h>
#include <platform/automation/hresult.h>

namespace fluctor {

namespace {

using Live = platform::Expected<platform::ComPtr<platform::IDispatch>>;
namespace I = ostra;

// The object `row` (a method without arguments) returns on `parent`; null for no parent or an
// empty answer, so that a parent without a live object yields none either.
Live Fetch(platform::IDispatch* parent, const platform::MemberInfo& row) {
    if (parent == nullptr)
        return platform::ComPtr<platform::IDispatch>();
    auto value = platform::invokeDispatch(parent, row.id, platform::InvokeKind::Method, {});
    if (!value)
        return value.error();
    return value->toDispatch();
}

platform::IDispatch* AsParent(const CFcsDispatchHolder* holder) {
    return const_cast<CFcsDispatchHolder*>(holder);
}

} // namespace

platform::Expected<platform::DispId> CFcsDispatchHolder::GetIDsOfNames(std::string_view name) {
    auto live = Resolve();
    if (!live)
        return live.error();
    if (!*live)
        return platform::automationError(platform::DISP_E_UNKNOWNNAME,
                                         "no current object answers \"" + std::string(name) + "\"");
    return (*live)->GetIDsOfNames(name);
}

platform::Status CFcsDispatchHolder::Invoke(platform::DispId id, platform::InvokeKind kind,
                                            std::span<platform::Variant> args,
                                            platform::Variant* result) {
    auto live = Resolve();
    if (!live)
        return live.error();
    if (!*live)
        return {};
    return (*live)->Invoke(id, kind, args, result);
}

const platform::DispatchMap* CFcsDispatchHolder::GetTypeInfo() const {
    auto live = Resolve();
    if (!live || !*live)
        return nullptr;
    // The tables are the serving classes' static ones: they outlive the live object.
    return (*live)->GetTypeInfo();
}

Live CFcsBeamPathHolder::Resolve() const {
    if (m_database != nullptr)
        return Fetch(AsParent(m_database), I::IOleFcsMethodDatabase::BeamPath);
    if (m_parameters != nullptr)
        return Fetch(AsParent(m_parameters), I::IOleFcsMeasureParameters::BeamPath);
    return platform::ComPtr<platform::IDispatch>();
}

Live CFcsSampleCarrierHolder::Resolve() const {
    if (m_database != nullptr)
        return Fetch(AsParent(m_database), I::IOleFcsMethodDatabase::SampleCarrierParameters);
    if (m_parameters != nullptr)
        return Fetch(AsParent(m_parameters), I::IOleFcsMeasureParameters::SampleCarrier);
    return platform::ComPtr<platform::IDispatch>();
}

Live CFcsMeasureParametersHolder::Resolve() const {
    if (m_database != nullptr)
        return Fetch(AsParent(m_database), I::IOleFcsMethodDatabase::MethodMeasureParameters);
    if (m_server != nullptr)
        return Fetch(m_server->GetOstraDispatch(), I::IOstra::FcsMeasureParameters);
    return platform::ComPtr<platform::IDispatch>();
}

void CFcsMeasureParametersHolder::ClearParents() {
    m_database = nullptr;
    m_server = nullptr;
    m_sampleCarrier.ClearParents();
    m_beamPath.ClearParents();
}

Live CFcsMethodDatabaseHolder::Resolve() const {
    if (m_server != nullptr)
        return Fetch(m_server->GetOstraDispatch(), I::IOstra::FcsMethodDatabase);
    return platform::ComPtr<platform::IDispatch>();
}

void CFcsMethodDatabaseHolder::ClearParents() {
    m_server = nullptr;
    m_sampleCarrier.ClearParents();
    m_beamPath.ClearParents();
    m_measureParameters.ClearParents();
}

Live CFcsDeviceHolder::Resolve() const {
    if (m_server != nullptr)
        return Fetch(m_server->GetOstraDispatch(), I::IOstra::FcsDevice);
    return platform::ComPtr<platform::IDispatch>();
}

} // namespace fluctor
