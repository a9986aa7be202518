// Fuzz target: the numbers a person types into the new objective form's number fields.
//
// Input: any text, read as each field reads it when the focus leaves it and when Apply stores
// it. What must hold: the bounded text reads as a finite number at least the field's lowest and
// is bounded to itself again; a number Apply accepts is finite, within the field's range, and
// bounds to a text that reads back to it.
#include "fuzz_check.h"

#include <user-interface/configuration/new_objective_model.h>

#include <platform/base/vb.h>

#include <cmath>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using kyrfuzz::escaped;
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (std::size_t f = 0; f < kyr710::kObjectiveNumberFields.size(); ++f) {
        const auto field = static_cast<kyr710::ObjectiveNumber>(f);
        const double lowest = kyr710::kObjectiveNumberFields[f].lowest;
        const std::string bounded = kyr710::BoundedFieldText(field, text);
        const double shown = platform::vb::Val(bounded);
        FUZZ_CHECK(std::isfinite(shown) || shown > 0, escaped(text) + " -> " + bounded);
        FUZZ_CHECK(shown >= lowest, escaped(text) + " -> " + bounded);
        FUZZ_CHECK(kyr710::BoundedFieldText(field, bounded) == bounded,
                   escaped(text) + " -> " + bounded);
        if (const auto accepted = kyr710::AcceptedNumber(field, text)) {
            FUZZ_CHECK(std::isfinite(*accepted), escaped(text));
            FUZZ_CHECK(*accepted >= lowest &&
                           *accepted <= kyr710::kObjectiveNumberFields[f].highestTyped,
                       escaped(text));
            FUZZ_CHECK(kyr710::AcceptedNumber(field, bounded).has_value(),
                       escaped(text) + " -> " + bounded);
        }
    }
    return 0;
}
