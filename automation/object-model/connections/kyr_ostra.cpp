// The root's connection to the data server.
#include <automation/object-model/connections/kyr_ostra.h>

#include <automation/macro-host/kyr7vba_app.h>
#include <automation/object-model/common/server_functions.h>

namespace kyr7vba {

// Holds the session with the data server: Connect obtains its document and hands over the event
// object, Login logs in and boots the hardware, and Logout and Disconnect undo these in reverse.
// The destructor follows the same order, because Logout still needs the wrapper that Disconnect
// releases. m_bound and m_loggedIn record how far the session has come and decide which calls
// reach the server.
CKyrOstra::~CKyrOstra() {
    try {
        Logout();
    } catch (const platform::DispatchException&) {
        // The server has gone; there is nothing left to log out of.
    }
    Disconnect();
}

void CKyrOstra::Reset() {
    CKyrBase::Reset();
    m_name = "CKyrOstra";
    m_loggedIn = 0;
    m_bootMode = 0;
}

void CKyrOstra::ClearState() {
    m_loggedIn = 0;
    m_bootMode = 0;
}

void CKyrOstra::SetEventsEnabled(bool enabled) const {
    if (m_host.application)
        m_host.application->SetEventsEnabled(enabled);
}

// Refuses a host without an application, and a second connection while a document is held; in both
// cases the stored host stays as it was.
bool CKyrOstra::Connect(CKyrOstraHost host) {
    if (!host.application || m_ostra.IsBound() || m_bound)
        return false;
    m_host = std::move(host);
    try {
        if (!CreateDispatchByProgID(m_ostra, kOstraDocumentProgIdUpper))
            return false;
        (void)m_ostra.Call<ostra::IOstra::SetEventHandler>(
            platform::ComPtr<platform::IDispatch>(m_host.application->EventObject()));
        SetEventsEnabled(true);
        if (!AttachByName(m_recordingDocuments, m_ostra.Call<ostra::IOstra::RecordingDocuments>(),
                          "RecordingDocuments"))
            return false;
        m_bound = 1;
        return true;
    } catch (const platform::DispatchException&) {
        return false;
    }
}

void CKyrOstra::Disconnect() {
    // Tests the wrapper and not m_bound, so a document obtained by a Connect that failed later is
    // released too.
    if (m_ostra.IsBound()) {
        try {
            SetEventsEnabled(false);
            ReleaseByName(m_recordingDocuments, "RecordingDocuments");
            m_ostra.Call<ostra::IOstra::ReleaseEventHandler>();
        } catch (const platform::DispatchException&) {
            // A server that fails here is let go all the same.
        }
        ReleaseByName(m_ostra, "IOstra");
    }
    m_bound = 0;
    ClearState();
}

// A repeated login in the same mode returns 1 without calling the server. After a login with mode
// 0, Login(1) logs out first and then boots anew.
std::int32_t CKyrOstra::Login(std::int16_t bootDummy) {
    if (m_loggedIn && bootDummy != m_bootMode)
        Logout();
    if (m_loggedIn && bootDummy == m_bootMode)
        return 1;
    std::int16_t result = m_ostra.Call<ostra::IOstra::Login>();
    if (result != 0) {
        // Logout switches events off, so a change of mode needs them on again before the boot.
        SetEventsEnabled(true);
        try {
            result = m_ostra.Call<ostra::IOstra::BootHardware>(bootDummy);
        } catch (const platform::DispatchException&) {
            if (m_host.ui != nullptr)
                ShowError(*m_host.ui, kHardwareBootErrorText, OwnerWindow());
            // Sends a boot that raised down the same path as one that returned 0: shut down, log
            // out, return 0.
            result = 0;
        }
    }
    if (result != 0) {
        m_bootMode = bootDummy;
        // Keeps the boot result itself, which may be a non-zero value other than 1.
        m_loggedIn = result;
        return result;
    }
    try {
        m_ostra.Call<ostra::IOstra::ShutDownHardware>();
    } catch (const platform::DispatchException&) {
        // The boot failed already; a failing shut-down adds nothing.
    }
    (void)m_ostra.Call<ostra::IOstra::Logout>();
    m_loggedIn = 0;
    return 0;
}

bool CKyrOstra::Logout() {
    if (!m_loggedIn)
        return true;
    // Events go off before the callback and the shut-down, and the callback runs while the
    // instrument is still up.
    SetEventsEnabled(false);
    if (m_host.beforeLogout)
        m_host.beforeLogout();
    try {
        m_ostra.Call<ostra::IOstra::ShutDownHardware>();
    } catch (const platform::DispatchException&) {
        // The session logs out even when the instrument does not shut down cleanly.
    }
    try {
        const std::int16_t result = m_ostra.Call<ostra::IOstra::Logout>();
        // A server that answers 0 leaves the session marked as logged in; one that raises clears
        // the mark, though the result is false in both cases.
        if (result != 0)
            m_loggedIn = 0;
        return result != 0;
    } catch (const platform::DispatchException&) {
        m_loggedIn = 0;
        return false;
    }
}

std::int32_t CKyrOstra::OwnerWindow() const {
    return m_host.application ? m_host.application->HostWindow() : 0;
}

void CKyrOstra::SetParentWindowHandle(std::int32_t window) const {
    m_ostra.Call<ostra::IOstra::SetParentWindowHandle>(window);
}

std::string CKyrOstra::GetVersion() const {
    return m_loggedIn ? m_ostra.Call<ostra::IOstra::UiVersion>() : std::string();
}

platform::ComPtr<platform::IDispatch> CKyrOstra::GetRecordingDispatch() const {
    return m_loggedIn ? m_ostra.Call<ostra::IOstra::Recording>() : nullptr;
}

// Depends on the connection alone, so the options can be had before a login, unlike the recording.
platform::ComPtr<platform::IDispatch> CKyrOstra::GetOptionsDispatch() const {
    return m_bound != 0 ? m_ostra.Call<ostra::IOstra::Options>() : nullptr;
}

} // namespace kyr7vba
