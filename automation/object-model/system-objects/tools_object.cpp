// The members of the Tools object, each a call of its registry helper or of what the root
// gives it.
#include <automation/object-model/system-objects/tools_object.h>

#include <automation/interface/kyr7vba_event_numbers.h>
#include <automation/macro-host/kyr7vba_app.h>
#include <automation/object-model/common/server_ui.h>
#include <automation/object-model/connections/kyr_mavik.h>
#include <automation/object-model/data-server-objects/optimal_pinholes.h>
#include <automation/object-model/data-server-objects/scan_setup_names.h>
#include <automation/object-model/events/local_events.h>
#include <automation/object-model/hardware-objects/mavik_scancontrol.h>
#include <automation/object-model/system-objects/convert_seconds.h>
#include <automation/object-model/system-objects/dialog_entries.h>
#include <automation/object-model/system-objects/tools_object_configurations.h>
#include <automation/object-model/system-objects/wavelength_colour.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kyr7vba {

namespace {
// The truth values of this interface.
std::int32_t Truth(bool value) {
    // Truth is 1 here, not the -1 of a macro's True. A macro can write "If x Then", but comparing
    // the result with True would fail even on success.
    return value ? 1 : 0;
}

// A member that makes a device or mode name from a number.
template <const platform::MemberInfo& Row, std::string (*Make)(std::int32_t)>
platform::DispatchEntry NameEntry() {
    // Make is a template argument and so a compile-time constant, which lets the lambda use it
    // without a capture. All makers share one signature, so the compiler accepts a row paired with
    // the wrong maker; the test of the names by number is what notices.
    return platform::bind<Row>([](Tools&, std::int32_t number) { return Make(number); });
}
} // namespace

bool Tools::SetRoot(std::shared_ptr<const IRootServices> root) {
    // Tested before anything changes, so a refused null leaves an earlier binding as it was.
    if (!root)
        return false;
    // The parameter is empty after the move, so everything below goes through m_root.
    m_root = std::move(root);
    // Assigns the application's registry helper to the object's own m_tools. Since Cleanup resets
    // just m_root, the registry members can go on with that helper after the root is gone. A root
    // without an application, or an application without a helper, is still accepted and leaves
    // m_tools as it was.
    if (const CKyr7VbaApp* app = m_root->Application(); app && app->Tools())
        m_tools = *app->Tools();
    // Comes last, so the object counts as bound once both the root and the registry helper are in
    // place.
    SetBound(true);
    return true;
}

CKyr7VbaApp* Tools::Application() const {
    // Null without a root, and the root itself may have no application to give, so callers test
    // the result before they use it.
    return m_root ? m_root->Application() : nullptr;
}

const platform::DispatchMap& Tools::dispatchMap() {
    using I = IKyr7Tools;
    using S = std::string;
    // Built once, at the first call, and shared by all Tools objects, so the entries must hold no
    // state: each lambda captures nothing and gets its object as self. The lambda's parameters
    // have to fit the row it is bound to. A non-const reference such as std::int16_t& is a
    // variable of the caller that the member writes. Initialising a function's static is
    // thread-safe in C++, so two first calls cannot build the map twice.
    static const platform::DispatchMap map(
        "IKyr7Tools", platform::InterfaceRows(I::kRows),
        std::vector<platform::DispatchEntry>{
            platform::bindProperty<I::AutoChannelColor>(
                [](Tools& self) -> std::int16_t {
                    const CKyr7VbaApp* app = self.Application();
                    // Both tests are needed: the application can outlive its host settings, which
                    // are gone after ExitInstance. The property then reads 0.
                    if (!app || !app->HostSettings())
                        return 0;
                    // The cast to the property's 16-bit type loses nothing of the 1 or 0 that the
                    // setter stores.
                    return static_cast<std::int16_t>(app->HostSettings()->GetAutoColor());
                },
                [](Tools& self, std::int16_t on) {
                    const CKyr7VbaApp* app = self.Application();
                    // Without host settings the value is dropped and the macro gets no error.
                    // Otherwise any nonzero value is stored as 1, so the -1 of a macro's True
                    // reads back as 1.
                    if (app && app->HostSettings())
                        app->HostSettings()->SetAutoColor(on != 0 ? 1 : 0);
                }),
            platform::bind<I::UserPath>([](Tools&) { return CTools::UserPath(); }),
            platform::bind<I::MsgBeep>([](Tools& self, std::int16_t type) {
                // Widened with its sign: -1 is the simple beep.
                if (self.Root())
                    self.Root()->Ui().Beep(static_cast<unsigned>(std::int32_t{type}));
            }),
            platform::bind<I::RegCreateKey>([](Tools& self, const S& subKey) {
                // A refused path, such as one with "..", and a failed creation look the same to
                // the caller: both answer 0.
                return Truth(self.GetTools().CreateKey(subKey));
            }),
            platform::bind<I::RegExistKey>([](Tools& self, const S& subKey) {
                return Truth(self.GetTools().ExistKey(subKey));
            }),
            platform::bind<I::RegCountSubKeys>(
                [](Tools& self, const S& subKey) { return self.GetTools().CountSubKeys(subKey); }),
            platform::bind<I::RegSubkeyName>([](Tools& self, std::int32_t index, const S& subKey) {
                // The index comes first and counts from 0. Past the last subkey the answer is the
                // empty text, so a macro can list the keys by counting up until it gets one.
                return self.GetTools().SubKeyName(index, subKey);
            }),
            platform::bind<I::RegDeleteKey>([](Tools& self, const S& subKey) {
                // Removes the key with everything below it, at any depth. The settings root itself
                // is refused with 0, as other programs keep their settings there.
                return Truth(self.GetTools().DeleteKey(subKey));
            }),
            platform::bind<I::GetSettingKey>([](Tools&) { return S(kSettingKey); }),
            platform::bind<I::GetMacroButtonKey>([](Tools&) { return S(kMacroButtonKey); }),
            platform::bind<I::GetDisplayKey>([](Tools&) { return S(kDisplayKey); }),
            platform::bind<I::GetWindowPositionKey>([](Tools&) { return S(kWindowPositionKey); }),
            platform::bind<I::MacroButtonDelete>([](Tools& self, std::int32_t index) {
                // Removes the caption, path and name of the button together. This comes before the
                // event, so a listener that reads the texts in answer to it finds them gone.
                self.GetTools().DeleteMacroButton(index);
                // One event covers all three texts. With no application there is no event object
                // to send it, and the button is deleted without an announcement.
                if (const CKyr7VbaApp* app = self.Application())
                    ThrowLocalEvent(app->EventObject().get(), enumEvent::eEventMacroButtonChanged);
                // A fixed 1: the answer does not depend on whether the button had any texts.
                return Truth(true);
            }),
            platform::bind<I::GetTimerKey>([](Tools&) { return S(kTimerKey); }),
            platform::bind<I::GetMarkerKey>([](Tools&) { return S(kMarkerKey); }),
            platform::bind<I::WaitForScanEnd>(
                [](Tools& self, std::int16_t withStop, std::int32_t seconds) {
                    // Without a root the answer is 1 at once, so a macro that waits for the scan
                    // goes on instead of running into its time limit.
                    const IRootServices* root = self.Root();
                    if (!root) // nothing to ask: no scan runs
                        return Truth(true);
                    // The scan controller is taken from the login's hardware link at each call, so
                    // a login or logout between two calls takes effect. While logged out the
                    // answer is 1. The clock comes from the root too, which lets a test measure
                    // the wait. The time limit has a floor: a call with 3 s still waits at least 8
                    // s for a running scan before it answers 0.
                    return Truth(kyr7vba::WaitForScanEnd(root->HardwareLink().m_scanControl,
                                                         withStop, seconds, root->WaitClock()));
                }),
            platform::bind<I::SelectChannelColor>(
                [](Tools& self, std::int32_t left, std::int32_t top, std::int16_t& success) {
                    // Cleared first, because success is the caller's own variable: without dialogs
                    // it would otherwise keep its old value and could look like a choice that was
                    // made.
                    success = 0;
                    CDialogEntries* dialogs = self.Dialogs();
                    // 0 is also the number of a colour, black, so the caller has to look at
                    // success to know whether a colour was chosen.
                    return dialogs != nullptr ? dialogs->SelectChannelColor(left, top, success) : 0;
                }),
            platform::bind<I::LoadSaveConfiguration>(
                [](Tools& self, std::int16_t isTrackConfig,
                   const platform::ComPtr<platform::IDispatch>& track) {
                    CDialogEntries* dialogs = self.Dialogs();
                    // The null test stands on the left of && so that the dialog is not called
                    // without a root or without dialog entries; both cases answer 0, just like a
                    // dialog that reports failure.
                    return Truth(dialogs != nullptr &&
                                 dialogs->LoadSaveConfiguration(isTrackConfig, track));
                }),
            platform::bind<I::GetRecordConfigurationKey>(
                [](Tools&) { return S(kRecordConfigurationKey); }),
            platform::bind<I::GetBleachConfigurationKey>(
                [](Tools&) { return S(kBleachConfigurationKey); }),
            platform::bind<I::ResetRecordData>(
                [](Tools& self) { return ToolsResetRecordData(self); }),
            platform::bind<I::CheckRecordData>(
                [](Tools& self) { return ToolsCheckRecordData(self); }),
            platform::bind<I::SaveConfigurationSetting>(
                [](Tools& self, const platform::ComPtr<platform::IDispatch>& object,
                   const S& name) { return ToolsSaveConfigurationSetting(self, object, name); }),
            platform::bind<I::LoadConfigurationSetting>(
                [](Tools& self, const platform::ComPtr<platform::IDispatch>& object,
                   const S& name) { return ToolsLoadConfigurationSetting(self, object, name); }),
            platform::bind<I::SaveMarkerSetting>(
                [](Tools& self, const platform::ComPtr<platform::IDispatch>& object,
                   const S& name) { return ToolsSaveMarkerSetting(self, object, name); }),
            platform::bind<I::LoadMarkerSetting>(
                [](Tools& self, const platform::ComPtr<platform::IDispatch>& object,
                   const S& name) { return ToolsLoadMarkerSetting(self, object, name); }),
            platform::bind<I::LoadTimerSetting>(
                [](Tools& self, const platform::ComPtr<platform::IDispatch>& object,
                   const S& name) { return ToolsLoadTimerSetting(self, object, name); }),
            platform::bind<I::SaveTimerSetting>(
                [](Tools& self, const platform::ComPtr<platform::IDispatch>& object,
                   const S& name) { return ToolsSaveTimerSetting(self, object, name); }),
            platform::bind<I::SaveRecording>(
                [](Tools& self, const S& name) { return ToolsSaveRecording(self, name); }),
            platform::bind<I::LoadRecording>(
                [](Tools& self, const S& name) { return ToolsLoadRecording(self, name); }),
            platform::bind<I::DeleteTimerSetting>(
                [](Tools& self, const S& name) { return ToolsDeleteTimerSetting(self, name); }),
            platform::bind<I::DeleteMarkerSetting>(
                [](Tools& self, const S& name) { return ToolsDeleteMarkerSetting(self, name); }),
            platform::bind<I::LoadBleachSetting>(
                [](Tools& self, const S& name) { return ToolsLoadBleachSetting(self, name); }),
            platform::bind<I::SaveBleachSetting>(
                [](Tools& self, const S& name) { return ToolsSaveBleachSetting(self, name); }),
            platform::bind<I::DeleteBleachSetting>(
                [](Tools& self, const S& name) { return ToolsDeleteBleachSetting(self, name); }),
            platform::bind<I::LoadDefaultConfiguration>(
                [](Tools& self) { return ToolsLoadDefaultConfiguration(self); }),
            platform::bind<I::IsFileExist>([](Tools&, const S& fileName, std::int16_t mode) {
                // Needs no object state. Mode 0 accepts a file that is merely there, mode 1
                // refuses one that is read-only, and a folder gives 0.
                return Truth(CTools::IsFileExist(fileName, mode));
            }),
            platform::bindProperty<I::RegStringValue>(
                [](Tools& self, const S& subKey, const S& name) {
                    // Reading is not free of effects: a missing key is created by it. A missing
                    // value and one stored as a number both give the empty text. Putting the empty
                    // text deletes the value, and the result of a put is dropped on purpose with
                    // (void), so a macro learns of a failure just by reading back.
                    return self.GetTools().GetString(subKey, name);
                },
                [](Tools& self, const S& subKey, const S& name, const S& text) {
                    (void)self.GetTools().SetString(subKey, name, text);
                }),
            platform::bindProperty<I::RegLongValue>(
                [](Tools& self, const S& subKey, const S& name) {
                    // A text stored under this name reads as 0, which cannot be told from a stored
                    // 0.
                    return self.GetTools().GetLong(subKey, name);
                },
                [](Tools& self, const S& subKey, const S& name, std::int32_t value) {
                    (void)self.GetTools().SetLong(subKey, name, value);
                }),
            platform::bindProperty<I::RegDoubleValue>(
                [](Tools& self, const S& subKey, const S& name) {
                    // The value goes through a text of seven digits, so a double read back may
                    // differ slightly from the one put; macros should not compare the two for
                    // equality.
                    return self.GetTools().GetDouble(subKey, name);
                },
                [](Tools& self, const S& subKey, const S& name, double value) {
                    (void)self.GetTools().SetDouble(subKey, name, value);
                }),
            platform::bindProperty<I::MacroButtonCaption>(
                [](Tools& self, std::int32_t n) {
                    // The button number becomes part of the value name under the macro key, as in
                    // Macro3 for button 3. Putting the empty text deletes the entry, here as with
                    // RegStringValue.
                    return self.GetTools().GetMacroButtonCaption(n);
                },
                [](Tools& self, std::int32_t n, const S& text) {
                    (void)self.GetTools().SetMacroButtonCaption(n, text);
                }),
            platform::bindProperty<I::MacroButtonPath>(
                [](Tools& self, std::int32_t n) { return self.GetTools().GetMacroButtonPath(n); },
                [](Tools& self, std::int32_t n, const S& text) {
                    (void)self.GetTools().SetMacroButtonPath(n, text);
                }),
            platform::bindProperty<I::MacroButtonName>(
                [](Tools& self, std::int32_t n) { return self.GetTools().GetMacroButtonName(n); },
                [](Tools& self, std::int32_t n, const S& text) {
                    (void)self.GetTools().SetMacroButtonName(n, text);
                }),
            platform::bindProperty<I::FastTrackSwitch>(
                [](Tools& self) { return self.GetFastTrackSwitch(); },
                [](Tools& self, std::int16_t on) { self.SetFastTrackSwitch(on); }),
            NameEntry<I::MakeFilterSetName, MakeFilterSetName>(),
            NameEntry<I::MakeMonitorFilterSetName, MakeMonitorFilterSetName>(),
            NameEntry<I::MakePmtName, MakePmtName>(),
            NameEntry<I::MakePinholeName, MakePinholeName>(),
            NameEntry<I::MakeAmplifierName, MakeAmplifierName>(),
            NameEntry<I::MakeIntegratorName, MakeIntegratorName>(),
            NameEntry<I::MakeBeamSplitterName, MakeBeamSplitterName>(),
            NameEntry<I::MakeChannelName, MakeChannelName>(),
            NameEntry<I::MakeScanModeName, MakeScanModeName>(),
            NameEntry<I::MakeSpecialScanModeName, MakeSpecialScanModeName>(),
            platform::bind<I::MakeIlluminationChannelName>([](Tools& self, std::int32_t line) {
                // Bound by hand and not through NameEntry, since this name depends on the object:
                // the laser line is looked up in the hardware reached through the root, while the
                // makers above work from the number alone.
                return self.MakeIlluminationChannelName(line);
            }),
            platform::bind<I::ConvertSeconds>(
                [](Tools&, double in, std::int16_t& h, std::int16_t& m, std::int16_t& s,
                   std::int16_t& ms,
                   std::int16_t& rest) { kyr7vba::ConvertSeconds(in, &h, &m, &s, &ms, &rest); }),
            platform::bind<I::ColorFromWavelength>(
                [](Tools&, std::int32_t waveLength) { return ColorFromWavelength(waveLength); }),
            platform::bind<I::CalculateOptimalPinholes>(
                [](Tools& self) { self.CalculateOptimalPinholes(); }),
            platform::bind<I::CalcPinholeDiameterFromAiry>(
                [](Tools&, const platform::ComPtr<platform::IDispatch>& track,
                   const platform::ComPtr<platform::IDispatch>& channel,
                   double airy) { return CalcPinholeDiameterFromAiry(track, channel, airy); }),
            DerivedInterfaceNameEntry(),
        });
    // Returned by reference to the static, so it stays valid for as long as objects dispatch
    // through it.
    return map;
}

} // namespace kyr7vba
