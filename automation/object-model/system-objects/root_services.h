// IRootServices: what the Hardware, Info and Tools objects take from the root object. The root
// hands each new object a counted reference to it, so an object that a client keeps longer than
// the root still answers (as logged out: its links are then unbound and the application gone).
#pragma once

#include <automation/object-model/system-objects/system_facts.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace platform {
class Clock;
}

namespace kyr7vba {

class COptions;
class CKyr7VbaApp;
class CDialogEntries;
class CKyrMavik;
class IKyrRoot;
class IServerUi;

class IRootServices {
public:
    virtual ~IRootServices() = default;
    // The application object; null once the root has cleaned up.
    virtual CKyr7VbaApp* Application() const = 0;
    // The root's own link to the data server's options; null while there is none.
    virtual const COptions* OptionsLink() const { return nullptr; }
    // What the server shows: message boxes and beeps.
    virtual IServerUi& Ui() const = 0;
    // The hardware link that the login binds; its helpers are unbound while logged out.
    virtual const CKyrMavik& HardwareLink() const = 0;
    // The data server's version through the root's connection; empty when not connected.
    virtual std::string DataServerVersion() const = 0;
    // The facts about the instrument that the root read once, when it was initialised.
    virtual const CSystemFacts& SystemFacts() const = 0;
    // The clock that waits on the hardware run on.
    virtual platform::Clock& WaitClock() const = 0;
    // How the server's dialogs open; null once the root has cleaned up.
    virtual CDialogEntries* DialogEntries() const = 0;
    // The number of tracks of the data server's current recording; none while none is bound.
    virtual std::optional<std::int32_t> CurrentTrackCount() const { return std::nullopt; }
    // The root of the scan set-up objects (the current recording and the hardware they work
    // on); null once the root has cleaned up.
    virtual std::shared_ptr<IKyrRoot> ScanSetup() const { return nullptr; }
};

} // namespace kyr7vba
