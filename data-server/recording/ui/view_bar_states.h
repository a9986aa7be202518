// ViewBarStates: what a recording window manager makes with its first frame for the views of its
// document: the state of every bar, display dialog and the status line, and the windows of their
// own that the plain panels hold (the scan-information bar, the channel colour control). They live
// as long as the manager.
#pragma once

#include <data-server/panels/controls/ui/channel_color_select_ctrl.h>
#include <data-server/views/ui/recording_view_status_dialog_bar.h>
#include <data-server/views/view_bar_set.h>

#include <memory>

namespace ostra {

struct ViewBarStates : CViewBarSet {
    ViewBarStates();
    ~ViewBarStates();

    RecordingViewReferences References() { return CViewBarSet::References(readout.get()); }

    // Windows without a parent until a panel holds them.
    std::unique_ptr<CRecordingViewStatusDialogBar> readout;
    std::unique_ptr<CChannelColorSelectCtrl> channelControl;
};

} // namespace ostra
