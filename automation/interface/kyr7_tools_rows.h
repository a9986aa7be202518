// IKyr7Tools: the toolbox of the user interface and of macros (per-user registry access below
// the settings root, the user interface's registry sections, its macro buttons, file checks,
// waiting for a scan to end, the checks and stored configurations of the current recording),
// shared by the serving class and its clients. Truth values are 32-bit: 1 or 0.
#pragma once

#include <automation/interface/kyr_interface_rows.h>

#include <platform/automation/member_info.h>

#include <array>

namespace kyr7vba {

// The interface id and the class id are COM GUIDs kept as text, with the braces of the standard
// string form. They differ in a single digit, BB7 here and BB9 for the class, so they are easily
// swapped: a client asks an object for the first and creates an object with the second.
inline constexpr const char* kIKyr7ToolsId = "{FF454BB7-2C49-11D1-A9C1-0020AF394243}";
inline constexpr const char* kKyr7ToolsClassId = "{FF454BB9-2C49-11D1-A9C1-0020AF394243}";
inline constexpr const char* kKyr7ToolsHelp = "This is the Kyr7Tools object.";

// Compile-time description of the interface: a row holds DISPID, name, kind, result type and the
// arguments in call order, and kRows gathers pointers to the rows. A new member needs a row, an
// entry in kRows at its DISPID place and a larger array size. Too small a size does not compile;
// too large a size leaves null pointers at the end. DISPIDs 1 to 59 are in use without gaps, and
// early-bound clients store the number rather than the name, so existing numbers have to stay.
struct IKyr7Tools {
    using V = platform::VarType;
    // Kind of a row: M marks a call, P a property. V::Empty in the result place of an M row means
    // that the call gives no value back.
    static constexpr auto M = platform::kMethod;
    static constexpr auto P = platform::kProperty;
    // Arguments used by several rows are spelled once. They must stand above those rows, because
    // the initializer of a static member sees only names declared before it. The quoted text is
    // also what a VBA caller writes for a named argument, as in SubKey:="Test", so changing it can
    // break macros.
    static constexpr platform::ParamInfo kSubKey = platform::param("SubKey", V::Bstr);
    static constexpr platform::ParamInfo kValueName = platform::param("ValueName", V::Bstr);
    // I4 is a signed 32-bit integer, a Long in VBA. I2 in the rows below is 16 bits wide, an
    // Integer with the range -32768 to 32767.
    static constexpr platform::ParamInfo kIndex = platform::param("Index", V::I4);
    // A channel given by number. CalcPinholeDiameterFromAiry has an argument of the same name that
    // is an object, so it cannot use this constant.
    static constexpr platform::ParamInfo kChannel = platform::param("Channel", V::I4);
    // Only for the two scan mode names. IsFileExist spells out its own "Mode", because that one is
    // I2 and not I4.
    static constexpr platform::ParamInfo kMode = platform::param("Mode", V::I4);

    // Rows are grouped by subject and not by number: FastTrackSwitch, DISPID 2, is declared after
    // number 59. The order of declaration has no effect on the table, which kRows puts in order.
    static constexpr platform::MemberInfo AutoChannelColor{1, "AutoChannelColor", P, V::I2};
    static constexpr platform::MemberInfo UserPath{3, "UserPath", M, V::Bstr};
    // There is no result, so a caller cannot learn from the return value whether a sound was
    // played.
    static constexpr platform::MemberInfo MsgBeep{
        4, "MsgBeep", M, V::Empty, {platform::param("Type", V::I2)}};
    // SubKey is a path below the settings root, so it carries no hive name such as
    // HKEY_CURRENT_USER.
    static constexpr platform::MemberInfo RegCreateKey{18, "RegCreateKey", M, V::I4, {kSubKey}};
    static constexpr platform::MemberInfo RegExistKey{19, "RegExistKey", M, V::I4, {kSubKey}};
    // The result is a count, although it has the same I4 type as the truth value of RegExistKey; a
    // test for exactly 1 would miss a key with two or more subkeys.
    static constexpr platform::MemberInfo RegCountSubKeys{
        20, "RegCountSubKeys", M, V::I4, {kSubKey}};
    // Index comes before SubKey, while the other registry rows start with SubKey. A positional
    // call is therefore RegSubkeyName(2, "Test") and not the other way round.
    static constexpr platform::MemberInfo RegSubkeyName{
        21, "RegSubkeyName", M, V::Bstr, {kIndex, kSubKey}};
    static constexpr platform::MemberInfo RegDeleteKey{22, "RegDeleteKey", M, V::I4, {kSubKey}};
    // The key getters take no argument and return the key as text. Their DISPIDs are not in one
    // run: 30 to 33, 35, 36, 41 and 47.
    static constexpr platform::MemberInfo GetSettingKey{30, "GetSettingKey", M, V::Bstr};
    static constexpr platform::MemberInfo GetMacroButtonKey{31, "GetMacroButtonKey", M, V::Bstr};
    static constexpr platform::MemberInfo GetDisplayKey{32, "GetDisplayKey", M, V::Bstr};
    static constexpr platform::MemberInfo GetWindowPositionKey{33, "GetWindowPositionKey", M,
                                                               V::Bstr};
    // Shares kIndex with the properties MacroButtonCaption, MacroButtonPath and MacroButtonName,
    // so a button is addressed by the same argument for deleting as for reading its texts.
    static constexpr platform::MemberInfo MacroButtonDelete{
        34, "MacroButtonDelete", M, V::I4, {kIndex}};
    static constexpr platform::MemberInfo GetTimerKey{35, "GetTimerKey", M, V::Bstr};
    static constexpr platform::MemberInfo GetMarkerKey{36, "GetMarkerKey", M, V::Bstr};
    // The colour is a 0x00BBGGRR value.
    static constexpr platform::MemberInfo SelectChannelColor{
        38,
        "SelectChannelColor",
        M,
        V::I4,
        {platform::param("LeftPos", V::I4), platform::param("TopPos", V::I4),
         platform::outParam("Success", V::I2)}};
    // The time is in whole seconds: two minutes are passed as 120, not as 120000. Both arguments
    // are integers, so swapping them raises no type error as long as the time fits into 16 bits.
    static constexpr platform::MemberInfo WaitForScanEnd{
        39,
        "WaitForScanEnd",
        M,
        V::I4,
        {platform::param("WithStop", V::I2), platform::param("lTimeInSec", V::I4)}};
    static constexpr platform::MemberInfo GetRecordConfigurationKey{41, "GetRecordConfigurationKey",
                                                                    M, V::Bstr};
    // The flag comes first and the track second, whereas SaveConfigurationSetting and
    // LoadConfigurationSetting start with the track.
    static constexpr platform::MemberInfo LoadSaveConfiguration{
        44,
        "LoadSaveConfiguration",
        M,
        V::I4,
        {platform::param("IsTrackConfig", V::I2), platform::param("track", V::Dispatch)}};
    static constexpr platform::MemberInfo GetBleachConfigurationKey{47, "GetBleachConfigurationKey",
                                                                    M, V::Bstr};
    static constexpr platform::MemberInfo IsFileExist{
        52,
        "IsFileExist",
        M,
        V::I4,
        {platform::param("FileName", V::Bstr), platform::param("Mode", V::I2)}};
    // The stored configurations and the checks of the current recording.
    static constexpr platform::ParamInfo kTrack = platform::param("track", V::Dispatch);
    // The marker and timer rows for saving and loading get the recording as an object from the
    // caller. The rows that take only a name have no such argument.
    static constexpr platform::ParamInfo kRecording = platform::param("Recording", V::Dispatch);
    // The name of a stored setting goes by several argument names in this interface: SettingName,
    // SaveName, ConfigName and ConfigurationName. Named arguments must use the one of the row in
    // question, so merging these constants would change the interface.
    static constexpr platform::ParamInfo kSettingName = platform::param("SettingName", V::Bstr);
    static constexpr platform::ParamInfo kSaveName = platform::param("SaveName", V::Bstr);
    static constexpr platform::ParamInfo kConfigName = platform::param("ConfigName", V::Bstr);
    static constexpr platform::MemberInfo ResetRecordData{15, "ResetRecordData", M, V::I4};
    static constexpr platform::MemberInfo CheckRecordData{16, "CheckRecordData", M, V::I4};
    // The second argument is "ConfigurationName", spelled out here because kConfigName carries the
    // shorter "ConfigName" of the delete rows.
    static constexpr platform::MemberInfo SaveConfigurationSetting{
        23,
        "SaveConfigurationSetting",
        M,
        V::I4,
        {kTrack, platform::param("ConfigurationName", V::Bstr)}};
    static constexpr platform::MemberInfo LoadConfigurationSetting{
        24,
        "LoadConfigurationSetting",
        M,
        V::I4,
        {kTrack, platform::param("ConfigurationName", V::Bstr)}};
    // For markers, saving has the lower number: 26 saves and 27 loads. The argument lists are
    // identical, so a mix-up of the two numbers passes any check of types and would overwrite what
    // should be read.
    static constexpr platform::MemberInfo SaveMarkerSetting{
        26, "SaveMarkerSetting", M, V::I4, {kRecording, kSettingName}};
    static constexpr platform::MemberInfo LoadMarkerSetting{
        27, "LoadMarkerSetting", M, V::I4, {kRecording, kSettingName}};
    // Here the order is reversed against the markers: 28 loads and 29 saves. The numbers cannot be
    // worked out from the pattern of the marker rows.
    static constexpr platform::MemberInfo LoadTimerSetting{
        28, "LoadTimerSetting", M, V::I4, {kRecording, kSettingName}};
    static constexpr platform::MemberInfo SaveTimerSetting{
        29, "SaveTimerSetting", M, V::I4, {kRecording, kSettingName}};
    static constexpr platform::MemberInfo SaveRecording{42, "SaveRecording", M, V::I4, {kSaveName}};
    static constexpr platform::MemberInfo LoadRecording{43, "LoadRecording", M, V::I4, {kSaveName}};
    // Deleting needs no recording, so the name is the first argument here, while it is the second
    // one in LoadTimerSetting and SaveTimerSetting.
    static constexpr platform::MemberInfo DeleteTimerSetting{
        45, "DeleteTimerSetting", M, V::I4, {kConfigName}};
    static constexpr platform::MemberInfo DeleteMarkerSetting{
        46, "DeleteMarkerSetting", M, V::I4, {kConfigName}};
    // Loads at 48 and saves at 49, as with the timers. All three bleach rows take just SaveName,
    // including the delete row, which differs from the ConfigName of the other two delete rows.
    static constexpr platform::MemberInfo LoadBleachSetting{
        48, "LoadBleachSetting", M, V::I4, {kSaveName}};
    static constexpr platform::MemberInfo SaveBleachSetting{
        49, "SaveBleachSetting", M, V::I4, {kSaveName}};
    static constexpr platform::MemberInfo DeleteBleachSetting{
        50, "DeleteBleachSetting", M, V::I4, {kSaveName}};
    static constexpr platform::MemberInfo LoadDefaultConfiguration{51, "LoadDefaultConfiguration",
                                                                   M, V::I4};
    // A property with arguments: the key and the value name select the entry. In an assignment the
    // new text follows them as an extra value that the row does not list, as in
    // RegStringValue("Test", "Title") = "abc".
    static constexpr platform::MemberInfo RegStringValue{
        54, "RegStringValue", P, V::Bstr, {kSubKey, kValueName}};
    // The same two arguments as RegStringValue, so the caller picks the type by picking the
    // property. I4 limits the number to -2147483648 through 2147483647.
    static constexpr platform::MemberInfo RegLongValue{
        55, "RegLongValue", P, V::I4, {kSubKey, kValueName}};
    // R8 is a 64-bit floating-point number, a Double in VBA; fractions such as 0.5 need this row,
    // as RegLongValue carries whole numbers only.
    static constexpr platform::MemberInfo RegDoubleValue{
        56, "RegDoubleValue", P, V::R8, {kSubKey, kValueName}};
    // The index is an argument of the property, so the three texts of one button are three
    // separate accesses with the same Index.
    static constexpr platform::MemberInfo MacroButtonCaption{
        57, "MacroButtonCaption", P, V::Bstr, {kIndex}};
    static constexpr platform::MemberInfo MacroButtonPath{
        58, "MacroButtonPath", P, V::Bstr, {kIndex}};
    static constexpr platform::MemberInfo MacroButtonName{
        59, "MacroButtonName", P, V::Bstr, {kIndex}};
    static constexpr platform::MemberInfo FastTrackSwitch{2, "FastTrackSwitch", P, V::I2};
    // The name makers turn a number into a text. They hold DISPIDs 5 to 14 and, apart from that
    // run, 17.
    static constexpr platform::MemberInfo MakeFilterSetName{
        5, "MakeFilterSetName", M, V::Bstr, {kChannel}};
    static constexpr platform::MemberInfo MakeMonitorFilterSetName{
        6, "MakeMonitorFilterSetName", M, V::Bstr, {kChannel}};
    static constexpr platform::MemberInfo MakePmtName{7, "MakePmtName", M, V::Bstr, {kChannel}};
    static constexpr platform::MemberInfo MakePinholeName{
        8, "MakePinholeName", M, V::Bstr, {kChannel}};
    static constexpr platform::MemberInfo MakeAmplifierName{
        9, "MakeAmplifierName", M, V::Bstr, {kChannel}};
    static constexpr platform::MemberInfo MakeIntegratorName{
        10, "MakeIntegratorName", M, V::Bstr, {kChannel}};
    // The argument is called Index and not Channel as in the neighbouring rows, which matters to
    // callers with named arguments.
    static constexpr platform::MemberInfo MakeBeamSplitterName{
        11, "MakeBeamSplitterName", M, V::Bstr, {kIndex}};
    static constexpr platform::MemberInfo MakeChannelName{
        12, "MakeChannelName", M, V::Bstr, {kChannel}};
    // This row and MakeSpecialScanModeName have the same argument and result type; only the member
    // called tells which set of names a Mode value belongs to.
    static constexpr platform::MemberInfo MakeScanModeName{
        13, "MakeScanModeName", M, V::Bstr, {kMode}};
    static constexpr platform::MemberInfo MakeSpecialScanModeName{
        14, "MakeSpecialScanModeName", M, V::Bstr, {kMode}};
    static constexpr platform::MemberInfo MakeIlluminationChannelName{
        17, "MakeIlluminationChannelName", M, V::Bstr, {kChannel}};
    // The last field counts 100 microseconds.
    static constexpr platform::MemberInfo ConvertSeconds{
        25,
        "ConvertSeconds",
        M,
        V::Empty,
        {platform::param("SecondsIn", V::R8), platform::outParam("Hours", V::I2),
         platform::outParam("Minutes", V::I2), platform::outParam("Seconds", V::I2),
         platform::outParam("MilliSeconds", V::I2), platform::outParam("MicroSeconds", V::I2)}};
    // The colour is a 0x00BBGGRR value.
    static constexpr platform::MemberInfo ColorFromWavelength{
        37, "ColorFromWavelength", M, V::I4, {platform::param("WaveLength", V::I4)}};
    // Neither arguments nor a result: the caller passes no track and gets no diameter back, unlike
    // CalcPinholeDiameterFromAiry, which returns one.
    static constexpr platform::MemberInfo CalculateOptimalPinholes{40, "CalculateOptimalPinholes",
                                                                   M, V::Empty};
    // Track and channel are objects here, so a channel number as used by the name makers does not
    // fit. Airy and the result are both floating-point.
    static constexpr platform::MemberInfo CalcPinholeDiameterFromAiry{
        53,
        "CalcPinholeDiameterFromAiry",
        M,
        V::R8,
        {platform::param("track", V::Dispatch), platform::param("Channel", V::Dispatch),
         platform::param("Airy", V::R8)}};

    // In DISPID order, the base member last.
    static constexpr std::array<const platform::MemberInfo*, 60> kRows{&AutoChannelColor,
                                                                       &FastTrackSwitch,
                                                                       &UserPath,
                                                                       &MsgBeep,
                                                                       &MakeFilterSetName,
                                                                       &MakeMonitorFilterSetName,
                                                                       &MakePmtName,
                                                                       &MakePinholeName,
                                                                       &MakeAmplifierName,
                                                                       &MakeIntegratorName,
                                                                       &MakeBeamSplitterName,
                                                                       &MakeChannelName,
                                                                       &MakeScanModeName,
                                                                       &MakeSpecialScanModeName,
                                                                       &ResetRecordData,
                                                                       &CheckRecordData,
                                                                       &MakeIlluminationChannelName,
                                                                       &RegCreateKey,
                                                                       &RegExistKey,
                                                                       &RegCountSubKeys,
                                                                       &RegSubkeyName,
                                                                       &RegDeleteKey,
                                                                       &SaveConfigurationSetting,
                                                                       &LoadConfigurationSetting,
                                                                       &ConvertSeconds,
                                                                       &SaveMarkerSetting,
                                                                       &LoadMarkerSetting,
                                                                       &LoadTimerSetting,
                                                                       &SaveTimerSetting,
                                                                       &GetSettingKey,
                                                                       &GetMacroButtonKey,
                                                                       &GetDisplayKey,
                                                                       &GetWindowPositionKey,
                                                                       &MacroButtonDelete,
                                                                       &GetTimerKey,
                                                                       &GetMarkerKey,
                                                                       &ColorFromWavelength,
                                                                       &SelectChannelColor,
                                                                       &WaitForScanEnd,
                                                                       &CalculateOptimalPinholes,
                                                                       &GetRecordConfigurationKey,
                                                                       &SaveRecording,
                                                                       &LoadRecording,
                                                                       &LoadSaveConfiguration,
                                                                       &DeleteTimerSetting,
                                                                       &DeleteMarkerSetting,
                                                                       &GetBleachConfigurationKey,
                                                                       &LoadBleachSetting,
                                                                       &SaveBleachSetting,
                                                                       &DeleteBleachSetting,
                                                                       &LoadDefaultConfiguration,
                                                                       &IsFileExist,
                                                                       &CalcPinholeDiameterFromAiry,
                                                                       &RegStringValue,
                                                                       &RegLongValue,
                                                                       &RegDoubleValue,
                                                                       &MacroButtonCaption,
                                                                       &MacroButtonPath,
                                                                       &MacroButtonName,
                                                                       &kInterfaceNameOfDerived};
};

} // namespace kyr7vba
