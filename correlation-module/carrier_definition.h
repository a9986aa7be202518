// The Carrier Definition dialog's work apart from its window: a carrier's grid as the dialog
// shows it (chambers and millimetres), the checks of its edits (ranges first, then the carrier's
// size), and loading, storing and deleting carriers of the method database.
//
// A stored carrier starts without orientation: storing resets its reference point and its
// sample positions, also when it overwrites one.
// User-interface thread only (the connection's rule).
#pragma once

#include <correlation-module/dialog_input.h>

#include <cstdint>
#include <optional>
#include <string>

namespace fluctor {

class CFcsDataServer;

inline constexpr int kCarrierColumnsId = 1004;
inline constexpr int kCarrierColumnDistanceId = 1007;
inline constexpr int kCarrierRowsId = 1006;
inline constexpr int kCarrierRowDistanceId = 1008;
inline constexpr double kCarrierMaxWidthMm = 120.0;
inline constexpr double kCarrierMaxHeightMm = 80.0;

struct CarrierDefinition {
    std::int32_t columns = 1;
    double columnDistanceMm = 10.0;
    std::int32_t rows = 1;
    double rowDistanceMm = 10.0;
    bool operator==(const CarrierDefinition&) const = default;
};

// The edits' texts, in the dialog's exchange order.
struct CarrierDefinitionTexts {
    std::string columns, columnDistance, rows, rowDistance;
};
CarrierDefinitionTexts TextsOf(const CarrierDefinition& definition);

// The first refused edit, or nothing with `definition` set from the texts.
std::optional<DialogInputError> ReadCarrierDefinition(const CarrierDefinitionTexts& texts,
                                                      CarrierDefinition& definition);

// The stored carrier of that name (making it the database's current one), else the default
// grid of 1 x 1 chambers at 10 mm.
CarrierDefinition LoadCarrierDefinition(CFcsDataServer& server, const std::string& name);

// Overwrites the carrier of that name or adds one (Failed when the database adds none).
StoreOutcome StoreCarrierDefinition(CFcsDataServer& server, const std::string& name,
                                    const CarrierDefinition& definition);

// The check of the Save Sample Carrier dialog's typed name.
SaveNameCheck CheckCarrierSaveName(CFcsDataServer& server, const std::string& typed);

// Deletes the carrier the database found last (by FindCarrier); when it is the current
// measurement parameters' carrier, they lose it. False when the database refused.
bool FindCarrier(CFcsDataServer& server, const std::string& name);
bool DeleteFoundCarrier(CFcsDataServer& server, const std::string& name);

} // namespace fluctor
