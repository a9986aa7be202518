// The image list as a macro uses it on calivox-client's form, on an X server: a strip bitmap
// written by PIL, its keys, and its images drawn normal, selected and disabled into the picture
// box, whose grabbed picture PIL reads back.
#include <support-library/testing/client_run.h>
#include <support-library/testing/temp_folder.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>

namespace calivox {
namespace {

std::string python(const std::string& script) {
    const std::string command = "/usr/bin/python3 -c '" + script + "' 2>&1";
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
            out += buffer;
        ::pclose(pipe);
    }
    return out;
}

TEST(ImgListOnX, AMacroFillsAListFromAStripAndDrawsItsLooksIntoThePictureBox) {
    testing::TempFolder folder;
    const std::string strip = (folder.path() / "strip.bmp").string();
    const std::string grab = (folder.path() / "form.png").string();
    ASSERT_EQ(python("from PIL import Image\n"
                     "im = Image.new(\"RGB\", (48, 16))\n"
                     "for i, c in enumerate([(255, 0, 0), (0, 160, 0), (0, 0, 255)]):\n"
                     "    im.paste(c, (16 * i, 0, 16 * i + 16, 16))\n"
                     "im.save(\"" +
                     strip + "\")\n"),
              "");
    const auto run = testing::runClientMacro(R"(Sub Main()
    Dim l As Object, box As Object
    Set l = CreateObject("Calivox.cImgList")
    Debug.Print l.Create
    l.AddFromFile ")" + strip + R"(", 0, "strip", False, &HFF00FF
    Debug.Print l.ImageCount
    Debug.Print l.ItemKey(1)
    Debug.Print "[" & l.ItemKey(2) & "]"
    Set box = ClientForm.Controls("Picture1")
    l.DrawImage 1, box.hDC, 0, 0
    l.DrawImage 2, box.hDC, 20, 0, True
    l.DrawImage 3, box.hDC, 40, 0, False, False, True
End Sub
)",
                                             folder.path(), "--grab " + grab);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "True\n 3 \nstrip\n[]\n");
    // The first cell is found by its exact colour; the others lie 20 and 40 pixels on.
    const std::string seen = python(
        "from PIL import Image\n"
        "im = Image.open(\"" +
        grab +
        "\").convert(\"RGB\")\n"
        "w, h = im.size\n"
        "red = [(x, y) for y in range(h) for x in range(w) if im.getpixel((x, y)) == (255, 0, 0)]\n"
        "x0 = min(p[0] for p in red); y0 = min(p[1] for p in red)\n"
        "print(len(red), *im.getpixel((x0 + 28, y0 + 8)), *im.getpixel((x0 + 48, y0 + 8)))\n");
    std::istringstream in(seen);
    int count = 0;
    int r2 = 0, g2 = 0, b2 = 0, r3 = 0, g3 = 0, b3 = 0;
    ASSERT_TRUE(in >> count >> r2 >> g2 >> b2 >> r3 >> g3 >> b3) << seen;
    EXPECT_EQ(count, 256) << "the first cell, exact";
    EXPECT_NE(std::make_tuple(r2, g2, b2), std::make_tuple(0, 160, 0)) << "selected: blended";
    EXPECT_GT(g2, 40) << "selected: still half the green";
    EXPECT_LT(std::max({r3, g3, b3}) - std::min({r3, g3, b3}), 40) << "disabled: grey";
}

} // namespace
} // namespace calivox
