// The About window: its header, its list of versions and its closing.
#include <user-interface/shell/ui/about_form.h>

#include <user-interface/shell/ui/arial_font.h>

#include <user-interface/shell/about_list.h>
#include <user-interface/shell/late_call.h>
#include <user-interface/shell/ui/bmp_fill_functions.h>
#include <user-interface/shell/ui/form_positions.h>
#include <user-interface/shell/ui/form_tools.h>
#include <user-interface/shell/ui/picture_store.h>
#include <user-interface/shell/ui/shell_forms.h>
#include <user-interface/shell/version_texts.h>

#include <automation/interface/kyr7_info_rows.h>

#include <platform/ui/forms/picture_box.h>
#include <platform/ui/forms/shapes.h>
#include <platform/ui/twips.h>

#include <QFont>

namespace kyr710 {
namespace {

using platform::placeTwips;

// Twips, used for both headers and for the list frame below them. At 96 dpi a pixel is 15 twips,
// so 8115 is 541 pixels; with the left margin of 120 it ends at 8235, inside the 8355 of Picture2.
constexpr int kHeaderWidth = 8115;
constexpr int kHeaderHeight = 2205;
constexpr const char* kMaker = "Vebo Halmo";
constexpr const char* kCredit = "Written for the Vebo Halmo confocal microscope suite.";
constexpr const char* kNotices[] = {
    "\u00a9 Vebo Halmo Microscope Systems. All rights reserved.",
    "This program is protected by copyright law and international treaties.",
};

} // namespace

// Builds the controls once, without any version text; onLoad fills the captions and the list.
// Picture2 has to exist before the headers and the frame, which take it as their parent.
AboutForm::AboutForm(ShellForms& forms) : m_forms(forms) {
    setObjectName("AboutForm");
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    // Closing must not make Qt delete the object: its lifetime stays with whoever holds it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    QFont font("MS Sans Serif");
    font.setPointSizeF(8.25);
    font.setBold(true);
    setFont(font);
    // Picture2 takes 8355 of the 9225 width and the Close button the next 810, which leaves 60
    // free at the right edge.
    setTwipsSize(9225, 8550);
    Picture2 = new platform::PictureBox(this);
    Picture2->setObjectName("Picture2");
    Picture2->setBorderStyle(0);
    placeTwips(*Picture2, 0, 0, 8355, 8550);
    connect(Picture2, &platform::PictureBox::clicked, this, [this] { CloseWindow(); });
    // BuildHeader stores the new label in LVersion through its reference parameter, so the member
    // is unset before this call.
    Panel3D1 = BuildHeader("Panel3D1", LVersion, true);
    placeTwips(*Panel3D1, 120, 120, kHeaderWidth, kHeaderHeight);
    // Below the visible area until a correlation-only system shows it.
    Panel3D2 = BuildHeader("Panel3D2", LVersion2, false);
    placeTwips(*Panel3D2, 120, 9000, kHeaderWidth, kHeaderHeight);
    // Hidden explicitly, since Qt would otherwise show the panel together with its parent; onLoad
    // has to call show() as well as move it.
    Panel3D2->hide();
    Frame3 = new platform::PackFrame(Picture2);
    Frame3->setObjectName("Frame3");
    // The header ends at 120 + 2205 = 2325, so the frame starts 75 below it; it ends at 2400 +
    // 5955 = 8355, still above the form's lower edge at 8550.
    placeTwips(*Frame3, 120, 2400, kHeaderWidth, 5955);
    AboutList = new platform::ListBox(Frame3);
    AboutList->setObjectName("AboutList");
    // Display only: a disabled list takes no selection and no keyboard focus.
    AboutList->setEnabled(false);
    AboutList->setFont(QFont("DejaVu Sans Mono", 9));
    placeTwips(*AboutList, 120, 240, kHeaderWidth - 240, 5595);
    Close = new platform::PackButton(this);
    Close->setObjectName("Close");
    Close->setCaption("Close");
    placeTwips(*Close, 8355, 120, 810, 435);
    connect(Close, &platform::PackButton::clicked, this, [this] { CloseWindow(); });
}

// Returns the panel unplaced, for the caller to position. All parts are children of the panel, so
// hiding or moving it takes them along. `version` receives an empty label that onLoad captions.
platform::PackFrame* AboutForm::BuildHeader(const char* name, platform::Label*& version,
                                            bool credits) {
    auto* panel = new platform::PackFrame(Picture2);
    panel->setObjectName(name);
    auto* logo = new platform::PictureBox(panel);
    logo->setBorderStyle(0);
    placeTwips(*logo, 150, 150, 1200, 1200);
    // The picture is requested in the logo's current size, so the placement has to come first.
    logo->setPicture(StorePicture(picture::kLogo, logo->size()));
    auto* maker = new platform::Label(panel, kMaker);
    maker->setFont(Arial(26.25, false));
    maker->setForeColor(0x00808080);
    placeTwips(*maker, 1500, 120, 5000, 720);
    auto* rule = new platform::Line(panel);
    rule->setTwipsPoints(1500, 900, 7900, 900);
    rule->setBorderColor(0x00808080);
    version = new platform::Label(panel);
    version->setFont(Arial(9, false));
    placeTwips(*version, 1500, 990, 6400, 285);
    // Running top of the text rows, 270 apart. With credits the credit stands at 1320 and the
    // notices at 1590 and 1860, the last ending at 2115 within the height of 2205; without credits
    // the notices move up to 1320 and 1590.
    int top = 1320;
    if (credits) {
        auto* icon = new platform::PictureBox(panel);
        icon->setBorderStyle(0);
        placeTwips(*icon, 7380, 150, 480, 480);
        icon->setPicture(StorePicture(picture::kFormIcon, icon->size()));
        auto* credit = new platform::Label(panel, kCredit);
        credit->setFont(Arial(8.25, false));
        placeTwips(*credit, 1500, top, 6400, 255);
        top += 270;
    }
    for (const char* notice : kNotices) {
        auto* text = new platform::Label(panel, QString::fromUtf8(notice));
        text->setFont(Arial(8.25, false));
        placeTwips(*text, 1500, top, 6400, 255);
        top += 270;
    }
    return panel;
}

void AboutForm::onLoad() {
    const ShellState& state = m_forms.Functions().State();
    SetFormIcon(*this);
    RestoreFormPosition(*this, state);
    TilePictureOnForm(*this, ShellPicture(picture::kImgBack));
    m_forms.Guarded([&] {
        setCaption(QString::fromStdString(AboutCaption(state.kyr7Info)));
        const QString version =
            QString::fromStdString(AboutVersionText(state.kyr7Info, state.productText));
        using kyr7vba::IKyr7Info;
        // Only FCS without KYR gets the second header. With both, or with neither, the first one
        // stays and takes the version.
        if (Call<IKyr7Info::IsFCS>(state.kyr7Info) && !Call<IKyr7Info::IsKYR>(state.kyr7Info)) {
            LVersion2->setCaption(version);
            Panel3D1->hide();
            // The first header's place is read back rather than repeated as numbers; hiding a
            // widget does not change its geometry.
            const QRect header = platform::twipsGeometry(*Panel3D1);
            placeTwips(*Panel3D2, header.left(), header.top(), header.width(), header.height());
            Panel3D2->show();
        } else {
            LVersion->setCaption(version);
        }
    });
    FillAboutList();
}

// Clearing first lets a repeated call replace the lines instead of appending them. `lines` lives
// outside the guarded call, so if the collecting does not complete, nothing is added and the list
// stays empty.
void AboutForm::FillAboutList() {
    AboutList->clearList();
    std::vector<std::string> lines;
    m_forms.Guarded(
        [&] { lines = AboutListLines(m_forms.Functions().State(), SuiteProgramVersion()); });
    for (const std::string& line : lines)
        AboutList->addListItem(QString::fromStdString(line));
}

std::vector<std::string> AboutForm::Lines() const {
    std::vector<std::string> lines;
    for (int i = 0; i < AboutList->listCount(); ++i)
        lines.push_back(AboutList->list(i).toStdString());
    return lines;
}

// Shared by the click on Picture2 and the Close button. The window is out of sight before the
// unload begins, and the unload's result is not needed here.
void AboutForm::CloseWindow() {
    hide();
    (void)unload();
}

// Leaves `cancel` untouched, so this handler does not hold up the closing.
void AboutForm::onUnload(bool& /*cancel*/, UnloadMode /*mode*/) {
    SaveFormPosition(*this, m_forms.Functions().State());
}

// Saving here and on loss of focus records the position while the window is still open, not just
// when it unloads.
void AboutForm::onDeactivate() {
    SaveFormPosition(*this, m_forms.Functions().State());
}

void AboutForm::onLostFocus() {
    SaveFormPosition(*this, m_forms.Functions().State());
}

} // namespace kyr710
