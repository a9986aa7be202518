// The relief's value texts: the rows and columns each mode exports, byte for byte, their units,
// empty and foreign data rectangles, and the numbers read back by Python.
#include <data-server/graphics/relief/pseudo3d_renderer.h>

#include <data-server/core/safe_string.h>

#include <platform/testing/command_output.h>

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace ostra {
namespace {

// ExpectedMatrix uses this as its row length, so planes handed to it must be this wide.
constexpr int kExportSide = 256;

// A step along a row changes the value by 7 and a step down a column by 3, modulo 256, so a
// shifted or swapped index shows up as a wrong number. At x = 40, y = 10 the sum 310 wraps to 54.
std::vector<std::uint8_t> SampledPlane(int width = kExportSide, int height = kExportSide) {
    std::vector<std::uint8_t> plane(std::size_t(width) * std::size_t(height));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            plane[std::size_t(y) * std::size_t(width) + std::size_t(x)] =
                std::uint8_t((x * 7 + y * 3) & 0xFF);
    return plane;
}

// Two decimals with a point, the form the tests expect of each number in the exported texts.
std::string Fixed(double v) {
    char text[64];
    std::snprintf(text, sizeof text, "%.2f", v);
    return text;
}

// The matrix text as the rows and columns given make it, written plainly.
std::string ExpectedMatrix(const std::vector<int>& columns, const std::vector<int>& rows,
                           const std::vector<std::uint8_t>& plane, double unitX, double unitY,
                           double scale) {
    // The header starts with a tab, which leaves the corner above the row labels empty. The factor
    // 1e6 turns metres into micrometres, so column 10 at 1e-7 reads "X: 1.00".
    std::string text;
    for (const int x : columns)
        text += "\tX: " + Fixed(x * unitX * 1e6);
    text += "\r\n";
    // With a unit of 2e-7 and a scale of 0.5e-6, row 5 is labelled "Y: 1.00", and its sample at
    // column 10, 70 + 15 = 85, is written as 42.50.
    for (const int y : rows) {
        text += "Y: " + Fixed(y * unitY * 1e6);
        for (const int x : columns)
            text +=
                "\t" + Fixed(plane[std::size_t(y) * kExportSide + std::size_t(x)] * scale * 1e6);
        text += "\r\n";
    }
    return text;
}

// The end is exclusive and the step must be positive for the loop to finish. Steps(5, 256, 10)
// gives 5, 15, ..., 255, which is 26 values.
std::vector<int> Steps(int first, int end, int step) {
    std::vector<int> values;
    for (int v = first; v < end; v += step)
        values.push_back(v);
    return values;
}

TEST(ReliefExport, TheMatrixHoldsTheRowsAndColumnsTheDrawModeDraws) {
    const std::vector<std::uint8_t> plane = SampledPlane();
    struct Case {
        const char* what;
        double rotation;
        bool profiles;
        std::vector<int> columns, rows;
    };
    // The renderer's distances are left at their defaults, which these lists take to be 10.
    // Counting back from the last row, 255, in tens ends at 5, hence the lists that start there.
    // Along a profile each sample is exported, hence the steps of 1.
    const std::vector<Case> cases{
        // Rows drawn from the back: the first is the nearest whole step to the front.
        {"grid, rotation 30", 30, false, Steps(0, kExportSide, 10), Steps(5, kExportSide, 10)},
        {"profiles, rotation 30", 30, true, Steps(0, kExportSide, 1), Steps(5, kExportSide, 10)},
        // One profile per column from 45 degrees on, drawn from the left or from the right.
        {"grid, rotation 45", 45, false, Steps(0, kExportSide, 10), Steps(0, kExportSide, 10)},
        {"profiles, rotation -90", -90, true, Steps(5, kExportSide, 10), Steps(0, kExportSide, 1)},
        // Drawn from the front: from the first row and column on.
        {"grid, rotation 210", 210, false, Steps(0, kExportSide, 10), Steps(0, kExportSide, 10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CPseudo3dRenderer renderer;
        ASSERT_TRUE(renderer.SetRotation(true, c.rotation));
        if (c.profiles)
            renderer.SetModeProfiles();
        else
            renderer.SetModeGrid();
        // The units for x, y and intensity all differ, so mixing up two of them changes the text.
        ASSERT_TRUE(renderer.SetUnitX(1e-7));
        ASSERT_TRUE(renderer.SetUnitY(2e-7));
        ASSERT_TRUE(renderer.SetIntensityScale(0.5e-6));
        CSafeString text;
        ASSERT_TRUE(renderer.ExportMatrix(text, QRect(0, 0, kExportSide, kExportSide), plane.data(),
                                          kExportSide, kExportSide, kExportSide));
        const std::string expected = ExpectedMatrix(c.columns, c.rows, plane, 1e-7, 2e-7, 0.5e-6);
        // Comparing through EXPECT_TRUE prints the two lengths on a failure instead of two very
        // long texts. The next check then shows how each one begins.
        EXPECT_TRUE(text.View() == expected) << text.GetLength() << " against " << expected.size();
        EXPECT_EQ(text.View().substr(0, 8), expected.substr(0, 8));
    }
}

TEST(ReliefExport, UnitsOfOneTenthOfAMicrometreShowInTheHeader) {
    const std::vector<std::uint8_t> plane = SampledPlane();
    CPseudo3dRenderer renderer;
    renderer.SetModeGrid();
    ASSERT_TRUE(renderer.SetUnitX(1e-7));
    CSafeString text;
    ASSERT_TRUE(renderer.GetProfileText(text, QRect(0, 0, 30, 30), plane.data(), kExportSide,
                                        kExportSide, kExportSide));
    // Twenty characters hold two headings of eight, tab included, and the label of the third up to
    // its number. The second reads 1.00 because it belongs to column 10.
    EXPECT_EQ(text.View().substr(0, 20), "\tX: 0.00\tX: 1.00\tX: ");
}

TEST(ReliefExport, EmptyAndForeignRectanglesGiveTheHeaderOrNothing) {
    const std::vector<std::uint8_t> plane = SampledPlane(16, 16);
    CPseudo3dRenderer renderer;
    CSafeString text;
    // A rectangle of width 0 inside the plane is accepted. Its five rows give no lines, and of the
    // header only the line end remains.
    ASSERT_TRUE(renderer.ExportMatrix(text, QRect(3, 3, 0, 5), plane.data(), 16, 16, 16));
    EXPECT_EQ(text.View(), "\r\n");
    // The plane pointer may be null here because an empty rectangle has no sample to read.
    ASSERT_TRUE(renderer.ExportList(text, QRect(3, 3, 0, 5), nullptr, 16, 16, 16));
    EXPECT_EQ(text.View(), "X\tY\tZ\r\n");
    // Nothing is read outside the plane.
    for (const QRect& outside : {QRect(0, 0, 17, 16), QRect(-1, 0, 4, 4), QRect(10, 10, 6, 7)}) {
        // The rectangles leave the 16 x 16 plane by one on the right, on the left and at the
        // bottom, where 10 + 7 = 17.
        EXPECT_FALSE(renderer.ExportMatrix(text, outside, plane.data(), 16, 16, 16));
        EXPECT_FALSE(renderer.ExportList(text, outside, plane.data(), 16, 16, 16));
    }
    // The rectangle itself fits, but the first of the three sizes is one short of the 16 samples
    // its rows need.
    EXPECT_FALSE(renderer.ExportList(text, QRect(0, 0, 16, 16), plane.data(), 15, 16, 16));
}

// Reading the text with another language checks it independently of the C++ formatting. The script
// finds each point's sample from its printed position and keeps the largest deviation.
TEST(ReliefExport, PythonReadsThePointListBackToTheSamplesInMicrometres) {
    const int width = 40, height = 30;
    const std::vector<std::uint8_t> plane = SampledPlane(width, height);
    CPseudo3dRenderer renderer;
    renderer.SetModeGrid();
    renderer.HorizontalDistance = 3;
    renderer.VerticalDistance = 4;
    ASSERT_TRUE(renderer.SetUnitX(0.13e-6));
    ASSERT_TRUE(renderer.SetUnitY(0.21e-6));
    ASSERT_TRUE(renderer.SetIntensityScale(0.017e-6));
    CSafeString text;
    ASSERT_TRUE(
        renderer.ExportList(text, QRect(0, 0, width, height), plane.data(), width, width, height));
    QTemporaryDir dir;
    const std::string listPath = dir.filePath("list.txt").toStdString();
    const std::string planePath = dir.filePath("plane.bin").toStdString();
    // The unnamed stream is closed at the end of the statement, so the file is complete before
    // Python opens it. Binary mode keeps the line ends as exported.
    std::ofstream(listPath, std::ios::binary) << text.View();
    std::ofstream(planePath, std::ios::binary)
        .write(reinterpret_cast<const char*>(plane.data()), std::streamsize(plane.size()));
    // The text ends with a line end, so the split yields the header, the points and one empty
    // string, which is why the count is the length minus 2. Rounding recovers the index because a
    // printed error of 0.005 is small beside steps of 0.13 and 0.21: "0.39" gives column 3. The 40
    // and the three factors repeat the width and units set above and must change with them.
    const std::string script = "import sys\n"
                               "text = open(sys.argv[1], 'rb').read().decode('ascii')\n"
                               "plane = open(sys.argv[2], 'rb').read()\n"
                               "lines = text.split('\\r\\n')\n"
                               "assert lines[0] == 'X\\tY\\tZ' and lines[-1] == '', lines[0]\n"
                               "worst = 0.0\n"
                               "for line in lines[1:-1]:\n"
                               "    x, y, z = (float(v) for v in line.split('\\t'))\n"
                               "    i, j = round(x / 0.13), round(y / 0.21)\n"
                               "    worst = max(worst, abs(x - i * 0.13), abs(y - j * 0.21),\n"
                               "                abs(z - plane[j * 40 + i] * 0.017))\n"
                               "print(len(lines) - 2, '%.4f' % worst)\n";
    const std::string scriptPath = dir.filePath("check.py").toStdString();
    std::ofstream(scriptPath) << script;
    const std::string answer = platform::testing::CommandOutput("python3 '" + scriptPath + "' '" +
                                                                listPath + "' '" + planePath + "'");
    ASSERT_FALSE(answer.empty()) << "python3 ran";
    int points = 0;
    double worst = 1;
    // If an assertion in the script fails, it stops before its print, so the two numbers are
    // missing and the test ends here or at the check above.
    ASSERT_EQ(std::sscanf(answer.c_str(), "%d %lf", &points, &worst), 2) << answer;
    // Columns 0, 3, ..., 39 (14) by rows drawn from the back: 1, 5, ..., 29 (8).
    EXPECT_EQ(points, 14 * 8);
    // Two decimals are off by at most half of the last digit, 0.005. The script prints four
    // decimals, so tiny floating-point excesses do not tip the comparison.
    EXPECT_LE(worst, 0.005);
}

} // namespace
} // namespace ostra
