// The checks of the Carrier Definition and Beam Path Definition dialogs before a save, apart
// from the database.
#include <correlation-module/beam_path_definition.h>
#include <correlation-module/carrier_definition.h>

#include <correlation-module/fcs_strings.h>

#include <cstdio>

namespace fluctor {
namespace {

// %g keeps six significant digits and drops trailing zeros, so 9.0 shows as "9" and 4.5 as "4.5".
std::string Millimetres(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%g", value);
    return buffer;
}

std::string SizeMessage(double maximum) {
    char suffix[64];
    std::snprintf(suffix, sizeof suffix, " (%.0f mm)", maximum);
    return FcsFormat(IDS_SIZE_EXCEEDS_MAXIMUM, suffix);
}

// The error carries 0 in place of a control number, unlike the laser errors below, which point at
// a box.
DialogInputError MissingPart(int part) {
    return {0, FcsFormat(IDS_SELECT_PART, FcsString(part))};
}

} // namespace

// The texts are filled by position, so this order must match the order of the members of
// CarrierDefinitionTexts.
CarrierDefinitionTexts TextsOf(const CarrierDefinition& definition) {
    return {std::to_string(definition.columns), Millimetres(definition.columnDistanceMm),
            std::to_string(definition.rows), Millimetres(definition.rowDistanceMm)};
}

std::optional<DialogInputError> ReadCarrierDefinition(const CarrierDefinitionTexts& texts,
                                                      CarrierDefinition& definition) {
    // The fields are read into a local copy and the first error ends the reading, so the caller's
    // definition stays untouched unless everything passes.
    CarrierDefinition read;
    if (auto error = ReadIntegerField(texts.columns, kCarrierColumnsId, 1, 48, read.columns))
        return error;
    if (auto error = ReadNumberField(texts.columnDistance, kCarrierColumnDistanceId, 0.001, 100.0,
                                     read.columnDistanceMm))
        return error;
    if (auto error = ReadIntegerField(texts.rows, kCarrierRowsId, 1, 32, read.rows))
        return error;
    if (auto error = ReadNumberField(texts.rowDistance, kCarrierRowDistanceId, 0.001, 100.0,
                                     read.rowDistanceMm))
        return error;
    // One distance is counted per column, not per gap: 12 columns at 9 mm count as 108 mm, not 99.
    // A product equal to the maximum passes.
    if (read.columns * read.columnDistanceMm > kCarrierMaxWidthMm)
        return DialogInputError{kCarrierColumnDistanceId, SizeMessage(kCarrierMaxWidthMm)};
    if (read.rows * read.rowDistanceMm > kCarrierMaxHeightMm)
        return DialogInputError{kCarrierRowDistanceId, SizeMessage(kCarrierMaxHeightMm)};
    definition = read;
    return std::nullopt;
}

// The comparison is exact, and any other name counts as splitting, the empty one included.
// ValidateBeamPath therefore reports an empty dichroic as missing before it judges the kind.
DichroicKind KindOfDichroic(const std::string& name) {
    if (name == "Mirror")
        return DichroicKind::Mirror;
    if (name == "None" || name == "Plate")
        return DichroicKind::Transparent;
    return DichroicKind::Splitting;
}

// From three lines on, the frame shrinks by one line height for each line short of kMaxLaserLines.
// Below three the shift is fixed: with h = 20 it is -80.
int LaserFrameBottomShift(int frameHeight, int lines) {
    const int h = frameHeight / kMaxLaserLines;
    return lines >= 3 ? h * (lines - kMaxLaserLines) : -4 * h;
}

std::optional<DialogInputError> ValidateBeamPath(const BeamPathSelection& selection,
                                                 std::int32_t channels) {
    // Holds the indexes of the ticked boxes in ascending order. Added to kFirstLaserBoxId, the
    // first one gives the control to report, which is valid because an empty list has already
    // returned.
    std::vector<int> ticked;
    for (std::size_t i = 0; i < selection.laserLines.size(); ++i)
        if (selection.laserLines[i])
            ticked.push_back(static_cast<int>(i));
    const int lines = static_cast<int>(ticked.size());
    if (lines == 0)
        return DialogInputError{kFirstLaserBoxId, std::string(FcsString(IDS_NO_LASER_LINE))};
    if (lines > channels)
        return DialogInputError{kFirstLaserBoxId + ticked[0],
                                std::string(FcsString(IDS_TOO_MANY_LASER_LINES))};
    const bool two = channels >= 2;
    const DichroicKind kind = KindOfDichroic(selection.dichroic);
    if (selection.mainSplitter.empty())
        return MissingPart(IDS_PART_MAIN_SPLITTER);
    if (two && selection.dichroic.empty())
        return MissingPart(IDS_PART_DICHROIC);
    // A channel that gets no light needs no filter. With one line on a mirror the first filter may
    // be empty, and with one line on a transparent dichroic the second may be.
    if (selection.filter1.empty() && !(two && lines == 1 && kind == DichroicKind::Mirror))
        return MissingPart(IDS_PART_FILTER1);
    if (two && selection.filter2.empty() && !(lines == 1 && kind == DichroicKind::Transparent))
        return MissingPart(IDS_PART_FILTER2);
    // The part checks come first, so from here on the dichroic is known to be chosen when there
    // are two channels. A splitting dichroic needs a second line, and exactly two lines need a
    // splitting one.
    if (two && lines == 1 && kind == DichroicKind::Splitting)
        return DialogInputError{kFirstLaserBoxId,
                                std::string(FcsString(IDS_DICHROIC_NEEDS_TWO_LINES))};
    if (two && lines == 2 && kind != DichroicKind::Splitting)
        return DialogInputError{kFirstLaserBoxId + ticked[0],
                                std::string(FcsString(IDS_DICHROIC_NEEDS_ONE_LINE))};
    return std::nullopt;
}

} // namespace fluctor
