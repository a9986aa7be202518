// Login and logout through the root object, the hardware proxies and the photomultiplier counts.
#include <user-interface/shell/init_functions_modul.h>

#include <user-interface/shell/late_call.h>

#include <automation/interface/kyr7_hardware_rows.h>
#include <automation/interface/kyr7_info_rows.h>
#include <automation/interface/kyr7_rows.h>
#include <automation/interface/kyr7_tools_rows.h>
#include <automation/interface/mavik_stage_object_rows.h>
#include <automation/interface/mavik_z_object_rows.h>

#include <platform/automation/variant.h>

namespace kyr710 {
namespace {

using kyr7vba::IKyr7;
using kyr7vba::IKyr7Hardware;
using kyr7vba::IKyr7Info;
using kyr7vba::IKyr7Tools;

constexpr const char* kOnLoginFailed = "Ole Error: OnLogin failed";
constexpr const char* kNotLoggedIn = "Not logged in";
constexpr const char* kLoggedInAs = "logged in as: ";
constexpr const char* kLoggedOut = "logged out";
constexpr const char* kLogoutCanceled = "logged canceled";
constexpr const char* kLoginFailed = "Login failed";
constexpr const char* kCheckPmtsFailed = "Ole error: Check pmt's ";
constexpr const char* kCreateMavikObjectsFailed = "Ole error: CreateMavikObjects";
// The hardware document's member that gives its hardware tree, called by name.
constexpr const char* kHardwareObjectsMember = "pHardwareObjects";

// Automation's True and False as the server's Boolean arguments take them.
constexpr std::int16_t kFalse = 0;

// Ties a proxy's slot in the shell state to the server member that fetches it, so that
// CreateMavikObjects can fill the slots in one loop. The table needs a row for each proxy: a
// missing one would compile as a row with a null member, which the loop dereferences.
struct ProxyRow {
    HardwareProxy proxy;
    const platform::MemberInfo* member;
};
// In the order of fetching.
constexpr ProxyRow kProxyRows[kHardwareProxyCount] = {
    {HardwareProxy::ObjectiveRevolver, &IKyr7Hardware::MavikObjectiveRevolver},
    {HardwareProxy::FilterSets, &IKyr7Hardware::MavikFilterSets},
    {HardwareProxy::Stages, &IKyr7Hardware::MavikStages},
    {HardwareProxy::Focus, &IKyr7Hardware::MavikFocus},
    {HardwareProxy::Zdr, &IKyr7Hardware::MavikZdr},
    {HardwareProxy::Lasers, &IKyr7Hardware::MavikLasers},
    {HardwareProxy::Pmts, &IKyr7Hardware::MavikPmts},
    {HardwareProxy::Collimators, &IKyr7Hardware::MavikCollimators},
    {HardwareProxy::Pinholes, &IKyr7Hardware::MavikPinholes},
    {HardwareProxy::LaserLines, &IKyr7Hardware::MavikLaserLines},
    {HardwareProxy::Shutters, &IKyr7Hardware::MavikShutters},
    {HardwareProxy::Amplifiers, &IKyr7Hardware::MavikAmplifiers},
    {HardwareProxy::Servos, &IKyr7Hardware::MavikServos},
    {HardwareProxy::Lamps, &IKyr7Hardware::MavikLamps},
    {HardwareProxy::Scancontrol, &IKyr7Hardware::MavikScancontrol},
    {HardwareProxy::Triggers, &IKyr7Hardware::MavikTriggers},
};

} // namespace

// Logs in at the server first, then fetches the proxies, then the photomultiplier counts, and runs
// AfterLogin last because that step already uses the focus and stage proxies.
bool InitFunctionsModul::OnLogin(const std::string& userName, std::int16_t bootMode) {
    try {
        // Mode 0 passes True (-1); any other mode, such as 1, passes False (0).
        const std::int16_t bootDummy = bootMode == 0 ? platform::VARIANT_TRUE : kFalse;
        // A failed boot is reported by the server itself.
        if (!Call<IKyr7::Login>(m_state.kyr7, bootDummy))
            return false;
        // The first step that fails ends the chain, so a failed proxy fetch leaves the
        // photomultiplier counts unread. The server has accepted the login by now, so it is taken
        // back.
        if (!CreateMavikObjects() || !CreateTolvenObjects() || !CheckPmts()) {
            (void)Call<IKyr7::Logout>(m_state.kyr7);
            // A Logout that throws skips this line and is reported by the handler below, so the
            // login failure is reported once either way.
            ReportFailedLogin();
            return false;
        }
        AfterLogin();
        if (m_state.expertMode)
            m_tools.TraceText(kLoggedInAs + userName);
        return true;
    } catch (const platform::DispatchException&) {
        ReportFailedLogin();
        return false;
    }
}

void InitFunctionsModul::ReportFailedLogin() {
    m_tools.ShowErrorMessage(kOnLoginFailed, "");
    m_tools.TraceText(kNotLoggedIn);
    m_tools.AlertText(kLoginFailed);
}

// Not being logged in counts as success. A false answer makes QuitApplication abandon the quit.
bool InitFunctionsModul::OnLogout() {
    try {
        if (!IsLoggedIn())
            return true;
        // Only a system that answers IsKYR waits for a running scan to end, and it does so while
        // the proxies are still held.
        if (Call<IKyr7Info::IsKYR>(m_state.kyr7Info))
            (void)Call<IKyr7Tools::WaitForScanEnd>(m_state.kyr7Tools, platform::VARIANT_TRUE,
                                                   std::int32_t{0});
        // The proxies go before the server is asked, so a refused logout has to fetch them again
        // below.
        ReleaseMavikObjects();
        if (Call<IKyr7::Logout>(m_state.kyr7)) {
            m_tools.TraceText(kLoggedOut);
            return true;
        }
        // Refused: the program works on with the login it has.
        m_tools.TraceText(kLogoutCanceled);
        (void)CreateMavikObjects();
        (void)CreateTolvenObjects();
        return false;
    } catch (const platform::DispatchException&) {
        return LoggedOutAfterFailure();
    }
}

// A failure can strike before or after OnLogout released the proxies. An empty mavikDocument tells
// that they are gone and must be fetched again; when IsKYR or WaitForScanEnd failed, they are
// still in place and stay as they are.
bool InitFunctionsModul::LoggedOutAfterFailure() {
    try {
        if (!IsLoggedIn())
            return true;
    } catch (const platform::DispatchException& error) {
        // When even this question fails, only a server that is gone counts as logged out. Any
        // other error answers false, and the login is taken to stand.
        return IsServerGone(error);
    }
    // Still logged in: the program works on with its login, as after a refused logout.
    if (!m_state.mavikDocument) {
        (void)CreateMavikObjects();
        (void)CreateTolvenObjects();
    }
    return false;
}

// Can be called again at any time after a login, since each slot is overwritten. A failed call is
// caught and shown here, so callers see only true or false.
bool InitFunctionsModul::CreateMavikObjects() {
    try {
        const Object hardware = Call<IKyr7::Hardware>(m_state.kyr7);
        for (const ProxyRow& row : kProxyRows) {
            Object& proxy = m_state.proxy(row.proxy);
            // IsKYR is asked only when the loop reaches this row. Without it the slot is emptied,
            // which also drops a proxy from an earlier login, and the fetch still succeeds: users
            // of this proxy must expect it to be empty.
            if (row.proxy == HardwareProxy::Scancontrol &&
                !Call<IKyr7Info::IsKYR>(m_state.kyr7Info)) {
                proxy.reset();
                continue;
            }
            proxy = CallForObject(hardware, *row.member);
        }
        m_state.mavikDocument = Call<IKyr7::ExternalMavikObject>(m_state.kyr7);
        // callByName returns its error instead of throwing it. Throwing it here leads a missing
        // hardware tree into the same clean-up as a failed proxy.
        auto tree = platform::callByName(m_state.mavikDocument, kHardwareObjectsMember);
        if (!tree)
            throw platform::DispatchException(tree.error().code, tree.error().message);
        // A result that is no object leaves hardwareObjects null and does not fail the fetch.
        m_state.hardwareObjects = tree->toDispatch().valueOr(nullptr);
        return true;
    } catch (const platform::DispatchException&) {
        // No window may find half the hardware: all or none.
        ReleaseMavikObjects();
        m_tools.ShowErrorMessage(kCreateMavikObjectsFailed, "");
        return false;
    }
}

bool InitFunctionsModul::CreateTolvenObjects() {
    // The pinhole adjustment's objects are created when an adjustment starts.
    return true;
}

// Also puts the saved scan geometry back to its start values, zoom 1 with no offset or rotation,
// and marks it as not saved. This happens before the server is asked, so it holds even when the
// count fails.
bool InitFunctionsModul::CheckPmts() {
    ScanState& scan = m_state.scan;
    scan.selectedLineX = 0;
    scan.selectedLineY = 0;
    scan.savedRotation = 0;
    scan.savedZoomX = 1;
    scan.savedZoomY = 1;
    scan.savedOffsetX = 0;
    scan.savedOffsetY = 0;
    scan.scanGeometrySaved = false;
    try {
        // The server writes its three counts through these by-reference arguments. One that does
        // not convert to a number is stored as 0.
        platform::Variant normal(std::int32_t{0});
        platform::Variant monitor(std::int32_t{0});
        platform::Variant transmission(std::int32_t{0});
        const bool read = Call<IKyr7Info::NumberOfPmtsInSystem>(
            m_state.kyr7Info, platform::Variant::byRef(normal), platform::Variant::byRef(monitor),
            platform::Variant::byRef(transmission));
        // The counts are stored even when the server answers false, though OnLogin then ends the
        // login. If the call throws, the counts from before remain.
        m_state.pmtCount = normal.toI4().valueOr(0);
        m_state.monitorPmtCount = monitor.toI4().valueOr(0);
        m_state.transmissionPmtCount = transmission.toI4().valueOr(0);
        return read;
    } catch (const platform::DispatchException&) {
        m_tools.AlertText(kCheckPmtsFailed);
        return false;
    }
}

// Apart from the focus position, a failed call here is not caught and makes OnLogin report a
// failed login.
void InitFunctionsModul::AfterLogin() {
    const Object& focus = m_state.proxy(HardwareProxy::Focus);
    // Focus and stages are zeroed only when selected. The focus comes before its position is
    // cached below, so the cache holds the value read after zeroing.
    if (Call<kyr7vba::IMavikFocus::IsSelected>(focus))
        (void)Call<kyr7vba::IMavikFocus::SetZero>(focus);
    const Object& stages = m_state.proxy(HardwareProxy::Stages);
    if (Call<kyr7vba::IMavikStages::IsSelected>(stages))
        (void)Call<kyr7vba::IMavikStages::SetZero>(stages);

    // The scan window's cached focus position; a failure leaves it as it was.
    try {
        m_state.scan.focusPosition = Call<kyr7vba::IMavikFocus::IsSelected>(focus)
                                         ? Call<kyr7vba::IMavikFocus::Position>(focus)
                                         : 0.0;
    } catch (const platform::DispatchException&) {
    }

    ScanState& scan = m_state.scan;
    scan.zTabIndex = 0;
    scan.zFirstPosition = 0;
    scan.zLastPosition = 0;
    scan.zCurrentPosition = 0;
    scan.keepInterval = true;

    m_state.multitrackMode = true;
    m_state.standSubType = Call<IKyr7Info::StandSubType>(m_state.kyr7Info);
    // Must come before the slider's state is applied: that runs a light-path preset, and presets
    // remember stand positions, which a later reset would wipe.
    m_globFkt.ResetSavedPositions();
    // Sets the selected state to 0 first, so a slider at position 3 selects Vis and runs its
    // preset even if Vis was also the last state of the previous login.
    m_globFkt.ApplyTubusSliderState();
}

// Also serves a fetch that broke off halfway, so it must cope with slots that are empty already.
void InitFunctionsModul::ReleaseMavikObjects() {
    ReleaseProxies();
    m_state.mavikDocument.reset();
    m_state.hardwareObjects.reset();
}

void InitFunctionsModul::ReleaseProxies() {
    for (Object& proxy : m_state.proxies)
        proxy.reset();
}

} // namespace kyr710
