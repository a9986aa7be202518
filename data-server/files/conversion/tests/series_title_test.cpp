// Titles of documents imported from numbered series.
#include <data-server/files/conversion/series_title.h>

#include <gtest/gtest.h>

namespace ostra {
namespace {

// Checks in a table that a three-digit counter at the end of the name is dropped when the import
// has several planes or times, and that other paths come back unchanged.
TEST(ImportedSeriesTitle, DropsOnlyATrailingThreeDigitCounter) {
    struct Case {
        const char* path;
        std::uint32_t planes, times;
        const char* title;
    };
    // With one plane and one time series001 keeps its digits. In "/data.v2/cells007" the dot
    // belongs to the folder, so the counter ends the path.
    const Case cases[] = {
        {"/data/series001.tif", 5, 1, "/data/series.tif"},
        {"/data/series001.tif", 1, 4, "/data/series.tif"},
        {"/data/series001.tif", 1, 1, "/data/series001.tif"},
        {"/data/abc.tif", 5, 1, "/data/abc.tif"},
        {"/data/ab.tif", 5, 1, "/data/ab.tif"},
        {"/data/cell1ab.tif", 5, 1, "/data/cell1ab.tif"},
        {"/data/cella12.tif", 5, 1, "/data/cella12.tif"},
        {"C:\\scans\\cells007.tif", 5, 1, "C:\\scans\\cells.tif"},
        {"/data.v2/cells007", 5, 1, "/data.v2/cells"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ImportedSeriesTitle(c.path, c.planes, c.times), c.title) << c.path;
}

} // namespace
} // namespace ostra
