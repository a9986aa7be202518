// Listing the stored settings.
#include <user-interface/scan/stored_settings.h>

#include <user-interface/shell/late_call.h>

#include <automation/interface/kyr7_tools_rows.h>

namespace kyr710 {

// Asks the Tools object for the key first, because both the subkey count and each name are looked
// up under it.
std::vector<std::string> StoredSettingNames(const Object& tools,
                                            const platform::MemberInfo& keyMember) {
    using kyr7vba::IKyr7Tools;
    const std::string key = CallMember(tools, keyMember, {}).toString().valueOr("");
    const std::int32_t count = Call<IKyr7Tools::RegCountSubKeys>(tools, key);
    std::vector<std::string> names;
    // The count is read once before the loop; zero gives an empty list.
    for (std::int32_t i = 0; i < count; ++i)
        names.push_back(Call<IKyr7Tools::RegSubkeyName>(tools, i, key));
    return names;
}

} // namespace kyr710
