// What error reporting needs of the data server's application: the thread it runs on and a way
// to show a message box there. The program implements it with its windows; tests without them.
#pragma once

#include <data-server/core/ostra_export.h>

#include <memory>
#include <string_view>

namespace platform {
class MessageQueue;
}

namespace ostra {

class IErrorBoxHost {
public:
    virtual ~IErrorBoxHost() = default;
    // Shows a modal box on the application's thread and returns the button pressed (IDOK ...
    // IDNO), or 0 when no box could be shown. An empty caption means the application's name.
    virtual int ShowMessageBox(std::string_view text, std::string_view caption, unsigned type) = 0;
    // True while the hidden main frame exists, which keeps the application's thread handling
    // the boxes of worker threads. Called from any thread.
    virtual bool HasMainFrame() const = 0;
};

// Makes `host` the data server's application for error reporting while this object lives: the
// constructing thread becomes the application's thread, and worker threads' reports travel to
// it through `queue`. One registration at a time; a second one replaces the first until it
// ends. Construct and destroy it on the application's thread.
class OSTRA_EXPORT CErrorHostRegistration {
public:
    CErrorHostRegistration(IErrorBoxHost& host, platform::MessageQueue& queue);
    ~CErrorHostRegistration();
    CErrorHostRegistration(const CErrorHostRegistration&) = delete;
    CErrorHostRegistration& operator=(const CErrorHostRegistration&) = delete;

private:
    struct Previous;
    std::unique_ptr<Previous> m_previous;
};

} // namespace ostra
