// The windows a recording document's bars hold.
#include <data-server/recording/ui/view_bar_states.h>

namespace ostra {

ViewBarStates::ViewBarStates()
    : readout(std::make_unique<CRecordingViewStatusDialogBar>()),
      channelControl(std::make_unique<CChannelColorSelectCtrl>()) {
    channels.SetControl(channelControl.get());
}

ViewBarStates::~ViewBarStates() {
    channels.SetControl(nullptr);
}

} // namespace ostra
