// The names that the hardware program gives its devices and the data server its channels, made
// from a channel or device number: "Pmt3", "PH2", "NT1", "ChD", "Amplifier1", "Marker7",
// and the names of the scan modes.
// Channel numbers 1 to 4 are the confocal channels, 5 the monitor and 6 the transmission
// channel. An empty name means that no device of that number can exist.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kyr7vba {

inline constexpr std::int32_t kMonitorChannel = 5;
inline constexpr std::int32_t kTransmissionChannel = 6;
// The scan mode of a plane and the special scan mode of none.
inline constexpr std::int32_t kScanModePlane = 3;
inline constexpr std::int32_t kNoSpecialScanMode = 0;

std::string MakeFilterSetName(std::int32_t number);
// "EF6" for 1, "EF5" otherwise.
std::string MakeMonitorFilterSetName(std::int32_t monitor);
std::string MakePmtName(std::int32_t channel);
std::string MakePinholeName(std::int32_t channel);
std::string MakeAmplifierName(std::int32_t number);
std::string MakeIntegratorName(std::int32_t channel);
std::string MakeBeamSplitterName(std::int32_t number);
std::string MakeChannelName(std::int32_t channel);
std::string MakeMarkerName(std::int32_t number);
std::string MakeTimerName(std::int32_t number);
// Scan modes 0 to 5: "Point", "Line", "LineSelect", "Plane", "Stack", "ZScan".
std::string MakeScanModeName(std::int32_t mode);
// Special scan modes 0 to 4: "NoSpecialMode", "FocusStep", "OnTheFly", and "ZScanner" for both
// the z scanner (3) and the z drive stepping (4).
std::string MakeSpecialScanModeName(std::int32_t mode);
// 6 for a name ending in "D", 5 for "M", the last digit when it is 1 to 4, else 0.
std::int32_t ChannelNumberFromName(std::string_view name);

} // namespace kyr7vba
