// The session root serves IOstra members as the shared table declares them, and a member whose
// work is not built yet answers as unknown, by name and by DISPID alike.
#include <data-server/interface/iostra_interface.h>
#include <data-server/session/session_root.h>

#include <platform/automation/dispatch_client.h>
#include <platform/automation/hresult.h>
#include <platform/automation/row_agreement.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace ostra {
namespace {

TEST(SessionRootMembers, ServedMembersAgreeWithTheTableAndTheRestAreUnknown) {
    platform::ComPtr<COstraSessionRoot> root = platform::makeCom<COstraSessionRoot>();
    std::vector<std::string> unknown;
    const platform::Status agree = platform::checkRowsAnswer(root.get(), kIOstraRows, &unknown);
    EXPECT_TRUE(agree.ok()) << agree.message();
    // Not built yet: an image operation, a correlation member and the correlation property.
    for (const char* name :
         {"CalculateProjection", "FcsStartMeasure", "FcsSelectKyrImagePositions"})
        EXPECT_NE(std::find(unknown.begin(), unknown.end(), name), unknown.end()) << name;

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
