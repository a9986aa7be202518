// Fuzz target: the property bag's contents reader, and the roles an object's state holds.
//
// Input: the bytes given to Contents. Contents that read without error give a bag whose
// contents read again to the same values and write the same bytes a second time; contents that
// fail (error 5) leave the bag as it was. The roles read from a bag ("Roles") either fail with
// an automation error or store again to roles that read back the same.
#include "fuzz_check.h"

#include <support-library/object-store/obj_roles.h>
#include <support-library/object-store/property_bag.h>

#include <platform/automation/dispatch.h>
#include <platform/automation/safe_array.h>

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

    // The bytes of a state's "Roles", whatever the bag holds under it.
    calivox::PropertyBag state;
    state.WriteProperty("Roles", platform::Variant(platform::SafeArray::fromBytes(input)));
    calivox::cObjRoles roles;
    roles.Init({});
    try {
        roles.Load(bag.find("Roles") != nullptr ? bag : state);
    } catch (const platform::DispatchException&) {
        return 0;
    }
    calivox::PropertyBag stored;
    roles.Store(stored);
    calivox::cObjRoles back;
    back.Init({});
    back.Load(stored);
    calivox::PropertyBag storedAgain;
    back.Store(storedAgain);
    FUZZ_CHECK(storedAgain.Contents() == stored.Contents(), shown + ": roles do not read back");
    return 0;
}
