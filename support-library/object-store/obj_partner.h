// cObjPartner: one entry of a partner list or result set, and its stored text:
//   OID, Tab, RoleName, Tab, EnforceRefIntegrity as a 16-bit integer ("-1" true, "0" false).
#pragma once

#include <string>
#include <string_view>

namespace calivox {

struct cObjPartner {
    std::string OID;
    // The role under which the owner is filed in the partner's roles; empty for a one-way
    // link and for a result set's entries.
    std::string RoleName;
    bool EnforceRefIntegrity = false;

    std::string ToText() const;
    // Splits at Tab: OID, RoleName, and a flag that is true when it reads as a non-zero
    // integer. Missing pieces are empty (and false).
    void FromText(std::string_view text);
};

} // namespace calivox
