// CVbeObject: the macro editor as macros and clients reach it through IApplication.VBE. It asks
// the server's editor link each time, so that it never outlives what it shows: once the server
// has gone, Visible is False and the names are empty.
#pragma once

#include <automation/interface/kyr7vba_vbe_rows.h>

#include <platform/automation/dispatch_map.h>

#include <memory>

namespace kyr7vba {

class CKyr7VbaApp;

class CVbeObject final : public platform::DispatchObject<CVbeObject> {
public:
    static platform::ComPtr<CVbeObject> Create(std::weak_ptr<CKyr7VbaApp> application);
    static const platform::DispatchMap& dispatchMap();

    bool GetVisible() const;
    // Shows the window (made on first use) or hides it; nothing without an editor.
    void SetVisible(bool visible);
    std::string GetActiveProject() const;
    std::string GetActiveModule() const;

private:
    explicit CVbeObject(std::weak_ptr<CKyr7VbaApp> application)
        : m_application(std::move(application)) {}

    std::weak_ptr<CKyr7VbaApp> m_application;
};

} // namespace kyr7vba
