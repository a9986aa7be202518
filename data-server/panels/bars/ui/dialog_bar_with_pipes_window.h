// CDialogBarWithPipesWindow: the window of a tool bar of an image window, over the bar's state.
// It holds one strip window per strip of the state, placed in the column the state's CalcLayout
// computes under the bar's title, drawn on the button face. The state is the truth: every
// change of a button there (check, enable, show, label) is copied onto the strip windows, and a
// click on a strip button updates the state before its command, forwarded to the frame given to
// Create, is handled there.
//
// The bar is docked at a side of the frame: its size hint is the layout for a docked bar
// (CalcDynamicLayout with LM_VERTDOCK), so the dock gives it the column's width.
//
// A bar with controls besides its strips (lists, sliders, fields, colour swatches) derives from
// this window: it makes them after Create, places them on resize and follows the state in
// OnStateChanged.
#pragma once

#include <data-server/panels/bars/dialog_bar_with_pipes.h>
#include <data-server/ui/extended_dialog_bar.h>

#include <string>
#include <vector>

class QComboBox;
class QPainter;

namespace ostra {

class CKyrToolbarControl;

// The program's pictures and string table, which the bars' FillStrips checks against.
const IBarResources& ProgramBarResources();

class CDialogBarWithPipesWindow : public CExtendedDialogBar {
public:
    explicit CDialogBarWithPipesWindow(CDialogBarWithPipes& state);
    ~CDialogBarWithPipesWindow() override;

    // The base bar, the strips with the state's buttons, their layout sizes and the title's
    // size in the bar font; false when one of them fails (a picture or label that cannot be had,
    // a title without text).
    bool Create(QWidget* parent, std::uint32_t style, unsigned barId) override;
    QSize CalcLayoutSize(int width, int height) override;
    bool OnCommand(unsigned id, int notification, QWidget* control) override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    CDialogBarWithPipes& State() const { return m_state; }
    int StripWindowCount() const { return int(m_strips.size()); }
    CKyrToolbarControl* StripWindow(int index) const;
    // The title's text ("" before Create).
    const std::string& Title() const { return m_title; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // After every copy of the state: a bar's window with controls of its own shows them here.
    virtual void OnStateChanged() {}
    bool MeasureStrips();
    // A single line of text in the bar's font; false when it cannot be measured.
    bool MeasureLabel(const std::string& text, ControlSize& size) const;
    // The text centred on one line in the rectangle, black on the button face; nothing for an
    // empty rectangle (a hidden label).
    void DrawLabel(QPainter& painter, const std::string& text, const ControlRect& rect) const;
    // Moves a control of the bar into the rectangle; an empty rectangle hides it.
    static void PlaceControl(QWidget* control, const ControlRect& rect);
    // The list shows the items and the selection (-1 none) a bar's state holds; refilled only
    // when the items changed.
    static void ShowListItems(QComboBox& list, const std::vector<std::string>& items,
                              int selection);

private:
    // Copies the state's buttons onto the strip windows (a strip whose buttons the state
    // replaced gets them anew); a layout the state asked for since the last copy measures the
    // strips again and lays the bar out.
    void Sync();
    void RebuildStrip(int index);
    CKyrToolbarControl* StripHolding(std::int32_t id) const;

    CDialogBarWithPipes& m_state;
    std::vector<CKyrToolbarControl*> m_strips; // children of the bar
    std::string m_title;
    int m_layoutsSeen = 0;
    bool m_syncing = false;
};

} // namespace ostra
