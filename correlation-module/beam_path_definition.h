// The Beam Path Definition dialog's work apart from its window: the parts a beam path names
// (splitters, emission filters, channel names, laser lines) as the dialog shows them, the
// device's choices for each part, the checks before a save, and loading, storing and deleting
// beam paths of the method database.
//
// The dichroic splitter's names "Mirror" (all light to channel 2), "None" and "Plate" (all light
// to channel 1) take one laser line and leave the other channel without filter and name; any
// other dichroic splits two laser lines between the channels. A stored beam path starts not
// adjusted.
// User-interface thread only (the connection's rule).
#pragma once

#include <correlation-module/dialog_input.h>
#include <correlation-module/method_details_report.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace fluctor {

class CFcsDataServer;

inline constexpr int kMaxLaserLines = 7;
inline constexpr int kFirstLaserBoxId = 1026;
inline constexpr std::size_t kMaxPartChoices = 8;
inline constexpr double kChannel1PinholeDiameter = 0.00009;
inline constexpr double kChannel2PinholeDiameter = 0.00007;
inline constexpr double kStoredAttenuatorPower = 0.01;

// The clickable parts of the drawing.
enum class BeamPathPart { None = 0, MainSplitter, Dichroic, Filter1, Filter2 };

// What the device offers: its channels and its laser lines (at most 7, wavelengths in metres).
struct BeamPathDevice {
    std::int32_t channels = 1;
    std::vector<double> wavelengths;
    std::vector<std::string> laserNames;
};
BeamPathDevice ReadBeamPathDevice(CFcsDataServer& server);

// The dialog's values: the parts' names and one flag per laser line of the device.
struct BeamPathSelection {
    std::string mainSplitter, dichroic, filter1, filter2, channel1, channel2;
    std::vector<bool> laserLines;
    std::string adjustment; // the adjustment's date text, empty when not adjusted
    bool operator==(const BeamPathSelection&) const = default;
};

enum class DichroicKind { Splitting, Mirror, Transparent };
DichroicKind KindOfDichroic(const std::string& name);

// How far the laser frame's bottom moves for `lines` laser lines (negative: up).
int LaserFrameBottomShift(int frameHeight, int lines);

// The names the device offers for a part, at most 8; none for BeamPathPart::None and for the
// dichroic and filter 2 of a one-channel device.
std::vector<std::string> PartChoices(CFcsDataServer& server, const BeamPathDevice& device,
                                     BeamPathPart part);

// The stored beam path of that name (making it the database's current one), else the empty
// selection.
BeamPathSelection LoadBeamPathSelection(CFcsDataServer& server, const BeamPathDevice& device,
                                        const std::string& name, const DateText& dateText);

// The first refusal before a save; control 0 for a missing part (a message only).
std::optional<DialogInputError> ValidateBeamPath(const BeamPathSelection& selection,
                                                 std::int32_t channels);

// Overwrites or adds the beam path of that name from a valid selection.
StoreOutcome StoreBeamPath(CFcsDataServer& server, const BeamPathDevice& device,
                           const std::string& name, const BeamPathSelection& selection);

// The check of the Save Beam Path dialog's typed name: a name that methods use keeps the
// dialog open (the data server names the methods).
SaveNameCheck CheckBeamPathSaveName(CFcsDataServer& server, const std::string& typed);

bool FindBeamPath(CFcsDataServer& server, const std::string& name);
// The beam path the database found last; the data server tells the user which methods use it.
bool IsFoundBeamPathInUse(CFcsDataServer& server);
// Deletes it; when it is the current measurement parameters' beam path, they lose it. False
// when the database refused.
bool DeleteFoundBeamPath(CFcsDataServer& server, const std::string& name);

} // namespace fluctor
