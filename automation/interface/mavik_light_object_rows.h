// The dispatch interfaces of the light-source device objects (lamps, AOM drivers, lasers and
// laser lines), shared by the serving classes and their clients. Rows stand in DISPID order;
// the base member InterfaceName comes last.
#pragma once

#include <automation/interface/mavik_signal_object_rows.h>

namespace kyr7vba {

// Describes four automation interfaces as constant data. Each row ties a DISPID and a member name
// to a kind, a result type and its parameters, and each struct ends in kRows, a table of pointers
// to those rows. A serving class and a client that name the same row therefore agree on id and
// signature. A struct's own rows have a DISPID one above their index in kRows, so a new member
// needs three matching edits: the row, its table entry and the array size. DISPIDs hold for one
// interface only: Select is 8 for lamps, 6 for AOM drivers and 14 for lasers.
struct IMavikLamps {
    using V = platform::VarType;
    // Typed as a 16-bit integer, unlike Lamp3200K, which is a Bool. Automation's Boolean true is
    // -1, so a client should not expect True to compare equal to whatever number stands for on.
    static constexpr platform::MemberInfo OnOff{1, "OnOff", mavik_rows::P, V::I2};
    static constexpr platform::MemberInfo Remote{2, "Remote", mavik_rows::P, V::I2};
    static constexpr platform::MemberInfo Voltage{3, "Voltage", mavik_rows::P, V::R8};
    static constexpr platform::MemberInfo Lamp3200K{4, "Lamp3200K", mavik_rows::P, V::Bool};
    static constexpr platform::MemberInfo IntensityPercent{5, "IntensityPercent", mavik_rows::P,
                                                           V::R8};
    // Takes text only, while Select takes a Variant. A Variant can hold text or a number, so the
    // code that serves Select has to look at its type first, which Exist does not need.
    static constexpr platform::MemberInfo Exist{
        6, "Exist", mavik_rows::M, V::Bool, {platform::param("lamp", V::Bstr)}};
    static constexpr platform::MemberInfo Count{7, "Count", mavik_rows::M, V::I4};
    static constexpr platform::MemberInfo Select{
        8, "Select", mavik_rows::M, V::Bool, {platform::param("lamp", V::Variant)}};
    // Comes back as a BSTR, like Status and Summary. Under the COM rules the caller owns the
    // returned string and releases it with SysFreeString, and a null BSTR counts as empty text.
    static constexpr platform::MemberInfo Name{9, "Name", mavik_rows::M, V::Bstr};
    static constexpr platform::MemberInfo Status{10, "Status", mavik_rows::M, V::Bstr};
    static constexpr platform::MemberInfo Summary{11, "Summary", mavik_rows::M, V::Bstr};
    // The voltage limits run minimum first, input before output. The AOM drivers put the maximum
    // first, so DISPID 12 is a minimum here and a maximum there.
    static constexpr platform::MemberInfo MinInputVoltage{12, "MinInputVoltage", mavik_rows::M,
                                                          V::R8};
    static constexpr platform::MemberInfo MaxInputVoltage{13, "MaxInputVoltage", mavik_rows::M,
                                                          V::R8};
    static constexpr platform::MemberInfo MinOutputVoltage{14, "MinOutputVoltage", mavik_rows::M,
                                                           V::R8};
    static constexpr platform::MemberInfo MaxOutputVoltage{15, "MaxOutputVoltage", mavik_rows::M,
                                                           V::R8};
    static constexpr platform::MemberInfo IsSelected{16, "IsSelected", mavik_rows::M, V::Bool};

    // Sixteen own rows and the base member make 17; &Select, for example, is at index 7 and has
    // DISPID 8. The table has to follow the rows because its initializer names them. std::array
    // rejects too many entries at compile time, but with too few it fills the rest with null
    // pointers, which a loop over the table would then meet.
    static constexpr std::array<const platform::MemberInfo*, 17> kRows{&OnOff,
                                                                       &Remote,
                                                                       &Voltage,
                                                                       &Lamp3200K,
                                                                       &IntensityPercent,
                                                                       &Exist,
                                                                       &Count,
                                                                       &Select,
                                                                       &Name,
                                                                       &Status,
                                                                       &Summary,
                                                                       &MinInputVoltage,
                                                                       &MaxInputVoltage,
                                                                       &MinOutputVoltage,
                                                                       &MaxOutputVoltage,
                                                                       &IsSelected,
                                                                       &kInterfaceNameOfDerived};
};

// Has no IsSelected member.
struct IMavikAomDrv {
    using V = platform::VarType;
    // Wavelength and driver power are whole numbers, the frequency is a double, and each limit
    // further down has the type of the value it bounds. Keep these types paired, or comparing a
    // value with its limit would involve a conversion.
    static constexpr platform::MemberInfo LaserWavelength{1, "LaserWavelength", mavik_rows::P,
                                                          V::I4};
    static constexpr platform::MemberInfo DriverFrequency{2, "DriverFrequency", mavik_rows::P,
                                                          V::R8};
    static constexpr platform::MemberInfo DriverPower{3, "DriverPower", mavik_rows::P, V::I4};
    // Precedes Exist here but follows it in IMavikLamps, so an id cannot be worked out from a
    // neighbouring member; take it from the row.
    static constexpr platform::MemberInfo Count{4, "Count", mavik_rows::M, V::I4};
    static constexpr platform::MemberInfo Exist{
        5, "Exist", mavik_rows::M, V::Bool, {platform::param("AomDrv", V::Bstr)}};
    static constexpr platform::MemberInfo Select{
        6, "Select", mavik_rows::M, V::Bool, {platform::param("AomDrv", V::Variant)}};
    // Declared without a parameter, so a caller cannot narrow the call to one driver through this
    // signature.
    static constexpr platform::MemberInfo RebootAll{7, "RebootAll", mavik_rows::M, V::Bool};
    static constexpr platform::MemberInfo Name{8, "Name", mavik_rows::M, V::Bstr};
    static constexpr platform::MemberInfo Status{9, "Status", mavik_rows::M, V::Bstr};
    static constexpr platform::MemberInfo Summary{10, "Summary", mavik_rows::M, V::Bstr};
    static constexpr platform::MemberInfo Store{11, "Store", mavik_rows::M, V::Bool};
    // In the three limit pairs, DISPIDs 12 to 17, the maximum has the lower id. Both halves of a
    // pair have the same signature, so exchanging their ids would pass every type check while
    // clients built with the old ids read the wrong limit.
    static constexpr platform::MemberInfo MaxLaserWavelength{12, "MaxLaserWavelength",
                                                             mavik_rows::M, V::I4};
    static constexpr platform::MemberInfo MinLaserWavelength{13, "MinLaserWavelength",
                                                             mavik_rows::M, V::I4};
    static constexpr platform::MemberInfo MaxDriverFrequency{14, "MaxDriverFrequency",
                                                             mavik_rows::M, V::R8};
    static constexpr platform::MemberInfo MinDriverFrequency{15, "MinDriverFrequency",
                                                             mavik_rows::M, V::R8};
    static constexpr platform::MemberInfo MaxDriverPower{16, "MaxDriverPower", mavik_rows::M,
                                                         V::I4};
    static constexpr platform::MemberInfo MinDriverPower{17, "MinDriverPower", mavik_rows::M,
                                                         V::I4};

    // Seventeen own rows and the base member. Code that treats the light-source objects alike has
    // to search for IsSelected: the lamps have it at index 15, the lasers at index 14, and this
    // table and that of the laser lines not at all.
    static constexpr std::array<const platform::MemberInfo*, 18> kRows{&LaserWavelength,
                                                                       &DriverFrequency,
                                                                       &DriverPower,
                                                                       &Count,
                                                                       &Exist,
                                                                       &Select,
                                                                       &RebootAll,
                                                                       &Name,
                                                                       &Status,
                                                                       &Summary,
                                                                       &Store,
                                                                       &MaxLaserWavelength,
                                                                       &MinLaserWavelength,
                                                                       &MaxDriverFrequency,
                                                                       &MinDriverFrequency,
                                                                       &MaxDriverPower,
                                                                       &MinDriverPower,
                                                                       &kInterfaceNameOfDerived};
};

// Offers laser lines by index, through LineCount and WaveLength, whereas IMavikLaserLines
// addresses them by wavelength. WaveLength returns an I4, the same type the line members take as
// their key.
struct IMavikLasers {
    using V = platform::VarType;
    static constexpr platform::MemberInfo State{1, "State", mavik_rows::P, V::I4};
    // A separate member from PowerWatt, DISPID 19. Both are doubles, so mixing them up compiles,
    // and the number alone does not show the mistake.
    static constexpr platform::MemberInfo Power{2, "Power", mavik_rows::P, V::R8};
    static constexpr platform::MemberInfo Count{3, "Count", mavik_rows::M, V::I4};
    static constexpr platform::MemberInfo Exist{
        4, "Exist", mavik_rows::M, V::Bool, {platform::param("laser", V::Bstr)}};
    static constexpr platform::MemberInfo Name{5, "Name", mavik_rows::M, V::Bstr};
    static constexpr platform::MemberInfo Status{6, "Status", mavik_rows::M, V::Bstr};
    static constexpr platform::MemberInfo Summary{7, "Summary", mavik_rows::M, V::Bstr};
    static constexpr platform::MemberInfo Model{8, "Model", mavik_rows::M, V::Bstr};
    static constexpr platform::MemberInfo LineCount{9, "LineCount", mavik_rows::M, V::I4};
    // LineCount gives the number of lines, but the row does not say whether Index starts at 0 or
    // 1; settle that from the serving class before writing a loop over the lines.
    static constexpr platform::MemberInfo WaveLength{
        10, "WaveLength", mavik_rows::M, V::I4, {platform::param("Index", V::I4)}};
    // Has no "Watt" in its name, so the milliwatt rule further down does not speak for it. Settle
    // its unit before comparing it with PowerWatt.
    static constexpr platform::MemberInfo MaximumPower{11, "MaximumPower", mavik_rows::M, V::R8};
    static constexpr platform::MemberInfo IsPowerChangeable{12, "IsPowerChangeable", mavik_rows::M,
                                                            V::Bool};
    static constexpr platform::MemberInfo TubeCurrent{13, "TubeCurrent", mavik_rows::M, V::R8};
    static constexpr platform::MemberInfo Select{
        14, "Select", mavik_rows::M, V::Bool, {platform::param("laser", V::Variant)}};
    static constexpr platform::MemberInfo IsSelected{15, "IsSelected", mavik_rows::M, V::Bool};
    static constexpr platform::MemberInfo MinimumPowerPercent{16, "MinimumPowerPercent",
                                                              mavik_rows::M, V::R8};
    static constexpr platform::MemberInfo IsWavelengthChangeable{17, "IsWavelengthChangeable",
                                                                 mavik_rows::M, V::Bool};
    // The "Watt" members carry milliwatts.
    static constexpr platform::MemberInfo MinimumPowerWatt{18, "MinimumPowerWatt", mavik_rows::M,
                                                           V::R8};
    // A power of 25 mW is carried as 25.0, not as 0.025. A client that takes the name literally is
    // wrong by a factor of 1000, here and in the pump power rows.
    static constexpr platform::MemberInfo PowerWatt{19, "PowerWatt", mavik_rows::P, V::R8};
    static constexpr platform::MemberInfo PumpPowerWatt{20, "PumpPowerWatt", mavik_rows::P, V::R8};
    // Stands between "Watt" rows without being one, so the milliwatt rule does not cover it. Its
    // DISPID, not its subject, sets its place.
    static constexpr platform::MemberInfo BandWidth{21, "BandWidth", mavik_rows::M, V::R8};
    static constexpr platform::MemberInfo MinPumpPowerWatt{22, "MinPumpPowerWatt", mavik_rows::M,
                                                           V::R8};
    static constexpr platform::MemberInfo MaxPumpPowerWatt{23, "MaxPumpPowerWatt", mavik_rows::M,
                                                           V::R8};
    static constexpr platform::MemberInfo ActualPumpPowerWatt{24, "ActualPumpPowerWatt",
                                                              mavik_rows::M, V::R8};

    // Twenty-four own rows and the base member. A new member belongs after ActualPumpPowerWatt
    // with DISPID 25, ahead of the base entry, and the size becomes 26. Inserting one in the
    // middle would shift ids that clients may have built in.
    static constexpr std::array<const platform::MemberInfo*, 25> kRows{&State,
                                                                       &Power,
                                                                       &Count,
                                                                       &Exist,
                                                                       &Name,
                                                                       &Status,
                                                                       &Summary,
                                                                       &Model,
                                                                       &LineCount,
                                                                       &WaveLength,
                                                                       &MaximumPower,
                                                                       &IsPowerChangeable,
                                                                       &TubeCurrent,
                                                                       &Select,
                                                                       &IsSelected,
                                                                       &MinimumPowerPercent,
                                                                       &IsWavelengthChangeable,
                                                                       &MinimumPowerWatt,
                                                                       &PowerWatt,
                                                                       &PumpPowerWatt,
                                                                       &BandWidth,
                                                                       &MinPumpPowerWatt,
                                                                       &MaxPumpPowerWatt,
                                                                       &ActualPumpPowerWatt,
                                                                       &kInterfaceNameOfDerived};
};

// Every line member takes the line's wavelength in nm.
struct IMavikLaserLines {
    using V = platform::VarType;
    // Shared by the four members from IsLaserOn to OnOff, so a change here alters all their
    // signatures at once. It is a parameter, not a member, and therefore has no DISPID and no
    // place in kRows. It has to stand ahead of the rows whose initializers use it.
    static constexpr platform::ParamInfo kLine = platform::param("WaveLength", V::I4);
    static constexpr platform::MemberInfo Count{1, "Count", mavik_rows::M, V::I4};
    // The one member here that takes an index; it hands back the wavelength that the members below
    // need as their key. A client can thus go from Count to LineInfo and on to Attenuation. The
    // four out values need arguments passed by reference, and the caller frees the laser BSTR. In
    // a raw IDispatch::Invoke call the arguments stand last first: laser is rgvarg[0] and Index is
    // rgvarg[4].
    static constexpr platform::MemberInfo LineInfo{
        2,
        "LineInfo",
        mavik_rows::M,
        V::Bool,
        {platform::param("Index", V::I4), platform::outParam("WaveLength", V::I4),
         platform::outParam("Attenuation", V::R8), platform::outParam("OnOff", V::I2),
         platform::outParam("laser", V::Bstr)}};
    static constexpr platform::MemberInfo IsLaserOn{
        3, "IsLaserOn", mavik_rows::M, V::Bool, {kLine}};
    static constexpr platform::MemberInfo AttenuatorType{
        4, "AttenuatorType", mavik_rows::M, V::I4, {kLine}};
    // Has the same R8 type as the Attenuation value that LineInfo hands out, just as OnOff is I2
    // in both places. Change either type in both, or the two ways of reading a line would
    // disagree.
    static constexpr platform::MemberInfo Attenuation{
        5, "Attenuation", mavik_rows::P, V::R8, {kLine}};
    static constexpr platform::MemberInfo OnOff{6, "OnOff", mavik_rows::P, V::I2, {kLine}};

    // Six own rows and the base member; kLine is left out on purpose of the count.
    static constexpr std::array<const platform::MemberInfo*, 7> kRows{&Count,
                                                                      &LineInfo,
                                                                      &IsLaserOn,
                                                                      &AttenuatorType,
                                                                      &Attenuation,
                                                                      &OnOff,
                                                                      &kInterfaceNameOfDerived};
};

} // namespace kyr7vba
