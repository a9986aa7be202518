// CDialogBarWithPipes: the state of a tool bar of an image window, apart from its window: the
// three pipes through which it reaches the options, the recording's image objects and the
// predefined colours, its button strips, and the shown flag that the window manager keeps. A
// click on a button changes the strip's check state first and then posts the button's command
// to the frame; the views call the bar's queries and setters. The window that shows a bar (a
// plain panel until the bar's own window exists) listens for changes and redraws.
//
// Life of a bar: constructed (pipes unconnected, strips holding their buttons' rows), connected by
// the window manager, FillStrips (every picture and label the buttons need can be had; before any
// window exists), then its window's Create measures title and strips (SetMeasuredSizes) and
// CalcLayout places them for the size the window is given.
#pragma once

#include <data-server/interface/pipes/pipes.h>
#include <data-server/panels/bars/bar_column_layout.h>
#include <data-server/panels/controls/toolbar_strip_model.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <utility>
#include <vector>

namespace ostra {

// One button of a bar's strip as the bar's table gives it.
struct BarButtonSpec {
    std::int32_t id = 0;         // command id; 0 for a spacer
    std::int32_t labelId = 0;    // string id of the label
    const char* label = nullptr; // the label's text; none: the string table's text of labelId
    std::int32_t bitmap = 0;     // bitmap resource
    std::uint32_t style = 0;     // ButtonStyle
    std::uint32_t state = 0;     // initial ButtonState bits
};

// A button of a bar as the bar keeps it: its table row; the window side draws it.
class CBarButton final : public ToolbarButtonRecord {
public:
    explicit CBarButton(const BarButtonSpec& spec);
    bool Measure(ControlRect& size) override;
    const BarButtonSpec& Spec() const { return m_spec; }
    // The label's text: the row's own, else the string table's; "" when neither has one.
    const char* Label() const;
    void SetLabel(std::int32_t labelId, const char* label = nullptr);

private:
    BarButtonSpec m_spec;
};

// What a bar's buttons need from the program's resources before its window exists.
class IBarResources {
public:
    virtual ~IBarResources() = default;
    virtual bool HasBitmap(std::int32_t bitmapId) const = 0;
    virtual bool HasText(std::int32_t textId) const = 0;
};

class CDialogBarWithPipes {
public:
    using CommandPoster = std::function<void(std::int32_t id)>;

    CDialogBarWithPipes();
    virtual ~CDialogBarWithPipes();
    CDialogBarWithPipes(const CDialogBarWithPipes&) = delete;
    CDialogBarWithPipes& operator=(const CDialogBarWithPipes&) = delete;

    COptionsPipe& OptionsPipe() { return m_optionsPipe; }
    CImagePipe& ImagePipe() { return m_imagePipe; }
    CChannelColorPipe& ChannelColorPipe() { return m_channelColorPipe; }

    // Where the bar's commands go: the frame of its image window. Until set they go nowhere.
    void SetCommandTarget(CommandPoster poster) { m_poster = std::move(poster); }
    // Told of every change of a button's state or of the bar's contents.
    void SetChangeListener(std::function<void()> listener) { m_changed = std::move(listener); }
    // Told when a button's check changes through SetCheck or a click (by a view, the window or a
    // user), with its new state; for the window manager, which follows a few of them.
    void SetCheckListener(std::function<void(std::int32_t id, bool checked)> listener) {
        m_checkChanged = std::move(listener);
    }

    int StripCount() const { return int(m_strips.size()); }
    ToolbarStripModel& Strip(int index);
    const ToolbarStripModel& Strip(int index) const;

    // By command id, on whichever strip holds the button; 0 for an id the bar does not hold.
    int IsChecked(std::int32_t id) const; // checked, enabled and visible
    int GetCheck(std::int32_t id) const;  // the raw check state
    int IsEnabled(std::int32_t id) const; // enabled and visible
    int IsButtonShown(std::int32_t id) const;
    int SetCheck(std::int32_t id, bool check);
    int EnableButton(std::int32_t id, bool enable);
    // 1 when the visibility changed (the caller lays the bar out once).
    int ShowButton(std::int32_t id, bool show);

    // A click on the button as a user makes it: nothing on a disabled or hidden button; else a
    // check button toggles, a radio button checks itself (its group unchecks), and the command
    // goes to the frame. False when nothing happened.
    bool Click(std::int32_t id);
    // The bar's own handler of a command of its buttons and controls, run before the frame
    // handles it. The base has none.
    virtual void OnBarCommand(std::int32_t id) { (void)id; }
    // Posts the command to the frame (the bar's other controls: sliders, the channel control).
    void PostCommand(std::int32_t id);

    // Checks that every button's picture and label can be had; false at the first that cannot
    // (the image window is then not made). The base needs nothing.
    virtual bool FillStrips(const IBarResources& resources);

    // The title's string id; 0 for a bar without a title.
    virtual std::int32_t TitleId() const { return 0; }
    // The sizes the bar's window measured on creation: the title text in the bar font and each
    // strip's natural size; kept until measured again.
    void SetMeasuredSizes(ControlSize title, std::vector<ControlSize> strips);
    // Computes the bar's size for at least (width, height) and stores where the title and each
    // strip go. The base has no layout and returns 0 by 0.
    virtual ControlSize CalcLayout(int minWidth, int minHeight);
    ControlRect TitleRect() const { return m_layout.title; }
    // Empty for a strip the layout did not place.
    ControlRect StripRect(int index) const;

    // The shown flag that the window manager keeps.
    bool IsShown() const { return m_shown; }
    void SetShown(bool shown) { m_shown = shown; }
    // The bar laid itself out again (its contents changed size); counted for its window.
    int LayoutCount() const { return m_layouts; }
    void RequestLayout();

protected:
    // A new strip filled with the rows, in order.
    ToolbarStripModel& AddStrip(std::span<const BarButtonSpec> buttons);
    // FillStrips of a bar whose every button needs its picture and label.
    bool CheckButtonResources(const IBarResources& resources) const;
    // The centred column of title and strips, `gaps[i]` pixels above strip i.
    ControlSize LayOutColumn(int minWidth, int minHeight, std::span<const int> gaps);
    void NotifyChanged();
    CBarButton* FindButton(std::int32_t id);
    // The sizes SetMeasuredSizes stored; empty for a strip not measured.
    ControlSize MeasuredTitleSize() const { return m_titleSize; }
    ControlSize MeasuredStripSize(int index) const;
    // For a bar with a layout of its own: where its title and strips go.
    void StoreLayout(BarColumnLayout layout) { m_layout = std::move(layout); }

private:
    class StripHost;
    struct OwnedStrip;
    const ToolbarStripModel* StripOf(std::int32_t id) const;
    ToolbarStripModel* StripOf(std::int32_t id);

    COptionsPipe m_optionsPipe;
    CImagePipe m_imagePipe;
    CChannelColorPipe m_channelColorPipe;
    std::vector<std::unique_ptr<OwnedStrip>> m_strips;
    CommandPoster m_poster;
    std::function<void()> m_changed;
    std::function<void(std::int32_t, bool)> m_checkChanged;
    bool m_shown = false;
    int m_layouts = 0;
    ControlSize m_titleSize;
    std::vector<ControlSize> m_stripSizes;
    BarColumnLayout m_layout;
};

} // namespace ostra
