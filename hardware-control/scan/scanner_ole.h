// The automation face of the scanners: the dispatch interface IScanner.
#pragma once

#include <hardware-control/scan/scanners_coll.h>

#include <hardware-control/core/family_dispatch.h>
#include <hardware-control/interface/scanner_interface.h>

namespace mavik {

// The object the boot creates for "Mavik Scanners".
class CScannerOle : public CScannerColl {
public:
    explicit CScannerOle(const char* className = "CScannerOle") : CScannerColl(className) {}
    static const platform::DispatchMap& dispatchMap();

protected:
    const platform::DispatchMap* AutomationMap() const override { return &dispatchMap(); }
};

// The values of a coefficient array argument (directly or by reference; lower bound 0; at
// least `count` numeric elements); nothing when it is not one.
std::optional<std::vector<double>> ScannerArrayArgument(const platform::Variant& argument,
                                                        std::int32_t count);

} // namespace mavik
