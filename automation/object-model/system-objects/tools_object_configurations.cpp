// The Tools object's stored-configuration and record-check members: each builds the store's
// context from the root and forwards.
#include <automation/object-model/system-objects/tools_object_configurations.h>

#include <automation/macro-host/kyr7vba_app.h>
#include <automation/macro-host/vba_host_settings.h>
#include <automation/object-model/common/macro.h>
#include <automation/object-model/data-server-objects/default_recording.h>
#include <automation/object-model/data-server-objects/options_object.h>
#include <automation/object-model/data-server-objects/ostra_recording.h>
#include <automation/object-model/data-server-objects/record_check.h>
#include <automation/object-model/data-server-objects/recording_configurations.h>
#include <automation/object-model/data-server-objects/startup_configuration.h>
#include <automation/object-model/data-server-objects/timer_marker_settings.h>
#include <automation/object-model/system-objects/tools_object.h>

namespace kyr7vba {

namespace {
// Serves the Tools object's calls on stored configurations. Each call takes a fresh
// ConfigurationContext from the Tools object's root, turns an object argument into a binding on
// the data server's item, hands both to the store function of the matching name and returns its
// bool as 1 or 0. Nothing is kept between calls. The login path uses the same context builder, but
// with the application's registry helper, because it starts from a root and not from a Tools
// object.
std::int32_t TruthOf(bool value) {
    return value ? 1 : 0;
}

// The data server's track behind a track object of this server; null for anything else.
platform::ComPtr<platform::IDispatch>
TrackItemOf(const platform::ComPtr<platform::IDispatch>& argument) {
    // The cast yields null both for a null argument and for an object that does not implement
    // ITrackBinding, so one test covers the two cases.
    const auto* binding = dynamic_cast<const ITrackBinding*>(argument.get());
    return binding != nullptr ? binding->BoundTrack().GetDispatch() : nullptr;
}

// The data server's recording behind a recording object of this server; null for anything else.
platform::ComPtr<platform::IDispatch>
RecordingItemOf(const platform::ComPtr<platform::IDispatch>& argument) {
    // This casts to the concrete class, not to a binding interface as for tracks, so only an
    // OstraRecording or a class derived from it is accepted.
    const auto* object = dynamic_cast<const OstraRecording*>(argument.get());
    return object != nullptr ? object->GetHelper().Item().GetDispatch() : nullptr;
}
} // namespace

// Fills the context as far as the root allows; a null root leaves only the registry set. The
// context holds the address of `registry`, not a copy, so the helper must outlive the context.
ConfigurationContext ConfigurationContextOf(const IRootServices* root, const CTools& registry) {
    ConfigurationContext context;
    context.registry = &registry;
    if (root == nullptr)
        return context;
    context.root = root->ScanSetup();
    // Without an options object the context keeps the option values it was constructed with.
    if (const COptions* options = root->OptionsLink())
        context.options = ReadConfigLoadOptions(*options);
    // The setter is installed only when both the application and its host settings exist. The
    // lambda captures the raw settings pointer, so it must not be called once those settings are
    // gone.
    if (CKyr7VbaApp* app = root->Application(); app != nullptr && app->HostSettings() != nullptr) {
        CVbaHostSettings* settings = app->HostSettings();
        context.setFastTrackSwitch = [settings](std::int32_t on) {
            settings->SetFastTrackSwitch(on);
        };
    }
    return context;
}

// The root may be null here; the overload above handles that.
ConfigurationContext ConfigurationContextOf(const Tools& tools) {
    return ConfigurationContextOf(tools.Root(), tools.GetTools());
}

namespace {
// A null root or missing options give an empty name, which the callers pass on to
// LoadDefaultConfiguration unchanged.
std::string StartupConfigurationOf(const IRootServices* root) {
    const COptions* options = root != nullptr ? root->OptionsLink() : nullptr;
    return options != nullptr ? StartupConfigurationOf(*options) : std::string();
}
} // namespace

bool LoadLoginConfiguration(const IRootServices& root) {
    const CKyr7VbaApp* app = root.Application();
    // Both pointers are tested first because the registry helper is dereferenced below. A missing
    // scan set-up is not tested here: it travels on as a null root inside the context.
    if (app == nullptr || app->Tools() == nullptr)
        return false;
    return LoadDefaultConfiguration(ConfigurationContextOf(&root, *app->Tools()),
                                    StartupConfigurationOf(&root));
}

std::int32_t ToolsResetRecordData(Tools& tools) {
    const ConfigurationContext context = ConfigurationContextOf(tools);
    // The next steps use context.root, so an unusable context has to leave here; such a call is
    // not recorded in a macro either.
    if (!context.Usable())
        return TruthOf(false);
    // The call is recorded before the reset runs, so it appears in the macro whatever the reset
    // returns.
    if (CMacro* macro = context.root->GetMacro())
        macro->RecordMethod(std::string(kMacroRootVar) + ".Tools", "ResetRecordData", nullptr);
    return TruthOf(ResetRecordData(context.root));
}

std::int32_t ToolsCheckRecordData(Tools& tools) {
    const ConfigurationContext context = ConfigurationContextOf(tools);
    // The && keeps CheckRecordData from running on an unusable context. Unlike the reset, the
    // check records nothing here.
    return TruthOf(context.Usable() && CheckRecordData(context.root));
}

std::int32_t ToolsLoadDefaultConfiguration(Tools& tools) {
    // The configuration name is read straight from the root's options object, separately from the
    // load options inside the context.
    return TruthOf(LoadDefaultConfiguration(ConfigurationContextOf(tools),
                                            StartupConfigurationOf(tools.Root())));
}

std::int32_t ToolsSaveConfigurationSetting(Tools& tools,
                                           const platform::ComPtr<platform::IDispatch>& track,
                                           const std::string& name) {
    const ConfigurationContext context = ConfigurationContextOf(tools);
    // The result of Attach is dropped. A null or foreign object gives a null item, and `bound` is
    // still passed on, so it is the store function that has to refuse an unattached track.
    COstraTrack bound;
    (void)bound.Attach(context.root, TrackItemOf(track));
    return TruthOf(SaveConfigurationSetting(context, bound, name));
}

std::int32_t ToolsLoadConfigurationSetting(Tools& tools,
                                           const platform::ComPtr<platform::IDispatch>& track,
                                           const std::string& name) {
    const ConfigurationContext context = ConfigurationContextOf(tools);
    // The track is attached with the same root that the context carries, so the binding and the
    // store work on one scan set-up.
    COstraTrack bound;
    (void)bound.Attach(context.root, TrackItemOf(track));
    return TruthOf(LoadConfigurationSetting(context, bound, name));
}

std::int32_t ToolsSaveTimerSetting(Tools& tools,
                                   const platform::ComPtr<platform::IDispatch>& recording,
                                   const std::string& name) {
    const ConfigurationContext context = ConfigurationContextOf(tools);
    // The binding comes from the caller's recording object, not from the root's current recording;
    // the context adds only the root, registry, options and switch setter.
    COstraRecording bound;
    (void)bound.Attach(context.root, RecordingItemOf(recording));
    return TruthOf(SaveTimerSetting(context, bound, name));
}

std::int32_t ToolsLoadTimerSetting(Tools& tools,
                                   const platform::ComPtr<platform::IDispatch>& recording,
                                   const std::string& name) {
    const ConfigurationContext context = ConfigurationContextOf(tools);
    COstraRecording bound;
    (void)bound.Attach(context.root, RecordingItemOf(recording));
    return TruthOf(LoadTimerSetting(context, bound, name));
}

std::int32_t ToolsSaveMarkerSetting(Tools& tools,
                                    const platform::ComPtr<platform::IDispatch>& recording,
                                    const std::string& name) {
    const ConfigurationContext context = ConfigurationContextOf(tools);
    COstraRecording bound;
    (void)bound.Attach(context.root, RecordingItemOf(recording));
    return TruthOf(SaveMarkerSetting(context, bound, name));
}

std::int32_t ToolsLoadMarkerSetting(Tools& tools,
                                    const platform::ComPtr<platform::IDispatch>& recording,
                                    const std::string& name) {
    const ConfigurationContext context = ConfigurationContextOf(tools);
    COstraRecording bound;
    (void)bound.Attach(context.root, RecordingItemOf(recording));
    return TruthOf(LoadMarkerSetting(context, bound, name));
}

std::int32_t ToolsDeleteTimerSetting(Tools& tools, const std::string& name) {
    // A deletion needs no recording object, as the name alone selects the stored setting. The
    // temporary context lives until the whole expression has been evaluated.
    return TruthOf(DeleteTimerSetting(ConfigurationContextOf(tools), name));
}

std::int32_t ToolsDeleteMarkerSetting(Tools& tools, const std::string& name) {
    return TruthOf(DeleteMarkerSetting(ConfigurationContextOf(tools), name));
}

std::int32_t ToolsSaveRecording(Tools& tools, const std::string& name) {
    // No recording is passed in, so the store has only the context and the name to work from.
    return TruthOf(SaveRecording(ConfigurationContextOf(tools), name));
}

std::int32_t ToolsLoadRecording(Tools& tools, const std::string& name) {
    return TruthOf(LoadRecording(ConfigurationContextOf(tools), name));
}

std::int32_t ToolsSaveBleachSetting(Tools& tools, const std::string& name) {
    return TruthOf(SaveBleachSetting(ConfigurationContextOf(tools), name));
}

std::int32_t ToolsLoadBleachSetting(Tools& tools, const std::string& name) {
    return TruthOf(LoadBleachSetting(ConfigurationContextOf(tools), name));
}

std::int32_t ToolsDeleteBleachSetting(Tools& tools, const std::string& name) {
    return TruthOf(DeleteBleachSetting(ConfigurationContextOf(tools), name));
}

} // namespace kyr7vba
