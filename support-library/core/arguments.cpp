// Reading arguments.
#include <support-library/core/arguments.h>

#include <support-library/core/errors.h>

#include <platform/macro/run_error.h>

namespace calivox {

namespace {

// Turns variants into plain values along one path: each reader calls the variant's own conversion,
// and valueOr13 either moves the value out or raises the error that errorOfConversion picks, so
// callers get a value or an exception.
template <class T>
T valueOr13(platform::Expected<T> converted) {
    if (!converted)
        raiseError(platform::macro::errorOfConversion(converted.error()));
    return std::move(*converted);
}

} // namespace

std::int32_t toLong(const platform::Variant& value) {
    return valueOr13(value.toI4());
}

std::int16_t toInteger(const platform::Variant& value) {
    return valueOr13(value.toI2());
}

std::string toText(const platform::Variant& value) {
    return valueOr13(value.toString());
}

bool toBoolean(const platform::Variant& value) {
    return valueOr13(value.toBool());
}

} // namespace calivox
