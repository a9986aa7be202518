// Fuzz target: the property bag's contents reader.
//
// Input: the bytes given to Contents. Contents that read without error give a bag whose
// contents read again to the same values and write the same bytes a second time; contents that
// fail (error 5) leave the bag as it was.
#include "fuzz_check.h"

#include <support-library/object-store/property_bag.h>

#include <platform/automation/dispatch.h>

#include <cstdint>
#include <span>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> input(data, size);
    const std::string shown = kyrfuzz::escaped(kyrfuzz::asText(data, size));
    calivox::PropertyBag bag;
    bag.WriteProperty("kept", platform::Variant(std::int32_t{1}));
    try {
        bag.SetContents(input);
    } catch (const platform::DispatchException& e) {
        FUZZ_CHECK(bag.size() == 1 &&
                       bag.ReadProperty("kept") == platform::Variant(std::int32_t{1}),
                   shown + ": a refused contents changed the bag");
        return 0;
    }
    const std::vector<std::uint8_t> once = bag.Contents();
    calivox::PropertyBag again;
    again.SetContents(once);
    FUZZ_CHECK(again.size() == bag.size(), shown + ": the written contents read other values");
    FUZZ_CHECK(again.Contents() == once, shown + ": contents are not stable");
    return 0;
}
