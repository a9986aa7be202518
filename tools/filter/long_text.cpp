// CLng of a text through the automation layer's conversion of a text to a Long.
#include <tools/filter/long_text.h>

#include <tools/filter/run_time_error.h>

#include <platform/automation/hresult.h>
#include <platform/automation/variant.h>
#include <platform/base/vb.h>

namespace filterdb {

platform::Expected<std::int32_t> LongOfText(std::string_view text) {
    auto value = platform::Variant(text).toI4();
    if (value)
        return *value;
    if (value.error().code == platform::DISP_E_OVERFLOW)
        return platform::Error{platform::vb::kErrOverflow, "Overflow"};
    return platform::Error{kErrTypeMismatch, "Type mismatch"};
}

} // namespace filterdb
