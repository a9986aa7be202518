// The pinhole and collimator window.
#include <user-interface/configuration/ui/pinhole_collimator_form.h>

#include <user-interface/hardware-admin/ui/admin_controls.h>
#include <user-interface/hardware-admin/ui/collimator_panel.h>
#include <user-interface/hardware-admin/ui/pinhole_panel.h>
#include <user-interface/shell/ui/bmp_fill_functions.h>
#include <user-interface/shell/ui/form_positions.h>
#include <user-interface/shell/ui/form_tools.h>
#include <user-interface/shell/ui/picture_store.h>
#include <user-interface/shell/ui/shell_forms.h>

#include <platform/ui/twips.h>

#include <cstdio>
#include <exception>

namespace kyr710 {
namespace {

using platform::placeTwips;

// The summaries' light yellow (&H0080FFFF&).
constexpr std::uint32_t kSummaryYellow = 0x0080FFFF;
// Both outer frames share this width and start at 60 twips, so the pinhole and collimator parts
// line up under each other.
constexpr int kPinholeCollimatorFormFrameWidth = 6975;
constexpr int kPinholeFrameHeight = 5400;
// Follows from the pinhole frame: it starts at 60 and is 5400 high, so it ends at 5460, and 60
// twips of gap give 5520. A change of kPinholeFrameHeight has to be carried over here by hand.
constexpr int kCollimatorFrameTop = 5520;
constexpr int kCollimatorFrameHeight = 3570;
// Measured inside each outer frame. The choice frame from ChoiceFrame ends at 180 + 960 = 1140, so
// the panel starts 60 twips below it.
constexpr int kPanelTop = 1200;

// A slot's failure ends there: nothing crosses the event loop.
template <class Action>
void Guard(const char* what, const Action& action) {
    try {
        // The action runs before Guard returns, so callers may capture locals by reference. A
        // throw skips the rest of the action but undoes nothing that it has already done.
        action();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "kyr710: PinholeCollimatorForm %s: %s\n", what, error.what());
    }
}

// The choice frame of one part: its caption, its drop-down list and its summary.
QGroupBox* ChoiceFrame(QWidget* parent, const char* name, platform::Label*& caption,
                       platform::ComboBox*& list, const char* listName, platform::Label*& summary,
                       const char* summaryName) {
    // The frame belongs to `parent`, and the two labels and the list belong to the frame, so Qt's
    // parent chain deletes them. The reference parameters hand the three children back to the
    // form's public members.
    auto* frame = new QGroupBox(parent);
    frame->setObjectName(name);
    // The bold font is meant for the frame's title alone. Qt children inherit their parent
    // widget's font, which is why each child below gets `parent`'s plain font set explicitly.
    QFont bold = frame->font();
    bold.setBold(true);
    frame->setFont(bold);
    placeTwips(*frame, 120, 180, 5850, 960);
    caption = new platform::Label(frame, "Description:");
    caption->setFont(parent->font());
    placeTwips(*caption, 120, 300, 1080, 255);
    list = new platform::ComboBox(frame);
    list->setObjectName(listName);
    list->setFont(parent->font());
    placeTwips(*list, 1200, 255, 4500, 315);
    // The control's own name serves as its first text; ShowLists replaces it with the model's
    // summary when the window loads.
    summary = new platform::Label(frame, summaryName);
    summary->setObjectName(summaryName);
    summary->setFont(parent->font());
    summary->setBackColor(kSummaryYellow);
    // A label does not paint its background colour by itself, so without this the yellow would not
    // appear.
    summary->setAutoFillBackground(true);
    summary->setFrameStyle(QFrame::Box | QFrame::Plain);
    placeTwips(*summary, 120, 630, 5610, 255);
    return frame;
}

} // namespace

// The two panel models are declared before m_model in the class, so they exist before it receives
// this form as its IPinholeCollimatorPanels. Its calls through that interface end in those panel
// models, so the declaration order has to stay as it is.
PinholeCollimatorForm::PinholeCollimatorForm(ShellForms& forms, AdminPanelShared& shared)
    : m_forms(forms), m_pinholeModel(forms.Functions().State(), shared),
      m_collimatorModel(forms.Functions().State(), shared),
      m_model(forms.Functions().State(), shared.names, *this) {
    setObjectName("PinholeCollimatorForm");
    setCaption(kPinholeCollimatorCaption);
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    setWindowFlag(Qt::WindowMinimizeButtonHint, false);
    SetFormFace(*this);
    setTwipsSize(kPinholeCollimatorFormWidth, kPinholeCollimatorFormHeight);

    PinholeFrame = new platform::PackFrame(this);
    PinholeFrame->setObjectName("PinholeFrame");
    placeTwips(*PinholeFrame, 60, 60, kPinholeCollimatorFormFrameWidth, kPinholeFrameHeight);
    Frame1 = ChoiceFrame(PinholeFrame, "Frame1", Label1, CmbPinhole, "CmbPinhole", LPinholeSummary,
                         "LPinholeSummary");
    User_Pinhole1 = new PinholePanel(PinholeFrame, m_pinholeModel, forms.Functions().State());
    // The panel keeps the size it already has; just its position is set, below the choice frame.
    const QRect pinholePlace = platform::twipsGeometry(*User_Pinhole1);
    placeTwips(*User_Pinhole1, 120, kPanelTop, pinholePlace.width(), pinholePlace.height());
    CmdClose = new platform::PackButton(PinholeFrame);
    CmdClose->setObjectName("CmdClose");
    CmdClose->setCaption("Close");
    // Fits to the right of the choice frame, which ends at 120 + 5850 = 5970. The button spans
    // 6090 to 6840, inside the frame's width of 6975.
    placeTwips(*CmdClose, 6090, 240, 750, 750);

    CollimatorFrame = new platform::PackFrame(this);
    CollimatorFrame->setObjectName("CollimatorFrame");
    placeTwips(*CollimatorFrame, 60, kCollimatorFrameTop, kPinholeCollimatorFormFrameWidth,
               kCollimatorFrameHeight);
    Frame2 = ChoiceFrame(CollimatorFrame, "Frame2", Label3, CmbCollimator, "CmbCollimator",
                         LCollimatorSummary, "LCollimatorSummary");
    User_Collimator1 = new CollimatorPanel(CollimatorFrame, m_collimatorModel);
    const QRect collimatorPlace = platform::twipsGeometry(*User_Collimator1);
    placeTwips(*User_Collimator1, 120, kPanelTop, collimatorPlace.width(),
               collimatorPlace.height());

    // Gives the pinhole panel a way to switch controls that lie outside it: the window's close
    // button and the pinhole list. The collimator list is not among them.
    User_Pinhole1->SetHostControls([this](bool enabled) { CmdClose->setEnabled(enabled); },
                                   [this](bool enabled) { CmbPinhole->setEnabled(enabled); });
    connect(CmbPinhole, &platform::ComboBox::listIndexChanged, this, [this](int index) {
        // ShowLists sets the list's index itself and raises m_drawing while it does. Without this
        // test such a change would be taken for a user's pick and would lead back into ShowLists.
        if (m_drawing == 0)
            Guard("CmbPinhole", [this, index] {
                m_model.PickPinhole(index);
                // Reads both choices back from the model, so the list and the summary show what
                // the model settled on rather than what was clicked. If the pick throws, this step
                // is skipped and the controls stay as they were.
                ShowLists();
            });
    });
    connect(CmbCollimator, &platform::ComboBox::listIndexChanged, this, [this](int index) {
        if (m_drawing == 0)
            Guard("CmbCollimator", [this, index] {
                m_model.PickCollimator(index);
                ShowLists();
            });
    });
    connect(CmdClose, &platform::PackButton::clicked, this, [this] { Close(); });
}

PinholeCollimatorForm::~PinholeCollimatorForm() {
    // Finds children at every depth. With their signals blocked, nothing they emit while being
    // torn down can reach the lambdas connected in the constructor.
    for (QObject* child : findChildren<QObject*>())
        child->blockSignals(true);
    // Drops the change callbacks before the panels go, so that a model cannot notify a panel that
    // is already deleted.
    m_pinholeModel.SetChanged(nullptr);
    m_collimatorModel.SetChanged(nullptr);
    // The panels are their models' hosts and take themselves off them as they go: they go
    // while the models are still there.
    delete User_Pinhole1;
    // Deleting a child widget also takes it out of its Qt parent, so the frame does not delete it
    // a second time. Left to Qt, the panels would go in the base class's destructor, after the
    // model members have already been destroyed.
    User_Pinhole1 = nullptr;
    delete User_Collimator1;
    User_Collimator1 = nullptr;
}

void PinholeCollimatorForm::onLoad() {
    SetFormIcon(*this);
    TilePictureOnForm(*this, ShellPicture(picture::kImgBack));
    RestoreFormPosition(*this, m_forms.Functions().State());
    // A failing load is reported and the window still opens, with the lines below showing whatever
    // the model holds by then.
    Guard("Load", [this] { m_model.Load(); });
    // Has to follow the load, because the visibility and the height both come from the loaded
    // model. The size set in the constructor is just the starting value.
    CollimatorFrame->setVisible(m_model.CollimatorFrameVisible());
    setTwipsSize(kPinholeCollimatorFormWidth, m_model.HeightTwips());
    ShowLists();
}

void PinholeCollimatorForm::onUnload(bool& cancel, UnloadMode /*mode*/) {
    // The pinhole adjustment runs below this close: the window stays until it has ended.
    if (m_pinholeModel.Running()) {
        // Returns before anything is released or saved, so a refused close leaves the panel and
        // the model as they were.
        cancel = true;
        return;
    }
    // The panel lets go of its prerequisites while the model is still loaded; the model is
    // unloaded last.
    User_Pinhole1->DestroyPrerequisites();
    SaveFormPosition(*this, m_forms.Functions().State());
    m_model.Unload();
}

void PinholeCollimatorForm::onDeactivate() {
    // The position is also stored whenever the window loses activation or focus, not just when it
    // unloads.
    SaveFormPosition(*this, m_forms.Functions().State());
}

void PinholeCollimatorForm::onLostFocus() {
    SaveFormPosition(*this, m_forms.Functions().State());
}

void PinholeCollimatorForm::Close() {
    // Tested before hiding: onUnload would refuse during an adjustment, and a window hidden first
    // would then stay loaded but out of sight.
    if (m_pinholeModel.Running())
        return;
    hide();
    (void)unload();
}

void PinholeCollimatorForm::Update(const FullEvent& event) {
    // Hands the event to the form's model; the parts meant for a panel come back through
    // UpdatePinhole and UpdateCollimator below. The lists are not redrawn here: ShowLists runs
    // after a load and after a pick.
    Guard("Update",
          [&] { m_model.Update(event.code, event.objectName, event.propertyCode, event.value); });
}

void PinholeCollimatorForm::ShowLists() {
    // While the count is above 0 the lists' handlers return at once. For one call it goes 0, 1, 0;
    // being a count and not a flag, it would stay raised through a nested call until the outer one
    // ends.
    ++m_drawing;
    const auto& pinholes = m_model.Pinholes();
    admin_controls::SetList(*CmbPinhole, pinholes.names, pinholes.index);
    LPinholeSummary->setText(QString::fromStdString(pinholes.summary));
    const auto& collimators = m_model.Collimators();
    admin_controls::SetList(*CmbCollimator, collimators.names, collimators.index);
    LCollimatorSummary->setText(QString::fromStdString(collimators.summary));
    --m_drawing;
}

// ---- the panels -------------------------------------------------------------------------------

void PinholeCollimatorForm::ChoosePinhole(const Object& pinhole) {
    // The form is just the relay between m_model and the panel models, which do not know each
    // other. The interface is inherited privately, so outside code cannot call these overrides
    // through the form.
    m_pinholeModel.Choose(pinhole);
}

void PinholeCollimatorForm::UpdatePinhole(std::int32_t code, std::int32_t subCode,
                                          const std::string& name, const platform::Variant& value) {
    m_pinholeModel.UpdateEvent(code, subCode, name, value);
}

void PinholeCollimatorForm::ChooseCollimator(const Object& collimator) {
    m_collimatorModel.Choose(collimator);
}

void PinholeCollimatorForm::UpdateCollimator(std::int32_t subCode, const std::string& name,
                                             const platform::Variant& value) {
    // Unlike the pinhole's event, this one carries no main code, just the sub-code, the object
    // name and the value.
    m_collimatorModel.Update(subCode, name, value);
}

} // namespace kyr710
