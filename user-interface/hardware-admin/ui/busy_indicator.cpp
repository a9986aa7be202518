// The panels' busy indicator.
#include <user-interface/hardware-admin/ui/busy_indicator.h>

#include <user-interface/shell/ui/picture_store.h>

#include <platform/ui/twips.h>

#include <QHBoxLayout>
#include <QLabel>

namespace kyr710 {
namespace {

// The pictures are 210 twips square.
constexpr int kPictureSide = 14;
constexpr int kHeight = 300;

} // namespace

BusyIndicator::BusyIndicator(QWidget* parent, const char* name, int left, int top, int width)
    : QFrame(parent), m_picture(new QLabel(this)), m_text(new QLabel(kBusyText, this)) {
    setObjectName(name);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    platform::placeTwips(*this, left, top, width, kHeight);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(3, 0, 3, 0);
    layout->setSpacing(4);
    m_picture->setFixedSize(kPictureSide, kPictureSide);
    layout->addWidget(m_picture);
    layout->addWidget(m_text, 1);
}

void BusyIndicator::Show(BusyState state) {
    if (state == m_state)
        return;
    m_state = state;
    switch (state) {
    case BusyState::Unknown:
        m_picture->clear();
        m_text->setText(m_fixedText != nullptr ? m_fixedText : kBusyText);
        return;
    case BusyState::Ready:
        m_picture->setPixmap(StorePicture(picture::kReady, QSize(kPictureSide, kPictureSide)));
        m_text->setText(m_fixedText != nullptr ? m_fixedText : kReadyText);
        return;
    case BusyState::Busy:
        m_picture->setPixmap(StorePicture(picture::kBusy, QSize(kPictureSide, kPictureSide)));
        m_text->setText(m_fixedText != nullptr ? m_fixedText : kBusyText);
        return;
    }
}

void BusyIndicator::SetFixedText(const char* text) {
    m_fixedText = text;
    m_text->setText(text);
}

QString BusyIndicator::Text() const {
    return m_text->text();
}

} // namespace kyr710
