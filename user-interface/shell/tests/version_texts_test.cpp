// Tests of the system's display name, the version line and the captions on a fake Info object.
#include <user-interface/shell/version_texts.h>

#include <user-interface/shell/tests/fake_kyr7.h>

#include <platform/base/version.h>

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace kyr710 {
namespace {

using kyr7vba::IKyr7Info;
using platform::Variant;

// "major.minor" of the suite's version, read here on its own.
std::string SuiteMajorMinor() {
    // The match holds pointers into the version text, not copies of it.
    std::cmatch parts;
    // The pattern is anchored at the start and needs two numbers; without them the result is "?",
    // and no conversion is tried on an empty match.
    if (!std::regex_search(platform::suiteVersion(), parts, std::regex(R"(^(\d+)\.(\d+))")))
        return "?";
    // Going through integers drops leading zeros: "7.05" would become "7.5".
    return std::to_string(std::stoi(parts[1])) + "." + std::to_string(std::stoi(parts[2]));
}

TEST(VersionTexts, OnlyKyr710GetsItsBlank) {
    // Only the exact text "KYR710" changes. Lower case, a further digit, a name that has its blank
    // already, another name and the empty text all come back as they were.
    const std::pair<const char*, const char*> cases[] = {
        {"KYR710", "KYR 710"},  {"KYR 710", "KYR 710"},       {"kyr710", "kyr710"},
        {"KYR7100", "KYR7100"}, {"Invented 9", "Invented 9"}, {"", ""}};
    for (const auto& [version, shown] : cases)
        EXPECT_EQ(DisplayNameOf(version), shown) << version;
}

TEST(VersionTexts, CaptionsAndVersionLineCarryTheDisplayName) {
    test_support::FakeKyr7 server;
    const Object info = server.info;
    // The runs of two blanks in these captions are part of the expected text.
    EXPECT_EQ(SwitchboardCaption(info), "KYR 710  Switchboard");
    EXPECT_EQ(MainWindowCaption(info), "KYR 710  - Expert Mode  SP2");
    EXPECT_EQ(AboutCaption(info), "About KYR 710  SP2");
    // The text passed in, with its own two trailing blanks, comes first, followed by the display
    // name, the version and the service pack.
    const std::string line =
        "Laser Scanning Microscope  KYR 710      Version  " + SuiteMajorMinor() + "  SP2";
    EXPECT_EQ(VersionText(info, "Laser Scanning Microscope  "), line);
    EXPECT_EQ(AboutVersionText(info, "Laser Scanning Microscope  "), line);

    // `info` is the same fake object, so the captions must take the new name at the next call
    // rather than keep the first one.
    server.info->values[IKyr7Info::SystemVersion.id] = Variant("Invented 9");
    EXPECT_EQ(SwitchboardCaption(info), "Invented 9  Switchboard");
    EXPECT_EQ(MainWindowCaption(info), "Invented 9  - Expert Mode  SP2");
    EXPECT_EQ(AboutCaption(info), "About Invented 9  SP2");
}

TEST(VersionTexts, MainWindowCaptionOfACorrelationOnlySystemHasNoExpertMode) {
    test_support::FakeKyr7 server;
    struct Case {
        bool kyr;
        bool fcs;
        const char* caption;
    };
    // "Expert Mode" goes only when the scanning part is absent; having the correlation unit beside
    // it changes nothing.
    const Case cases[] = {{false, true, "KYR 710   SP2"},
                          {true, true, "KYR 710  - Expert Mode  SP2"},
                          {true, false, "KYR 710  - Expert Mode  SP2"}};
    for (const Case& c : cases) {
        // Both flags are written on every pass because the cases share one fake server.
        server.info->values[IKyr7Info::IsKYR.id] = Variant(c.kyr);
        server.info->values[IKyr7Info::IsFCS.id] = Variant(c.fcs);
        EXPECT_EQ(MainWindowCaption(server.info), c.caption) << c.kyr << c.fcs;
    }
}

} // namespace
} // namespace kyr710
