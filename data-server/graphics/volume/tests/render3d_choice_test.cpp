// The renderer choice's probes: what each back end found lands in its fields, in the order the
// devices are probed, "Not available" where one cannot be made; on the offscreen platform no
// back end can.
#include <data-server/graphics/volume/render3d_choice.h>

#include <gtest/gtest.h>

#include <QWidget>

#include <vector>

namespace ostra {
namespace {

class ScriptedProbe final : public IRender3dProbe {
public:
    std::vector<int> asked;
    std::optional<OpenGlIdentity> ProbeOpenGl(int mode) override {
        asked.push_back(mode);
        if (mode == 5)
            return std::nullopt;
        return OpenGlIdentity{"Vendor " + std::to_string(mode), "Renderer", "1.4"};
    }
    std::optional<std::string> ProbeDirect3d(int mode) override {
        asked.push_back(mode);
        if (mode == 36)
            return std::nullopt;
        return "Device " + std::to_string(mode);
    }
};

TEST(Render3dChoice, EachProbeFillsItsFieldsAndAFailedOneShowsNotAvailable) {
    ScriptedProbe probe;
    CRender3dChoice choice;
    EXPECT_EQ(choice.choice, 1);
    choice.Probe(probe);
    EXPECT_EQ(probe.asked, (std::vector<int>{4, 5, 53, 36, 37}));
    const std::array<std::string, 9> expected{"Vendor 4",      "Renderer",      "1.4",
                                              "Not available", "Not available", "Not available",
                                              "Not available", "Device 53",     "Device 37"};
    EXPECT_EQ(choice.texts, expected);
}

TEST(Render3dChoice, NoBackEndCanBeMadeWithoutOpenGlContexts) {
    QWidget parent;
    CRender3dDeviceProbe devices(&parent);
    CRender3dChoice choice;
    choice.Probe(devices);
    for (const std::string& text : choice.texts)
        EXPECT_EQ(text, "Not available");
}

} // namespace
} // namespace ostra
