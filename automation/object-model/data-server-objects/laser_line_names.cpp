// Illumination channel names from the hardware program's laser lines.
#include <automation/object-model/data-server-objects/laser_line_names.h>

#include <automation/object-model/hardware-objects/mavik_helpers.h>

#include <platform/automation/variant.h>

#include <optional>

namespace kyr7vba {

namespace {
using H = mavik::ILaserLines;

// The wavelength of line `index` (from 0); none when the hardware does not answer it.
std::optional<std::int32_t> LineWavelength(const CMavikLaserLines& lines, std::int32_t index) {
    // The four by-reference variants receive the hardware's answer, each seeded with a value of
    // its own type. Only the wavelength is used; the other three are there because the call takes
    // them.
    platform::Variant wavelength{std::int32_t{0}};
    platform::Variant attenuation{0.0};
    platform::Variant on{std::int16_t{0}};
    platform::Variant laser{std::string()};
    if (lines.Device<H::bLineInfo>(
            index, platform::Variant::byRef(wavelength), platform::Variant::byRef(attenuation),
            platform::Variant::byRef(on), platform::Variant::byRef(laser)) == 0)
        return std::nullopt;
    return wavelength.toI4().valueOr(0);
}
} // namespace

std::string MakeIlluminationChannelName(const IKyrRoot& root, std::int32_t line) {
    CMavikLaserLines lines;
    if (line < 1 || !lines.Attach(root.GetHardware()) || line > lines.Device<H::lCount>())
        return {};
    const auto wavelength = LineWavelength(lines, line - 1);
    return wavelength ? std::to_string(*wavelength) : std::string();
}

std::vector<std::int32_t> LaserLineWavelengths(const IKyrRoot& root) {
    std::vector<std::int32_t> wavelengths;
    CMavikLaserLines lines;
    if (!lines.Attach(root.GetHardware()))
        return wavelengths;
    const std::int32_t count = lines.Device<H::lCount>();
    // A line that gives no answer is skipped, so a position in the result need not be the hardware
    // index: answers 488, none, 633 give {488, 633}, with 633 at position 1.
    for (std::int32_t index = 0; index < count; ++index)
        if (const auto wavelength = LineWavelength(lines, index))
            wavelengths.push_back(*wavelength);
    return wavelengths;
}

} // namespace kyr7vba
