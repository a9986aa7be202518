// CStageFocusDialog: "Stage and Focus Control", the modeless tool window that stacks the focus
// and fine-z page (when the instrument has a focus drive or a ZDR) and the stage page (when it has
// a stage) in one column, each page overlapping the one above by a pixel, and sizes itself to
// them. Its "&Close" and its title bar's close only hide it; the entry points destroy it. It
// keeps its place ("Stage Control").
//
// With a stage, "Start" and "Stop" stand below the stage page at the x of its buttons, and the
// tile scan page beside them, its top level with "Start"; they start and stop its tile scan, and
// the dialog's showing and hiding is passed to it. Without a stage they stay hidden.
#pragma once

#include <automation/macro-host/dialogs/ui/dialog_enrolment.h>
#include <automation/macro-host/dialogs/ui/focus_page.h>
#include <automation/macro-host/dialogs/ui/kyr_modeless_dialog.h>
#include <automation/macro-host/dialogs/ui/stage_page.h>
#include <automation/macro-host/dialogs/ui/tile_scan_page.h>
#include <automation/object-model/events/system_event_listener.h>

#include <QPointer>

namespace kyr7vba {

class IDialogServices;

inline constexpr const char* kStageFocusCaption = "Stage and Focus Control";
inline constexpr const char* kStageFocusPositionName = "Stage Control";
inline constexpr int kStagePlaceholderId = 1273;
inline constexpr int kTileStartId = 1300;
inline constexpr int kTileStopId = 1299;
inline constexpr int kStageCloseId = 1315;

class CStageFocusDialog : public CKyrModelessDialog, public CSystemEventListener {
public:
    CStageFocusDialog(const IDialogServices& services, QWidget* owner);
    ~CStageFocusDialog() override;

    CFocusPage* FocusPage() const { return m_focus; }
    CStagePage* StagePage() const { return m_stage; }
    CTileScanPage* TileScanPage() const { return m_tile; }

protected:
    bool OnInitDialog() override;
    void OnDestroy() override;
    void closeEvent(QCloseEvent* event) override;
    void reject() override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void LayOutPages();
    // The page, made when there is none yet; false when it does not start.
    template <class Page>
    bool MadeOnce(QPointer<Page>& page);

    const IDialogServices& m_services;
    QPointer<CFocusPage> m_focus;
    QPointer<CStagePage> m_stage;
    QPointer<CTileScanPage> m_tile;
    CDialogEnrolment m_enrolment{*this, this, kStageFocusPositionName};
};

} // namespace kyr7vba
