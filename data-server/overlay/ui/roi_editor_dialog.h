// CRoiEditorDialog: the modeless dialog in which the user edits the regions of the session's
// recording (its scan list, or its bleach list) and keeps named region lists as files; and
// CAddRoiListDialog, which asks for such a list's name.
//
// Drawing happens in the image window: the dialog sets the drawing mode of the list's overlay
// model, the view feeds the mouse into the model, and the two keep each other informed through
// the dialog's region pipe (the view's notices arrive as its second-route operations).
//
// State: `m_firstRow` is the region shown in the first of the six rows, within 0 … count − 6
// (0 with fewer than seven regions); `m_modified` is set by every edit and cleared when a list
// is saved or loaded.
#pragma once

#include <data-server/interface/pipes/pipes.h>
#include <data-server/overlay/roi_editor_flags.h>
#include <data-server/overlay/roi_list_file.h>
#include <data-server/panels/bars/roi_row_table.h>
#include <data-server/panels/controls/ui/color_palette_window.h>
#include <data-server/panels/controls/ui/line_width_picker.h>
#include <data-server/ui/extended_dialog.h>

#include <QPointer>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace ostra {

class CVectorOverlayModel;

// What the editor needs of its session: the region lists of its recording and the recording's
// fit-frame choice, and the event that tells clients the list files changed.
class IRoiEditorSession {
public:
    // The scan or bleach region list, made when missing; null without a recording.
    virtual CVectorOverlayModel* GetEditedRoiList(bool bleach, std::int32_t bleachIndex) = 0;
    virtual bool GetFitFramesizeToROIs() = 0;
    // Stored in the recording directly, without sending it to the hardware.
    virtual void SetFitFramesizeToROIs(bool fit) = 0;
    virtual void RaiseRoiFilesChanged() = 0;

protected:
    ~IRoiEditorSession() = default;
};

namespace RoiEditorId {
inline constexpr int kTemplate = 4031;
inline constexpr unsigned kListBox = 9565;
inline constexpr unsigned kHeadings[] = {9607, 9608, 9609, 9612, 9613, 9610, 9611};
inline constexpr unsigned kFirstCheck = 9453;
inline constexpr unsigned kTypeTexts[] = {9567, 9600, 9601, 9602, 9603, 9604};
inline constexpr unsigned kFirstCenterX = 9568;
inline constexpr unsigned kFirstCenterY = 9576;
inline constexpr unsigned kFirstWidth = 9584;
inline constexpr unsigned kFirstHeight = 9592;
inline constexpr unsigned kScrollBar = 9566;
inline constexpr unsigned kSelect = 9097;
inline constexpr unsigned kRectangle = 9101;
inline constexpr unsigned kBezier = 9102;
inline constexpr unsigned kEllipse = 9104;
inline constexpr unsigned kCircle = 9108;
inline constexpr unsigned kPolyline = 9111;
inline constexpr unsigned kRemoveRoi = 9112;
inline constexpr unsigned kColor = 9214;
inline constexpr unsigned kLineWidth = 9114;
inline constexpr unsigned kFitFrame = 1896;
inline constexpr unsigned kRemoveList = 9115;
inline constexpr unsigned kAddList = 9089;
inline constexpr unsigned kTest = 1897;
// Commands of the colour and line-width pickers.
inline constexpr unsigned kColorPicked = 1153;
inline constexpr unsigned kLineWidthPicked = 1265;
inline constexpr int kAddListTemplate = 4009;
inline constexpr unsigned kListName = 9614;
} // namespace RoiEditorId

// Profile section and keys of the editor's settings.
inline constexpr const char* kRoiEditorFlagsSection = RoiEditorFlags::kSection;
inline constexpr const char* kRoiEditorSection = "RoiEditor";
inline constexpr std::int32_t kAutomaticRoiColor = -1;

// Registers the descriptions of the two dialogs (once is enough; again does no harm).
void RegisterRoiEditorTemplates();

class CAddRoiListDialog : public CExtendedDialog {
public:
    explicit CAddRoiListDialog(QWidget* owner);
    int DoModal() override;
    const std::string& Name() const { return m_name; }

private:
    std::string m_name;
};

class CRoiEditorDialog : public CExtendedDialog {
public:
    static constexpr std::int32_t kRows = 6;

    explicit CRoiEditorDialog(QWidget* parent);
    ~CRoiEditorDialog() override;

    // Shows the dialog for the scan list (bleach false) or the bleach list of the index;
    // creates it on first use.
    bool Show(IRoiEditorSession* session, bool bleach, std::int32_t bleachIndex);
    // The session goes: the editor forgets it and closes, since it has no list left to edit.
    // Another session's editor is left alone.
    void DetachSession(const IRoiEditorSession& session);
    CVectorOverlayModel* GetEditedRoiList();
    CRoiPipe& Pipe() { return m_pipe; }

    // The picked colour (kAutomaticRoiColor for automatic) and line width, as the pickers
    // deliver them.
    void OnColorPicked(std::int32_t color);
    void OnLineWidthPicked(std::int32_t width);
    // Saves the current regions under a name asked for; false when saving failed (Cancel is no
    // failure).
    bool SaveRoiList();

    // Read by the tests and the pickers.
    std::int32_t ColorSetting() const { return m_color; }
    std::int32_t LineWidthSetting() const { return m_lineWidth; }
    std::int32_t FirstVisibleRow() const { return m_firstRow; }
    bool Modified() const { return m_modified; }
    unsigned PressedTool() const { return m_pressedTool; }
    const std::vector<CRoiListFile>& ListEntries() const { return m_entries; }
    std::int32_t SelectedEntry() const { return m_selectedEntry; }
    CRoiColorPicker* ColorPicker() const { return m_colorPicker; }
    CLineWidthPicker* LineWidthPicker() const { return m_lineWidthPicker; }

    bool OnInitDialog() override;
    bool OnCommand(unsigned id, int notification, QWidget* control) override;
    bool routeCommand(unsigned id, int notification, QWidget* control) override;

protected:
    void closeEvent(QCloseEvent* event) override;
    // Asks for the name of a new list (CAddRoiListDialog); false on Cancel.
    virtual bool AskListName(std::string& name);

private:
    // Notices of the views.
    void OnRoiListChanged();
    void OnToolReleased();

    // The tools (the pressed one in its selected state), the colour sample and the line width.
    void RedrawButtons();
    void OpenColorPicker();
    void OpenLineWidthPicker();
    void OnTool(unsigned id);
    void OnRemoveRoi();
    void OnRowCheck(std::int32_t row);
    void OnRowEdited(unsigned editId);
    void OnListSelection();
    void OnRemoveList();
    void OnScroll(int value);
    void ApplyNextColor();
    void ApplyColorToAll();
    void ApplyLineWidth();
    void FillListBox();
    void RefreshRows();
    void RefreshScrollBar();
    void RefreshVisibility();
    void RefreshButtons();
    void RefreshAll();
    void SetCaption();
    void AskViewsToRedraw();
    std::int32_t RoiCount();

    class EditorPipe : public CRoiPipe {
    public:
        explicit EditorPipe(CRoiEditorDialog& dialog) : m_dialog(dialog) {}
        bool OnRoiListChanged() override;
        bool OnRoiEditEnded() override;

    private:
        CRoiEditorDialog& m_dialog;
    };

    EditorPipe m_pipe{*this};
    IRoiEditorSession* m_session = nullptr;
    QPointer<CRoiColorPicker> m_colorPicker;
    QPointer<CLineWidthPicker> m_lineWidthPicker;
    unsigned m_pressedTool = 0;
    std::vector<CRoiListFile> m_entries;
    std::int32_t m_color = kAutomaticRoiColor;
    std::int32_t m_lineWidth = 3;
    std::int32_t m_firstRow = 0;
    CRoiRowTable m_rowTable{kRows}; // the first-row and scroll arithmetic
    std::int32_t m_shownCount = -1;
    bool m_modified = false;
    std::int32_t m_bleachIndex = 0;
    bool m_bleach = false;
    bool m_fitFrame = false;
    std::int32_t m_selectedEntry = -1;
    std::array<double, kRows> m_centerX{}, m_centerY{}, m_width{}, m_height{};
    bool m_refreshing = false;
};

} // namespace ostra
