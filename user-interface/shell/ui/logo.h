// Logo: the splash window that the switchboard shows while it starts: a picture with the maker's
// name on a blue gradient, into which, on a system with a scanning head, a second picture is
// revealed tile by tile. It stands where the splash rules put it (splash.h), never at a stored
// place. Picture1 is what is seen; Picture2 only holds the picture that the reveal copies.
// User-interface thread only.
#pragma once

#include <user-interface/shell/bmp_fill_plans.h>

#include <platform/ui/control_array.h>
#include <platform/ui/forms/controls.h>
#include <platform/ui/forms/form.h>

#include <QImage>

namespace kyr710 {

class ShellForms;

// A picture box that shows an image of its own size and can be drawn into block by block.
class RevealBox : public QWidget {
    Q_OBJECT
public:
    explicit RevealBox(QWidget* parent = nullptr);
    const QImage& image() const { return m_image; }
    // The picture stretched to the box.
    void setPicture(const QImage& picture);
    QImage& canvas() { return m_image; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QImage m_image;
};

class Logo : public platform::Form {
    Q_OBJECT
public:
    // `correlationOnly`: the correlation unit's picture, without a reveal.
    Logo(ShellForms& forms, bool correlationOnly);

    // Reveals Picture2 over Picture1 tile by tile, repainting each tile as it lands.
    void RevealPicture2(int tile, int paceMs, int budgetMs);

    RevealBox* Picture1;
    RevealBox* Picture2;
    platform::ControlArray<platform::Label> Label1;
    platform::ControlArray<platform::Label> Label2;
    platform::Label* Label3;

protected:
    void onLoad() override;
    void onDeactivate() override;
    void onLostFocus() override;
    void paintEvent(QPaintEvent* event) override;

private:
    void BuildControls();
    void SavePosition();

    ShellForms& m_forms;
    bool m_correlationOnly;
    QImage m_gradient;
};

} // namespace kyr710
