// Step 0: choosing the examination method.
#include <user-interface/guided/ui/experiment_wizzard_main.h>

#include <user-interface/guided/method_choice.h>
#include <user-interface/guided/ui/guided_pictures.h>
#include <user-interface/guided/ui/method_thumbnail.h>

#include <user-interface/shell/ui/arial_font.h>
#include <user-interface/shell/ui/shell_forms.h>

#include <platform/automation/dispatch.h>
#include <platform/ui/forms/controls.h>
#include <platform/ui/ole_color.h>
#include <platform/ui/pack_controls.h>
#include <platform/ui/twips.h>

#include <QMetaObject>
#include <QPixmap>

namespace kyr710 {
namespace {

// The measures depend on each other. The pool frame ends at 240 + 6600 = 6840, and the hint and
// "Add method ..." start at 7080; the hint is 3480 wide and so ends at 10560, one margin from the
// edge. Downwards the pool frame ends at 6960 and the bottom buttons at 7140 + 450 = 7590.
constexpr int kMainWidth = 10800;
constexpr int kMainHeight = 7800;
constexpr int kMargin = 240;
constexpr int kStandardTop = 840;
constexpr int kStandardHeight = 3480;
// A pitch of 2040 is a button of 1920 and a gap of 120. The frame is 10320 wide and has room for
// five: the fifth starts at 120 + 4 * 2040 = 8280 and ends at 10200. A sixth would stick out.
constexpr int kSlotPitch = 2040;
constexpr int kSlotWidth = 1920;
constexpr int kSlotHeight = 2760;
constexpr int kThumbSide = 1680;
constexpr int kPoolTop = 4440;
constexpr int kPoolHeight = 2520;
constexpr int kPoolWidth = 6600;
constexpr int kBottomTop = 7140;
constexpr int kExperimentWizzardMainButtonWidth = 1500;
constexpr int kExperimentWizzardMainButtonHeight = 450;
constexpr int kIconWidth = 480;
// OLE colours hold blue in the high byte and red in the low one, so this is a dark blue and not a
// dark red.
constexpr platform::OleColor kNameBack = 0x00800000;
constexpr platform::OleColor kLineIconBack = 0x00C0C0C0;

constexpr const char* kHint = "Use 'Add method' to access\nthe experiment pool\n";
constexpr const char* kLoadFailed = "Error: Load Guided Mode";
constexpr const char* kNoStandard = "No standard method";
constexpr const char* kNoFree = "No free method";
constexpr const char* kExperimentWizzardMainNotAvailable = "Guided-mode database not available";

// Names in the method database, passed with a method's id to find its picture. Standard methods
// and pool methods use the same three.
constexpr const char* kTable = "Recordings";
constexpr const char* kKeyField = "IDRecording";
constexpr const char* kPictureField = "Thumbnail";

} // namespace

// The base class has already made the title, "Next" and "Cancel"; here they are only moved to fit
// this window's own size. The rest of the controls are made here and stay empty until onLoad.
ExperimentWizzardMain::ExperimentWizzardMain(ShellForms& forms, GlobGuide& glob,
                                             IMethodSources& sources)
    : GuideStepForm(forms, glob, GuideWindow::Main), m_sources(sources) {
    setTwipsSize(kMainWidth, kMainHeight);
    // Looked up by object name, so a base window without such a note is simply left as it is.
    if (QWidget* note = findChild<QWidget*>("LNote"))
        note->hide();
    platform::placeTwips(*LTitle, kMargin, 240, kMainWidth - 2 * kMargin, 480);

    Frame2 = new platform::PackFrame(this);
    Frame2->setObjectName("Frame2");
    Frame2->setCaption("Standard Methods");
    platform::placeTwips(*Frame2, kMargin, kStandardTop, kMainWidth - 2 * kMargin, kStandardHeight);
    for (int slot = 0; slot < kStandardMethodCount; ++slot) {
        auto* button = new platform::PackButton(Frame2);
        button->setObjectName(QString("StandardMethod%1").arg(slot));
        platform::placeTwips(*button, 120 + slot * kSlotPitch, 480, kSlotWidth, kSlotHeight);
        auto* thumb = new MethodThumbnail(button);
        thumb->setObjectName(QString("KyrBmp1_%1").arg(slot));
        platform::placeTwips(*thumb, (kSlotWidth - kThumbSide) / 2, 120, kThumbSide, kThumbSide);
        auto* name = new platform::Label(button);
        name->setObjectName(QString("StdName%1").arg(slot));
        name->setFont(Arial(11, false));
        name->setWordWrap(true);
        name->setAlignment(Qt::AlignCenter);
        // The label covers part of the button. Without this it would take the mouse clicks meant
        // for the button beneath.
        name->setAttribute(Qt::WA_TransparentForMouseEvents);
        // With its button as buddy the label reads "&" marks as a button's caption does: "&&"
        // shows one "&", a single "&" marks the key that moves the focus to the button.
        name->setBuddy(button);
        platform::placeTwips(*name, 60, 1920, kSlotWidth - 120, 720);
        StandardMethod[slot] = button;
        KyrBmp1[slot] = thumb;
        StdName[slot] = name;
        // The slot is captured by value, since the loop variable is gone by the time of a click.
        connect(button, &platform::PackButton::clicked, this,
                [this, slot] { OnStandardClick(slot); });
    }

    Frame3 = new platform::PackFrame(this);
    Frame3->setObjectName("Frame3");
    Frame3->setCaption("! User Defined ");
    platform::placeTwips(*Frame3, kMargin, kPoolTop, kPoolWidth, kPoolHeight);
    FreeList = new platform::ListBox(Frame3);
    FreeList->setObjectName("FreeList");
    platform::placeTwips(*FreeList, 120, 360, 3240, kPoolHeight - 480);
    // Fires for a change made by code as well as by a person. LoadMethods therefore blocks the
    // list's signals, and OnStandardClick sets m_ignoreListClick before it clears the selection.
    connect(FreeList, &platform::ListBox::listIndexChanged, this,
            [this](int row) { OnListClick(row); });
    connect(FreeList, &QListWidget::itemDoubleClicked, this, [this] { OnListDoubleClick(); });

    Frame1 = new QWidget(Frame3);
    Frame1->setObjectName("Frame1");
    platform::placeTwips(*Frame1, 3480, 240, kPoolWidth - 3600, kPoolHeight - 360);
    auto* preview = new platform::Label(Frame1, "Preview");
    preview->setObjectName("Label2_1");
    preview->setFont(Arial(12, true));
    platform::placeTwips(*preview, 0, 0, 1440, 300);
    Thumbnail = new MethodThumbnail(Frame1);
    Thumbnail->setObjectName("Thumbnail");
    platform::placeTwips(*Thumbnail, 0, 360, 1440, 1440);
    auto* scanLabel = new platform::Label(Frame1, "Scan Mode");
    scanLabel->setObjectName("Label3");
    scanLabel->setFont(Arial(9.75, true));
    platform::placeTwips(*scanLabel, 1560, 0, 1440, 300);
    for (int i = 0; i < 3; ++i) {
        auto* pic = new platform::Label(Frame1);
        pic->setObjectName(QString("ScanTypePic%1").arg(i));
        pic->setAlignment(Qt::AlignCenter);
        // Three icons of 480 fill 1440, from 1560 to the frame's inner width of 3000, which is
        // also the width of the words below them.
        platform::placeTwips(*pic, 1560 + i * kIconWidth, 420, kIconWidth, kIconWidth);
        pic->hide();
        ScanTypePic[i] = pic;
    }
    LScanMode = new platform::Label(Frame1);
    LScanMode->setObjectName("LScanMode");
    // Small enough that the longest words ("         Line Time") fit under the three icons.
    LScanMode->setFont(QFont("Monospace", 6));
    platform::placeTwips(*LScanMode, 1560, 960, 1440, 300);

    Label1 = new platform::Label(this);
    Label1->setObjectName("Label1");
    platform::placeTwips(*Label1, kPoolWidth + 2 * kMargin, kPoolTop + 240, 3480, 900);
    AddMethod = new platform::PackButton(this);
    AddMethod->setObjectName("AddMethod");
    AddMethod->setCaption("Add method ...");
    platform::placeTwips(*AddMethod, kPoolWidth + 2 * kMargin, kPoolTop + 1320, 2040,
                         kExperimentWizzardMainButtonHeight);
    connect(AddMethod, &platform::PackButton::clicked, this, [this] { OnAddMethod(); });

    Previous = new platform::PackButton(this);
    Previous->setObjectName("Previous");
    Previous->setCaption("<< Previous");
    // Step 0 has nothing before it, so the button is there for the look of the row and is not
    // enabled by the code of this window.
    Previous->setEnabled(false);
    platform::placeTwips(*Previous, kMargin, kBottomTop, kExperimentWizzardMainButtonWidth,
                         kExperimentWizzardMainButtonHeight);
    platform::placeTwips(*CmdNext, kMargin + kExperimentWizzardMainButtonWidth + 180, kBottomTop,
                         kExperimentWizzardMainButtonWidth, kExperimentWizzardMainButtonHeight);
    platform::placeTwips(*CmdCancel, kMainWidth - kMargin - kExperimentWizzardMainButtonWidth,
                         kBottomTop, kExperimentWizzardMainButtonWidth,
                         kExperimentWizzardMainButtonHeight);
}

void ExperimentWizzardMain::onLoad() {
    GuideStepForm::onLoad();
    Label1->setCaption(kHint);
    // Turns a failed automation call into a message and a way out of guided mode. Other exceptions
    // are not caught here.
    try {
        LoadMethods();
    } catch (const platform::DispatchException&) {
        m_forms.Functions().ToolsModule().ShowInfoMessage(kLoadFailed, "");
        // As "Cancel", once the load has ended.
        QMetaObject::invokeMethod(
            this, [this] { m_glob.LeaveGuidedMode(0); }, Qt::QueuedConnection);
    }
    // Runs after a failed load too. "Next" becomes available only when a pool method has been
    // applied, and a hidden preview tells OnStandardClick that no pool method is being shown.
    CmdNext->setEnabled(false);
    Thumbnail->hide();
}

// Reads the stored selection, checks it against the database and shows the outcome. The first
// three calls can throw; the guide's methods are replaced only after them, so a failure there
// leaves the earlier selection in place.
void ExperimentWizzardMain::LoadMethods() {
    const MethodSelection stored = m_sources.MethodListStore().Read();
    IMethodDatabase& database = m_sources.OpenMethodDatabase();
    const MethodChoice choice = LoadMethodChoice(stored, database);
    GuideState& guide = m_glob.Guide();
    // Later handlers use the slot number and the list row as indexes into this selection. The
    // captions and the pool names shown below must therefore keep its order.
    guide.methods = choice.selection;
    const std::string path = database.DatabaseName();
    for (int slot = 0; slot < kStandardMethodCount; ++slot) {
        StdName[slot]->setCaption(QString::fromStdString(choice.captions[slot]));
        StandardMethod[slot]->setEnabled(choice.enabled[slot]);
        // A slot without a usable method is cleared, so that no picture from an earlier load stays
        // on a disabled button.
        if (choice.enabled[slot])
            KyrBmp1[slot]->LoadPicture(path, kTable, kKeyField, choice.selection.standard[slot],
                                       kPictureField);
        else
            KyrBmp1[slot]->Clear();
    }
    ResetNames();
    // Without this, clearing and filling the list could call OnListClick, which opens the database
    // and applies a method nobody chose. The block lasts to the end of the method.
    const QSignalBlocker quiet(FreeList);
    FreeList->clearList();
    for (const std::string& name : choice.poolNames)
        FreeList->addListItem(QString::fromStdString(name));
}

void ExperimentWizzardMain::showEvent(QShowEvent* event) {
    // A flag left set from an earlier visit would make the window ignore the person's first click
    // in the list.
    m_ignoreListClick = false;
    // GoOn stores the position when the window is left, so it comes back there. The move is made
    // before the base class handles the showing.
    const TwipsPoint place = m_glob.Guide().formPosition;
    moveTwips(place.left, place.top);
    GuideStepForm::showEvent(event);
}

// Takes back on every slot the background, box and text colour that OnStandardClick gives the
// chosen one, so there is no need to know which slot was marked.
void ExperimentWizzardMain::ResetNames() {
    for (platform::Label* name : StdName) {
        name->setAutoFillBackground(false);
        name->setFrameShape(QFrame::NoFrame);
        name->setForeColor(0x80000012); // button text
    }
}

// For a database call that fails. A database that answers but does not hold the method gets "No
// standard method" or "No free method" from the callers instead.
void ExperimentWizzardMain::DatabaseNotAvailable() {
    m_forms.Functions().ToolsModule().ShowInfoMessage(kExperimentWizzardMainNotAvailable, "");
}

// The common end of a click on a standard method, a double click in the list and "Next". The
// callers must have applied the method before, as this only moves from step 0 to step 1.
void ExperimentWizzardMain::GoOn() {
    GuideState& guide = m_glob.Guide();
    // Stored before step 1 is opened, while this window still stands where the person left it.
    guide.formPosition = Place();
    bool shown = false;
    // There are two ways to fail: an exception, for which Guarded returns false, and an empty
    // result from ShowStep, which leaves shown false. In both cases this window stays visible and
    // can be used again.
    if (!m_forms.Guarded([&] { shown = m_glob.ShowStep(1).has_value(); }) || !shown)
        return;
    (void)m_forms.Guarded([&] { m_glob.Windows().StepMenu().SetButtonStatus(0); });
    // Hidden only now that step 1 is up, so the person is not left without a window if that step
    // fails to open.
    hide();
    // Reached only when step 1 is shown; the early return above leaves the flag as it was.
    m_glob.State().eventsReady = true;
}

// Marks the slot, drops any choice in the pool list, applies the method and goes straight on to
// step 1, without waiting for "Next".
void ExperimentWizzardMain::OnStandardClick(int slot) {
    GuideState& guide = m_glob.Guide();
    (void)m_forms.Guarded([&] { m_glob.Windows().StepMenu().Close(); });
    ResetNames();
    platform::Label* chosen = StdName[slot];
    chosen->setAutoFillBackground(true);
    chosen->setBackColor(kNameBack);
    chosen->setFrameShape(QFrame::Box);
    chosen->setForeColor(0x8000000E); // highlight text
    // Paints at once. The database work that follows keeps the event loop waiting, and an ordinary
    // update would show the mark only after it.
    chosen->repaint();
    // Clearing first keeps at most one flag set: after slot 0 and then slot 2, only slot 2 is
    // true.
    guide.standardMethodChosen.fill(false);
    guide.standardMethodChosen[slot] = true;
    // A visible preview means that a pool method was chosen before. Setting the index to -1 calls
    // OnListClick, and the flag makes that call stop after it has cleared the icons and words. The
    // flag has to be set before the index.
    if (Thumbnail->isVisible()) {
        CmdNext->setEnabled(false);
        m_ignoreListClick = true;
        FreeList->setListIndex(-1);
        Thumbnail->hide();
    }
    const std::int32_t id = guide.methods.standard[slot];
    try {
        // An id the database does not know ends here, with the step list unchanged and step 0
        // still open.
        if (!m_sources.OpenMethodDatabase().MoveID(id)) {
            m_forms.Functions().ToolsModule().ShowInfoMessage(kNoStandard, "");
            return;
        }
        // Writes the method into the shared state and gives the list of steps. Both must be in
        // place before GoOn opens step 1.
        guide.stepList = ApplyMethod(m_glob.State(), guide, id);
    } catch (const platform::DispatchException&) {
        DatabaseNotAvailable();
        return;
    }
    guide.method.name = chosen->caption().toStdString();
    GoOn();
}

void ExperimentWizzardMain::OnListClick(int row) {
    // Everything that belongs to the row chosen before is cleared first, so each early return
    // below leaves no old icons or words and keeps "Next" disabled.
    for (platform::Label* pic : ScanTypePic)
        pic->hide();
    LScanMode->setCaption("");
    CmdNext->setEnabled(false);
    (void)m_forms.Guarded([&] { m_glob.Windows().StepMenu().Close(); });
    // Used up by a single call: it skips the change made by OnStandardClick, and the next real
    // click works again.
    if (m_ignoreListClick) {
        m_ignoreListClick = false;
        return;
    }
    GuideState& guide = m_glob.Guide();
    // Row -1, meaning no selection, and a row past the end of the pool both stop here, before the
    // row is used as an index.
    if (row < 0 || static_cast<std::size_t>(row) >= guide.methods.pool.size())
        return;
    const std::int32_t id = guide.methods.pool[static_cast<std::size_t>(row)];
    ScanTypeView view;
    try {
        IMethodDatabase& database = m_sources.OpenMethodDatabase();
        Thumbnail->show();
        Thumbnail->LoadPicture(database.DatabaseName(), kTable, kKeyField, id, kPictureField);
        if (!database.MoveID(id)) {
            m_forms.Functions().ToolsModule().ShowInfoMessage(kNoFree, "");
            return;
        }
        // AppliedScanType reads the state that ApplyMethod has just written, so the two lines
        // cannot change places.
        guide.stepList = ApplyMethod(m_glob.State(), guide, id);
        view = AppliedScanType(m_glob.State(), guide);
    } catch (const platform::DispatchException&) {
        DatabaseNotAvailable();
        return;
    }
    guide.method.name = FreeList->text().toStdString();
    ShowScanType(view);
    // Comes last, so "Next" is enabled only for a method that was found and applied without an
    // error.
    CmdNext->setEnabled(true);
}

void ExperimentWizzardMain::ShowScanType(const ScanTypeView& view) {
    for (std::size_t i = 0; i < ScanTypePic.size(); ++i) {
        platform::Label* pic = ScanTypePic[i];
        const ScanTypeIcon icon = view.icons[i];
        // Set for each icon both ways, so a label that showed the line icon before loses its grey
        // background when it now shows another one.
        pic->setAutoFillBackground(icon == ScanTypeIcon::Line);
        if (icon == ScanTypeIcon::Line)
            pic->setBackColor(kLineIconBack);
        pic->setPixmap(ScanTypeImage(icon));
        // An icon of None hides its label, so a method may fill fewer than three places.
        pic->setVisible(icon != ScanTypeIcon::None);
    }
    LScanMode->setCaption(QString::fromStdString(view.words));
}

void ExperimentWizzardMain::OnListDoubleClick() {
    const int row = FreeList->listIndex();
    GuideState& guide = m_glob.Guide();
    // A double click without a chosen row, or on one without a name, does nothing. It returns
    // before "Next" is touched, so the button keeps its state.
    if (FreeList->text().isEmpty() || row < 0 ||
        static_cast<std::size_t>(row) >= guide.methods.pool.size())
        return;
    // Off while the database is asked. If the method is missing or the call fails, it stays off,
    // as the method could not be applied again.
    CmdNext->setEnabled(false);
    const std::int32_t id = guide.methods.pool[static_cast<std::size_t>(row)];
    try {
        if (!m_sources.OpenMethodDatabase().MoveID(id)) {
            m_forms.Functions().ToolsModule().ShowInfoMessage(kNoFree, "");
            return;
        }
        // Applies the method itself and does not rely on the single click before it, whose
        // database call may have failed.
        guide.stepList = ApplyMethod(m_glob.State(), guide, id);
    } catch (const platform::DispatchException&) {
        DatabaseNotAvailable();
        return;
    }
    CmdNext->setEnabled(true);
    GoOn();
}

// Takes the place of the base class's OnNext, which is not called. The method was applied when its
// row was clicked, as "Next" is enabled only then, so just the name is left to store.
void ExperimentWizzardMain::OnNext() {
    (void)m_forms.Guarded([&] { m_glob.Windows().StepMenu().Close(); });
    ResetNames();
    m_glob.Guide().method.name = FreeList->text().toStdString();
    GoOn();
}

// Hands over to the window for loading methods. This one is unloaded and not hidden as in GoOn, so
// it goes through onLoad when it opens again and reads the method list anew.
void ExperimentWizzardMain::OnAddMethod() {
    try {
        m_glob.ShowWaitBox();
        m_sources.ShowMethodLoading();
    } catch (const std::exception&) {
        // Leaves before the unload, so the person can still choose among the methods already
        // listed.
        return; // silently, step 0 stays
    }
    (void)unload();
}

} // namespace kyr710
