// cHeaderCtrl ("Calivox.cHeaderCtrl"): one header window as a child of a window the client
// names, with columns (text, width, alignment, image, extra data, order) kept by the window and
// a tag per column kept here; the header's notifications to its parent become the object's
// events. The object is its own subclassing client: in user mode it attaches to the header's
// HDM_LAYOUT and the parent's WM_NOTIFY and answers both itself (emrConsume at first).
//
// Notifications of other children of the parent (another header, a tooltip's request) go on
// to the parent's previous procedure unchanged and raise nothing. HDM_LAYOUT is answered 1 with
// the object's rectangle as the header's place. Init on an object that has a window clears it
// up first. Without a window AddColumn answers -1 (no column was made).
//
// Events go to the sinks advised on its connection point (IcHeaderCtrlEvents), C++ or a
// macro's WithEvents variable; a sink's failure is reported and never reaches the window. While
// ColumnWidthChanged is raised from the end of a drag of a divider, ColumnWidth of that column
// gives the notification's width; while ColumnEndDrag is raised, ColumnIndex gives its order.
//
// States: no window --Init--> window (subclassed in user mode) --ClearUp--> no window; a
// FullDrag change on a window makes a new one (no columns, default font) and raises
// RecreateControl.
#pragma once

#include <support-library/controls/header_host.h>
#include <support-library/interface/header_rows.h>
#include <support-library/interface/subclass_client.h>

#include <platform/automation/connection_point.h>
#include <platform/automation/dispatch_map.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace calivox {

class cHeaderCtrl : public platform::DispatchObject<cHeaderCtrl>,
                    public platform::EventSource<IcHeaderCtrlEvents>,
                    public ISubclassClient {
public:
    explicit cHeaderCtrl(std::shared_ptr<HeaderHost> host);
    cHeaderCtrl(const cHeaderCtrl&) = delete;
    cHeaderCtrl& operator=(const cHeaderCtrl&) = delete;
    ~cHeaderCtrl() override;
    static const platform::DispatchMap& dispatchMap();

    void Init(std::int32_t hWndParent, bool bUserMode);
    void ClearUp();

    bool Visible() const { return m_visible; }
    void SetVisible(bool visible);
    std::int32_t Left() const { return m_rect.left; }
    std::int32_t Top() const { return m_rect.top; }
    std::int32_t Width() const;
    std::int32_t Height() const;
    void SetLeft(std::int32_t left);
    void SetTop(std::int32_t top);
    void SetWidth(std::int32_t width);
    void SetHeight(std::int32_t height);
    void Move(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height);

    bool Enabled() const { return m_enabled; }
    void SetEnabled(bool enabled);
    bool HotTrack() const { return m_hotTrack; }
    void SetHotTrack(bool on);
    bool DragReOrderColumns() const { return m_dragDrop; }
    void SetDragReOrderColumns(bool on);
    bool HasButtons() const { return m_buttons; }
    void SetHasButtons(bool on);
    bool FullDrag() const { return m_fullDrag; }
    void SetFullDrag(bool on);

    void SetImageList(std::int32_t hdc, platform::Variant& imageList);
    void SetFont(std::int32_t hdc, const platform::ComPtr<platform::IDispatch>& font);

    std::int32_t ColumnCount() const;
    std::int32_t AddColumn(const std::string& text, std::int32_t width, std::int32_t align,
                           std::int32_t extraData, std::int32_t image, std::int32_t insertAfter);
    void RemoveColumn(std::int32_t column);
    std::string ColumnTag(std::int32_t column) const;
    void SetColumnTag(std::int32_t column, const std::string& tag);
    std::int32_t ColumnWidth(std::int32_t column) const;
    void SetColumnWidth(std::int32_t column, std::int32_t width);
    std::int32_t ColumnIndex(std::int32_t column) const;
    void SetColumnIndex(std::int32_t column, std::int32_t order);
    std::int32_t ColumnExtraData(std::int32_t column) const;
    void SetColumnExtraData(std::int32_t column, std::int32_t data);
    std::int32_t ColumnTextAlign(std::int32_t column) const;
    void SetColumnTextAlign(std::int32_t column, std::int32_t align);
    std::int32_t ColumnImage(std::int32_t column) const;
    void SetColumnImage(std::int32_t column, std::int32_t image);
    bool ColumnImageOnRight(std::int32_t column) const;
    void SetColumnImageOnRight(std::int32_t column, bool onRight);
    std::string ColumnHeader(std::int32_t column) const;
    void SetColumnHeader(std::int32_t column, const std::string& text);

    // iSubclass.
    std::int32_t MsgResponse() override { return m_response; }
    void SetMsgResponse(std::int32_t response) { m_response = response; }
    std::int32_t WindowProc(std::int32_t hwnd, std::int32_t iMsg, std::int32_t wParam,
                            std::int32_t lParam) override;

    // The library's own members.
    HeaderWindow* window() const { return m_window.get(); }
    std::int32_t hwnd() const;
    std::int32_t parent() const { return m_parent; }
    std::int32_t imageList() const { return m_imageList; }
    std::int32_t font() const { return m_font; }
    const std::vector<std::string>& tags() const { return m_tags; }

private:
    struct Tracked {
        std::int32_t column;
        std::int32_t value;
    };

    void createHeader();
    void attachSubclass();
    void detachSubclass();
    void applyImageList();
    void recreate();
    void resize();
    void setStyleBit(std::int32_t bit, bool on);
    HeaderColumns* columns() const;
    bool getItem(std::int32_t column, HdItem& item) const;
    bool setItem(std::int32_t column, const HdItem& item);
    bool validImage(std::int32_t image) const;
    std::int32_t notify(std::int32_t hwnd, std::int32_t msg, std::int32_t wParam,
                        std::int32_t lParam);
    std::int32_t layout(std::int32_t hwnd, std::int32_t msg, std::int32_t wParam,
                        std::int32_t lParam);
    void raise(const platform::MemberInfo& event, std::vector<platform::Variant> args);

    std::shared_ptr<HeaderHost> m_host;
    std::unique_ptr<HeaderWindow> m_window;
    std::int32_t m_parent = 0;
    bool m_userMode = false;
    GdiRect m_rect;
    bool m_rectSet = false;
    bool m_visible = false;
    LogFont m_logFont;
    std::int32_t m_font = 0;
    std::int32_t m_imageList = 0;
    std::vector<std::string> m_tags;
    std::int32_t m_response = emrConsume;
    bool m_subclassed = false;
    bool m_hotTrack = true;
    bool m_dragDrop = true;
    bool m_buttons = true;
    bool m_fullDrag = false;
    bool m_enabled = true;
    bool m_buttonsTakenByDisabling = false;
    std::optional<Tracked> m_trackedWidth;
    std::optional<Tracked> m_trackedOrder;
};

} // namespace calivox
