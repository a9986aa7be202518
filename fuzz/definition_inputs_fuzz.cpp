// Fuzz target: the texts a person types into the Carrier Definition dialog's four edits and the
// parts and laser lines of a beam path, as the dialogs check them before a save.
//
// Input: the four edit texts separated by '\n', then (after a second blank line) one byte of
// laser-line flags, one byte of channels and the four part names separated by '\n'. What must
// hold: an accepted carrier lies in the edits' ranges and fits 120 x 80 mm; a refusal names one
// of the four edits and gives a message; a beam path refusal names the first laser box, a ticked
// one or no control; an accepted beam path has one or two lines, no more than its channels.
#include "fuzz_check.h"

#include <correlation-module/beam_path_definition.h>
#include <correlation-module/carrier_definition.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

std::vector<std::string> Split(std::string_view text, char separator, std::size_t parts) {
    std::vector<std::string> out;
    while (out.size() + 1 < parts) {
        const auto at = text.find(separator);
        if (at == std::string_view::npos)
            break;
        out.emplace_back(text.substr(0, at));
        text.remove_prefix(at + 1);
    }
    out.emplace_back(text);
    out.resize(parts);
    return out;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const auto halves = Split(input, '\0', 2);

    const auto texts = Split(halves[0], '\n', 4);
    fluctor::CarrierDefinition carrier;
    const auto error =
        fluctor::ReadCarrierDefinition({texts[0], texts[1], texts[2], texts[3]}, carrier);
    if (error) {
        FUZZ_CHECK(error->controlId == fluctor::kCarrierColumnsId ||
                       error->controlId == fluctor::kCarrierColumnDistanceId ||
                       error->controlId == fluctor::kCarrierRowsId ||
                       error->controlId == fluctor::kCarrierRowDistanceId,
                   std::to_string(error->controlId));
        FUZZ_CHECK(!error->message.empty(), kyrfuzz::escaped(halves[0]));
    } else {
        FUZZ_CHECK(carrier.columns >= 1 && carrier.columns <= 48 && carrier.rows >= 1 &&
                       carrier.rows <= 32,
                   kyrfuzz::escaped(halves[0]));
        FUZZ_CHECK(carrier.columnDistanceMm >= 0.001 && carrier.columnDistanceMm <= 100 &&
                       carrier.rowDistanceMm >= 0.001 && carrier.rowDistanceMm <= 100,
                   kyrfuzz::escaped(halves[0]));
        FUZZ_CHECK(carrier.columns * carrier.columnDistanceMm <= fluctor::kCarrierMaxWidthMm &&
                       carrier.rows * carrier.rowDistanceMm <= fluctor::kCarrierMaxHeightMm,
                   kyrfuzz::escaped(halves[0]));
    }

    const std::string& path = halves[1];
    if (path.size() < 2)
        return 0;
    const auto flags = static_cast<std::uint8_t>(path[0]);
    const std::int32_t channels = static_cast<std::uint8_t>(path[1]) % 3;
    const auto parts = Split(std::string_view(path).substr(2), '\n', 4);
    fluctor::BeamPathSelection selection;
    selection.mainSplitter = parts[0];
    selection.dichroic = parts[1];
    selection.filter1 = parts[2];
    selection.filter2 = parts[3];
    int ticked = 0;
    for (int i = 0; i < fluctor::kMaxLaserLines; ++i) {
        selection.laserLines.push_back(((flags >> i) & 1) != 0);
        ticked += selection.laserLines.back() ? 1 : 0;
    }
    const auto refusal = fluctor::ValidateBeamPath(selection, channels);
    if (refusal) {
        const int box = refusal->controlId - fluctor::kFirstLaserBoxId;
        FUZZ_CHECK(refusal->controlId == 0 ||
                       (box >= 0 && box < fluctor::kMaxLaserLines &&
                        (box == 0 || selection.laserLines[static_cast<std::size_t>(box)])),
                   std::to_string(refusal->controlId));
        FUZZ_CHECK(!refusal->message.empty(), "no message");
    } else {
        FUZZ_CHECK(ticked >= 1 && ticked <= channels && ticked <= 2,
                   std::to_string(ticked) + " lines, " + std::to_string(channels));
    }
    return 0;
}
