// Double properties whose puts a family limits: NaN and the infinities lie in no range and are
// refused at the automation boundary, before the family stores anything.
#pragma once

#include <platform/automation/dispatch.h>
#include <platform/automation/dispatch_map.h>
#include <platform/automation/hresult.h>

#include <cmath>
#include <string>
#include <utility>

namespace mavik {

// Fails the call with the range error (DISP_E_OVERFLOW) when `value` is not a finite number.
inline void RequireFiniteValue(double value, const char* member) {
    if (!std::isfinite(value))
        throw platform::DispatchException(
            platform::DISP_E_OVERFLOW, std::string(member) + ": the value must be a finite number");
}

// bindProperty for a double property of the family collection `Coll`; `put` sees finite
// values only.
template <const platform::MemberInfo& Row, class Coll, class Get, class Put>
platform::DispatchEntry BindLimitedProperty(Get getter, Put put) {
    return platform::bindProperty<Row>(std::move(getter), [put](Coll& o, double value) {
        RequireFiniteValue(value, Row.name);
        put(o, value);
    });
}

} // namespace mavik
