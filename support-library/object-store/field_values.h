// Field values between the database layer and automation: what a query gives a client, and
// what a client's mirror-table values become in a record.
#pragma once

#include <platform/automation/variant.h>
#include <platform/base/result.h>
#include <platform/database/value.h>

namespace calivox {

// Null, Boolean, Long, Double, Date, String or a byte array.
platform::Variant variantOf(const platform::Value& value);
// Empty and Null give Null; objects and arrays other than byte arrays cannot be stored (13).
platform::Expected<platform::Value> valueOf(const platform::Variant& value);

} // namespace calivox
