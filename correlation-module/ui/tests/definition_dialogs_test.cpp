// The Carrier Definition and Beam Path Definition dialogs on real windows over a scripted method
// database: what they show for " (new)" and for the device, the refusals a person sees (a box,
// the refused control focused), the save dialog that stays open for a name in use, and the
// carriers and beam paths a save stores.
#include <correlation-module/tests/fake_method_database.h>
#include <correlation-module/ui/beam_path_dialog.h>
#include <correlation-module/ui/beam_path_drawing.h>
#include <correlation-module/ui/carrier_definition_dialog.h>
#include <correlation-module/ui/fcs_save_name_dialog.h>
#include <correlation-module/ui/tests/noninteractive_fixture.h>

#include <correlation-module/fluctor_app.h>

#include <platform/base/answers.h>
#include <platform/registry/registry.h>
#include <platform/registry/tests/temp_folder.h>
#include <platform/ui/modal.h>
#include <platform/ui/noninteractive.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <functional>

namespace fluctor {
namespace {

using Carrier = ostra::IOleFcsSampleCarrier;
using BeamPath = ostra::IOleFcsBeamPath;
using Device = ostra::IOleFcsDevice;
using platform::Variant;

// Boxes answer from presets and are logged; each test starts with an empty log.
class DefinitionDialogTest : public test_support::NonInteractiveTest {
protected:
    // While the dialog's save runs, `drive` acts in the save dialog as a person would. The
    // save dialog runs modal: the program is interactive until the test ends.
    static void InSaveDialog(std::function<void(CSaveNameDlg&)> drive) {
        platform::setNonInteractive(false);
        // A zero timer fires when an event loop next runs, which is the one of the modal save
        // dialog. This must therefore be called before OnSave, and variables captured by reference
        // in the action must live until OnSave returns.
        QTimer::singleShot(0, [drive = std::move(drive)] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* save = qobject_cast<CSaveNameDlg*>(w); save && save->isVisible()) {
                    drive(*save);
                    // Returns straight after the action, which may have closed the dialog, and so
                    // skips the failure below. If the action leaves the dialog open, OnSave does
                    // not come back.
                    return;
                }
            ADD_FAILURE() << "no save dialog open";
        });
    }
    // Reads the next message box that opens and closes it with OK.
    static void CloseNextBox(std::string& text) {
        // Works like InSaveDialog, one level deeper: the timer fires in the message box's own
        // loop. The string is held by reference and must outlive the box. When no box is found it
        // keeps its old content, which the caller's comparison then reveals.
        QTimer::singleShot(0, [&text] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible())
                    text = box->text().toStdString();
            platform::endActiveModal(platform::IDOK);
        });
    }
    // The server is attached before the dialog is shown, so that its first display can already
    // draw on the database.
    template <class Dialog>
    std::unique_ptr<Dialog> Open() {
        auto dialog = std::make_unique<Dialog>(m_profile);
        dialog->AttachDataServer(m_fake.server.get());
        dialog->show();
        return dialog;
    }

    // Declared ahead of the profile, whose registry store is created from this folder's path.
    platform::testing::TempFolder m_folder;
    std::shared_ptr<CFluctorProfile> m_profile = std::make_shared<CFluctorProfile>(
        std::make_shared<platform::RegistryStore>(m_folder.path()));
    test_support::FakeMethodDatabase m_fake;
};

TEST_F(DefinitionDialogTest,
       CarrierNewShowsOneChamberAtTenMillimetresAndASizeRefusalFocusesItsEdit) {
    m_fake.AddCarrier("Dish");
    auto dialog = Open<CCarrierDefinitionDlg>();
    // The one stored carrier and the " (new)" entry, which is the one selected at the start.
    ASSERT_EQ(dialog->Combo()->count(), 2);
    EXPECT_EQ(dialog->Combo()->currentText(), " (new)");
    EXPECT_EQ(dialog->Edit(kCarrierColumnsId)->text(), "1");
    EXPECT_EQ(dialog->Edit(kCarrierColumnDistanceId)->text(), "10");
    EXPECT_EQ(dialog->Edit(kCarrierRowsId)->text(), "1");
    EXPECT_EQ(dialog->Edit(kCarrierRowDistanceId)->text(), "10");

    // Nine rows at the default distance of 10 mm make 90 mm, more than the 80 mm allowed.
    dialog->Edit(kCarrierRowsId)->setText("9");
    dialog->activateWindow();
    dialog->OnSave();
    EXPECT_EQ(Boxes(), (std::vector<std::string>{
                           "The product of number and distance exceeds the maximum (80 mm)."}));
    // The focus goes to the distance, although the number of rows was the value changed, and the
    // save ends before anything is added to the database.
    EXPECT_EQ(dialog->focusWidget(), dialog->Edit(kCarrierRowDistanceId));
    EXPECT_EQ(m_fake.carriers.size(), 1u);
}

TEST_F(DefinitionDialogTest, CarrierSavedUnderANewNameIsAddedSelectedAndAnnounced) {
    auto dialog = Open<CCarrierDefinitionDlg>();
    // Eight rows at 9 mm make 72 mm and stay within the 80 mm for rows. The columns keep their
    // default distance of 10 mm, and twelve of them are accepted.
    dialog->Edit(kCarrierColumnsId)->setText("12");
    dialog->Edit(kCarrierRowsId)->setText("8");
    dialog->Edit(kCarrierRowDistanceId)->setText("9");
    bool emptyRefused = false;
    std::string refusal;
    InSaveDialog([&](CSaveNameDlg& save) {
        EXPECT_EQ(save.Edit()->selectedText(), " (new)");
        save.Edit()->setText("   ");
        // Queued before accept, because accept does not return until the box about the blank name
        // is closed. Whether the save dialog survived the refusal is noted right afterwards, while
        // it can still be seen.
        CloseNextBox(refusal);
        save.accept();
        emptyRefused = save.isVisible();
        // The blanks around the name are there to be removed: the database and the combo are both
        // expected to hold "Plate 96".
        save.Edit()->setText("  Plate 96 ");
        save.accept();
    });
    dialog->OnSave();
    EXPECT_TRUE(emptyRefused);
    ASSERT_EQ(m_fake.carriers.size(), 1u);
    auto& stored = *m_fake.carriers[0];
    EXPECT_EQ(stored.Value(Carrier::Name.id).toString().valueOr(""), "Plate 96");
    EXPECT_EQ(stored.Value(Carrier::Columns.id).toI4().valueOr(0), 12);
    // Entered as 9 millimetres and stored in metres, hence 0.009.
    EXPECT_DOUBLE_EQ(stored.Value(Carrier::RowGap.id).toR8().valueOr(0), 0.009);
    EXPECT_EQ(dialog->Combo()->currentText(), "Plate 96");
    EXPECT_EQ(refusal, "No sample carrier name specified!");

    // Deleting it after a Yes refills the combo with " (new)".
    platform::setNonInteractive(true);
    platform::presetAnswer("Delete sample carrier", platform::IDYES);
    dialog->OnDelete();
    EXPECT_TRUE(m_fake.carriers.empty());
    // The carrier just removed was the only one stored, so " (new)" is all that remains.
    EXPECT_EQ(dialog->Combo()->count(), 1);
}

class BeamPathDialogTest : public DefinitionDialogTest {
protected:
    // The device offers two laser lines, two beam splitters, three emission filters at index 0 and
    // ten at index 1. The choices are numbered from 1 after their prefix, as in "HFT 1" or "BP 2",
    // and the tests use those names.
    BeamPathDialogTest() {
        m_fake.SetLaserLines({488e-9, 561e-9});
        m_fake.SetChoices(Device::GetNumberBeamSplitters, Device::GetBeamSplitterFilterName, 0, 2,
                          "HFT");
        m_fake.SetChoices(Device::GetNumberEmissionFilters, Device::GetEmissionFilterName, 0, 3,
                          "LP");
        m_fake.SetChoices(Device::GetNumberEmissionFilters, Device::GetEmissionFilterName, 1, 10,
                          "BP");
    }
    // Keeps the texts of the entries that carry data. Entries without data are passed over, so the
    // size of the result counts the choices and not the whole menu.
    static std::vector<QString> Offered(QMenu& menu) {
        std::vector<QString> texts;
        for (QAction* action : menu.actions())
            if (action->data().isValid())
                texts.push_back(action->text());
        return texts;
    }
};

TEST_F(BeamPathDialogTest, TwoLinesShrinkTheLaserFrameAndTenFiltersOfferEight) {
    auto dialog = Open<CBeamPathDlg>();
    // Multiplied before it is divided: in whole numbers 3 / 7 on its own would be 0.
    EXPECT_EQ(dialog->LaserFrame()->height(), kLaserFrameFullHeight * 3 / 7);
    EXPECT_EQ(dialog->LaserBox(0)->text(), "488 nm");
    // Two wavelengths are set, so the boxes 0 and 1 are visible and box 2 is not. A wavelength
    // given in metres, 488e-9, is shown as "488 nm".
    EXPECT_TRUE(dialog->LaserBox(1)->isVisibleTo(dialog.get()));
    EXPECT_FALSE(dialog->LaserBox(2)->isVisibleTo(dialog.get()));

    auto menu = dialog->Drawing()->PartMenu(BeamPathPart::Filter2);
    const auto offered = Offered(*menu);
    // Ten filters are set for this place but the menu stops at eight, so "BP 8" is the last choice
    // and "BP 9" and "BP 10" are left out.
    ASSERT_EQ(offered.size(), 8u);
    EXPECT_EQ(offered.back(), "BP 8");
    EXPECT_EQ(menu->actions().front()->text(), "Cancel");
    // Triggers the last entry without opening the menu. The drawing has to take over the text of
    // that choice.
    menu->actions().back()->trigger();
    EXPECT_EQ(dialog->Drawing()->PartText(BeamPathPart::Filter2), "BP 8");
}

TEST_F(BeamPathDialogTest, ATrueDichroicWithOneLineIsRefusedAndPlateWithOneLineIsStored) {
    auto dialog = Open<CBeamPathDlg>();
    CBeamPathDrawing& drawing = *dialog->Drawing();
    drawing.SetPartText(BeamPathPart::MainSplitter, "HFT 1");
    drawing.SetPartText(BeamPathPart::Dichroic, "NFT 545");
    drawing.SetPartText(BeamPathPart::Filter1, "LP 1");
    drawing.SetPartText(BeamPathPart::Filter2, "BP 2");
    // Just the second line is switched on, while the dichroic "NFT 545" asks for two. The refusal
    // focuses box 0, the first line and the one still missing.
    dialog->LaserBox(1)->setChecked(true);
    dialog->activateWindow();
    dialog->OnSave();
    EXPECT_EQ(Boxes(), (std::vector<std::string>{
                           "The selected dichroic beam splitter requires two laser lines."}));
    EXPECT_EQ(dialog->focusWidget(), dialog->LaserBox(0));

    // With "Plate" in the dichroic's place a single line is enough. The second filter is emptied
    // too, so that the second detector is stored without one.
    drawing.SetPartText(BeamPathPart::Dichroic, "Plate");
    drawing.SetPartText(BeamPathPart::Filter2, "");
    InSaveDialog([](CSaveNameDlg& save) {
        save.Edit()->setText("Green");
        save.accept();
    });
    dialog->OnSave();
    ASSERT_EQ(m_fake.beamPaths.size(), 1u);
    auto& stored = *m_fake.beamPaths[0];
    // The fallback "x" tells a stored empty text from a value that was not written or is not a
    // text: in those cases the comparison with "" fails.
    EXPECT_EQ(stored.Value(BeamPath::DetectorFilterName.id, 1).toString().valueOr("x"), "");
    EXPECT_EQ(stored.Value(BeamPath::DetectorName.id, 1).toString().valueOr("x"), "");
    EXPECT_EQ(dialog->Combo()->currentText(), "Green");
}

TEST_F(BeamPathDialogTest, SavingUnderANameThatMethodsUseKeepsTheSaveDialogOpen) {
    m_fake.AddBeamPath("Shared");
    // A method that refers to the beam path is what makes its name unusable for saving here.
    m_fake.AddMethod("Dye A", "Shared");
    auto dialog = Open<CBeamPathDlg>();
    CBeamPathDrawing& drawing = *dialog->Drawing();
    drawing.SetPartText(BeamPathPart::MainSplitter, "HFT 1");
    drawing.SetPartText(BeamPathPart::Dichroic, "NFT 545");
    drawing.SetPartText(BeamPathPart::Filter1, "LP 1");
    drawing.SetPartText(BeamPathPart::Filter2, "BP 2");
    // Both lines are on because of the true dichroic. Without them the save would already be
    // refused for the missing line and the check of the name would not be reached.
    dialog->LaserBox(0)->setChecked(true);
    dialog->LaserBox(1)->setChecked(true);
    bool stayedOpen = false;
    InSaveDialog([&](CSaveNameDlg& save) {
        save.Edit()->setText("Shared");
        save.accept();
        // Read before reject, which closes the dialog and lets OnSave return.
        stayedOpen = save.isVisible();
        save.reject();
    });
    dialog->OnSave();
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(m_fake.beamPaths.size(), 1u);
    // Besides adding no second beam path, the refused save must not have touched the existing one:
    // no call for its filter name was made.
    EXPECT_EQ(m_fake.beamPaths[0]->CallsTo(BeamPath::DetectorFilterName.id), 0);
}

} // namespace
} // namespace fluctor
