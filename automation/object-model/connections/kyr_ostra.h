// CKyrOstra: the root's connection to the data server ("Ostra.Document"): connecting hands it
// the server's event object and switches events on; logging in boots the instrument (the
// offline one or the real one) through it; logging out shuts the instrument down first.
//
// States (m_bound = connected, m_loggedIn = the boot result of the current login):
//   unconnected --Connect--> connected --Login--> logged in (boot mode kept)
//   logged in --Logout--> connected; --Login with the other mode--> logged out, then again
//   any --Disconnect--> unconnected
#pragma once

#include <automation/object-model/client-wrappers/ostra_faces.h>
#include <automation/object-model/common/kyr_base.h>
#include <automation/object-model/common/server_ui.h>

#include <data-server/interface/recording_document_interface.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace kyr7vba {

class CKyr7VbaApp;

// The data server's list of recording documents, held for the life of the connection.
struct RecordingDocumentsFace {
    static constexpr const char* kName = "IRecordingDocuments";
    static constexpr std::array<const platform::MemberInfo*, 2> kRows{
        &ostra::IRecordingDocuments::Count, &ostra::IRecordingDocuments::Item};
};

inline constexpr const char* kOstraDocumentProgIdUpper = "OSTRA.DOCUMENT";
inline constexpr const char* kHardwareBootErrorText =
    "Error during hardware boot.\nCheck your database settings.";

// What the connection needs of the program around it.
struct CKyrOstraHost {
    std::shared_ptr<CKyr7VbaApp> application;
    IServerUi* ui = nullptr;
    // Run at logout before the instrument goes: cancels a macro recording and closes the
    // windows that work on the instrument.
    std::function<void()> beforeLogout;
};

class CKyrOstra : public CKyrBase {
public:
    CKyrOstra() { Reset(); }
    ~CKyrOstra() override;

    void Reset() override;
    void ClearState();

    bool Connect(CKyrOstraHost host);
    void Disconnect();
    // The boot result (non-zero when logged in). An error of the data server's login reaches
    // the caller; a boot that raises is shown once and undone.
    std::int32_t Login(std::int16_t bootDummy);
    bool Logout();

    void SetParentWindowHandle(std::int32_t window) const;
    std::string GetVersion() const;
    platform::ComPtr<platform::IDispatch> GetRecordingDispatch() const;
    // The session's options object (one per session, the same for every caller); null while
    // not connected.
    platform::ComPtr<platform::IDispatch> GetOptionsDispatch() const;

    bool IsLoggedIn() const { return m_loggedIn != 0; }
    std::int32_t GetIsDummyBooted() const { return m_bootMode; }
    const CDispatchDriver<OstraFace>& Ostra() const { return m_ostra; }
    // The session's open recording documents; unbound while not connected.
    const CDispatchDriver<RecordingDocumentsFace>& RecordingDocuments() const {
        return m_recordingDocuments;
    }

private:
    void SetEventsEnabled(bool enabled) const;
    // The user interface's main window as it is now: it names it after the connection is made.
    std::int32_t OwnerWindow() const;

    std::int32_t m_loggedIn = 0;
    std::int32_t m_bootMode = 0;
    CDispatchDriver<OstraFace> m_ostra;
    CDispatchDriver<RecordingDocumentsFace> m_recordingDocuments;
    CKyrOstraHost m_host;
};

} // namespace kyr7vba
