// cScrollBars: the standard scroll bars of a window of this process as programmable bars with a
// range, a position, small and large steps, and Scroll and Change events. The class does the
// scrolling: the bars send WM_HSCROLL and WM_VSCROLL through window subclassing, and the class
// moves the position and reports the move. Range, page and position live in the window's bars
// (a ScrollBarService: windows/ui gives Qt's, tests a fake) and are read and written each time.
//
// Reporting: every write of a new Value raises Change for that bar once the position differs
// from the one last reported; a scroll message reports what moved without a report (a range
// write that moved the position). A drag of the thumb is reported as Change for each position.
//
// States: without a window until Create; bound to one window after it (its four messages
// attached, unless the attach failed); a later Create releases the first window.
#pragma once

#include <support-library/interface/controls_rows.h>
#include <support-library/interface/subclass_client.h>
#include <support-library/interface/windows_rows.h>

#include <platform/automation/connection_point.h>
#include <platform/automation/dispatch_map.h>

#include <array>
#include <cstdint>

namespace calivox {

// One bar's SCROLLINFO: `mask` says which fields a read fills or a write sets.
struct ScrollInfo {
    std::uint32_t mask = 0;
    std::int32_t min = 0;
    std::int32_t max = 0;
    std::uint32_t page = 0;
    std::int32_t pos = 0;
    std::int32_t trackPos = 0;
};

// Keeps the page within the range and the position within min .. highestPosition, as the
// system keeps a bar's values.
void clampScrollInfo(ScrollInfo& info);
// max - page + 1 (max without a page), never below min.
std::int32_t highestPosition(const ScrollInfo& info);
// A bar's write: the fields of given.mask into `kept`, then kept as the system keeps it.
void writeScrollFields(ScrollInfo& kept, const ScrollInfo& given);

// A window's scroll bars and its subclassing, by window handle; the flat bars always exist.
class ScrollBarService {
public:
    virtual ~ScrollBarService() = default;
    // As window subclassing attaches and detaches (13083 for a handle that names no window).
    virtual void attach(const platform::ComPtr<platform::IUnknown>& client, std::int32_t hwnd,
                        std::int32_t msg) = 0;
    virtual void detach(const platform::IUnknown* client, std::int32_t hwnd, std::int32_t msg) = 0;
    // Makes the window take up its bars anew (its frame refreshed); nothing for no window.
    virtual void initializeFlat(std::int32_t hwnd) = 0;
    virtual void uninitializeFlat(std::int32_t hwnd) = 0;
    virtual void setStyleProperty(std::int32_t hwnd, std::int32_t property, std::int32_t style) = 0;
    virtual void showBar(std::int32_t hwnd, std::int32_t bar, bool show) = 0;
    virtual void enableBar(std::int32_t hwnd, std::int32_t bar, std::int32_t flags) = 0;
    virtual ScrollInfo readInfo(std::int32_t hwnd, std::int32_t bar, std::uint32_t mask) = 0;
    // Writes the fields of info.mask (clamped as the system does) and redraws the bar; the bar's
    // values as kept after the write.
    virtual ScrollInfo writeInfo(std::int32_t hwnd, std::int32_t bar, const ScrollInfo& info) = 0;
};

// The service of new objects: the one set for the process (null: none, every call does nothing).
ScrollBarService* defaultScrollBarService();
void setDefaultScrollBarService(ScrollBarService* service);

class cScrollBars : public platform::DispatchObject<cScrollBars>,
                    public platform::EventSource<IcScrollBarsEvents>,
                    public ISubclassClient {
public:
    explicit cScrollBars(ScrollBarService* service = defaultScrollBarService());
    cScrollBars(const cScrollBars&) = delete;
    cScrollBars& operator=(const cScrollBars&) = delete;
    ~cScrollBars() override;
    static const platform::DispatchMap& dispatchMap();

    bool Visible(std::int32_t bar) const { return m_visible[index(bar)]; }
    void SetVisible(std::int32_t bar, bool state);
    std::int32_t Orientation() const { return m_orientation; }
    void SetOrientation(std::int32_t orientation);
    std::int32_t Style() const { return m_style; }
    void SetStyle(std::int32_t style);
    std::int32_t SmallChange(std::int32_t bar) const { return m_smallChange[index(bar)]; }
    void SetSmallChange(std::int32_t bar, std::int32_t change) {
        m_smallChange[index(bar)] = change;
    }
    bool Enabled(std::int32_t bar) const { return m_enabled[index(bar)]; }
    void SetEnabled(std::int32_t bar, bool enabled);
    std::int32_t ValMin(std::int32_t bar);
    void SetValMin(std::int32_t bar, std::int32_t value);
    std::int32_t ValMax(std::int32_t bar);
    void SetValMax(std::int32_t bar, std::int32_t value);
    std::int32_t Value(std::int32_t bar);
    void SetValue(std::int32_t bar, std::int32_t value);
    std::int32_t LargeChange(std::int32_t bar);
    void SetLargeChange(std::int32_t bar, std::int32_t change);
    bool CanBeFlat() const { return !m_flatUnavailable; }
    void Create(std::int32_t hwnd);

    std::int32_t window() const { return m_window; }

    // iSubclass: the previous procedure runs after this class.
    std::int32_t MsgResponse() override { return emrPostProcess; }
    std::int32_t WindowProc(std::int32_t hwnd, std::int32_t iMsg, std::int32_t wParam,
                            std::int32_t lParam) override;

private:
    // 0 the horizontal field, any other bar the vertical one.
    static std::size_t index(std::int32_t bar) { return bar == 0 ? 0 : 1; }
    ScrollInfo readScrollInfo(std::int32_t bar, std::uint32_t mask);
    ScrollInfo writeScrollInfo(std::int32_t bar, const ScrollInfo& info);
    // Value's write from a known position (the one just read); true when it reported the bar's
    // new position.
    bool moveTo(std::int32_t bar, std::int32_t value, std::int32_t current);
    void releaseWindow();
    void applyOrientation();
    // True when the bar's position is the one last reported as it returns.
    bool reportChange(std::int32_t bar, bool scroll);
    // The same for the bar's position just read or written.
    bool reportChange(std::int32_t bar, bool scroll, std::int32_t position);

    ScrollBarService* m_service;
    std::int32_t m_window = 0;
    bool m_flatUnavailable = false;
    std::int32_t m_style = essRegular;
    std::int32_t m_orientation = esoBoth;
    std::array<std::int32_t, 2> m_smallChange{1, 1};
    std::array<bool, 2> m_enabled{false, false};
    std::array<bool, 2> m_visible{false, false};
    std::array<std::int32_t, 2> m_lastReported{0, 0};
};

} // namespace calivox
