// The import and export dialog: the export panel follows the chosen format (folder formats hide
// the name box behind "DirectoryOnly", ratio formats show their channel sets), an existing
// first file of a series is asked about, the chosen format and stored choices come back; an
// import previews the selected file and answers from its preset without a person.
#include <data-server/files/dialogs/ui/import_export_dialog.h>

#include <data-server/core/profile.h>
#include <data-server/core/tests/fake_error_box_host.h>
#include <data-server/core/tests/temp_folder.h>
#include <data-server/display/channel_color_table.h>
#include <data-server/files/formats/table/tests/format_table_test_support.h>
#include <data-server/files/image-file/kyr_image_file.h>
#include <data-server/recording/image_container.h>
#include <data-server/recording/image_dimensions.h>
#include <data-server/ui/tests/toolkit_fixture.h>

#include <platform/base/answers.h>
#include <platform/registry/registry.h>
#include <platform/testing/qt_wait_until.h>

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

#include <fstream>

namespace ostra {
namespace {

// Drives the modal import and export dialog the way a person would and checks what it hands back.
// The tests prepare the profile, the export input or a file on disk, and those with a person hand
// a function to Drive before calling Export or Import. These calls block in the dialog's own event
// loop, where the function chooses filters, fills the name box and accepts or rejects. What it
// notes goes into locals of the test, which are checked once the call has returned. The last two
// tests run without a person, so a preset path answers the dialog.
constexpr const char* kTif = "TIF - Tagged Image File (*.tif)";
constexpr const char* kAttofluor = "Attofluor 6.0";
constexpr const char* kMetaFluor = "MetaFluor 3.0 (*.inf)";

class ImportExportDialogTest : public testing::ToolkitTest {
protected:
    void SetUp() override {
        ToolkitTest::SetUp();
        // What the dialog reads and writes through the profile functions lands in a registry
        // inside this test's temporary folder, so no stored choice passes from one test to the
        // next.
        SetProfileStore(m_registry);
    }
    void TearDown() override {
        SetProfileStore(nullptr);
        ToolkitTest::TearDown();
    }
    // Runs `drive` on the dialog once its modal run has started.
    static void Drive(CImportExportDialog& dialog, std::function<void()> drive) {
        platform::setNonInteractive(false); // a real modal run, driven from a timer
        // The dialog is the timer's context object: if it is destroyed first, the function does
        // not run. The function captures locals of the test by reference, which holds because
        // Export or Import keeps the test's frame alive until the dialog closes.
        QTimer::singleShot(50, &dialog, std::move(drive));
    }
    static void SelectFilter(CImportExportDialog& dialog, const std::string& name) {
        QFileDialog* files = dialog.FileChooser();
        for (const QString& filter : files->nameFilters())
            if (filter.startsWith(QString::fromStdString(name))) {
                files->selectNameFilter(filter);
                // selectNameFilter only changes the selection; Qt sends filterSelected for a
                // person's choice, so the signal is sent by hand for the dialog's panel to follow.
                emit files->filterSelected(filter);
                return;
            }
        // ADD_FAILURE marks the test failed but lets it run on, so the driven function still
        // reaches the step that closes the dialog.
        ADD_FAILURE() << "no filter " << name;
    }
    // OK in the file chooser, as its button gives it.
    static void Accept(CImportExportDialog& dialog) {
        // QFileDialog declares accept protected while QDialog has it public; the call is virtual,
        // so the chooser's own checks still run.
        static_cast<QDialog*>(dialog.FileChooser())->accept();
    }
    static QLineEdit* NameBox(CImportExportDialog& dialog) {
        // fileNameEdit is the object name inside Qt's own widget-based file dialog; a native
        // system dialog has no such child and the result would be null.
        return dialog.FileChooser()->findChild<QLineEdit*>("fileNameEdit");
    }
    static bool WaitFor(const std::function<bool()>& done) {
        return platform::testing::WaitProcessingEvents(done);
    }

    testing::RegisteredFakeHost m_app;
    testing::TempFolder m_folder;
    // Declared after m_folder because its initialiser uses the folder's path; members are
    // destroyed in reverse, so this reference goes before the folder.
    std::shared_ptr<platform::RegistryStore> m_registry =
        std::make_shared<platform::RegistryStore>(m_folder.path() / "registry");
};

TEST_F(ImportExportDialogTest, TheExportPanelFollowsTheFormatAndAsksAboutTheSeriesFirstFile) {
    const std::string folder = m_folder.path().string();
    // The temporary stream is closed at the end of the statement, so the file is on disk before
    // the dialog looks for it. With the name "b" and a series, b000.tif is the first file to be
    // written.
    std::ofstream(folder + "/b000.tif") << "taken";
    ExportSettings settings;
    settings.channelForRed = 0;
    settings.channelForGreen = 1;
    settings.channelForBlue = -1;
    ExportDialogInput input;
    input.channelNames = {"Ch1", "Ch2"};
    input.available = {true, false, false, false, false, false}; // a series
    ASSERT_TRUE(WriteProfileLong("Export", "Series", 1));
    COptionsStore store;
    // The bare name "b" typed later has no folder; it is completed from this stored export folder,
    // giving folder + "/b.tif".
    store.SetFileDialogFolder(FileDialogKind::Export, folder);

    CImportExportDialog dialog(&store);
    bool colorsForTif = false, fourSetForAttofluor = false;
    std::string nameForFolder, nameAfterwards, title;
    bool nameBoxHidden = false;
    Drive(dialog, [&] {
        title = dialog.windowTitle().toStdString();
        SelectFilter(dialog, kTif);
        colorsForTif = dialog.ShowsColorControls();
        SelectFilter(dialog, kAttofluor);
        nameForFolder = NameBox(dialog)->text().toStdString();
        nameBoxHidden = NameBox(dialog)->isHidden();
        fourSetForAttofluor = dialog.ShowsFourSetRatioControls();
        SelectFilter(dialog, kTif);
        nameAfterwards = NameBox(dialog)->text().toStdString();

        NameBox(dialog)->setText("b");
        m_app.host.answerNext(platform::IDNO);
        Accept(dialog);
        EXPECT_TRUE(dialog.isVisible()) << "No keeps the dialog open";
        m_app.host.answerNext(platform::IDYES);
        Accept(dialog);
    });
    ASSERT_TRUE(dialog.Export(settings, input));
    EXPECT_EQ(title, "Export Images and Data");
    EXPECT_TRUE(colorsForTif);
    EXPECT_EQ(nameForFolder, "DirectoryOnly");
    EXPECT_TRUE(nameBoxHidden);
    EXPECT_TRUE(fourSetForAttofluor) << "eight wavelength channels";
    EXPECT_EQ(nameAfterwards, "");

    const auto boxes = m_app.host.texts();
    // An assertion that ends the test, since the next line reads boxes[0]. Two questions are
    // expected, one for each Accept: No to the first, Yes to the second.
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0], folder + "/b000.tif already exists\nDo you want to overwrite it?");
    EXPECT_EQ(settings.fileName, folder + "/b.tif");
    EXPECT_EQ(settings.formatName, kTif);
    EXPECT_EQ(settings.content, ExportContent::kSeries);
    // The stored index counts from 1 while indexOf counts from 0: the third filter in the list is
    // found at 2 and stored as 3.
    EXPECT_EQ(
        GetProfileLong("Export", "FilterIndex", -1, -1, 100),
        dialog.FileChooser()->nameFilters().indexOf(dialog.FileChooser()->selectedNameFilter()) +
            1);
}

TEST_F(ImportExportDialogTest, AnExistingFileIsAskedAboutOnceInTheExportsOwnWords) {
    const std::string file = (m_folder.path() / "b.tif").string();
    std::ofstream(file) << "taken";
    // With the single image stored, the name typed is the file itself, and no number is added
    // before looking for it.
    ASSERT_TRUE(WriteProfileLong("Export", "Series", 0));
    ExportSettings settings;
    CImportExportDialog dialog(nullptr);
    std::string otherQuestion;
    Drive(dialog, [&] {
        SelectFilter(dialog, kTif);
        NameBox(dialog)->setText(file.c_str());
        m_app.host.answerNext(platform::IDYES);
        // A question of the chooser's own would run modally inside Accept: note and answer it.
        QTimer::singleShot(100, [&] {
            for (QWidget* window : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(window)) {
                    otherQuestion = box->text().toStdString();
                    box->done(QMessageBox::Yes);
                }
        });
        Accept(dialog);
        // If Accept did not close the dialog, rejecting it lets Export return; chosen is then
        // false and the test fails instead of waiting for ever.
        if (dialog.isVisible())
            dialog.FileChooser()->reject();
    });
    const bool chosen = dialog.Export(settings, {});
    EXPECT_EQ(otherQuestion, "");
    ASSERT_TRUE(chosen);
    EXPECT_EQ(m_app.host.texts(),
              std::vector<std::string>{file + " already exists\nDo you want to overwrite it?"});
    EXPECT_EQ(settings.fileName, file);
}

TEST_F(ImportExportDialogTest, ChannelCombosListNoneThenTheChannelsAndStoreTheirChoice) {
    ExportSettings settings;
    // The combo index is the channel number plus one, with index 0 for none: red 1 is shown at
    // index 2, blue -1 at index 0.
    settings.channelForRed = 1;
    settings.channelForGreen = 0;
    settings.channelForBlue = -1;
    ExportDialogInput input;
    input.channelNames = {"Ch1", ""};
    CImportExportDialog dialog(nullptr);
    std::vector<std::string> items;
    int redAt = -1, blueAt = -1;
    Drive(dialog, [&] {
        QComboBox* red = dialog.ChannelCombo(CImportExportDialog::kRed);
        for (int i = 0; i < red->count(); ++i)
            items.push_back(red->itemText(i).toStdString());
        redAt = red->currentIndex();
        blueAt = dialog.ChannelCombo(CImportExportDialog::kBlue)->currentIndex();
        QComboBox* blue = dialog.ChannelCombo(CImportExportDialog::kBlue);
        blue->setCurrentIndex(2);
        // QComboBox sends activated only for a person's choice, not for setCurrentIndex, so it is
        // sent by hand. Index 2 then stands for channel 1 in channelForBlue.
        emit blue->activated(2);
        NameBox(dialog)->setText((m_folder.path() / "new.tif").c_str());
        Accept(dialog);
    });
    ASSERT_TRUE(dialog.Export(settings, input));
    EXPECT_EQ(items, (std::vector<std::string>{" -- ", "Ch1", "Ch2"}));
    EXPECT_EQ(redAt, 2);
    EXPECT_EQ(blueAt, 0);
    EXPECT_EQ(settings.channelForBlue, 1);
    EXPECT_EQ(settings.channelForRed, 1);
}

TEST_F(ImportExportDialogTest, RatioCombosOfOneChannelShowTheSameChoiceInBothGroups) {
    ExportSettings settings;
    ExportDialogInput input;
    input.channelNames = {"W1", "W2", "W3", "Ratio"};
    CImportExportDialog dialog(nullptr);
    int wavelength3At = -1;
    Drive(dialog, [&] {
        SelectFilter(dialog, kAttofluor);
        // The numerator of the second set is the third wavelength of the one-set formats.
        QComboBox* numerator2 = dialog.ChannelCombo(CImportExportDialog::kFourSetFirst + 1);
        numerator2->setCurrentIndex(2);
        emit numerator2->activated(2);
        SelectFilter(dialog, kMetaFluor);
        wavelength3At = dialog.ChannelCombo(CImportExportDialog::kOneSetFirst + 2)->currentIndex();
        NameBox(dialog)->setText((m_folder.path() / "ratio.inf").c_str());
        Accept(dialog);
    });
    ASSERT_TRUE(dialog.Export(settings, input));
    EXPECT_EQ(wavelength3At, 2);
    // The slot is the wavelength, counted from 0, and the value is the channel: combo index 2
    // minus one gives channel 1 for wavelength slot 2.
    EXPECT_EQ(settings.wavelengthChannels[2], 1);
}

// The single image remembered from a plane's export is not what a stack gets: the series is
// proposed, and choosing the single image again shows what it leaves out.
TEST_F(ImportExportDialogTest, AStackIsOfferedWholeAndASingleImageOfItIsSaidToKeepLess) {
    ASSERT_TRUE(WriteProfileLong("Export", "Series", 0));
    ExportSettings settings;
    ExportDialogInput input;
    input.channelNames = {"Ch1"};
    input.planes = 5;
    SetAvailable(input.available, ExportContent::kSeries, true);
    CImportExportDialog dialog(nullptr);
    std::string proposed, noteAtFirst, noteForSingle;
    bool hiddenAtFirst = false, hiddenForSingle = true;
    Drive(dialog, [&] {
        SelectFilter(dialog, kTif);
        proposed = dialog.TypeCombo()->currentText().toStdString();
        hiddenAtFirst = dialog.KeepsLessNote()->isHidden();
        // No activated signal is sent here, unlike for the channel combos: the note is expected to
        // follow the change of index itself.
        dialog.TypeCombo()->setCurrentIndex(0); // raw data single
        hiddenForSingle = dialog.KeepsLessNote()->isHidden();
        noteForSingle = dialog.KeepsLessNote()->text().toStdString();
        dialog.FileChooser()->reject();
    });
    EXPECT_FALSE(dialog.Export(settings, input));
    EXPECT_EQ(proposed, "Raw data series");
    EXPECT_TRUE(hiddenAtFirst);
    EXPECT_FALSE(hiddenForSingle);
    EXPECT_NE(noteForSingle.find("one image of the 5"), std::string::npos) << noteForSingle;
}

TEST_F(ImportExportDialogTest, CancelKeepsTheFilterIndexAndStoresTheContent) {
    ASSERT_TRUE(WriteProfileLong("Export", "FilterIndex", 2));
    ExportSettings settings;
    CImportExportDialog dialog(nullptr);
    Drive(dialog, [&] { dialog.FileChooser()->reject(); });
    EXPECT_FALSE(dialog.Export(settings, {}));
    EXPECT_EQ(GetProfileLong("Export", "FilterIndex", -1, -1, 100), 2);
    EXPECT_EQ(GetProfileLong("Export", "Series", -1, -1, 100), 0)
        << "a series that cannot be written fell back to the raw single image";
}

TEST_F(ImportExportDialogTest, TheImportPreviewDescribesTheSelectedFile) {
    const std::string file = (m_folder.path() / "cells.bmp").string();
    testing::WriteBmp(file, testing::GreyBitmap(4, 3, 90).get());
    ExportSettings settings;
    CImportExportDialog dialog(nullptr);
    std::string description, title;
    bool previewShown = false;
    Drive(dialog, [&] {
        title = dialog.windowTitle().toStdString();
        // Sent by hand in place of a click on the file. The preview comes later through the event
        // loop, so WaitFor processes events until a pixmap is there.
        emit dialog.FileChooser()->currentChanged(file.c_str());
        previewShown = WaitFor([&] { return !dialog.Preview()->pixmap().isNull(); });
        description = dialog.Description()->text().toStdString();
        dialog.TypeCombo()->setCurrentIndex(0); // a single image
        NameBox(dialog)->setText(file.c_str());
        Accept(dialog);
    });
    ASSERT_TRUE(dialog.Import(settings));
    EXPECT_EQ(title, "Import Images");
    EXPECT_TRUE(previewShown);
    EXPECT_FALSE(description.empty());
    EXPECT_EQ(settings.fileName, file);
    EXPECT_FALSE(settings.series);
    EXPECT_EQ(GetProfileLong("Import", "Series", -1, -1, 1), 0);
}

TEST_F(ImportExportDialogTest, TheImportPreviewOfASingleLineIsItsDiagram) {
    const std::string file = (m_folder.path() / "line.kyr").string();
    {
        CImageContainer* c = new CImageContainer;
        const std::int32_t types[] = {SampleType::k8Bit};
        ASSERT_TRUE(c->Allocate(1, 1, 1, 1, 32, types, AllocationKind::kCommitted, nullptr));
        c->m_scanType = ScanTypeFromFile(2);
        const std::vector<std::uint8_t> line(32, 128);
        ASSERT_TRUE(c->WriteLine(0, 0, 0, 0, 32, SampleType::k8Bit, line.data()));
        c->GetChannelColorTable()->Reset(1);
        // Here red sits in the low byte; in the QRgb values compared below it sits in the third
        // byte, as in 0x7F0000.
        c->GetChannelColorTable()->SetChannelColor(0, 0x0000FF);
        CKyrImageFile writer;
        EXPECT_EQ(writer.Save(file.c_str(), c, nullptr, nullptr, nullptr, false), 1);
        c->Release();
    }
    CImportExportDialog dialog(nullptr);
    QImage preview;
    Drive(dialog, [&] {
        emit dialog.FileChooser()->currentChanged(file.c_str());
        if (WaitFor([&] { return !dialog.Preview()->pixmap().isNull(); }))
            preview = dialog.Preview()->pixmap().toImage();
        dialog.reject();
    });
    ExportSettings settings;
    EXPECT_FALSE(dialog.Import(settings));
    ASSERT_FALSE(preview.isNull());
    // The diagram's grey ground and the channel's red, halved, as its curve.
    int grey = 0, curve = 0;
    for (int y = 0; y < preview.height(); ++y)
        for (int x = 0; x < preview.width(); ++x) {
            // The mask drops the alpha byte that QImage::pixel returns with the colour; without it
            // 0xFFD0D0D0 would not equal 0xD0D0D0.
            const QRgb p = preview.pixel(x, y) & 0xFFFFFF;
            grey += p == 0xD0D0D0 ? 1 : 0;
            curve += p == 0x7F0000 ? 1 : 0;
        }
    // The bounds grow with the preview's size: at 300 by 200 pixels more than 20000 must be grey
    // and more than 100 belong to the curve.
    EXPECT_GT(grey, preview.width() * preview.height() / 3);
    EXPECT_GT(curve, preview.width() / 3);
}

TEST_F(ImportExportDialogTest, WithoutAPersonTheExportKeepsTheStoredFormatOfThePresetsExtension) {
    struct Case {
        std::int32_t storedFilter; // counted from 1
        std::string path, format;
    };
    // Filter 4 fits the first path's extension and is kept, so the plain TIF format is not taken;
    // it does not fit .bmp, so there the format comes from the path.
    const Case cases[] = {
        {4, "/data/a.tif", "TIFF 16-bit (*.tif)"},
        {4, "/data/a.bmp", "BMP - Windows Bitmap (*.bmp)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // Written anew in each round, because an accepted Export stores the index of its own
        // filter.
        ASSERT_TRUE(WriteProfileLong("Export", "FilterIndex", c.storedFilter));
        platform::presetFilePath("Export Images and Data", c.path, 1);
        ExportSettings settings;
        CImportExportDialog dialog(nullptr);
        ASSERT_TRUE(dialog.Export(settings, {}));
        EXPECT_EQ(settings.fileName, c.path);
        EXPECT_EQ(settings.formatName, c.format);
    }
}

TEST_F(ImportExportDialogTest, WithoutAPersonTheImportTakesItsPresetPath) {
    // The last argument lets the rule answer once; the second Import below therefore finds nothing
    // and returns false.
    platform::presetFilePath("Import Images", std::string("/data/cells.tif"), 1);
    ExportSettings settings;
    CImportExportDialog dialog(nullptr);
    ASSERT_TRUE(dialog.Import(settings));
    EXPECT_EQ(settings.fileName, "/data/cells.tif");
    EXPECT_TRUE(settings.series) << "the stored choice";
    EXPECT_FALSE(dialog.Import(settings)) << "no rule left: Cancel";
}

} // namespace
} // namespace ostra
