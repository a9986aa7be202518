/*
 * Connects the widgets of the optimization window with the model that decides what happens. A
 * button press moves the pages' input into the model where the action needs it, runs the action
 * under Guarded so that a failing call is shown, and redraws the pages. In the other direction the
 * model calls back through IDevelopWindow to switch pages, ask questions or report refused input.
 * Model and pages come into being in OnInitDialog and exist only if there is a data server, so the
 * handlers test for them. Each showing ends with one CleanUp, and ShowAgain arms it for the next.
 */
#include <correlation-module/ui/method_develop_frame.h>

#include <correlation-module/fcs_data_server.h>
#include <correlation-module/fcs_doc.h>
#include <correlation-module/ui/develop_conf_page.h>
#include <correlation-module/ui/develop_evaluate_page.h>
#include <correlation-module/ui/develop_meas_page.h>
#include <correlation-module/ui/fcs_date_text.h>

#include <platform/ui/message_box.h>
#include <platform/ui/pack_controls.h>

#include <QButtonGroup>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace fluctor {

namespace {

// Indexed by page number, like the captions, the radio buttons and PageWidget; a new or moved page
// has to change in all of them together.
constexpr std::array<int, kDevelopPageCount> kPageTemplates{
    kDevelopConfTemplate, kDevelopMeasTemplate, kDevelopEvaluateTemplate};

} // namespace

CMethodDevelopFrame::CMethodDevelopFrame(std::shared_ptr<CFluctorProfile> profile, QWidget* parent)
    : CFcsModuleDialog(kMethodDevelopTemplate, std::move(profile), parent) {
    setWindowTitle(tr("Method Optimization"));
    auto* radios = new QHBoxLayout;
    auto* group = new QButtonGroup(this);
    const std::array<QString, kDevelopPageCount> captions{
        tr("Instrumentation"), tr("Analysis Procedure"), tr("Result Handling")};
    for (int i = 0; i < kDevelopPageCount; ++i) {
        // Push-like radio buttons: one stays pressed.
        auto* radio = new QPushButton(captions[static_cast<std::size_t>(i)], this);
        radio->setCheckable(true);
        SetControlId(radio, kDevelopInstrumentationRadio + i);
        group->addButton(radio, i);
        radios->addWidget(radio);
        m_radios[static_cast<std::size_t>(i)] = radio;
        // A click only tells the model, which addresses the page by its number. The connection is
        // to clicked and not to toggled, so the setChecked in ShowPage does not come back here.
        // Before the model exists a click changes just the pressed button.
        connect(radio, &QPushButton::clicked, this, [this, i] {
            if (m_model)
                Guarded([&] { m_model->ShowPage(i); });
        });
    }
    group->setExclusive(true);

    m_frame = new QFrame(this);
    static_cast<QFrame*>(m_frame)->setFrameShape(QFrame::StyledPanel);
    SetControlId(m_frame, kDevelopFrame);
    m_stack = new QStackedLayout(m_frame);
    // Each placeholder carries its page's template number as control id, the same number that
    // OnInitDialog later passes to CreatePage.
    for (const int id : kPageTemplates) {
        auto* placeholder = new QWidget(m_frame);
        SetControlId(placeholder, id);
        m_stack->addWidget(placeholder);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(radios);
    layout->addWidget(m_frame, 1);
    layout->addLayout(
        MakeButtonRow({{tr("Save"), kDevelopSave, [this] { OnSave(); }},
                       {tr("Measure"), kDevelopMeasure, [this] { OnMeasure(); }},
                       {tr("Stop"), kDevelopStop, [this] { OnStop(); }},
                       {tr("Count Rate"), kDevelopCountRate, [this] { OnCountRate(); }},
                       {tr("Z-Scan"), kDevelopZScan, [this] { OnZScan(); }}},
                      {tr("Close"), kDevelopClose, [this] { OnClose(); }}));
    if (auto* close = qobject_cast<QPushButton*>(Button(kDevelopClose)))
        close->setDefault(true);
}

// CleanUp comes first because it still reads the pages' input into the model. The pages are then
// deleted by hand: left to Qt they would go with the child widgets in the base destructor, after
// the m_model member had already been destroyed. With the pointers cleared, PageWidget returns
// null from then on.
CMethodDevelopFrame::~CMethodDevelopFrame() {
    CleanUp();
    // The pages draw the headless pages the model owns: they go before it.
    delete m_conf;
    delete m_meas;
    delete m_evaluate;
    m_conf = nullptr;
    m_meas = nullptr;
    m_evaluate = nullptr;
}

QAbstractButton* CMethodDevelopFrame::Button(int id) const {
    // The frame's own buttons are its direct children; the pages may reuse their ids.
    for (QAbstractButton* button : findChildren<QAbstractButton*>(Qt::FindDirectChildrenOnly))
        if (button->property("fcsControlId").toInt() == id)
            return button;
    return nullptr;
}

CDevelopControlParent* CMethodDevelopFrame::PageWidget(int page) const {
    switch (page) {
    case kInstrumentationPage:
        return m_conf;
    case kAnalysisPage:
        return m_meas;
    case kResultPage:
        return m_evaluate;
    default:
        return nullptr;
    }
}

// Without a data server the window stays an empty shell: m_model remains null and the buttons that
// need it do nothing.
void CMethodDevelopFrame::OnInitDialog() {
    if (!DataServer())
        return;
    // The model is made before the pages, since each page is constructed on a part of it. It
    // receives this window as its IDevelopWindow and a function that formats dates as local time.
    m_model = std::make_unique<CMethodDevelopment>(
        *DataServer(), *this, [](platform::OleDate date) { return LocalDateTimeText(date); });
    m_conf = new CDevelopConfPage(*this, m_model->Conf(), m_frame);
    m_meas = new CDevelopMeasPage(*this, m_model->Meas(), m_frame);
    m_evaluate = new CDevelopEvaluatePage(*this, m_model->Evaluate(), m_frame);
    for (int i = 0; i < kDevelopPageCount; ++i)
        if (!PageWidget(i)->CreatePage(m_frame, kPageTemplates[static_cast<std::size_t>(i)]))
            return;
    m_cleanedUp = false;
    // Open runs once all three pages are created, because the model may call ShowPage or
    // PageChanged on them. The refresh follows even when Open failed, as Guarded shows the failure
    // and returns.
    Guarded([&] { m_model->Open(); });
    RefreshAll();
}

// Resetting the flag first lets the next closing run the clean-up again; without it CleanUp would
// return at once for every later showing.
void CMethodDevelopFrame::ShowAgain() {
    if (m_model) {
        m_cleanedUp = false;
        Guarded([&] { m_model->ShowAgain(); });
        RefreshAll();
    }
}

// ---- the buttons --------------------------------------------------------------------------------

void CMethodDevelopFrame::TakeAllValues() {
    for (int i = 0; i < kDevelopPageCount; ++i)
        if (CDevelopControlParent* page = PageWidget(i))
            page->TakeValues();
}

void CMethodDevelopFrame::RefreshAll() {
    for (int i = 0; i < kDevelopPageCount; ++i)
        if (CDevelopControlParent* page = PageWidget(i))
            page->Refresh();
}

// TakeAllValues goes first so that the model works on what is now in the controls and not on what
// it last read. The refresh then shows whatever the action changed. OnSave and OnZScan keep the
// same order.
void CMethodDevelopFrame::OnMeasure() {
    if (!m_model)
        return;
    TakeAllValues();
    Guarded([&] { (void)m_model->Measure(); });
    RefreshAll();
}

// Neither takes the pages' input nor redraws them, so half-typed values stay untouched;
// OnCountRate does the same.
void CMethodDevelopFrame::OnStop() {
    if (m_model)
        Guarded([&] { m_model->Stop(); });
}

void CMethodDevelopFrame::OnCountRate() {
    if (m_model)
        Guarded([&] { m_model->CountRate(); });
}

void CMethodDevelopFrame::OnSave() {
    if (!m_model)
        return;
    TakeAllValues();
    Guarded([&] { (void)m_model->Save(); });
    RefreshAll();
}

void CMethodDevelopFrame::OnZScan() {
    if (!m_model)
        return;
    TakeAllValues();
    Guarded([&] { (void)m_model->ZScan(); });
    RefreshAll();
}

// Hands the last input to the model and closes it. It is called from closeEvent, done and the
// destructor, and does its work only on the first of these calls in a showing.
void CMethodDevelopFrame::CleanUp() {
    if (m_model && !m_cleanedUp) {
        // Set before the work starts, so that a nested call made while the model is closing finds
        // nothing left to do.
        m_cleanedUp = true;
        TakeAllValues();
        try {
            m_model->Close();
        } catch (const platform::DispatchException&) {
            // The data server has gone: there is nothing to give back to it.
        }
    }
}

void CMethodDevelopFrame::closeEvent(QCloseEvent* event) {
    CleanUp();
    CFcsModuleDialog::closeEvent(event);
}

// Escape reaches a QDialog through reject and done without a close event, so the clean-up is
// needed here as well as in closeEvent.
void CMethodDevelopFrame::done(int result) {
    CleanUp();
    CFcsModuleDialog::done(result);
}

// Module events also redraw the pages while the window is hidden, because HasWindow depends on the
// model and not on visibility.
void CMethodDevelopFrame::OnModuleEvent(std::int32_t event, const platform::Variant* value) {
    if (!m_model)
        return;
    Guarded([&] { m_model->OnModuleEvent(event, value); });
    RefreshAll();
}

// ---- IDevelopWindow -----------------------------------------------------------------------------

bool CMethodDevelopFrame::AskOkCancel(std::string_view question) {
    return platform::messageBox(question, windowTitle().toStdString(),
                                platform::MB_OKCANCEL | platform::MB_ICONQUESTION,
                                this) == platform::IDOK;
}

void CMethodDevelopFrame::ShowInputError(int page, int controlId, std::string_view message) {
    CDevelopControlParent* widget = PageWidget(page);
    // The result page has its own cell to focus, so that happens before the message is shown. For
    // a page without a widget the base class gets a null control.
    if (page == kResultPage && m_evaluate)
        m_evaluate->FocusRefusedCell();
    CFcsModuleDialog::ShowInputError(widget ? widget->Control(controlId) : nullptr,
                                     QString::fromStdString(std::string(message)));
}

// Shows the page, redraws it and presses its radio button. setChecked emits no clicked signal, so
// this does not loop back to the model.
void CMethodDevelopFrame::ShowPage(int page) {
    if (CDevelopControlParent* widget = PageWidget(page)) {
        m_stack->setCurrentWidget(widget);
        widget->Refresh();
    }
    // The widget test above does not protect the array: the page number needs its own range check
    // before it is used as an index.
    if (page >= 0 && page < kDevelopPageCount)
        m_radios[static_cast<std::size_t>(page)]->setChecked(true);
}

void CMethodDevelopFrame::PageChanged(int page) {
    if (CDevelopControlParent* widget = PageWidget(page))
        widget->Refresh();
}

void CMethodDevelopFrame::OpenAdjust() {
    if (Document())
        (void)Document()->Adjust();
}

void CMethodDevelopFrame::OpenPinhole() {
    if (Document())
        (void)Document()->Pinhole();
}

void CMethodDevelopFrame::OpenLaser() {
    if (Document())
        (void)Document()->Laser();
}

std::string CMethodDevelopFrame::DocumentBeamPath() {
    if (Document())
        return Document()->GetCurrentBeamPathName();
    // Without a document (a window on its own) the current parameters' beam path is the method's.
    if (!DataServer())
        return {};
    return DataServer()
        ->MeasureParameters()
        .BeamPath()
        .Driver()
        .Call<ostra::IOleFcsBeamPath::Name>();
}

} // namespace fluctor
