// The client program's form and its controls.
#include <support-library/tools/ui/client_form.h>

#include <platform/ui/forms/controls.h>
#include <platform/ui/forms/picture_box.h>
#include <platform/ui/forms/shapes.h>
#include <platform/ui/twips.h>

namespace calivox {

ClientForm::ClientForm()
    : m_picture(new platform::PictureBox(this)), m_label(new platform::Label(this, "Calivox")),
      m_text(new platform::TextBox(this)), m_line(new platform::Line(this)) {
    setCaption(kCaption);
    setTwipsSize(kWidthTwips, kHeightTwips);
    m_picture->setObjectName("Picture1");
    m_label->setObjectName("Label1");
    m_text->setObjectName("Text1");
    m_line->setObjectName("Line1");
    m_picture->setBackColor(0xFFFFFF);
    platform::placeTwips(*m_picture, 120, 120, 3600, 2400);
    platform::placeTwips(*m_label, 3960, 120, 3000, 300);
    platform::placeTwips(*m_text, 3960, 600, 3000, 360);
    m_line->setTwipsPoints(m_linePoints[0], m_linePoints[1], m_linePoints[2], m_linePoints[3]);
}

void ClientForm::resizeEvent(QResizeEvent* event) {
    platform::Form::resizeEvent(event);
    if (m_onResize)
        m_onResize();
}

void ClientForm::setLinePoint(std::size_t which, int twips) {
    m_linePoints.at(which) = twips;
    m_line->setTwipsPoints(m_linePoints[0], m_linePoints[1], m_linePoints[2], m_linePoints[3]);
}

} // namespace calivox
