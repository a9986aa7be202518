// Tools: the automation object of the server's toolbox. Every Tools object has a registry
// helper of its own on the root's registry; the registry members work without the root, the
// others need what the root gives it (the application's host settings and event object, the
// beep, the scan controller of the login). Nothing raises: a failure shows only in the result.
#pragma once

#include <automation/interface/kyr7_tools_rows.h>
#include <automation/object-model/common/kyr_interface.h>
#include <automation/object-model/system-objects/root_services.h>
#include <automation/object-model/tools/tools.h>

#include <cstdint>
#include <memory>
#include <string>

namespace kyr7vba {

class Tools : public CKyrInterface<Tools> {
public:
    Tools() : CKyrInterface("Tools") {}
    static const platform::DispatchMap& dispatchMap();

    // Binds the object to the root and to the root's registry; a null root is refused.
    bool SetRoot(std::shared_ptr<const IRootServices> root);

    const CTools& GetTools() const { return m_tools; }
    const IRootServices* Root() const { return m_root.get(); }
    CKyr7VbaApp* Application() const;
    // Null without a root.
    CDialogEntries* Dialogs() const { return m_root ? m_root->DialogEntries() : nullptr; }

    // Names and computations on the current recording and the hardware (tools_object_names.cpp).
    // Empty without a hardware program or no such laser line.
    std::string MakeIlluminationChannelName(std::int32_t line) const;
    // The host setting; 0 without an application.
    std::int16_t GetFastTrackSwitch() const;
    // Switching on with more than one normal track asks first (No keeps the setting) and then
    // harmonises the tracks.
    void SetFastTrackSwitch(std::int16_t on) const;
    void CalculateOptimalPinholes() const;

protected:
    void Cleanup() override { m_root.reset(); }

private:
    CTools m_tools;
    std::shared_ptr<const IRootServices> m_root;
};

} // namespace kyr7vba
