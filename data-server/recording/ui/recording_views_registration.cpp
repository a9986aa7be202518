// The registration of the recording windows' views.
#include <data-server/recording/ui/recording_views_registration.h>

#include <data-server/recording/ui/recording_stand_in_view.h>

namespace ostra {

void RegisterRecordingViews() {
    RegisterStandInViews();
}

} // namespace ostra
