// The sample form.
#include <pinhole/program/controls/ui/tests/sample_form.h>

#include <pinhole/program/controls/ui/program_bitmaps.h>
#include <pinhole/program/controls/ui/program_fonts.h>

namespace irisett::test_support {

namespace {

// Returns the texture's id only after registering the pictures. Used in the initialiser of form,
// it makes sure the texture is available when the form's constructor receives the id.
int Registered() {
    RegisterProgramBitmaps();
    return kTextureBitmap;
}

} // namespace

// The controls are children of the form, which deletes them; the raw pointers here are valid only
// as long as it lives.
SampleForm::SampleForm() : form(Registered()) {
    form.setFont(FormFont());
    // All positions below are fixed for this size: the status bar starts at 440 - 24 = 416 and
    // does not follow a later resize.
    form.resize(600, 440);
    caption = new CXCaptionBox("Current Settings", &form);
    caption->setGeometry(10, 10, 280, 120);
    label = new QLabel("Laser", &form);
    label->setGeometry(20, 40, 60, 16);
    red = new CXValueEdit(&form);
    red->setReadOnly(true);
    red->setText("NFT 999");
    red->SetColorMode(0);
    red->setGeometry(90, 40, 120, 20);
    black = new CXValueEdit(&form);
    black->setReadOnly(true);
    black->setText("HFT 488");
    black->setGeometry(90, 66, 120, 20);
    for (std::size_t i = 0; i < lamps.size(); ++i) {
        lamps[i] = new CXStatCtrl(QString("C%1").arg(i + 1), &form);
        lamps[i]->setGeometry(220, 40 + 20 * static_cast<int>(i), 50, 12);
        // Each lamp's state is its index, so lamps[1] starts in state 1, as the lamp test expects.
        lamps[i]->SetState(static_cast<std::int32_t>(i));
    }
    protocol = new CXColorList(0, CXColorListModel::Selection::None, &form);
    protocol->setGeometry(10, 140, 280, 120);
    protocol->AddLine("Connect to Data Server", 0x800000);
    protocol->AddLine("Can't adjust : no server available", 0x0000FF);
    history = new CXColorList(0, CXColorListModel::Selection::Single, &form);
    history->setGeometry(10, 270, 280, 120);
    history->AddLine("1421  14.05.1999  120  118  ok", 0x008000);
    history->AddLine("2321  15.05.1999  119  134  Ratio too low", 0x0000FF);
    beamPaths = new CXCheckList(&form);
    beamPaths->setGeometry(300, 10, 290, 120);
    const std::int32_t stop[] = {100};
    (void)beamPaths->SetTabStops(stop);
    beamPaths->AddItem("Path A\t14.05.1999", 0xC0FFC0);
    beamPaths->AddItem("Path B\tunknown", 0xC0C0FF);
    // Path A alone starts checked; the check list test relies on both starting values.
    beamPaths->SetCheck(0, true);
    status = new CXStatusBar(&form);
    status->setGeometry(0, 440 - 24, 600, 24);
    status->SetPaneWidth(1, 200);
}

} // namespace irisett::test_support
