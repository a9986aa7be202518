// The members of the Info object.
#include <automation/object-model/system-objects/info_object.h>

#include <automation/object-model/common/constants.h>
#include <automation/object-model/connections/kyr_mavik.h>
#include <automation/object-model/data-server-objects/scan_setup_names.h>

#include <platform/base/version.h>

#include <vector>

namespace kyr7vba {

namespace {
// A member's caller variable: written only when the caller passed one.
bool IsVariable(const platform::Variant& argument) {
    return argument.isByRef();
}
} // namespace

bool Info::SetRoot(std::shared_ptr<const IRootServices> root) {
    // A refused root changes nothing: a root set earlier stays in place, and so does the bound
    // state.
    if (!root)
        return false;
    m_root = std::move(root);
    SetBound(true);
    return true;
}

// The answer is a reference, so the case without a root needs an object that outlives the call:
// one static set of empty facts. The same branch serves after Cleanup, which drops the root.
// Callers read fields from the result without a null check.
const CSystemFacts& Info::Facts() const {
    static const CSystemFacts kNone;
    return m_root ? m_root->SystemFacts() : kNone;
}

// The same pattern as Facts: without a root the members get a static link that nothing binds, so a
// chain such as Link().m_system.Get needs no check for a missing root.
const CKyrMavik& Info::Link() const {
    static const CKyrMavik kUnbound;
    return m_root ? m_root->HardwareLink() : kUnbound;
}

bool Info::NumberOfPmtsInSystem(std::int32_t& normal, std::int32_t& monitor,
                                std::int32_t& transmission) const {
    // The caller's variables are set before the first call to the instrument, so the early return
    // below leaves zeros in them and not old values.
    normal = monitor = transmission = 0;
    const CMavikPmts& pmts = Link().m_pmts;
    const std::int32_t count = pmts.GetCount();
    if (count == 0)
        return true;
    monitor = pmts.Exists(MakePmtName(kMonitorChannel)) ? 1 : 0;
    transmission = pmts.Exists(MakePmtName(kTransmissionChannel)) ? 1 : 0;
    // What is neither the monitor nor the transmission multiplier counts as normal. With 5
    // multipliers, both special ones among them, the result is 5 - 1 - 1 = 3; with 3 and no
    // special one it is 3.
    normal = count - monitor - transmission;
    return true;
}

std::string Info::StandType() const {
    // A text in the facts wins and costs no call. An empty text is the sign that nothing was read,
    // so a reader that fills the facts must set standType for both kinds of stand.
    if (!Facts().standType.empty())
        return Facts().standType;
    // The facts were not read yet: ask the login's instrument.
    return Link().m_system.Get<mavik::ISystemInfo::bIsTall>() != 0 ? CConstants::kStandTall
                                                                   : CConstants::kStandBrev;
}

std::string Info::StandSubType() const {
    // The test goes through StandType and not through the isTall fact, so it also holds when the
    // facts are empty and the instrument has to be asked.
    if (StandType() == CConstants::kStandBrev)
        return {};
    return Link().m_system.Get<mavik::ISystemInfo::bIsSidePort>() != 0
               ? CConstants::kSubStandSideport
               : CConstants::kSubStandBaseport;
}

std::int16_t Info::GetSystemState(std::int32_t& state, std::int32_t& kind) const {
    // Both outputs are zeroed before the link is asked, so a caller finds 0 in them when the link
    // writes nothing.
    state = kind = 0;
    return Link().GetSystemState(state, kind);
}

const platform::DispatchMap& Info::dispatchMap() {
    using I = IKyr7Info;
    using S = mavik::ISystemInfo;
    // The map is built at the first call and then shared by all Info objects. The handlers
    // therefore capture nothing and reach their object through `self`.
    static const platform::DispatchMap map(
        "IKyr7Info", platform::InterfaceRows(I::kRows),
        std::vector<platform::DispatchEntry>{
            platform::bind<I::NumberOfPmtsInSystem>([](Info& self, std::int32_t& normal,
                                                       std::int32_t& monitor,
                                                       std::int32_t& transmission) {
                return self.NumberOfPmtsInSystem(normal, monitor, transmission);
            }),
            platform::bind<I::VersionMavik>([](Info& self) { return self.Facts().mavikVersion; }),
            platform::bind<I::VersionOstra>([](Info& self) {
                // This version comes from the root itself and not through Link() or Facts(), so
                // the missing root has to be handled here.
                return self.m_root ? self.m_root->DataServerVersion() : std::string();
            }),
            platform::bind<I::VersionIs>(
                [](Info&) { return std::string(platform::suiteVersion()); }),
            platform::bind<I::StandType>([](Info& self) { return self.StandType(); }),
            platform::bind<I::StandSubType>([](Info& self) { return self.StandSubType(); }),
            platform::bind<I::SystemDbVersion>([](Info& self) { return self.Facts().dbVersion; }),
            platform::bind<I::FirmwareVersion>([](Info& self, const std::string& unit) {
                return self.Link().m_system.Get<S::strFirmwareVersion>(unit);
            }),
            platform::bind<I::GetTubusSliderState>([](Info& self) {
                std::int32_t state = 0;
                std::int32_t kind = 0;
                (void)self.GetSystemState(state, kind);
                // The kind and the result code are dropped; a macro that needs them calls
                // GetSystemState.
                return state;
            }),
            platform::bind<I::SystemVersion>([](Info& self) { return self.Facts().systemVersion; }),
            platform::bind<I::Configuration>([](Info& self) { return self.Facts().configuration; }),
            platform::bind<I::FCSUnit>([](Info& self) { return self.Facts().fcsUnit; }),
            platform::bind<I::IsFCS>([](Info& self) { return self.Facts().isFCS; }),
            platform::bind<I::IsKYR>([](Info& self) { return self.Facts().isKYR; }),
            platform::bind<I::IsFS>([](Info& self) { return self.Facts().isFS; }),
            platform::bind<I::IsVeltan>([](Info& self) { return self.Facts().isVeltan; }),
            platform::bind<I::IsBrevanto>([](Info& self) { return self.Facts().isBrevanto; }),
            platform::bind<I::IsQuintelo>([](Info& self) { return self.Facts().isQuintelo; }),
            platform::bind<I::IsTallorin>([](Info& self) { return self.Facts().isTall; }),
            platform::bind<I::GetSystemState>(
                [](Info& self, const platform::Variant& state, const platform::Variant& kind) {
                    std::int32_t s = 0;
                    std::int32_t k = 0;
                    const std::int16_t result = self.GetSystemState(s, k);
                    // The instrument has been asked by now, but both arguments must be variables
                    // before either is written. If one is a plain value, the other stays untouched
                    // too and the member answers 0.
                    if (!IsVariable(state) || !IsVariable(kind))
                        return std::int16_t{0};
                    // The slots are the caller's own arguments, passed for writing.
                    const_cast<platform::Variant&>(state).deref() = platform::Variant(s);
                    const_cast<platform::Variant&>(kind).deref() = platform::Variant(k);
                    return result;
                }),
            platform::bind<I::SetSystemState>(
                [](Info& self, std::int32_t state) { return self.Link().SetSystemState(state); }),
            platform::bind<I::IsVeltanLaserModule>(
                [](Info& self) { return self.Facts().isVeltanLaserModule; }),
            platform::bind<I::IsAnyHardwareBusy>([](Info& self) {
                return self.Link().Hardware().Call<mavik::IHardware::bIsAnyHardwareBusy>();
            }),
            DerivedInterfaceNameEntry(),
        });
    return map;
}

} // namespace kyr7vba
