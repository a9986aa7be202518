// The recently used databases as clients read them: every place of the list counts, and places
// without a database or outside the list read as empty strings.
#include <data-server/session/ole_mru_list.h>

#include <data-server/session/recent_file_list.h>

#include <platform/automation/dispatch_client.h>

#include <gtest/gtest.h>

namespace ostra {
namespace {

using I = IOleMruList;

TEST(OleMruList, CountsEveryPlaceAndReadsUnusedOnesAsEmpty) {
    CRecentFileList list("Recent Database File List", "Database%d", 5);
    const auto object = platform::makeCom<COleMruList>(list);
    const platform::ComPtr<platform::IDispatch> client(object.get());
    EXPECT_EQ(platform::call<I::Count>(client).valueOr(-1), 5);
    EXPECT_EQ(platform::call<I::Item>(client, 0).valueOr("?"), "");

    list.Add("/older.mdb");
    list.Add("/newest.mdb");
    const struct {
        std::int32_t index;
        const char* path;
    } cases[] = {{0, "/newest.mdb"}, {1, "/older.mdb"}, {2, ""}, {4, ""}, {5, ""}, {7, ""},
                 {-1, ""},           {INT32_MIN, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(platform::call<I::Item>(client, c.index).valueOr("?"), c.path) << c.index;

    object->Detach();
    EXPECT_EQ(platform::call<I::Count>(client).valueOr(-1), 0);
    EXPECT_EQ(platform::call<I::Item>(client, 0).valueOr("?"), "");
}

} // namespace
} // namespace ostra
