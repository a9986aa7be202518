// The partner text.
#include <support-library/object-store/obj_partner.h>

#include <platform/base/vb.h>

namespace calivox {

// Turns a partner into one line of three Tab-separated pieces and back, so both methods must keep
// the same order of pieces.
std::string cObjPartner::ToText() const {
    return OID + '\t' + RoleName + '\t' + (EnforceRefIntegrity ? "-1" : "0");
}

void cObjPartner::FromText(std::string_view text) {
    const auto first = text.find('\t');
    OID = std::string(text.substr(0, first));
    // Reset first, so that a text without a Tab leaves nothing of an earlier entry behind.
    RoleName.clear();
    EnforceRefIntegrity = false;
    if (first == std::string_view::npos)
        return;
    const std::string_view rest = text.substr(first + 1);
    const auto second = rest.find('\t');
    RoleName = std::string(rest.substr(0, second));
    // Rounded before the test: "-1" is true, while "0.4" rounds to 0 and is false.
    if (second != std::string_view::npos)
        EnforceRefIntegrity =
            platform::vb::bankersRound(platform::vb::Val(rest.substr(second + 1))) != 0.0;
}

} // namespace calivox
