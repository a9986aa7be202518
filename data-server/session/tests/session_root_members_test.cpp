// The session root serves IOstra members as the shared table declares them, and a member whose
// work is not built yet answers as unknown, by name and by DISPID alike.
#include <data-server/interface/iostra_interface.h>
#include <data-server/session/session_root.h>

#include <platform/automation/dispatch_client.h>
#include <platform/automation/hresult.h>
#include <platform/automation/row_agreement.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace ostra {
namespace {

TEST(SessionRootMembers, ServedMembersAgreeWithTheTableAndTheRestAreUnknown) {
    platform::ComPtr<COstraSessionRoot> root = platform::makeCom<COstraSessionRoot>();
    std::vector<std::string> unknown;
    const platform::Status agree = platform::checkRowsAnswer(root.get(), kIOstraRows, &unknown);
    EXPECT_TRUE(agree.ok()) << agree.message();
    // Exactly the members not built yet are unknown: the image operations (30-53) but the
    // projection, depth-coding, stereo, ratio, arithmetic, filter, channel shift, interpolation
    // and channel copy dialogs (30-38, 41, 42-53), and the test grid (54). A built member that
    // fell back to unknown shows here as well as one built without leaving this list.
    std::vector<platform::DispId> later{54};
    for (const auto& [first, last] : {std::pair{39, 40}})
        for (platform::DispId id = first; id <= last; ++id)
            later.push_back(id);
    std::sort(later.begin(), later.end());
    std::vector<platform::DispId> unknownIds;
    for (const std::string& name : unknown) {
        const auto row =
            std::find_if(std::begin(kIOstraRows), std::end(kIOstraRows),
                         [&](const platform::MemberInfo* r) { return r->name == name; });
        ASSERT_NE(row, std::end(kIOstraRows)) << name;
        unknownIds.push_back((*row)->id);
    }
    std::sort(unknownIds.begin(), unknownIds.end());
    EXPECT_EQ(unknownIds, later);

    for (const platform::MemberInfo* row : kIOstraRows) {
        if (std::find(unknown.begin(), unknown.end(), row->name) == unknown.end())
            continue;
        SCOPED_TRACE(row->name);
        const auto kind = row->answers(platform::kMethod) ? platform::InvokeKind::Method
                                                          : platform::InvokeKind::PropertyGet;
        const auto called = platform::invokeDispatch(root.get(), row->id, kind, {});
        ASSERT_FALSE(called.ok());
        EXPECT_EQ(called.error().code, platform::DISP_E_MEMBERNOTFOUND);
    }
}

} // namespace
} // namespace ostra
