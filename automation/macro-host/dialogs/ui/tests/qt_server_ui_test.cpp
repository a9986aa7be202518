// The server's windows around the program's boxes: what they do not show themselves (message
// boxes, beeps, a macro's input box, the save-file prompt) reaches the program's boxes with its
// arguments and brings back their answer, never the interface's "cancelled".
#include <automation/macro-host/dialogs/ui/qt_server_ui.h>
#include <automation/macro-host/dialogs/ui/tests/dialog_test_support.h>

#include <platform/base/answers.h>
#include <platform/base/clock.h>

#include <gtest/gtest.h>

namespace kyr7vba {
namespace {

// Stands in for the program's boxes: it writes down the arguments of each request and gives a
// fixed answer that cannot be mistaken for a cancelled one, which would be an empty optional.
class AnsweringBoxes final : public test_support::RecordingUi {
public:
    std::optional<std::string> InputBox(const std::string& prompt, const std::string& title,
                                        const std::string& defaultText,
                                        std::int32_t ownerWindow) override {
        // Joins the arguments into one line with the title before the prompt, for example "input
        // Tile|Name:|A1|7", so two swapped arguments show up as a different line.
        asked.push_back("input " + title + "|" + prompt + "|" + defaultText + "|" +
                        std::to_string(ownerWindow));
        return std::string("typed");
    }
    std::optional<std::string> SaveFileDialog(const std::string& caption, const std::string& filter,
                                              const std::string& initialPath,
                                              const std::string& defaultSuffix,
                                              std::int32_t ownerWindow) override {
        asked.push_back("save " + caption + "|" + filter + "|" + initialPath + "|" + defaultSuffix +
                        "|" + std::to_string(ownerWindow));
        return std::string("/data/Chosen.kvb");
    }
    std::vector<std::string> asked;
};

TEST(QtServerUi, EveryMemberItDoesNotShowItselfReachesTheProgramsBoxes) {
    test_support::TestDialogServices services;
    AnsweringBoxes boxes;
    // An answer the test chooses itself, so getting it back shows that the result came from these
    // boxes.
    boxes.answer = platform::IDNO;
    platform::ManualClock clock;
    CQtServerUi ui(boxes, services, clock);
    // The calls go through the interface, as those of a caller that knows only IServerUi would.
    IServerUi& server = ui;

    EXPECT_EQ(server.MessageBox("Go on?", "Question", 4, 7), platform::IDNO);
    server.Beep(16);
    EXPECT_EQ(server.InputBox("Name:", "Tile", "A1", 7), std::optional<std::string>("typed"));
    EXPECT_EQ(server.SaveFileDialog("Save As", "Kyr7Vba Files (*.kvb)|*.kvb|", "/data/Kyr1.kvb",
                                    "kvb", 7),
              std::optional<std::string>("/data/Chosen.kvb"));

    EXPECT_EQ(boxes.boxes, std::vector<std::string>{"Question: Go on?"});
    EXPECT_EQ(boxes.beeps, 1);
    // Comparing the whole list also proves that each request arrived once and in order. The double
    // bar after the second *.kvb is the filter's own last bar followed by the separator.
    EXPECT_EQ(boxes.asked, (std::vector<std::string>{
                               "input Tile|Name:|A1|7",
                               "save Save As|Kyr7Vba Files (*.kvb)|*.kvb||/data/Kyr1.kvb|kvb|7"}));
}

} // namespace
} // namespace kyr7vba
