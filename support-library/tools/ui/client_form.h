// calivox-client's form "Calivox Client", 7200 x 5400 twips: a picture box, a label, a text box
// and a line, for a macro that tries the library's window classes on them.
#pragma once

#include <platform/ui/forms/form.h>

#include <array>
#include <functional>

namespace platform {
class Label;
class Line;
class PictureBox;
class TextBox;
} // namespace platform

namespace calivox {

class ClientForm : public platform::Form {
public:
    static constexpr const char* kCaption = "Calivox Client";
    static constexpr int kWidthTwips = 7200;
    static constexpr int kHeightTwips = 5400;

    ClientForm();

    platform::PictureBox* picture() const { return m_picture; }
    platform::Label* label() const { return m_label; }
    platform::TextBox* text() const { return m_text; }
    platform::Line* line() const { return m_line; }

    // The line's end points in twips: x1, y1, x2, y2.
    const std::array<int, 4>& linePoints() const { return m_linePoints; }
    void setLinePoint(std::size_t which, int twips);

    bool autoRedraw() const { return m_autoRedraw; }
    void setAutoRedraw(bool on) { m_autoRedraw = on; }

    // Called after each change of the form's size (null: nothing).
    void setResizeHandler(std::function<void()> handler) { m_onResize = std::move(handler); }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    std::function<void()> m_onResize;
    platform::PictureBox* m_picture;
    platform::Label* m_label;
    platform::TextBox* m_text;
    platform::Line* m_line;
    std::array<int, 4> m_linePoints{120, 4200, 7080, 4200};
    bool m_autoRedraw = true;
};

} // namespace calivox
