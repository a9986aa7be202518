// The favourite objectives window.
#include <user-interface/configuration/ui/favourite_objectives.h>

#include <user-interface/shell/ui/bmp_fill_functions.h>
#include <user-interface/shell/ui/form_positions.h>
#include <user-interface/shell/ui/form_tools.h>
#include <user-interface/shell/ui/picture_store.h>
#include <user-interface/shell/ui/shell_forms.h>

#include <platform/ui/twips.h>

#include <QEvent>
#include <QSignalBlocker>

namespace kyr710 {
namespace {

// Keeps the window in step with its model: user actions that change the model run through Act,
// which calls the model and then redraws the lists and buttons from its Display. Events from
// outside take the same path through Update, and onLoad fills the window the first time. The
// widgets hold no state of their own, so a new control needs both a handler that calls the model
// and a line in ShowModel. The redraw blocks the signals of the lists it writes, as their handlers
// would otherwise start another redraw.
template <class List>
void FavouriteObjectivesShowEntries(List& list, const std::vector<std::string>& entries,
                                    int index) {
    const QSignalBlocker quiet(list);
    bool same = list.listCount() == static_cast<int>(entries.size());
    // The counts are compared first, so entries[k] stays in range. With {A, B} shown and {A, C}
    // wanted, k = 1 ends the loop and the whole list is refilled.
    for (int k = 0; same && k < list.listCount(); ++k)
        same = list.list(k).toStdString() == entries[static_cast<std::size_t>(k)];
    if (!same) {
        list.clearList();
        for (const std::string& entry : entries)
            list.addListItem(QString::fromStdString(entry));
    }
    (void)list.setListIndex(index);
}

} // namespace

// m_names is declared before m_model in the class, so it is already constructed when the model
// receives it.
FavouriteObjectives::FavouriteObjectives(ShellForms& forms, std::function<void()> showNewObjective)
    : m_forms(forms), m_showNewObjective(std::move(showNewObjective)),
      m_model(forms.Functions().State(), m_names, forms.Functions().ToolsModule()) {
    setObjectName("FavouriteObjectives");
    setCaption("Favourite Objectives");
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowFlag(Qt::Tool, true);
    SetFormFace(*this);
    setTwipsSize(7170, 4275);

    Frame2 = new platform::PackFrame(this);
    Frame2->setObjectName("Frame2");
    platform::placeTwips(*Frame2, 120, 60, 5100, 3720);
    auto* idLabel = new platform::Label(Frame2, "ID");
    platform::placeTwips(*idLabel, 120, 240, 1800, 255);
    Potential = new platform::ComboBox(Frame2);
    Potential->setObjectName("Potential");
    Potential->setEnabled(false);
    platform::placeTwips(*Potential, 120, 480, 1800, 315);
    auto* nameLabel = new platform::Label(Frame2, "Objective Name");
    platform::placeTwips(*nameLabel, 2040, 240, 3000, 255);
    ObName = new platform::ComboBox(Frame2);
    ObName->setObjectName("ObName");
    ObName->setEnabled(false);
    platform::placeTwips(*ObName, 2040, 480, 2940, 315);
    FavouriteList = new platform::ListBox(Frame2);
    FavouriteList->setObjectName("FavouriteList");
    platform::placeTwips(*FavouriteList, 120, 960, 4860, 2640);
    // eventFilter sees the focus events of these two boxes only because the filter is installed
    // here.
    for (QWidget* list : {static_cast<QWidget*>(Potential), static_cast<QWidget*>(ObName)})
        list->installEventFilter(this);

    const auto button = [this](const char* name, const char* caption, int top) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        // The frame ends at 120 + 5100 = 5220 twips, so a button at 5340 leaves a gap of 120, and
        // 5340 + 1710 = 7050 leaves the same margin at the right edge.
        platform::placeTwips(*b, 5340, top, 1710, 375);
        return b;
    };
    CmdApply = button("CmdApply", "Apply", 540);
    CmdApply->setEnabled(false);
    CmdRemove = button("CmdRemove", "Remove", 1020);
    CmdRemove->setEnabled(false);
    BAddNew = button("BAddNew", "Add / Remove New", 1500);
    CmdClose = new platform::PackButton(this);
    CmdClose->setObjectName("CmdClose");
    CmdClose->setCaption("Close");
    platform::placeTwips(*CmdClose, 5340, 3000, 1710, 780);

    // A negative index means that no entry is chosen, and the model is not told of it.
    connect(FavouriteList, &platform::ListBox::listIndexChanged, this, [this](int index) {
        if (index >= 0)
            Act([&] { m_model.PickFavourite(index); });
    });
    // Both boxes report to PickCatalogue and are set from the one catalogueIndex, so row k must
    // mean the same objective in both.
    for (platform::ComboBox* list : {Potential, ObName})
        connect(list, &platform::ComboBox::listIndexChanged, this, [this](int index) {
            if (index >= 0)
                Act([&] { m_model.PickCatalogue(index); });
        });
    connect(CmdApply, &QPushButton::clicked, this, [this] {
        Act([&] { m_model.Apply(); });
        // Focus is asked for after Act, because the redraw decides whether Potential is enabled
        // and Qt gives no focus to a disabled widget.
        Potential->setFocus();
    });
    connect(CmdRemove, &QPushButton::clicked, this, [this] { Act([&] { m_model.Remove(); }); });
    connect(BAddNew, &QPushButton::clicked, this, [this] {
        // Calling an empty std::function throws, so a window built without the callback ignores
        // the click.
        if (m_showNewObjective)
            m_showNewObjective();
    });
    connect(CmdClose, &platform::PackButton::clicked, this, [this] { (void)unload(); });
}

bool FavouriteObjectives::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn && (watched == Potential || watched == ObName))
        Act([&] { m_model.FocusCatalogue(); });
    // The event goes on to the base class, so the box still handles its own focus.
    return platform::Form::eventFilter(watched, event);
}

template <class Action>
void FavouriteObjectives::Act(const Action& action) {
    // The action must finish before the redraw, which reads the model's new state.
    action();
    ShowModel();
}

void FavouriteObjectives::ShowModel() {
    const FavouriteObjectivesModel::Display& d = m_model.Shown();
    FavouriteObjectivesShowEntries(*FavouriteList, d.favourites, d.favouriteIndex);
    FavouriteObjectivesShowEntries(*Potential, d.potentials, d.catalogueIndex);
    FavouriteObjectivesShowEntries(*ObName, d.names, d.catalogueIndex);
    Potential->setEnabled(d.catalogueEnabled);
    ObName->setEnabled(d.catalogueEnabled);
    CmdApply->setEnabled(d.applyEnabled);
    CmdRemove->setEnabled(d.removeEnabled);
}

void FavouriteObjectives::Update(const FullEvent& event) {
    // The model is told whether the window is visible; the redraw follows either way and leaves
    // lists with equal entries unfilled.
    m_model.Update(isVisible(), event.objectName, event.propertyCode);
    ShowModel();
}

void FavouriteObjectives::onLoad() {
    SetFormIcon(*this);
    TilePictureOnForm(*this, ShellPicture(picture::kImgBack));
    RestoreFormPosition(*this, m_forms.Functions().State());
    Act([this] { m_model.Load(); });
    // The flag is set once the model is loaded and shown; onUnload clears it.
    m_forms.Functions().State().open.favouriteObjectives = true;
}

// cancel is left untouched, so this handler does not stop the window from closing.
void FavouriteObjectives::onUnload(bool& /*cancel*/, UnloadMode /*mode*/) {
    m_forms.Functions().State().open.favouriteObjectives = false;
    SaveFormPosition(*this, m_forms.Functions().State());
}

} // namespace kyr710
