// The method loading dialog.
#include <user-interface/guided/ui/record_load.h>

#include <user-interface/guided/glob_guide.h>
#include <user-interface/guided/ui/guided_pictures.h>

#include <user-interface/shell/ui/arial_font.h>
#include <user-interface/shell/ui/bmp_fill_functions.h>
#include <user-interface/shell/ui/form_positions.h>
#include <user-interface/shell/ui/form_tools.h>
#include <user-interface/shell/ui/picture_store.h>
#include <user-interface/shell/ui/shell_forms.h>

#include <platform/automation/dispatch.h>
#include <platform/ui/forms/controls.h>
#include <platform/ui/ole_color.h>
#include <platform/ui/pack_controls.h>
#include <platform/ui/twips.h>

#include <QListWidget>
#include <QPlainTextEdit>
#include <QSignalBlocker>

namespace kyr710 {
namespace {

// Shows the methods held by a MethodPoolEditor in a list, passes the user's marks to it, and on
// leaving either stores the selection or puts the loaded state back before step 0 appears. onLoad
// fills the editor from the database and the list from the editor, so list row n is entry n
// throughout. A row change runs ShowEntry, which moves the editor and then redraws through
// ShowRecord (texts, read from the database) and ShowMarks (icons and options, read from the
// editor). Close and Cancel leave through BackToStepZero, and onUnload does the actual return to
// step 0.
constexpr int kRecordLoadWidth = 8400;
constexpr int kRecordLoadHeight = 5400;
constexpr platform::OleColor kBoxGrey = 0x00E0E0E0;
constexpr const char* kRecordLoadNotAvailable = "Guided-mode database not available";
constexpr const char* kNotSaved = "Method list not saved";

// The empty icon for None matters as much as the pictures: ShowMarks sets an icon on each row, and
// this one wipes a mark that was taken away. The return after the switch covers a value outside
// the three enumerators.
QIcon IconOf(MethodMark mark) {
    switch (mark) {
    case MethodMark::None:
        return {};
    case MethodMark::Standard:
        return QIcon(TrackWinImage(0));
    case MethodMark::User:
        return QIcon(TrackWinImage(6));
    }
    return {};
}

} // namespace

RecordLoad::RecordLoad(ShellForms& forms, GlobGuide& glob, IMethodSources& sources)
    : m_forms(forms), m_glob(glob), m_sources(sources), m_editor(glob.Guide().methods) {
    setObjectName("RecordLoad");
    setCaption("Select Method To Add");
    setFont(Arial(8.25, false));
    setTwipsSize(kRecordLoadWidth, kRecordLoadHeight);

    auto label = [this](const char* name, const char* text, int left, int top) {
        auto* l = new platform::Label(this, text);
        l->setObjectName(name);
        platform::placeTwips(*l, left, top, 2400, 240);
    };
    label("Label1", "Name", 240, 120);
    LVRecording = new QListWidget(this);
    LVRecording->setObjectName("LVRecording");
    LVRecording->setIconSize(QSize(16, 16));
    platform::placeTwips(*LVRecording, 240, 360, 3600, 4080);
    label("Label2", "Description", 4080, 120);
    auto box = [this](const char* name, int top) {
        auto* edit = new QPlainTextEdit(this);
        edit->setObjectName(name);
        // The text comes only from ShowRecord; typing here would have nowhere to go.
        edit->setReadOnly(true);
        edit->setEnabled(false);
        platform::setBackColor(*edit, kBoxGrey);
        platform::placeTwips(*edit, 4080, top, 4080, 1320);
        return edit;
    };
    EdDescription = box("EdDescription", 360);
    label("Label3", "Notes", 4080, 1800);
    EdNotes = box("EdNotes", 2040);
    auto option = [this](const char* name, const char* caption, int top) {
        auto* button = new platform::PackOptionButton(this);
        button->setObjectName(name);
        button->setCaption(caption);
        // clicked(bool) carries the checked state only for a checkable button and is false
        // otherwise, and the two handlers below pass that state on as "on".
        button->setCheckable(true);
        platform::placeTwips(*button, 4080, top, 2880, 360);
        return button;
    };
    OptBtMarkStandard = option("OptBtMarkStandard", "Standard method", 3480);
    OptBtMarkUser = option("OptBtMarkUser", "User method", 3960);
    BtnOk = new platform::PackButton(this);
    BtnOk->setObjectName("BtnOk");
    BtnOk->setCaption("Close");
    platform::placeTwips(*BtnOk, 4080, 4680, 1500, 450);
    BtnCancel = new platform::PackButton(this);
    BtnCancel->setObjectName("BtnCancel");
    BtnCancel->setCaption("Cancel");
    platform::placeTwips(*BtnCancel, 6660, 4680, 1500, 450);

    // Fires for mouse, keyboard and program changes alike, and with -1 when no row is current,
    // which ShowEntry has to cope with.
    connect(LVRecording, &QListWidget::currentRowChanged, this,
            [this](int row) { ShowEntry(row); });
    // The row is passed on directly as the entry index, which holds only while the list keeps the
    // order in which onLoad added the entries. Sorting the list would mark the wrong method.
    connect(LVRecording, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        m_editor.MakeUserMethod(static_cast<std::size_t>(LVRecording->row(item)));
        ShowMarks();
    });
    // clicked comes from the user's press and not from a state set by code, so ShowMarks can
    // update the options without marking again.
    connect(OptBtMarkStandard, &QAbstractButton::clicked, this, [this](bool on) {
        m_editor.MarkStandard(on);
        ShowMarks();
    });
    connect(OptBtMarkUser, &QAbstractButton::clicked, this, [this](bool on) {
        m_editor.MarkUser(on);
        ShowMarks();
    });
    connect(BtnOk, &platform::PackButton::clicked, this, [this] { OnClose(); });
    connect(BtnCancel, &platform::PackButton::clicked, this, [this] { OnCancel(); });
}

void RecordLoad::onLoad() {
    RestoreFormPosition(*this, m_forms.Functions().State());
    TilePictureOnForm(*this, ShellPicture(picture::kImgBack));
    SetFormIcon(*this);
    StyleControls(*this);
    // Held to the end of the function: filling the list and setting its row would otherwise run
    // ShowEntry through currentRowChanged. The two Show calls at the end do that work once, when
    // the list is complete.
    const QSignalBlocker quiet(LVRecording);
    try {
        m_editor.Load(m_sources.OpenMethodDatabase());
    } catch (const platform::DispatchException&) {
        // The entries read so far are listed, without a copy to go back to.
    }
    for (const MethodPoolEditor::Entry& entry : m_editor.Entries())
        LVRecording->addItem(QString::fromStdString(entry.name));
    // Without a current entry no row is selected, and ShowRecord returns at once, leaving both
    // text boxes empty.
    if (m_editor.Current())
        LVRecording->setCurrentRow(static_cast<int>(*m_editor.Current()));
    ShowRecord();
    ShowMarks();
}

void RecordLoad::showEvent(QShowEvent* event) {
    platform::Form::showEvent(event);
    m_glob.CloseWaitBox();
    LVRecording->setFocus();
}

void RecordLoad::ShowEntry(int row) {
    // Cleared before the row is tested, so that row -1, or a record that MoveID cannot find,
    // leaves empty boxes and not the texts of the method shown before.
    EdDescription->clear();
    EdNotes->clear();
    if (row < 0 || static_cast<std::size_t>(row) >= m_editor.Entries().size())
        return;
    // Makes the row the editor's current entry first, because ShowRecord and ShowMarks take no row
    // and read the editor's state.
    m_editor.Show(static_cast<std::size_t>(row));
    ShowRecord();
    ShowMarks();
}

// Reads the current entry's texts at each call, none are cached. MoveID has to come before
// Description and Notes, since it selects the record they are read from. If Notes throws after
// Description has succeeded, the description stays visible beside the message.
void RecordLoad::ShowRecord() {
    const auto current = m_editor.Current();
    if (!current)
        return;
    try {
        IMethodDatabase& database = m_sources.OpenMethodDatabase();
        if (!database.MoveID(m_editor.Entries()[*current].id))
            return;
        EdDescription->setPlainText(QString::fromStdString(database.Description()));
        EdNotes->setPlainText(QString::fromStdString(database.Notes()));
    } catch (const platform::DispatchException&) {
        m_forms.Functions().ToolsModule().ShowInfoMessage(kRecordLoadNotAvailable, "");
    }
}

void RecordLoad::ShowMarks() {
    // Goes over all rows, not just the current one, so a mark that passes from one method to
    // another is redrawn at both.
    for (int row = 0; row < LVRecording->count(); ++row)
        LVRecording->item(row)->setIcon(IconOf(m_editor.Mark(static_cast<std::size_t>(row))));
    const MarkOptions& options = m_editor.Options();
    const QSignalBlocker quietStandard(OptBtMarkStandard);
    const QSignalBlocker quietUser(OptBtMarkUser);
    OptBtMarkStandard->setValue(options.standardOn);
    OptBtMarkStandard->setEnabled(options.standardEnabled);
    OptBtMarkUser->setValue(options.userOn);
}

void RecordLoad::OnClose() {
    // Storing comes before releasing the database: after a failed Replace the dialog goes on
    // working, and ShowRecord still needs the database for the next row.
    if (!m_sources.MethodListStore().Replace(m_editor.Selection())) {
        m_forms.Functions().ToolsModule().ShowInfoMessage(kNotSaved, "");
        return;
    }
    m_sources.ReleaseMethodDatabase();
    BackToStepZero();
}

void RecordLoad::OnCancel() {
    // Must precede the unload, because onUnload brings up step 0.
    m_editor.RestoreLoaded();
    BackToStepZero();
}

void RecordLoad::BackToStepZero() {
    (void)unload();
}

// Leaves cancel untouched, so closing is not refused here. The position is saved before the
// guided-mode test, which may return early, so it is kept in either case.
void RecordLoad::onUnload(bool& /*cancel*/, UnloadMode /*mode*/) {
    SaveFormPosition(*this, m_forms.Functions().State());
    // Step 0 loads afresh from the stored list, whichever way this was left; not when the
    // program closes its windows on leaving guided mode.
    if (!m_glob.State().guidedMode)
        return;
    try {
        m_glob.StepWindow(0).Show();
    } catch (const std::exception&) {
        // Guided mode has been left meanwhile.
    }
}

} // namespace kyr710
