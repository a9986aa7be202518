// The "Render Series" dialog's window and its dial.
#include <data-server/graphics/volume/ui/render_series_dialog_window.h>

#include <platform/ui/control_id.h>
#include <platform/ui/dialog_template.h>

#include <QMouseEvent>
#include <QPainter>

#include <cmath>

namespace ostra {

namespace {

namespace Id = RenderSeriesControlId;

// The ids of one row and its label text. The index in the table below is also the index given to
// CurrentViewValue, and OnInitDialog takes 0 to 2 as angles and 3 as the distance, so reordering
// the rows would give them the wrong variables and ranges.
struct ViewRow {
    unsigned label, slider, edit, spin;
    const char* text;
};
// Angle x, y, z and the distance.
constexpr std::array<ViewRow, 4> kViewRowIds{{
    {2150, 2154, 2155, 2156, "Angle X"},
    {2151, 2157, 2158, 2159, "Angle Y"},
    {2152, 2160, 2161, 2162, "Angle Z"},
    {2153, 1193, 1194, 2163, "Distance"},
}};

// Unlike the controls of a dialog that builds up its rows, these all start visible, and Arrange
// hides what the mode does not use. The first-angle row's places are also kept as the origin for
// later moves, so changing them here shifts that row in every mode.
bool RegisterSeriesTemplate() {
    using namespace platform;
    constexpr std::uint32_t visible = WS_CHILD | WS_VISIBLE;
    constexpr std::uint32_t tab = visible | WS_TABSTOP;
    DialogTemplate t;
    t.cx = 288;
    t.cy = 214;
    t.title = "Render Series";
    auto add = [&](const char* cls, const char* title, int id, int x, int y, int cx, int cy,
                   std::uint32_t style) {
        t.items.push_back({cls, title, id, x, y, cx, cy, style, 0, {}});
    };
    constexpr std::uint32_t radio = tab | BS_AUTORADIOBUTTON;
    add(kButtonClass, " Projection", Id::kFrame, 7, 6, 229, 200, visible | BS_GROUPBOX);
    add(kStaticClass, "Mode", -1, 15, 20, 30, 10, visible);
    // WS_GROUP starts a set of radio buttons that exclude each other. The four modes form one set
    // and Start and End another; without the flag on Start, choosing it would clear the mode.
    add(kButtonClass, "Turn around &X", Id::kModeButtons[0], 50, 19, 80, 10, radio | WS_GROUP);
    add(kButtonClass, "Turn around &Y", Id::kModeButtons[1], 140, 19, 80, 10, radio);
    add(kButtonClass, "&Start and End", Id::kModeButtons[2], 50, 32, 80, 10, radio);
    add(kButtonClass, "&Time series", Id::kModeButtons[3], 140, 32, 80, 10, radio);
    add(kStaticClass, "&Number of Views", 9024, 15, 54, 62, 10, visible);
    add(kEditClass, "", Id::kNumberEdit, 78, 52, 28, 12, tab);
    add(kUpDownClass, "", Id::kNumberSpin, 106, 51, 11, 14, visible);
    const char* numbers[] = {"1", "4", "8", "16", "32", "64"};
    // The captions match Id::kNumberCounts by index, which OnCommand uses for the value, so both
    // must keep the same order. The six buttons stand 18 units apart, from 122 to 212.
    for (std::size_t i = 0; i < Id::kNumberButtons.size(); ++i)
        add(kButtonClass, numbers[i], Id::kNumberButtons[i], 122 + int(i) * 18, 51, 17, 14, tab);
    add(kStaticClass, "&Difference Angle", 9163, 15, 74, 62, 10, visible);
    add(kEditClass, "", Id::kDifferenceEdit, 78, 72, 28, 12, tab);
    add(kStaticClass, "\xc2\xb0", 9027, 107, 73, 5, 8, visible);
    add(kUpDownClass, "", Id::kDifferenceSpin, 112, 71, 11, 14, visible);
    const char* angles[] = {"45", "18", "9"};
    for (std::size_t i = 0; i < Id::kAngleButtons.size(); ++i)
        add(kButtonClass, angles[i], Id::kAngleButtons[i], 134 + int(i) * 16, 71, 15, 14, tab);
    add(kButtonClass, "Panorama", Id::kPanorama, 182, 71, 46, 14, tab);
    add(kStaticClass, "&First Angle", 9021, 15, 150, 62, 10, visible);
    add(kEditClass, "", Id::kFirstEdit, 78, 148, 28, 12, tab);
    add(kStaticClass, "\xc2\xb0", 9029, 107, 149, 5, 8, visible);
    add(kUpDownClass, "", Id::kFirstSpin, 112, 147, 11, 14, visible);
    // Start, End and the view rows lie over the difference and first-angle rows: the buttons are
    // at 74 like the difference label, and the fourth view row is at 146, next to the first-angle
    // edit at 148. They rely on Arrange to show one set or the other.
    add(kButtonClass, "Start", Id::kStart, 15, 74, 40, 10, radio | WS_GROUP);
    add(kButtonClass, "End", Id::kEnd, 60, 74, 40, 10, radio);
    for (std::size_t i = 0; i < kViewRowIds.size(); ++i) {
        const ViewRow& r = kViewRowIds[i];
        const int y = 92 + int(i) * 18;
        add(kStaticClass, r.text, r.label, 15, y + 2, 40, 10, visible);
        add(kTrackbarClass, "", r.slider, 56, y, 110, 15, tab);
        add(kEditClass, "", r.edit, 170, y + 1, 32, 12, tab);
        add(kUpDownClass, "", r.spin, 204, y, 11, 14, visible);
    }
    add(kButtonClass, "&Close", Id::kClose, 246, 5, 35, 35, tab | BS_DEFPUSHBUTTON);
    add(kButtonClass, "&Apply", Id::kApplyButton, 246, 45, 35, 35, tab);
    registerDialogTemplate(Id::kTemplate, std::move(t));
    return true;
}

// Registers the template once, at the first call, which comes from the constructor's initialiser
// list before the base class needs the id.
int SeriesTemplateId() {
    static const bool registered = RegisterSeriesTemplate();
    (void)registered;
    return Id::kTemplate;
}

DefineRect FromQt(const QRect& r) {
    return {r.left(), r.top(), r.width(), r.height()};
}

} // namespace

// Draws in the image's own coordinates, from its top left corner, and fills the whole image, so
// the caller need not clear it. The result depends only on the arguments.
void DrawSeriesDial(QImage& image, const QColor& background, std::int32_t views, double first,
                    double difference, bool rays) {
    image.fill(background);
    QPainter p(&image);
    p.setPen(QPen(QColor(128, 128, 128), 1));
    p.drawRect(0, 0, image.width() - 1, image.height() - 1);
    // The frame is drawn in any case; a mode without rays shows an empty dial.
    if (!rays)
        return;
    // This dial starts at 0, 0, while Dial() gives the same shape at its place in the dialog,
    // which the mouse handlers need.
    const SeriesDial dial{{0, 0, image.width(), image.height()}};
    const QPointF centre(dial.centreX(), dial.centreY());
    p.setPen(QPen(Qt::black, 1));
    for (std::int32_t i = 0; i < views; ++i) {
        double x = 0.0;
        double y = 0.0;
        // Each ray is computed from the first angle, not from the ray before it, so rounding does
        // not add up. With first 0, difference 45 and 4 views, the rays stand at 0, 45, 90 and
        // 135. A count of 0 draws none.
        dial.RayEnd(first + i * difference, x, y);
        p.drawLine(centre, QPointF(x, y));
    }
}

CRenderSeriesDialogWindow::CRenderSeriesDialogWindow(CRenderSeriesDialog& state, QWidget* owner)
    : CDisplayDialogWindow(SeriesTemplateId(), state, owner), m_state(state) {}

// Binds the values, then measures the controls, and only then refreshes. The refresh ends in
// Arrange, which moves the first-angle row, so measuring later would record moved places.
bool CRenderSeriesDialogWindow::OnInitDialog() {
    if (!CExtendedDialog::OnInitDialog())
        return false;
    if (!m_state.IsOpen() && !m_state.Open())
        return false;
    const RefreshScope scope(*this);
    // The chain stops at the first binding that fails, and the loop below then does not start; the
    // dialog fails to open. The 0 in the slider's place means that these three have no slider.
    bool bound = BindLongControl(m_state.NumberProjections(), Id::kNumberEdit, 0, Id::kNumberSpin,
                                 1, 1, 1, 1000, 1, 10) &&
                 BindDoubleControl(m_state.FirstAngle(), Id::kFirstEdit, 0, Id::kFirstSpin, 1, 1,
                                   -360, 360, 1, 10) &&
                 BindDoubleControl(m_state.DifferenceAngle(), Id::kDifferenceEdit, 0,
                                   Id::kDifferenceSpin, 1, 1, -360, 360, 1, 10);
    for (std::size_t i = 0; bound && i < kViewRowIds.size(); ++i) {
        const ViewRow& r = kViewRowIds[i];
        // The three angles run from -180 to 180 and the distance from 0.5 to 2.0, which is why the
        // last row is bound separately.
        bound = i < 3 ? BindDoubleControl(m_state.CurrentViewValue(int(i)), r.edit, r.slider,
                                          r.spin, 0.1, 1, -180, 180, 1, 10)
                      : BindDoubleControl(m_state.CurrentViewValue(int(i)), r.edit, r.slider,
                                          r.spin, 0.1, 1, 0.5, 2.0, 0.01, 0.1);
    }
    if (!bound)
        return false;
    m_measures.frame = FromQt(GetItemRect(Id::kFrame));
    m_measures.fortyFive = FromQt(GetItemRect(Id::kFortyFive));
    m_measures.panorama = FromQt(GetItemRect(Id::kPanorama));
    m_measures.numberRowTop = GetItemRect(Id::kNumberEdit).top();
    m_measures.differenceRowTop = GetItemRect(Id::kDifferenceEdit).top();
    m_measures.firstRowTop = GetItemRect(Id::kFirstEdit).top();
    // These places are never updated afterwards; Arrange counts its offset from them.
    for (std::size_t i = 0; i < Id::kFirstRow.size(); ++i)
        m_firstRowPlace[i] = GetItemRect(Id::kFirstRow[i]);
    RefreshDialogValues();
    CDisplayDialog& base = m_state;
    // Placed last, when the controls have been arranged for the current mode.
    base.PlaceBesideOwner();
    return true;
}

void CRenderSeriesDialogWindow::RefreshDialogValues() {
    // Before OnInitDialog has made the bindings there is nothing to refresh, and the measures for
    // Arrange have not been taken either.
    if (controlManager().bindingCount() == 0)
        return;
    const RefreshScope scope(*this);
    for (unsigned edit : {Id::kNumberEdit, Id::kFirstEdit, Id::kDifferenceEdit})
        (void)RefreshBinding(edit);
    for (const ViewRow& r : kViewRowIds)
        (void)RefreshBinding(r.edit);
    // These three copies are what OnBoundValuesEdited compares with, so they must be taken at each
    // refresh. Otherwise a value set by a quick button would later be taken for an edit in a
    // field.
    m_shownViews = *m_state.NumberProjections();
    m_shownFan = {*m_state.FirstAngle(), *m_state.DifferenceAngle()};
    m_shownView = m_state.CurrentView();
    for (std::size_t mode = 0; mode < Id::kModeButtons.size(); ++mode)
        (void)SetCheck(Id::kModeButtons[mode], std::int32_t(mode) == m_state.Mode() ? 1 : 0);
    (void)SetCheck(Id::kStart, m_state.IsEndSelected() ? 0 : 1);
    (void)SetCheck(Id::kEnd, m_state.IsEndSelected() ? 1 : 0);
    Arrange();
    update();
}

// Lets ArrangeSeriesControls decide from the mode and the measures, then applies its result. The
// dial's rectangle stays in m_arrangement for painting and for the mouse.
void CRenderSeriesDialogWindow::Arrange() {
    m_arrangement =
        ArrangeSeriesControls(m_measures, m_state.Mode(), m_state.IsTimeSeriesAllowed());
    (void)EnableItem(Id::kModeButtons[TimeSeries], m_arrangement.timeSeriesEnabled);
    // Hiding comes before showing, so a control named in both lists ends up visible.
    for (unsigned id : m_arrangement.hidden)
        (void)ShowItem(id, false);
    for (unsigned id : m_arrangement.shown)
        (void)ShowItem(id, true);
    // The offset is applied to the original places, not to the current ones, so repeated calls
    // don't add up: an offset of 20 applied twice still leaves the row 20 lower, not 40.
    for (std::size_t i = 0; i < Id::kFirstRow.size(); ++i)
        (void)MoveItem(Id::kFirstRow[i],
                       m_firstRowPlace[i].translated(0, m_arrangement.firstRowOffset));
}

QImage CRenderSeriesDialogWindow::DialImage() const {
    const DefineRect& r = m_arrangement.dial;
    // An arrangement without a dial has an empty rectangle; the null image makes paintEvent skip
    // the drawing.
    if (r.width <= 0 || r.height <= 0)
        return {};
    QImage image(r.width, r.height, QImage::Format_RGB32);
    const CRender3dJobParameters& series = m_state.Series();
    DrawSeriesDial(image, palette().color(QPalette::Window), series.NumberProjections,
                   series.FirstAngle, series.DifferenceAngle, m_state.ShowsRays());
    return image;
}

void CRenderSeriesDialogWindow::paintEvent(QPaintEvent* event) {
    CExtendedDialog::paintEvent(event);
    const QImage dial = DialImage();
    if (dial.isNull())
        return;
    QPainter p(this);
    // The image is drawn at the arranged place, which is also the rectangle Dial() gives to the
    // drag functions, so the rays on screen and those the mouse can take agree.
    p.drawImage(m_arrangement.dial.left, m_arrangement.dial.top, dial);
}

void CRenderSeriesDialogWindow::mousePressEvent(QMouseEvent* event) {
    const QPointF at = event->position();
    const bool button = event->button() == Qt::LeftButton || event->button() == Qt::RightButton;
    // The last argument tells turning from dragging: true for the right button, false for the
    // left. Other buttons never reach BeginDialDrag, and a press it refuses goes to the base class
    // without grabbing the mouse.
    if (button &&
        m_state.BeginDialDrag(Dial(), at.x(), at.y(), event->button() == Qt::RightButton)) {
        grabMouse();
        event->accept();
        return;
    }
    CDisplayDialogWindow::mousePressEvent(event);
}

void CRenderSeriesDialogWindow::mouseMoveEvent(QMouseEvent* event) {
    // A negative index means no ray. The left button's drag and the right button's turn have an
    // index each, so the event belongs to the base class only when both are negative.
    if (m_state.DraggedRay() < 0 && m_state.TurnedRay() < 0) {
        CDisplayDialogWindow::mouseMoveEvent(event);
        return;
    }
    m_state.DragDial(Dial(), event->position().x(), event->position().y());
}

void CRenderSeriesDialogWindow::mouseReleaseEvent(QMouseEvent* event) {
    if (m_state.DraggedRay() < 0 && m_state.TurnedRay() < 0) {
        CDisplayDialogWindow::mouseReleaseEvent(event);
        return;
    }
    // Ends either kind of drag and releases the mouse grabbed at the press.
    m_state.EndDialDrag();
    releaseMouse();
}

bool CRenderSeriesDialogWindow::OnCommand(unsigned id, int notification, QWidget* control) {
    // The index of a mode button is the mode's number, the same pairing that RefreshDialogValues
    // uses to set the checks.
    for (std::size_t mode = 0; mode < Id::kModeButtons.size(); ++mode)
        if (Id::kModeButtons[mode] == id) {
            m_state.ChooseMode(std::int32_t(mode));
            return true;
        }
    for (std::size_t i = 0; i < Id::kNumberButtons.size(); ++i)
        if (Id::kNumberButtons[i] == id) {
            m_state.ChooseNumber(Id::kNumberCounts[i]);
            return true;
        }
    for (std::size_t i = 0; i < Id::kAngleButtons.size(); ++i)
        if (Id::kAngleButtons[i] == id) {
            // The angle comes from Id::kAngles at the button's index, not from its caption, so the
            // captions in the template must follow the same order.
            m_state.ChooseDifference(Id::kAngles[i]);
            return true;
        }
    switch (id) {
    case Id::kPanorama:
        m_state.ChoosePanorama();
        return true;
    case Id::kStart:
    case Id::kEnd:
        // One call serves both buttons: End passes true, Start passes false.
        m_state.ChooseStartOrEnd(id == Id::kEnd);
        return true;
    case Id::kApplyButton:
        m_state.Apply();
        return true;
    default:
        return CDisplayDialogWindow::OnCommand(id, notification, control);
    }
}

void CRenderSeriesDialogWindow::OnBoundValuesEdited() {
    // Compares with the values last shown to find what was edited: the fan, meaning the count and
    // its two angles, or the current view. Exact comparison works because the copies were taken
    // from the same variables.
    const bool fan = *m_state.NumberProjections() != m_shownViews ||
                     *m_state.FirstAngle() != m_shownFan[0] ||
                     *m_state.DifferenceAngle() != m_shownFan[1];
    const bool view = !(m_state.CurrentView() == m_shownView);
    // All copies are renewed before the state is told, so a refresh or another call set off by the
    // handlers finds no old difference to report again.
    m_shownViews = *m_state.NumberProjections();
    m_shownFan = {*m_state.FirstAngle(), *m_state.DifferenceAngle()};
    m_shownView = m_state.CurrentView();
    // The two tests are independent, so if both groups changed, both are reported, the view first.
    if (view)
        m_state.OnViewChanged();
    if (fan)
        m_state.OnFanChanged();
}

} // namespace ostra
