// CSessionRootFactory: the class object of "Ostra.Document". Every creation makes a new session
// root (multiple use: one registered class object serves them all).
#pragma once

#include <data-server/core/ostra_export.h>

#include <platform/automation/unknown.h>
#include <platform/base/result.h>

namespace ostra {

class OSTRA_EXPORT CSessionRootFactory {
public:
    // Registers the class with the process's class registry; false when the ProgID or class
    // id is taken.
    platform::Status Register();
    void Revoke();
    bool IsRegistered() const { return m_registered; }

    platform::Expected<platform::ComPtr<platform::IUnknown>> CreateInstance();

private:
    bool m_registered = false;
};

} // namespace ostra
