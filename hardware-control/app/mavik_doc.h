// The program's document: serves IMavik to one client, boots and shuts down the shared
// hardware root, and receives the hardware events for that client's sink.
#pragma once

#include <hardware-control/core/event_receiver.h>
#include <hardware-control/core/kyr.h>

#include <platform/automation/dispatch_map.h>
#include <platform/automation/event_sink.h>
#include <platform/ui/document.h>

#include <cstdint>
#include <functional>
#include <string>

namespace mavik {

class CMainFrameEvents;

// What the program gives every document: where events are delivered, what a new root is
// built with, and who closes a document's windows when its client lets it go.
struct DocumentServices {
    CMainFrameEvents* events = nullptr; // none: the document receives no events
    KyrOptions rootOptions;             // dialogs and error-log window of each new root
    std::function<void(class CMavikDoc&)> closeWindows; // before a released document goes
};

// One document per client (or per document opened by hand); all share the process's root.
//
// Process-wide state (user-interface thread): the document count, the current root and the
// last boot mode. Invariants:
//  1. The root exists only while documents exist: the last document to go releases it.
//  2. The last boot mode is the mode asked for, except where the root booted the offline
//     database instead (an empty registry path, a mode 3 that fell through): then 2. It is 0
//     after a mode-0 call or a failed boot.
//  3. A document's events are on only while its own boot in mode 1 or 2 holds.
//
// Lifetime: the document lives as long as references to it are held (its client's, or the
// program's for a document opened by hand). While it exists it holds an application lock, so
// that the program stays up.
class CMavikDoc final : public platform::Document,
                        public platform::DispatchObject<CMavikDoc>,
                        public IEventReceiver {
    Q_OBJECT
public:
    CMavikDoc();
    ~CMavikDoc() override;

    static const platform::DispatchMap& dispatchMap();
    static void SetServices(DocumentServices services);

    // ---- IMavik ----
    std::int16_t GetShowErrorLog();
    void SetShowErrorLog(std::int16_t show);
    std::string strMavikVersion();
    platform::ComPtr<platform::IDispatch> pHardwareObjects();
    std::int16_t bBootAll(std::int32_t lMode);
    std::int32_t lBootMode();
    std::int16_t bOleSetEventHandler(platform::ComPtr<platform::IDispatch> sink);
    void OleReleaseEventHandler();

    // ---- menu commands of the document ----
    void OnBootDummy();
    void OnBootHardware();
    void OnSetSystemDb();

    // ---- IEventReceiver ----
    bool AreEventsOff() const override { return m_eventsOff; }
    platform::ComPtr<platform::IDispatch> GetEventSink() const override;

    // The "Path" of the configuration database in the registry, "" when missing.
    static std::string ReadDatabasePath();
    // Releases the present root (its final release shuts the tree down) and makes a new one;
    // a non-zero mode gets an error handler.
    static void ReCreateRoot(std::int32_t mode);
    static CKyr* Root();
    // Shuts the tree down and releases the root whoever still holds documents (the program
    // is being stopped); the last boot mode becomes 0.
    static void ShutDownRoot();
    static std::int32_t DocumentCount();
    // The version of the running program, as the About box and strMavikVersion show it.
    static std::string ProgramVersion();

protected:
    void onFinalRelease() override;

private:
    platform::EventSink m_sink;
    bool m_eventsOff = true;
};

} // namespace mavik
