// The commands that work on the session's active document, called while the session has no
// image window: the client is told to open one, not that an image has no data.
#include <data-server/module/tests/session_file_commands_fixture.h>

#include <gtest/gtest.h>

#include <functional>

namespace ostra {
namespace {

using NoCurrentImageWindowTest = testing::SessionFileCommandsFixture;

TEST_F(NoCurrentImageWindowTest, TheClientIsToldToOpenAnImageWindow) {
    // The save reaches the document: no database check first.
    Options().SetLong(OptionId::UseAutoSave, 1);
    struct Command {
        const char* name;
        std::function<std::int16_t()> call;
    };
    const Command commands[] = {
        {"SaveRecording", [&] { return m_root->SaveRecording(); }},
        {"ExportRecording", [&] { return m_root->ExportRecording(); }},
    };
    for (const Command& c : commands) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.call(), 0);
        m_app.host.queue.processPending();
        ASSERT_FALSE(Messages().empty());
        EXPECT_EQ(Messages().back(), "No current image window\nOpen new image by scanning\nor "
                                     "load an image from archive.");
    }
    EXPECT_TRUE(Documents().empty());
}

} // namespace
} // namespace ostra
