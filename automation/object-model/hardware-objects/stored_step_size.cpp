// The module's stored step sizes and the settings they are loaded from and saved to.
#include <automation/object-model/hardware-objects/stored_step_size.h>

#include <automation/object-model/tools/tools.h>

#include <utility>

namespace kyr7vba {
namespace {

constexpr const char* kSettingsKey = "Kyr7Vba\\Settings";

// Returns the pointer itself by reference, so that SetStepSizeSettings can replace it in place.
std::shared_ptr<const CTools>& Settings() {
    static std::shared_ptr<const CTools> tools = std::make_shared<const CTools>();
    return tools;
}

} // namespace

void CStoredStepSize::Load() {
    m_value = Settings()->GetDouble(kSettingsKey, m_valueName);
}

void CStoredStepSize::Set(double value) {
    // The result of the save is dropped: if saving fails, the new step still holds until the next
    // Load or Reset.
    m_value = value;
    (void)Settings()->SetDouble(kSettingsKey, m_valueName, value);
}

CStoredStepSize& StoredZStepSize() {
    static CStoredStepSize size("LastZStepSize");
    return size;
}

CStoredStepSize& StoredXYStepSize() {
    static CStoredStepSize size("LastXYStepSize");
    return size;
}

// Only later loads and saves use the new settings; steps already in memory keep their values until
// Load runs.
void SetStepSizeSettings(std::shared_ptr<const CTools> tools) {
    Settings() = tools ? std::move(tools) : std::make_shared<const CTools>();
}

} // namespace kyr7vba
