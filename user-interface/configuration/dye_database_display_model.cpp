// The dye window's rows and layout.
#include <user-interface/configuration/dye_database_display_model.h>

#include <user-interface/shell/late_call.h>

#include <automation/interface/kyr7_rows.h>
#include <automation/interface/ostra_list_object_rows.h>

#include <algorithm>
#include <array>
#include <charconv>

namespace kyr710 {
namespace {

using Dyes = kyr7vba::IOstraFluorescenseDatabase;

// Wavelengths a dye table can mean; anything else is a damaged or foreign value.
constexpr std::int32_t kLongestWavelength = 100000;

// Writes the decimal text of a range end at `out`, nothing for one that is not set; the end of
// what it wrote.
char* WriteEnd(char* out, char* end, std::int32_t wavelength) {
    if (wavelength <= 0 || wavelength > kLongestWavelength)
        return out;
    return std::to_chars(out, end, wavelength).ptr;
}

} // namespace

std::string DyeRangeText(std::int32_t from, std::int32_t to) {
    std::array<char, 24> text{};
    char* const end = text.data() + text.size();
    char* out = WriteEnd(text.data(), end, from);
    char* const upper = out + 1;
    if (char* const upperEnd = WriteEnd(upper, end, to); upperEnd != upper) {
        *out = '-';
        out = upperEnd;
    }
    return std::string(text.data(), out);
}

std::vector<DyeRow> ReadDyeRows(const ShellState& state) {
    std::vector<DyeRow> rows;
    try {
        const Object dyes = Call<kyr7vba::IKyr7::OpenFluorescenceDatabase>(
            state.kyr7, std::string(), std::string(kDyeSelection));
        if (!dyes)
            return rows;
        const std::int32_t count = Call<Dyes::Count>(dyes);
        rows.reserve(static_cast<std::size_t>(std::max(count, 0)));
        for (std::int32_t i = 0; i < count; ++i) {
            if (!Call<Dyes::Select>(dyes, i))
                continue;
            DyeRow row; // listed only once all of it was read
            row.name = Call<Dyes::Name>(dyes);
            row.ranges = {
                DyeRangeText(Call<Dyes::Excitation1From>(dyes), Call<Dyes::Excitation1To>(dyes)),
                DyeRangeText(Call<Dyes::Excitation2From>(dyes), Call<Dyes::Excitation2To>(dyes)),
                DyeRangeText(Call<Dyes::Emission1From>(dyes), Call<Dyes::Emission1To>(dyes)),
                DyeRangeText(Call<Dyes::Emission2From>(dyes), Call<Dyes::Emission2To>(dyes))};
            rows.push_back(std::move(row));
        }
    } catch (const platform::DispatchException&) {
    }
    return rows;
}

DyeWindowLayout DyeWindowResize(const DyeWindowGaps& gaps, int width, int scaleWidth,
                                int scaleHeight, int listWidth, int listHeight) {
    DyeWindowLayout layout{listWidth, listHeight, width - gaps.closeGap};
    // Each step on its own: a size that would not be positive leaves that dimension as it was.
    if (const int w = scaleWidth - gaps.rightGap; w > 0)
        layout.listWidth = w;
    if (const int h = scaleHeight - 2 * gaps.topGap; h > 0)
        layout.listHeight = h;
    return layout;
}

} // namespace kyr710
