// File dialogs with the caller's own controls and with several files chosen at once, run as a
// person would (offscreen) and answered from presets when nobody is at the screen.
#include <platform/base/answers.h>
#include <platform/ui/file_dialog.h>
#include <platform/ui/modal.h>
#include <platform/ui/noninteractive.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {
namespace {

// Gives each test a fresh folder with three empty files. The non-interactive switch, the presets
// and the dialog log outlive a test, so they are reset here and not left to the next one.
class FileDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        setNonInteractive(false);
        ASSERT_TRUE(m_folder.isValid());
        for (const char* name : {"a.fcs", "b.fcs", "c.fcs"}) {
            QFile file(m_folder.filePath(name));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
    }
    void TearDown() override {
        setNonInteractive(false);
        clearPresets();
        clearDialogLog();
    }
    std::string path(const char* name) const { return m_folder.filePath(name).toStdString(); }

    // Once the dialog is open: `act` on it, then end it with `answer`.
    static void whenOpen(std::function<void(QFileDialog&)> act, int answer) {
        // The file dialog blocks its caller, so this must be called before the dialog is opened.
        // The zero timer waits in the queue and fires once the dialog runs its own event loop.
        QTimer::singleShot(0, [act = std::move(act), answer] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            act(*dialog);
            endActiveModal(answer);
        });
    }

    QTemporaryDir m_folder;
};

TEST_F(FileDialogTest, TheCallersControlsSitInTheDialogAndReportWhatWasChosen) {
    bool chosen = false;
    FileDialogOptions options{"Export", "All Files|*.*||", path("b.fcs"), {}};
    // The callback fills a panel that the dialog supplies. It sets the panel's size itself, since
    // no layout does so, and the check below expects the dialog to reserve at least that height.
    options.extraControls = [&](QWidget& panel) {
        auto* box = new QCheckBox("Current Row", &panel);
        box->setObjectName("current");
        box->adjustSize();
        panel.resize(box->size());
        QObject::connect(box, &QCheckBox::toggled, [&](bool on) { chosen = on; });
    };
    // Cancel comes first, then OK. The flag is cleared in each round so that a click from the
    // first cannot pass for one in the second.
    for (const int answer : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(answer);
        chosen = false;
        whenOpen(
            [](QFileDialog& dialog) {
                auto* box = dialog.findChild<QCheckBox*>("current");
                ASSERT_NE(box, nullptr);
                EXPECT_TRUE(box->isVisible());
                EXPECT_GE(box->parentWidget()->minimumHeight(), box->height());
                box->click();
            },
            answer);
        const std::optional<std::string> result = getSaveFileName(options);
        EXPECT_TRUE(chosen) << "the choice reaches the caller whatever the answer";
        EXPECT_EQ(result, answer == IDOK ? std::optional(path("b.fcs")) : std::nullopt);
    }
}

TEST_F(FileDialogTest, SeveralFilesAreChosenTogether) {
    FileDialogOptions options{"Open", "Fcs Data Files (*.fcs)|*.fcs||", path(""), {}};
    whenOpen(
        [](QFileDialog& dialog) {
            EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFiles);
            // This is the name field of Qt's own dialog, found by its object name. Several names
            // are typed there in quotes with a space between them.
            dialog.findChild<QLineEdit*>("fileNameEdit")->setText("\"c.fcs\" \"a.fcs\"");
        },
        IDOK);
    std::vector<std::string> chosen = getOpenFileNames(options);
    // Sorted because the order in which the dialog returns the files is not part of what is
    // tested.
    std::sort(chosen.begin(), chosen.end());
    EXPECT_EQ(chosen, (std::vector<std::string>{path("a.fcs"), path("c.fcs")}));

    // Cancelling several files gives an empty list, while the one-file call below gives no value.
    whenOpen([](QFileDialog&) {}, IDCANCEL);
    EXPECT_TRUE(getOpenFileNames(options).empty());
    // The one-file dialog stays one file.
    whenOpen([](QFileDialog& dialog) { EXPECT_EQ(dialog.fileMode(), QFileDialog::ExistingFile); },
             IDCANCEL);
    EXPECT_EQ(getOpenFileName(options), std::nullopt);
}

TEST_F(FileDialogTest, WithoutAPersonPresetsAnswerAndTheCallersControlsAreNotMade) {
    setNonInteractive(true);
    // One preset holds several paths, one to a line, and the newline at the end adds no empty
    // third path. The last argument is how often the rule may be used: the second call finds it
    // spent and is answered as a cancel.
    presetFilePath("Open", std::string("/data/one.fcs\n/data/two.fcs\n"), 1);
    presetFilePath("Export", std::string("/data/out.txt"), 1);
    FileDialogOptions open{"Open", {}, {}, {}};
    EXPECT_EQ(getOpenFileNames(open), (std::vector<std::string>{"/data/one.fcs", "/data/two.fcs"}));
    EXPECT_TRUE(getOpenFileNames(open).empty()) << "the rule was used up: cancel";

    bool made = false;
    FileDialogOptions save{"Export", {}, {}, {}};
    save.extraControls = [&](QWidget&) { made = true; };
    EXPECT_EQ(getSaveFileName(save), std::optional<std::string>("/data/out.txt"));
    EXPECT_FALSE(made);
    const auto log = dialogLog();
    // Three calls were answered, two to open and one to save. The cancelled one is logged too, and
    // the first entry keeps the preset text unsplit.
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].path, "/data/one.fcs\n/data/two.fcs\n");
    EXPECT_EQ(log[1].answer, IDCANCEL);
}

} // namespace
} // namespace platform
