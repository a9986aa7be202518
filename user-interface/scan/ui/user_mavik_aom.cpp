// The laser-line panel of a track: its rows laid out for the panel's size, drawn from the model,
// and a person's tick or slider handed to it.
#include <user-interface/scan/ui/user_mavik_aom.h>

#include <user-interface/scan/ui/form_refresh.h>

#include <platform/ui/twips.h>

#include <QPainter>

#include <string>

namespace kyr710 {
namespace {

using platform::placeTwips;

// The columns in twips, laid out for the narrowest host (3900 twips wide, 1650 high): the check
// boxes, the sliders and the pictures under their headings, six rows below.
constexpr int kHeadingHeight = 240;
// Six rows below the heading end at 240 + 6 * 235 = 1650, the full height of the narrowest host,
// so a larger pitch would cut off the last row there.
constexpr int kRowPitch = 235;
constexpr int kCheckWidth = 1140;
constexpr int kSliderLeft = 1200;
// The slider column ends at 1200 + 1620 = 2820, which leaves a gap of 60 twips before the
// pictures, the same as between check boxes and sliders.
constexpr int kSliderWidth = 1620;
// The slider's number at the right end of its column.
constexpr int kValueWidth = 510;
constexpr int kPictureColumnLeft = 2880;
constexpr int kPictureColumnWidth = 1020;
// 2880 + 1020 = 3900, the width of the narrowest host.
constexpr int kPanelWidth = kPictureColumnLeft + kPictureColumnWidth;
constexpr int kPictureSize = 240;
constexpr int kPictureDiameter = 12;
constexpr const char* kLineActive = "Line Active";
constexpr const char* kMoreLines = "Line Active - more lines than shown";

QString PowerText(double percent) {
    return QString::number(percent, 'f', 1);
}

// The two images of the laser's state: on a lit disc, off a dark one.
QPixmap IndicatorImage(bool on) {
    // The disc starts at pixel 1 and is 12 wide, so it ends at 13 of 14; the spare pixel on each
    // side keeps the outline from being clipped.
    QPixmap picture(kPictureDiameter + 2, kPictureDiameter + 2);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(on ? QColor(160, 0, 0) : QColor(64, 64, 64), 1));
    painter.setBrush(on ? QColor(255, 80, 0) : QColor(128, 128, 128));
    painter.drawEllipse(QRectF(1, 1, kPictureDiameter, kPictureDiameter));
    return picture;
}

} // namespace

// Builds the controls of every row once and connects them; later calls only fill, show or hide
// them. The rows start hidden and nothing is rendered here, so they appear only when Init, Update
// or DisplayAll has run Render.
User_MavikAOM::User_MavikAOM(QWidget* parent, ShellState& state) : QFrame(parent), m_model(state) {
    setObjectName("User_MavikAOM1");
    L1 = new platform::Label(this, kLineActive);
    L1->setObjectName("L1");
    Label1 = new platform::Label(this, "Transmission [%]");
    Label1->setAlignment(2);
    Label1->setObjectName("Label1");
    LLaserPower = new platform::Label(this, "Laser Power");
    LLaserPower->setAlignment(2);
    LLaserPower->setObjectName("LLaserPower");
    for (int i = 0; i < kLaserLineRows; ++i) {
        auto* box = new platform::CheckBox(this);
        box->setObjectName("CbWaveLength");
        box->hide();
        CbWaveLength.add(i, box);
        auto* slider = new platform::PackSlider(this);
        slider->setObjectName("SlAomPower");
        slider->setMin(kMinTransmission);
        slider->setMax(kMaxTransmission);
        // Matches the one decimal that PowerText prints, so the number beside the slider can show
        // each step.
        slider->setResolution(0.1);
        slider->setSmallStep(1);
        slider->setLargeStep(10);
        slider->hide();
        SlAomPower.add(i, slider);
        auto* value = new platform::Label(this);
        value->setObjectName("LbAomPower");
        value->setAlignment(1); // right
        value->hide();
        LbAomPower.add(i, value);
        auto* picture = new platform::Label(this);
        picture->setObjectName("PicLaser");
        PicLaser.add(i, picture);
    }
    CbWaveLength.on(&platform::CheckBox::valueChanged, [this](int row, int value) {
        // Render sets the boxes too, and that raises this same event. Without the test a refresh
        // would be written back to the model as a tick and would call Render again from within
        // itself.
        if (m_rendering == 0) {
            m_model.TickLine(row, value == 1);
            // Draws the row from the model again, so the box shows what the model holds after the
            // tick and not merely what was clicked.
            Render();
        }
    });
    // Changes the number only and leaves the model alone, so it needs no test of m_rendering; the
    // value reaches the model in the clicked handler.
    SlAomPower.on(&platform::PackSlider::scrolled,
                  [this](int row, double value) { LbAomPower[row]->setCaption(PowerText(value)); });
    // The value a person set: let go of the thumb, or a step; not while dragging.
    SlAomPower.on(&platform::PackSlider::clicked, [this](int row) {
        if (m_rendering == 0) {
            m_model.SetPower(row, SlAomPower[row]->value());
            Render();
        }
    });
    Arrange();
}

void User_MavikAOM::Init(const Object& track) {
    m_calls.emplace_back("Init");
    m_model.Init(track);
    Render();
}

void User_MavikAOM::SetVisible(bool visible) {
    m_calls.push_back(std::string("SetVisible(") + (visible ? "1" : "0") + ")");
    // Only the model is told. The controls are not redrawn here; they change with the next Render.
    m_model.SetVisible(visible);
}

void User_MavikAOM::Update(const FullEvent& event) {
    // Stands before the log entry, so events that the model does not react to leave neither a call
    // in m_calls nor a redraw.
    if (!m_model.Refreshes(event))
        return;
    m_calls.push_back("Update(" + std::to_string(event.code) + ")");
    m_model.Update(event);
    Render();
}

void User_MavikAOM::DisplayAll() {
    m_model.DisplayAll();
    Render();
}

void User_MavikAOM::Arrange() {
    // With more lines than rows the longer heading takes the whole 3900 twips instead of 1140;
    // Render hides the other two headings that would lie under it.
    placeTwips(*L1, 0, 0, m_model.MoreLinesThanShown() ? kPanelWidth : kCheckWidth, kHeadingHeight);
    placeTwips(*Label1, kSliderLeft, 0, kSliderWidth, kHeadingHeight);
    placeTwips(*LLaserPower, kPictureColumnLeft, 0, kPictureColumnWidth, kHeadingHeight);
    for (int i = 0; i < kLaserLineRows; ++i) {
        const int top = kHeadingHeight + i * kRowPitch;
        placeTwips(*CbWaveLength[i], 0, top, kCheckWidth, kRowPitch);
        // The slider gives up the right end of its column to its number: it runs from 1200 to
        // 2310, and the number from 2310 to 2820.
        placeTwips(*SlAomPower[i], kSliderLeft, top, kSliderWidth - kValueWidth, kRowPitch);
        placeTwips(*LbAomPower[i], kSliderLeft + kSliderWidth - kValueWidth, top, kValueWidth,
                   kRowPitch);
        // Centres the picture in its column and row: left is 2880 + (1020 - 240) / 2 = 3270. The
        // picture is 5 twips higher than a row, so the integer division moves it up by 2 and
        // neighbouring pictures overlap slightly.
        placeTwips(*PicLaser[i], kPictureColumnLeft + (kPictureColumnWidth - kPictureSize) / 2,
                   top + (kRowPitch - kPictureSize) / 2, kPictureSize, kPictureSize);
    }
}

void User_MavikAOM::Render() {
    // Has to stand before the first control is set: the tick and slider handlers look at
    // m_rendering to tell these changes from a person's.
    const FormRefresh refresh(m_rendering);
    // Made on the first Render and then shared by all panels. As local statics they are not built
    // before the application object exists, which QPixmap requires.
    static const QPixmap on = IndicatorImage(true);
    static const QPixmap off = IndicatorImage(false);
    const bool more = m_model.MoreLinesThanShown();
    L1->setCaption(more ? kMoreLines : kLineActive);
    // The heading of the lines then spans the panel, over the others.
    Label1->setVisible(!more);
    // Needs both conditions: the wide heading must not be in use, and the model must show the
    // picture column at all.
    LLaserPower->setVisible(!more && m_model.PictureColumnVisible());
    for (int i = 0; i < kLaserLineRows; ++i) {
        const LaserLineRow& row = m_model.Rows()[static_cast<std::size_t>(i)];
        platform::CheckBox& box = *CbWaveLength[i];
        box.setCaption(QString::fromStdString(row.caption));
        (void)box.setValue(row.ticked ? 1 : 0);
        box.setEnabled(row.enabled);
        box.setVisible(row.visible);
        platform::PackSlider& slider = *SlAomPower[i];
        slider.setValue(row.power);
        slider.setEnabled(row.enabled);
        slider.setVisible(row.visible);
        platform::Label& value = *LbAomPower[i];
        value.setCaption(PowerText(row.power));
        value.setEnabled(row.enabled);
        value.setVisible(row.visible);
        platform::Label& picture = *PicLaser[i];
        switch (row.picture) {
        case LaserPicture::None:
            // Removes the picture of an earlier refresh; otherwise a row that no longer has a
            // laser state would go on showing the old one.
            picture.clear();
            break;
        case LaserPicture::On:
            picture.setPixmap(on);
            break;
        case LaserPicture::Off:
            picture.setPixmap(off);
            break;
        }
        picture.setVisible(m_model.PictureColumnVisible());
    }
    // The width of the first heading depends on the number of lines, which may have changed since
    // the last layout.
    Arrange();
}

} // namespace kyr710
