// The main view: form 101, its handlers and what it shows of the document, engine and run.
#include <pinhole/program/shell/ui/main_view.h>

#include <pinhole/program/shell/main_view_model.h>
#include <pinhole/program/shell/ui/form_101.h>
#include <pinhole/program/shell/ui/main_frame.h>

#include <pinhole/program/controls/colorref.h>
#include <pinhole/program/controls/ui/cx_caption_box.h>
#include <pinhole/program/controls/ui/cx_check_list.h>
#include <pinhole/program/controls/ui/cx_color_list.h>
#include <pinhole/program/controls/ui/cx_curve_plot.h>
#include <pinhole/program/controls/ui/cx_stat_ctrl.h>
#include <pinhole/program/controls/ui/cx_status_bar.h>
#include <pinhole/program/controls/ui/cx_value_edit.h>
#include <pinhole/program/controls/ui/program_bitmaps.h>
#include <pinhole/program/controls/ui/program_fonts.h>

#include <platform/base/answers.h>
#include <platform/sync/report.h>
#include <platform/ui/control_id.h>
#include <platform/ui/message_box.h>

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QThread>
#include <QTimer>
#include <QTimerEvent>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace irisett {

namespace {

// Bitmap number handed to the form view's constructor by Registered().
constexpr int kTextureBitmap = 133;
constexpr std::int32_t kBeamPathTabStop = 100;
constexpr unsigned kBoxInFront = platform::MB_TOPMOST;
constexpr const char* kProgramTitle = "Irisett";

ColorRef Ref(Colour c) {
    return ColorRefOf(c.r, c.g, c.b);
}

QString Q(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// IRISETT_TRACE set: every line, pane and progress text, the button and the plot's big text go
// to standard error as well ("irisett: <what>: <text>"), for whoever watches the program run.
bool Tracing() {
    // The environment is read once, at the first call; changing the variable later has no effect.
    // A variable that is set but empty counts as off.
    static const bool on = [] {
        const char* trace = std::getenv("IRISETT_TRACE");
        return trace != nullptr && *trace != '\0';
    }();
    return on;
}

// The length is passed with the text because a string_view need not end in a null character.
void Trace(const char* what, std::string_view text) {
    if (Tracing())
        std::fprintf(stderr, "irisett: %s: %.*s\n", what, static_cast<int>(text.size()),
                     text.data());
}

// Three decimal numbers with commas, so red 255, green 0, blue 0 reads "255,0,0" in the trace.
std::string ColourName(Colour c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

// Called in the constructor's initializer list, so the bitmaps are registered before the base
// class receives the number of one of them.
int Registered() {
    RegisterProgramBitmaps();
    return kTextureBitmap;
}

// The database's boxes as modal application boxes.
class WindowDatabaseBoxes : public IDatabaseBoxes {
public:
    // The parent is whichever window of the program is active at the moment of the call, so a box
    // opened over another dialog belongs to that dialog.
    int Show(std::string_view text, unsigned type) override {
        return platform::messageBox(text, kProgramTitle, type, QApplication::activeWindow());
    }
    // Help is not displayed: the request is reported with its file and context number, and the
    // caller carries on.
    void ShowHelp(const std::string& file, std::int32_t context) override {
        platform::reportProblem("Irisett: no help viewer for " + file + " (context " +
                                std::to_string(context) + ")");
    }
};

} // namespace

CMainView::CMainView(CMainFrame& frame, ProgramState& program)
    : CXFormView(Registered()), m_frame(frame), m_program(program) {
    setFont(FormFont());
    MakeControls();
}

CMainView::~CMainView() {
    if (m_timer != 0)
        killTimer(m_timer);
}

// Walks the form template once and makes one widget per item. The program's own control classes
// are built here and the rest by createDialogItem; each widget the view needs later is kept in a
// member, found by control id. The lines after the loop use the start button, the newest button,
// the exit button and the path list without a null test, so the template must contain them.
void CMainView::MakeControls() {
    using namespace form101;
    const platform::DialogTemplate& form = MainFormTemplate();
    // Shared by the custom controls: converts dialog units to pixels, attaches the control id, and
    // takes visibility from the template's style, so an item without WS_VISIBLE starts hidden.
    const auto place = [](QWidget* widget, const platform::DialogItem& item) {
        widget->setGeometry(platform::dialogUnitsToPixels(item));
        platform::setControlId(*widget, item.id);
        widget->setVisible((item.style & platform::WS_VISIBLE) != 0);
        return widget;
    };
    for (const platform::DialogItem& item : form.items) {
        const std::string& kind = item.windowClass;
        if (kind == "CXCurvePlot") {
            m_plot = new CXCurvePlot(this);
            place(m_plot, item);
        } else if (kind == "CXCaptionBox") {
            auto* box = new CXCaptionBox(QString::fromStdString(item.title), this);
            place(box, item);
            // Put beneath its siblings, so the box can't cover the controls it surrounds whatever
            // their order in the template.
            box->lower();
        } else if (kind == "CXCheckList") {
            m_paths = new CXCheckList(this);
            place(m_paths, item);
        } else if (kind == "CXColorList") {
            // The history is the one colour list with a selectable line, which FillHistoryList
            // sets. Below, any id other than the history's or the protocol's is taken as the error
            // list.
            const bool history = item.id == kHistoryList;
            auto* list = new CXColorList(0,
                                         history ? CXColorListModel::Selection::Single
                                                 : CXColorListModel::Selection::None,
                                         this);
            place(list, item);
            (item.id == kHistoryList    ? m_history
             : item.id == kProtocolList ? m_protocol
                                        : m_errors) = list;
        } else if (kind == "CXStatCtrl") {
            auto* lamp = new CXStatCtrl({}, this);
            place(lamp, item);
            // Apart from the laser lamp, the id's distance from kOnFirst is the channel: kOnFirst
            // + 2 is stored in m_on[2]. Every other lamp id must therefore lie within kOnFirst to
            // kOnFirst + 3.
            if (item.id == kLaserState)
                m_laserState = lamp;
            else
                m_on[static_cast<std::size_t>(item.id - kOnFirst)] = lamp;
        } else if (kind == "CXValueEdit") {
            auto* edit = new CXValueEdit(this);
            edit->setReadOnly(true);
            place(edit, item);
            const int id = item.id;
            if (id == kCaptionLine) {
                m_caption = edit;
            } else if (id >= kHtFirst && id < kEfFirst + 4) {
                // The grid's ids run down the four channels of a column before the next column
                // starts. Id kHtFirst + 6 gives column 6 / 4 = 1 and channel 6 % 4 = 2. The array
                // has five columns, so the ids from HT to EF must span no more than 20 numbers.
                const int column = (id - kHtFirst) / 4;
                m_texts[static_cast<std::size_t>((id - kHtFirst) % 4)]
                       [static_cast<std::size_t>(column)] = edit;
            } else if (id >= kKeyFirst && id < kKeyFirst + 4) {
                m_keys[static_cast<std::size_t>(id - kKeyFirst)] = edit;
            } else {
                // Placeholder until ShowFilter or ShowLaser writes a value.
                edit->setText("???");
                switch (id) {
                case kSettingLaser:
                    m_laser = edit;
                    break;
                case kSettingEf:
                    // The positions in m_settings must agree with the numeric values of
                    // FilterText, because Setting() casts the enumerator straight to an index.
                    m_settings[0] = edit;
                    break;
                case kSettingHt:
                    m_settings[1] = edit;
                    break;
                case kSettingNt1:
                    m_settings[2] = edit;
                    break;
                case kSettingNt2:
                    m_settings[3] = edit;
                    break;
                // Any id not matched above lands in the last slot, which is NT3; a new value edit
                // in the form needs its own case.
                default:
                    m_settings[4] = edit;
                    break;
                }
            }
        } else {
            QWidget* widget = platform::createDialogItem(*this, item);
            // An item for which no widget was made is skipped, and the member it would have filled
            // stays null.
            if (widget == nullptr)
                continue;
            switch (item.id) {
            case kStartStop:
                // The unchecked casts in this switch rely on the template giving these ids the
                // matching button kind.
                m_start = static_cast<QPushButton*>(widget);
                break;
            case kOnlyNewest:
                m_onlyNewest = static_cast<QPushButton*>(widget);
                break;
            case kExitOff:
                m_exitOff = static_cast<QRadioButton*>(widget);
                break;
            case kExitStandby:
                m_exitStandby = static_cast<QRadioButton*>(widget);
                break;
            case kSelectAll:
                QObject::connect(static_cast<QPushButton*>(widget), &QPushButton::clicked, this,
                                 [this] { OnSelectAll(); });
                break;
            case kUnselectAll:
                QObject::connect(static_cast<QPushButton*>(widget), &QPushButton::clicked, this,
                                 [this] { OnUnselectAll(); });
                break;
            case kRemoveSelected:
                QObject::connect(static_cast<QPushButton*>(widget), &QPushButton::clicked, this,
                                 [this] { OnRemoveSelected(); });
                break;
            default:
                break;
            }
        }
    }
    // The caption doubles as the filter's state: FillHistoryList reads it to choose the entries
    // and OnOnlyNewest toggles it. Changing the text changes which history is listed.
    m_onlyNewest->setText(kOnlyNewestText);
    m_exitOff->setChecked(true);
    QObject::connect(m_start, &QPushButton::clicked, this, [this] { OnStartStop(); });
    QObject::connect(m_onlyNewest, &QPushButton::clicked, this, [this] { OnOnlyNewest(); });
    // The line number passed along is ignored, since the handler asks the list for its selection
    // itself.
    m_paths->onSelectionChanged = [this](std::int32_t) { OnSelchangeBeamPaths(); };
    const QRect size = platform::dialogUnitsToPixels(0, 0, form.cx, form.cy);
    setFixedSize(size.size());
}

// Must come before OnInitialUpdate's queued start-up runs, because OnStartup gives up without a
// document. The run engine is created first since the run is constructed from it.
void CMainView::SetDocument(CDoc& doc) {
    m_doc = &doc;
    m_runEngine = DocumentRunEngine(doc);
    m_run = std::make_unique<CAdjustmentRun>(doc, *m_runEngine, *this, m_program);
    doc.onHistoryChanged = [this] { FillHistoryList(); };
}

void CMainView::OnInitialUpdate() {
    const std::int32_t stops[] = {kBeamPathTabStop};
    (void)m_paths->SetTabStops(stops);
    m_plot->SetGrid(4, 4);
    // A zero timer fires from the event loop, so this function returns and the window can appear
    // before the connecting begins.
    QTimer::singleShot(0, this, [this] { OnStartup(); });
}

// May be called again: the curve is added once and reused, while its range and the plot's readings
// are reset each time.
CXPlotCurve* CMainView::SetUpPlot() {
    if (m_curve == nullptr)
        m_curve = m_plot->AddCurve(0xFFFFFF);
    // The vertical range follows the sample format: format 1 tops out at 255, the largest 8-bit
    // value, any other at 4095, the largest 12-bit value.
    m_curve->SetRange(0, m_program.g_nSampleFormat == 1 ? 255 : 4095, 512);
    m_plot->ShowFocus(0.0);
    m_plot->ShowPinholeY(1.0);
    m_plot->ShowPinholeX(1.0);
    m_plot->ShowAiry(0.0);
    m_plot->ShowIntensity(0);
    m_plot->ShowChannel("#/?");
    m_plot->Redraw();
    return m_curve;
}

// Does its work once. A call without a document leaves the flag unset, so a later call can still
// start up; with one, the flag is set before any work, so a call arriving while this one is still
// running returns at once.
void CMainView::OnStartup() {
    if (m_doc == nullptr || m_startedUp)
        return;
    m_startedUp = true;
    // Paints immediately instead of queuing, so the form is drawn before the connecting below
    // occupies the thread.
    repaint();
    CDoc& doc = *m_doc;
    // A database that is already connected is left alone, and its placements aren't read again
    // here.
    if (doc.Database() == nullptr) {
        if (doc.ConnectDatabase()) {
            ReportLine(*this, LineList::Protocol, "Read Filter Placements in Database", kNavy);
            (void)doc.ReadFilterPlacements();
        } else {
            ReportLine(*this, LineList::Error, "Can't adjust : no database", kRed);
            // Noted rather than returned on: start-up continues, and the server step below treats
            // the flag as a failure too.
            m_program.g_bError = true;
        }
    }
    if (!doc.AreServersConnected()) {
        (void)SetUpPlot();
        m_exitStandby->setChecked(true);
        // ConnectServers stands first in the condition, so the servers are tried even after a
        // database error. The button is disabled if either failed.
        if (!doc.ConnectServers() || m_program.g_bError) {
            SetButton(kStartText, false);
            ReportLine(*this, LineList::Error, "Can't adjust: no server available", kRed);
        } else {
            m_exitOff->setChecked(false);
            // Gives the engine the standby choice preselected above; OnDestroy later replaces it
            // with what the user has chosen.
            if (doc.Engine() != nullptr)
                doc.Engine()->m_bLasersOffOnExit = false;
        }
    }
    (void)doc.ReadHistory();
    if (!doc.GetRegistryPack()) {
        ReportLine(*this, LineList::Error, "Can't adjust : no beam paths in registry", kRed);
        m_program.g_bError = true;
    }
    // Done after the history and the registry have been read, as both calls show what those reads
    // put into the document.
    FillHistoryList();
    OnSelchangeBeamPaths();
    setFocus();
    if (m_timer == 0)
        m_timer = startTimer(kStartupTimerMs);
}

// A list line is used directly as an index into the document's beam paths, so both must keep the
// same order. With no valid selection the caption line is still updated, but the channel grid and
// the window title keep their last contents.
void CMainView::OnSelchangeBeamPaths() {
    if (m_doc == nullptr)
        return;
    const std::int32_t line = m_paths->Selected();
    const BeamPathList& paths = m_doc->BeamPaths();
    const CBeamPath* selected = line >= 0 && static_cast<std::size_t>(line) < paths.size()
                                    ? paths[static_cast<std::size_t>(line)].get()
                                    : nullptr;
    // The run's current entry names the path being adjusted, which may differ from the selected
    // one. CaptionOf receives both; an index outside the list counts as no adjusted path.
    const CChannelEntry* current = m_run ? m_run->CurrentEntry() : nullptr;
    const CBeamPath* adjusted = nullptr;
    if (current != nullptr && current->m_lPathIndex >= 0 &&
        static_cast<std::size_t>(current->m_lPathIndex) < paths.size())
        adjusted = paths[static_cast<std::size_t>(current->m_lPathIndex)].get();
    const BeamPathCaption caption = CaptionOf(selected, adjusted, current);
    m_caption->setText(QString::fromStdString(caption.caption));
    if (selected == nullptr)
        return;
    ShowBeamPath(*selected);
    if (caption.title)
        m_frame.SetDocumentTitle(QString::fromStdString(*caption.title));
}

// Copies the rows computed by ChannelGrid into the controls, one row per channel. The colour mode
// of a text tells whether its item was found (1) or not (0). The row and column counts must not
// exceed the 4 x 5 control arrays.
void CMainView::ShowBeamPath(const CBeamPath& path) {
    const auto grid = ChannelGrid(path);
    for (std::size_t c = 0; c < grid.size(); ++c) {
        const ChannelGridRow& row = grid[c];
        m_on[c]->SetState(row.on ? 1 : 0);
        for (std::size_t t = 0; t < row.texts.size(); ++t) {
            m_texts[c][t]->setText(QString::fromStdString(row.texts[t]));
            m_texts[c][t]->SetColorMode(row.found[t] ? 1 : 0);
        }
        m_keys[c]->setText(QString::fromStdString(row.key));
    }
}

void CMainView::OnSelectAll() {
    if (m_doc == nullptr)
        return;
    // Counts the document's paths, not the list's lines, so the two must match in length.
    for (std::size_t i = 0; i < m_doc->BeamPaths().size(); ++i)
        m_paths->SetCheck(static_cast<std::int32_t>(i), true);
}

void CMainView::OnUnselectAll() {
    if (m_doc == nullptr)
        return;
    for (std::size_t i = 0; i < m_doc->BeamPaths().size(); ++i)
        m_paths->SetCheck(static_cast<std::int32_t>(i), false);
}

void CMainView::OnRemoveSelected() {
    if (m_doc != nullptr)
        m_doc->DeleteBeamPath();
}

void CMainView::OnOnlyNewest() {
    // The caption is toggled before the list is filled because the filling reads it.
    m_onlyNewest->setText(
        QString::fromStdString(ToggleHistoryButton(m_onlyNewest->text().toStdString())));
    FillHistoryList();
}

// Rebuilds the whole list from the document. Drawing is off while lines are added and must be
// switched on again at the end, or the list would stay unpainted.
void CMainView::FillHistoryList() {
    if (m_doc == nullptr)
        return;
    m_history->Clear();
    m_history->SetRedraw(false);
    // The qualification is needed: inside the class the member of the same name hides the free
    // function.
    HistoryListing listing =
        irisett::FillHistoryList(m_doc->History(), m_onlyNewest->text().toStdString(),
                                 m_run ? m_run->CurrentEntry() : nullptr);
    m_history->Reserve(static_cast<std::int32_t>(listing.lines.size()));
    for (HistoryListLine& line : listing.lines)
        (void)m_history->AddUtf8Line(std::move(line.text), Ref(line.colour));
    m_history->Select(listing.selected);
    // A negative selection means no line is selected, and the list then starts at its top.
    m_history->SetTopIndex(listing.selected >= 0 ? listing.selected : 0);
    m_history->SetRedraw(true);
}

void CMainView::OnStartStop() {
    if (m_run)
        m_run->OnStartStop();
}

// Runs every 10 seconds, so a new minute shows in the time pane within about that time. The plot
// redraw and the date happen on the first tick only.
void CMainView::OnTimer() {
    m_frame.OnUpdateTime();
    if (m_firstTick) {
        m_firstTick = false;
        m_plot->Redraw();
        m_frame.OnUpdateDate();
    }
}

// Has to be called while the document and its engine still exist; the destructor doesn't do it.
// Without an engine the choice is dropped.
void CMainView::OnDestroy() {
    if (m_doc != nullptr && m_doc->Engine() != nullptr)
        m_doc->Engine()->m_bLasersOffOnExit = m_exitOff->isChecked();
}

void CMainView::timerEvent(QTimerEvent* event) {
    if (event->timerId() == m_timer)
        OnTimer();
    else
        CXFormView::timerEvent(event);
}

// Escape is taken only while a run is busy and an engine exists. Otherwise it goes to the base
// class like any other key.
void CMainView::keyPressEvent(QKeyEvent* event) {
    // Escape stops a preparation or run as the STOP button does.
    if (event->key() == Qt::Key_Escape && m_run && m_run->Busy() && m_doc != nullptr &&
        m_doc->Engine() != nullptr) {
        m_doc->Engine()->Stop();
        return;
    }
    CXFormView::keyPressEvent(event);
}

// ---- what the document, the engine and the run show ----

void CMainView::AddLine(LineList list, std::string_view text, Colour colour) {
    // Tested here as well as in Trace, so the label string isn't built for each line when tracing
    // is off.
    if (Tracing())
        Trace(((list == LineList::Protocol ? "protocol " : "error ") + ColourName(colour)).c_str(),
              text);
    CXColorList& target = list == LineList::Protocol ? *m_protocol : *m_errors;
    const std::int32_t line = target.AddLine(Q(text), Ref(colour));
    // Scrolls to the line just added, so the latest message is in view.
    target.SetTopIndex(line);
}

void CMainView::Beep() {
    QApplication::beep();
}

void CMainView::Warn(std::string_view text) {
    (void)platform::messageBox(text, kPinholeAdjustmentCaption,
                               platform::MB_OK | platform::MB_ICONWARNING | kBoxInFront, window());
}

void CMainView::StartProgress(std::string_view text, std::int32_t range) {
    (void)m_frame.StatusBar().BeginProgress(Q(text), range);
}

void CMainView::SetProgress(std::int32_t position, std::string_view text) {
    Trace("progress", text);
    (void)m_frame.StatusBar().SetProgress(position, Q(text));
}

void CMainView::EndProgress() {
    (void)m_frame.StatusBar().EndProgress();
}

void CMainView::SetPane(std::string_view text) {
    Trace("pane", text);
    m_frame.StatusBar().SetPaneText(0, Q(text));
}

CXValueEdit& CMainView::Setting(FilterText which) const {
    return *m_settings[static_cast<std::size_t>(which)];
}

void CMainView::ShowFilter(FilterText which, std::string_view text) {
    Setting(which).setText(Q(text));
}

// The wavelength is not displayed but kept for LaserWavelength(). SetLaserWavelength changes the
// same number without touching the name or the lamp.
void CMainView::ShowLaser(std::int32_t wavelength, std::string_view name, std::int32_t state) {
    m_laserWavelength = wavelength;
    m_laser->setText(Q(name));
    m_laserState->SetState(state);
}

void CMainView::ShowIntensity(double intensity) {
    m_plot->ShowIntensity(intensity);
}

void CMainView::ShowFocus(double micrometres) {
    m_plot->ShowFocus(micrometres);
}

void CMainView::ShowPinholeX(std::int32_t position) {
    m_plot->ShowPinholeX(position);
}

void CMainView::ShowPinholeY(std::int32_t position) {
    m_plot->ShowPinholeY(position);
}

void CMainView::ShowAiry(double airyUnits) {
    m_plot->ShowAiry(airyUnits);
}

// Replaces the curve's data with up to n samples counted from the vector's own first index. With
// First() = 1, Last() = 512 and n = 3 it takes elements 1, 2 and 3; an n beyond the end stops at
// Last(). Nothing happens until SetUpPlot has made the curve.
void CMainView::ShowLine(const pinhole::NumVector& line, std::int32_t n) {
    if (m_curve == nullptr || n <= 0)
        return;
    std::vector<double> samples;
    samples.reserve(static_cast<std::size_t>(n));
    for (std::int32_t i = line.First(); i <= line.Last() && i < line.First() + n; ++i)
        samples.push_back(line[i]);
    m_curve->SetData(samples);
}

// Only an explicit Yes counts as agreement; every other answer gives false.
bool CMainView::AskYesNo(std::string_view text, std::string_view caption) {
    return platform::messageBox(text, caption,
                                platform::MB_YESNO | platform::MB_ICONERROR | kBoxInFront,
                                window()) == platform::IDYES;
}

// Uses the same plot message as ShowBigText, so either text replaces the other, and
// HidePlotMessage and ClearBigText each remove whichever is showing.
void CMainView::ShowPlotMessage(std::string_view text, std::int32_t pointSize, Colour colour) {
    m_plot->ShowMessage(text, pointSize, Ref(colour));
}

void CMainView::HidePlotMessage() {
    m_plot->HideMessage();
}

int CMainView::MessageBox(std::string_view text, std::string_view caption, unsigned type) {
    return platform::messageBox(text, caption, type, QApplication::activeWindow());
}

IDatabaseBoxes& CMainView::DatabaseBoxes() {
    // One instance for the whole program, so the returned reference stays valid after the view is
    // gone.
    static WindowDatabaseBoxes boxes;
    return boxes;
}

// Counts nested requests so that Qt's cursor stack gets a single entry. After on, on, off the wait
// cursor stays; the second off restores the old one. An off without a matching on is ignored,
// which keeps the count from going negative.
void CMainView::WaitCursor(bool on) {
    if (on) {
        if (m_waitCursors++ == 0)
            QApplication::setOverrideCursor(Qt::WaitCursor);
    } else if (m_waitCursors > 0 && --m_waitCursors == 0) {
        QApplication::restoreOverrideCursor();
    }
}

void CMainView::ClearBeamPathList() {
    m_paths->Clear();
}

void CMainView::SetBeamPathRedraw(bool on) {
    m_paths->SetRedraw(on);
}

void CMainView::AddBeamPathLine(std::string_view text, Colour colour, bool checked) {
    const std::int32_t line = m_paths->AddItem(Q(text), Ref(colour));
    // The check mark is set separately, at the line number the list returned for the new item.
    m_paths->SetCheck(line, checked);
}

std::int32_t CMainView::SelectedBeamPathLine() const {
    return m_paths->Selected();
}

void CMainView::SelectBeamPathLine(std::int32_t line) {
    m_paths->Select(line);
}

void CMainView::RemoveBeamPathLine(std::int32_t line) {
    // The list has no removal of one line: it is built again without it.
    std::vector<std::pair<QString, ColorRef>> lines;
    std::vector<bool> checks;
    const CXCheckListModel& model = m_paths->Model();
    for (std::int32_t i = 0; i < model.Count(); ++i) {
        if (i == line)
            continue;
        lines.emplace_back(QString::fromStdString(model.At(i).text), model.At(i).background);
        checks.push_back(model.At(i).checked);
    }
    // The copies have to be complete before this, because model refers to the list's own contents.
    m_paths->Clear();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::int32_t added = m_paths->AddItem(lines[i].first, lines[i].second);
        m_paths->SetCheck(added, checks[i]);
    }
}

bool CMainView::IsBeamPathLineChecked(std::int32_t line) const {
    return m_paths->GetCheck(line);
}

void CMainView::SetLaserWavelength(std::int32_t nanometres) {
    m_laserWavelength = nanometres;
}

// False as well before a document has been set, when there is no run yet.
bool CMainView::IsAdjustmentBusy() const {
    return m_run && m_run->Busy();
}

// Asks the event loop to end with this code and returns to the caller, so code after the call
// still runs.
void CMainView::EndProgram(int exitCode) {
    QCoreApplication::exit(exitCode);
}

// Handlers run nested inside the caller: a press of the start button handled here enters
// OnStartStop before this returns. Callers must expect state to have changed afterwards.
void CMainView::PumpEvents() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

bool CMainView::ConfirmInstruction(std::string_view text, std::string_view caption) {
    return platform::messageBox(text, caption, platform::MB_OKCANCEL | platform::MB_ICONINFORMATION,
                                window()) == platform::IDOK;
}

// Beeps before opening the box, since Warn returns only once the box is dismissed.
void CMainView::WarnBox(std::string_view text) {
    QApplication::beep();
    Warn(text);
}

void CMainView::SetButton(std::string_view text, bool enabled) {
    Trace(enabled ? "button" : "button disabled", text);
    m_start->setText(Q(text));
    m_start->setEnabled(enabled);
}

void CMainView::ShowBigText(std::string_view text, std::int32_t pointSize, Colour colour) {
    Trace(("big text " + ColourName(colour)).c_str(), text);
    m_plot->ShowMessage(text, pointSize, Ref(colour));
}

void CMainView::ClearBigText() {
    m_plot->HideMessage();
}

// The counter takes the plot's channel text, the place where SetUpPlot puts "#/?" at first.
void CMainView::SetCounter(std::string_view text) {
    Trace("counter", text);
    m_plot->ShowChannel(text);
}

void CMainView::RedrawPlot() {
    m_plot->Redraw();
}

void CMainView::LiveCurve(bool on) {
    if (m_curve == nullptr)
        return;
    // Switching off only disables the curve; switching on also shows it.
    m_curve->Enable(on);
    if (on)
        m_curve->Show();
}

// Calls the selection handler itself, so caption, grid and title are brought up to date as part of
// this call. SelectBeamPathLine merely moves the selection.
void CMainView::SelectBeamPath(std::int32_t line) {
    m_paths->Select(line);
    OnSelchangeBeamPaths();
}

void CMainView::ReplaceBeamPathLine(std::int32_t line, std::string_view text, Colour colour,
                                    bool checked) {
    // The check mark is touched only if the list accepted the replacement, so a refused line keeps
    // its old state.
    if (m_paths->ReplaceItem(Q(text), Ref(colour), line))
        m_paths->SetCheck(line, checked);
}

void CMainView::SetTitle(std::string_view title) {
    Trace("title", title);
    m_frame.SetDocumentTitle(Q(title));
}

// Numeric day, month and four-digit year, independent of the locale: the fifth day of March begins
// "05.03.".
std::string CMainView::Today() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    (void)localtime_r(&now, &local);
    char text[32] = {};
    (void)std::strftime(text, sizeof text, "%d.%m.%Y", &local);
    return text;
}

// Does nothing unless tracing is on. A run of 300 ms with 200 ms of reads gives ratio 1.500; a
// read time of zero gives 0.000 instead of a division by zero.
void CMainView::RunTimed(double runMs, double scanLineMs) {
    if (!Tracing())
        return;
    char text[160];
    (void)std::snprintf(text, sizeof text, "run %.1f ms, its scan-line reads %.1f ms, ratio %.3f",
                        runMs, scanLineMs, scanLineMs > 0.0 ? runMs / scanLineMs : 0.0);
    Trace("timing", text);
}

// Keeps handling events while it waits, so the button and Escape still work, and their handlers
// run before this returns. A time of zero or less returns at once without handling any.
void CMainView::Wait(std::int64_t ms) {
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(
            static_cast<unsigned long>(std::min<std::int64_t>(10, ms - timer.elapsed() + 1)));
    }
}

} // namespace irisett
