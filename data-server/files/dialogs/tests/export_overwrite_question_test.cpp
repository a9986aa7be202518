// The overwrite question of an export: its text names the file, its caption is "Export", and
// only Yes lets the export go ahead, also when a worker thread asks.
#include <data-server/files/dialogs/export_overwrite_question.h>

#include <data-server/core/tests/fake_error_box_host.h>

#include <platform/base/answers.h>
#include <platform/testing/wait_until.h>

#include <gtest/gtest.h>

#include <future>

namespace ostra {
namespace {

TEST(ExportOverwriteQuestion, AsksUnderTheExportCaptionAndOnlyYesOverwrites) {
    testing::RegisteredFakeHost app;
    app.host.answerNext(platform::IDYES);
    app.host.answerNext(platform::IDNO);
    EXPECT_TRUE(AskExportOverwrite("/data/b000.tif"));
    EXPECT_FALSE(AskExportOverwrite("/data/b000.tif"));

    const auto boxes = app.host.boxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].text, "/data/b000.tif already exists\nDo you want to overwrite it?");
    EXPECT_EQ(boxes[0].caption, "Export");
    EXPECT_EQ(boxes[0].type, platform::MB_YESNO | platform::MB_ICONEXCLAMATION);
}

TEST(ExportOverwriteQuestion, AWorkersQuestionKeepsTheCaption) {
    testing::RegisteredFakeHost app;
    app.host.answerNext(platform::IDYES);
    auto answer = std::async(std::launch::async, [] { return AskExportOverwrite("/d/x.jpg"); });
    ASSERT_TRUE(app.host.queue.runUntil([&] { return !app.host.boxes().empty(); },
                                        platform::testing::kWaitDeadline.count()));
    EXPECT_TRUE(answer.get());
    EXPECT_EQ(app.host.boxes()[0].caption, "Export");
}

TEST(ExportOverwriteQuestion, WithoutAnApplicationTheFileIsNotOverwritten) {
    EXPECT_FALSE(AskExportOverwrite("/d/x.jpg"));
}

} // namespace
} // namespace ostra
