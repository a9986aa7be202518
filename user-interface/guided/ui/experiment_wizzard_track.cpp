// The step menu window.
#include <user-interface/guided/ui/experiment_wizzard_track.h>

#include <user-interface/guided/ui/guide_step_form.h>

#include <QApplication>

#include <user-interface/guided/ui/guide_step_form.h>
#include <user-interface/guided/ui/guided_pictures.h>

#include <user-interface/shell/ui/arial_font.h>
#include <user-interface/shell/ui/bmp_fill_functions.h>
#include <user-interface/shell/ui/form_positions.h>
#include <user-interface/shell/ui/picture_store.h>
#include <user-interface/shell/ui/shell_forms.h>

#include <platform/ui/forms/controls.h>
#include <platform/ui/forms/picture_box.h>
#include <platform/ui/forms/screen.h>
#include <platform/ui/ole_color.h>
#include <platform/ui/pack_controls.h>
#include <platform/ui/twips.h>

#include <QStyleOptionButton>
#include <QStylePainter>

namespace kyr710 {
namespace {

constexpr platform::OleColor kPanelGrey = 0x00C0C0C0;
constexpr platform::OleColor kHighlight = 0x00C0FFC0;
// In an OLE colour the set high bit marks a system colour index instead of a mixed colour, so this
// follows the desktop's button face.
constexpr platform::OleColor kButtonFace = 0x8000000F;
constexpr platform::OleColor kBulletGrey = 0x00808080;
constexpr platform::OleColor kBulletGreen = 0x0000C000;
// OLE colours hold red in the lowest byte, so this is pure red, not blue.
constexpr platform::OleColor kBulletRed = 0x000000FF;
// The window's client area; its frame makes it 3570 wide.
constexpr int kClientWidth = 3510;
// Wider than the client area, so its right edge is cut off by the window. The inner picture does
// fit: 60 + 3390 = 3450, which leaves 60 of the 3510 on the right as on the left.
constexpr int kPicture1Width = 3585;
constexpr int kPicture2Left = 60;
constexpr int kExperimentWizzardTrackButtonWidth = 3390;
constexpr int kBulletSide = 210;
constexpr int kBesideGap = 240;

// None and Grey look the same. The return after the switch gives grey for a value outside the
// listed ones, so a new bullet kind stays grey until it gets its own case.
platform::OleColor BulletColour(MenuBullet bullet) {
    switch (bullet) {
    case MenuBullet::None:
    case MenuBullet::Grey:
        return kBulletGrey;
    case MenuBullet::Green:
        return kBulletGreen;
    case MenuBullet::Red:
        return kBulletRed;
    }
    return kBulletGrey;
}

// A menu button: its picture at the left edge, over the blanks its caption begins with, and the
// caption left-aligned after them.
class StepMenuButton final : public platform::PackButton {
public:
    using PackButton::PackButton;

protected:
    void paintEvent(QPaintEvent* /*event*/) override {
        QStylePainter painter(this);
        QStyleOptionButton option;
        initStyleOption(&option);
        // Text and icon are cleared so that the style paints the bare button; otherwise it would
        // draw its own centred caption under the one drawn below.
        option.text.clear();
        option.icon = QIcon();
        painter.drawControl(QStyle::CE_PushButton, option);
        constexpr int kMargin = 4;
        const QPixmap shown = picture();
        // Centred vertically: a picture 24 high in a button 40 high starts at (40 - 24) / 2 = 8.
        painter.drawPixmap(kMargin, (height() - shown.height()) / 2, shown);
        // The caption starts at the same margin as the picture and is drawn over it, so its
        // leading blanks must be at least as wide as the picture. The mnemonic flag turns an
        // ampersand into an underline, and a disabled button gets the disabled text look, though
        // its picture is unchanged.
        painter.drawItemText(rect().adjusted(kMargin, 0, -kMargin, 0),
                             Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, palette(),
                             isEnabled(), text(), QPalette::ButtonText);
    }
};

} // namespace

ExperimentWizzardTrack::~ExperimentWizzardTrack() = default;

// Builds the controls but no model. m_model is created in onLoad, so the methods that use it,
// SetButtonStatus among them, need a loaded window.
ExperimentWizzardTrack::ExperimentWizzardTrack(ShellForms& forms, GlobGuide& glob)
    : m_forms(forms), m_glob(glob) {
    setObjectName("ExperimentWizzardTrack");
    setCaption(kStepMenuCaption);
    setFont(Arial(9.75, true));
    // A fixed tool window without a close box, not in the task bar.
    setWindowFlags(Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    const StepMenuDesign design;
    setTwipsSize(kClientWidth, design.innerHeight);
    BuildControls();
}

// Buttons are children of Picture2, while bullets and check boxes are children of Picture1. Their
// tops are thus measured from different origins, which is why a layout row carries separate tops
// for each. The rows get their places later, in LayOut.
void ExperimentWizzardTrack::BuildControls() {
    const StepMenuDesign design;
    Picture1 = new platform::PictureBox(this);
    Picture1->setObjectName("Picture1");
    Picture1->setBorderStyle(0);
    Picture1->setBackColor(kPanelGrey);
    platform::placeTwips(*Picture1, 0, design.picture1Top, kPicture1Width, design.picture1Height);
    Picture2 = new platform::PictureBox(Picture1);
    Picture2->setObjectName("Picture2");
    Picture2->setBorderStyle(0);
    Picture2->setBackColor(kPanelGrey);
    platform::placeTwips(*Picture2, kPicture2Left, design.picture2Top,
                         kExperimentWizzardTrackButtonWidth, design.picture2Height);
    for (int entry = 0; entry < kMenuEntryCount; ++entry) {
        auto* button = new StepMenuButton(Picture2);
        button->setObjectName(QString("Buttons(%1)").arg(entry));
        Buttons.add(entry, button);
        auto* bullet = new platform::PictureBox(Picture1);
        bullet->setObjectName(QString("Bullet(%1)").arg(entry));
        bullet->setBorderStyle(0);
        Bullet.add(entry, bullet);
        auto* check = new platform::CheckBox(Picture1);
        check->setObjectName(QString("Check(%1)").arg(entry));
        Check.add(entry, check);
    }
    Buttons.on(&platform::PackButton::clicked, [this](int entry, bool) { OnButton(entry); });
    Check.on(&platform::CheckBox::clicked, [this](int entry, bool) {
        // The release writes the list after the click turned the button.
        m_model->CheckClick(entry);
        m_model->CheckRelease(entry);
        // Redraw is enough here. LayOut would tick every listed box again and undo the click just
        // made.
        Redraw();
    });
}

// The order matters: the stored position is restored before it is tested against the step windows,
// and the model must exist before LayOut and Redraw read it. Each load starts with a new model, so
// the state of an earlier one is gone.
void ExperimentWizzardTrack::onLoad() {
    RestoreFormPosition(*this, m_forms.Functions().State());
    KeepClearOfTheSteps();
    const QImage tile = ShellPicture(picture::kImgBack);
    TilePictureOnForm(*this, tile);
    TilePictureOnObject(*Picture1, tile);
    for (int entry = 0; entry < kMenuEntryCount; ++entry) {
        Buttons[entry]->setCaption(kStepMenuCaptions[static_cast<std::size_t>(entry)]);
        Buttons[entry]->setPicture(TrackWinImage(entry));
    }
    m_model = std::make_unique<StepMenu>(m_glob, StepMenuDesign{});
    LayOut();
    Redraw();
}

void ExperimentWizzardTrack::KeepClearOfTheSteps() {
    // A menu over the step windows would hide their controls: it goes beside them when the
    // screen has room there.
    // The step windows differ in size: the area is that of the save step, which the menu first
    // comes up with, and of steps 1-5 on view (step 0 only hides behind them).
    const TwipsPoint steps = m_glob.Guide().formPosition;
    QRect stepArea(steps.left, steps.top, kSaveStepWidth, kSaveStepHeight);
    // Qt lists hidden top-level windows too, and windows of other kinds, this menu included. The
    // cast yields null for those, and the visibility test drops the steps not on view.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (const auto* step = qobject_cast<GuideStepForm*>(window);
            step != nullptr && step->Step() != 0 && step->isVisible())
            stepArea = stepArea.united(step->twipsGeometry());
    // Left plus width is used because QRect::right() is one less than that for integer rectangles.
    // With a left of 300 and a width of 8000 the menu would go to 300 + 8000 + 240 = 8540.
    const int besideLeft = stepArea.left() + stepArea.width() + kBesideGap;
    // Moves the menu only if it overlaps and fits. At 8540 it needs a screen at least 8540 + 3510
    // = 12050 twips wide; on a narrower one it stays where it was, over the steps.
    if (twipsGeometry().intersects(stepArea) &&
        besideLeft + kClientWidth <= platform::Screen::widthTwips())
        moveTwips(besideLeft, steps.top);
}

// Applies the model's row layout to the controls, then shrinks or grows both pictures and the
// window to match, replacing the design heights set at construction.
void ExperimentWizzardTrack::LayOut() {
    const StepMenuLayout& layout = m_model->Layout();
    for (int entry = 0; entry < kMenuEntryCount; ++entry) {
        const StepMenuLayout::Entry& row = layout.entries[static_cast<std::size_t>(entry)];
        Buttons[entry]->setVisible(row.listed);
        Bullet[entry]->setVisible(row.listed);
        Check[entry]->setVisible(row.listed);
        // An unlisted entry is just hidden; its controls keep their old places and its box its old
        // tick.
        if (!row.listed)
            continue;
        // Each listed box starts ticked. Setting it from code does not raise Qt's clicked signal,
        // so the check handler and the model are not involved.
        Check[entry]->setChecked(true);
        platform::placeTwips(*Buttons[entry], 0, row.buttonTop, kExperimentWizzardTrackButtonWidth,
                             kStepMenuRowPitch);
        platform::placeTwips(*Bullet[entry], kStepMenuEditorLeft, row.bulletTop, kBulletSide,
                             kBulletSide);
        platform::placeTwips(*Check[entry], kStepMenuEditorLeft, row.checkTop, kBulletSide,
                             kBulletSide);
    }
    const StepMenuDesign design;
    platform::placeTwips(*Picture2, kPicture2Left, design.picture2Top,
                         kExperimentWizzardTrackButtonWidth, layout.picture2Height);
    platform::placeTwips(*Picture1, 0, design.picture1Top, kPicture1Width, layout.picture1Height);
    setTwipsSize(kClientWidth, layout.windowHeight);
}

// Brings colours, enabled state and bullets in line with the model without moving anything. It
// must follow each change to the model that affects them, as no change is reported to this window.
void ExperimentWizzardTrack::Redraw() {
    for (int entry = 0; entry < kMenuEntryCount; ++entry) {
        platform::setBackColor(*Buttons[entry],
                               m_model->IsHighlighted(entry) ? kHighlight : kButtonFace);
        Buttons[entry]->setEnabled(m_model->IsEnabled(entry));
        Bullet[entry]->setBackColor(BulletColour(m_model->Bullet(entry)));
    }
}

// The model takes the step first, because Redraw shows whatever the model holds at that moment.
void ExperimentWizzardTrack::SetButtonStatus(int step) {
    m_model->SetButtonStatus(step);
    Redraw();
}

void ExperimentWizzardTrack::OnButton(int entry) {
    // This window may close while the jump runs; the model goes with it only later.
    (void)m_forms.Guarded([&] { m_model->ButtonClick(entry); });
    // The jump may have unloaded this window, in which case there is nothing left to redraw. The
    // result of Guarded is ignored, so a window still loaded is redrawn after a failed jump as
    // well.
    if (isLoaded())
        Redraw();
}

// A close by the user is refused and saves nothing. Other ways of unloading store the position,
// which the next onLoad restores; that includes a place chosen by KeepClearOfTheSteps.
void ExperimentWizzardTrack::onUnload(bool& cancel, UnloadMode mode) {
    if (mode == UnloadMode::CloseBox) {
        cancel = true;
        return;
    }
    SaveFormPosition(*this, m_forms.Functions().State());
}

} // namespace kyr710
