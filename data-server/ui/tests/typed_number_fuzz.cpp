// Fuzz entry for the text typed into numeric fields: any bytes give a value inside the range or
// a refusal, never a crash or a value outside it.
#include <data-server/ui/numeric_binding.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    double value = 0.5;
    ostra::BindingParameters p;
    p.editId = 1;
    p.resolution = 0.01;
    p.displayFactor = 100;
    p.minimum = 0;
    p.maximum = 1;
    const ostra::BindingRecord record = ostra::makeDoubleBinding(&value, p);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const ostra::TypedValue typed = ostra::evaluateTypedText(record, text);
    if (typed.kind == ostra::TypedValue::Kind::accepted && (typed.value < 0 || typed.value > 1))
        std::abort();
    return 0;
}
