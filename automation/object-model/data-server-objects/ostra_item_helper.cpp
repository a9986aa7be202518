// Recording and announcing the settings of the scan set-up objects through their root.
#include <automation/object-model/data-server-objects/ostra_item_helper.h>

#include <automation/object-model/common/macro.h>
#include <automation/object-model/events/local_events.h>

namespace kyr7vba {

namespace {
CMacro* RecorderOf(IKyrRoot* root) {
    return root != nullptr ? root->GetMacro() : nullptr;
}
CEventInferface* EventsOf(IKyrRoot* root) {
    return root != nullptr ? root->GetEvents() : nullptr;
}
} // namespace

void RecordSetting(IKyrRoot* root, std::string_view variable, std::string_view property,
                   const std::string& value) {
    if (CMacro* macro = RecorderOf(root))
        macro->RecordPropertyString(variable, property, value);
}
void RecordSetting(IKyrRoot* root, std::string_view variable, std::string_view property,
                   std::int32_t value) {
    if (CMacro* macro = RecorderOf(root))
        macro->RecordPropertyLong(variable, property, value);
}
void RecordSetting(IKyrRoot* root, std::string_view variable, std::string_view property,
                   double value) {
    if (CMacro* macro = RecorderOf(root))
        macro->RecordPropertyDouble(variable, property, value);
}
void RecordSettingBool(IKyrRoot* root, std::string_view variable, std::string_view property,
                       std::int32_t value) {
    if (CMacro* macro = RecorderOf(root))
        macro->RecordPropertyBool(variable, property, value);
}

void AnnounceChange(IKyrRoot* root, std::string_view name, std::int32_t propertyNr,
                    std::int16_t value) {
    ThrowLocalPropertyEvent(EventsOf(root), name, propertyNr, value);
}
void AnnounceChange(IKyrRoot* root, std::string_view name, std::int32_t propertyNr,
                    std::int32_t value) {
    ThrowLocalPropertyEvent(EventsOf(root), name, propertyNr, value);
}
void AnnounceChange(IKyrRoot* root, std::string_view name, std::int32_t propertyNr, double value) {
    ThrowLocalPropertyEvent(EventsOf(root), name, propertyNr, value);
}
void AnnounceChange(IKyrRoot* root, std::string_view name, std::int32_t propertyNr,
                    const std::string& value) {
    ThrowLocalPropertyEvent(EventsOf(root), name, propertyNr, std::string_view(value));
}

} // namespace kyr7vba
