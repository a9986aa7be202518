// Loading the start-up configuration into the current recording.
#include <automation/object-model/data-server-objects/startup_configuration.h>

#include <automation/object-model/data-server-objects/child_objects.h>
#include <automation/object-model/data-server-objects/default_recording.h>
#include <automation/object-model/data-server-objects/options_object.h>
#include <automation/object-model/data-server-objects/recording_configurations.h>

namespace kyr7vba {

std::string StartupConfigurationOf(const COptions& options) {
    return options.Get<ostra::IOleOptions::StartupConfiguration>();
}

bool LoadStartupConfiguration(const ConfigurationContext& context, const std::string& startupName) {
    if (!context.Usable())
        return false;
    // Empty text is also what StartupConfigurationOf answers for unbound options, so that case
    // ends in a plain reset too.
    if (startupName.empty() || startupName == kNoStartupConfiguration)
        return ResetRecordData(context.root);
    // The configuration needs a track to load into. Without one the recording is still reset, but
    // that result is dropped, since the named configuration was not loaded and the answer is false
    // either way.
    COstraTrack first;
    if (!first.Attach(context.root, ItemAt(TracksOf(context.root->GetRecording()), 0))) {
        (void)ResetRecordData(context.root);
        return false;
    }
    return LoadConfigurationSetting(context, first, startupName);
}

// The order of the operands matters: the reset runs before the load, so it cannot wipe what was
// loaded, and a failed reset keeps the load from running.
bool LoadDefaultConfiguration(const ConfigurationContext& context, const std::string& startupName) {
    return context.Usable() && ResetRecordData(context.root) &&
           LoadStartupConfiguration(context, startupName);
}

} // namespace kyr7vba
