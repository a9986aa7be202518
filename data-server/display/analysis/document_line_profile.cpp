#include <data-server/display/analysis/document_line_profile.h>

#include <data-server/display/analysis/straight_profiles.h>
#include <data-server/recording/line_extraction.h>

namespace ostra {

namespace {

bool DocumentLineProfile(std::vector<std::int32_t>& values, CImageContainer& image,
                         std::int32_t channel, const std::array<double, 4>& from,
                         const std::array<double, 4>& to) {
    // Without a step output: the line's own number of points; failures are shown.
    return ExtractProfileInt(values, nullptr, &image, channel,
                             ImagePoint{from[0], from[1], from[2], from[3]},
                             ImagePoint{to[0], to[1], to[2], to[3]}, false);
}

} // namespace

void InstallDocumentLineProfile() {
    SetLineProfileFunction(&DocumentLineProfile);
}

} // namespace ostra
