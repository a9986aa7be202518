// The members of OstraGuidedModeDatabase, passed through to the data server's database object;
// its current recording handed out as a scan set-up object.
#include <automation/object-model/data-server-objects/ostra_guided_mode_database.h>

#include <automation/interface/ostra_list_object_rows.h>
#include <automation/object-model/data-server-objects/bound_object.h>
#include <automation/object-model/data-server-objects/forwarded_call.h>
#include <automation/object-model/data-server-objects/ostra_recording.h>

#include <vector>

namespace kyr7vba {

const platform::DispatchMap& OstraGuidedModeDatabase::dispatchMap() {
    using Self = OstraGuidedModeDatabase;
    using I = IOstraGuidedModeDatabase;
    using S = ostra::IGuidedModeDatabase;
    static const platform::DispatchMap map(
        "IOstraGuidedModeDatabase", platform::InterfaceRows(I::kRows),
        std::vector<platform::DispatchEntry>{
            platform::bindProperty<I::OstraRecordingObject>(
                [](Self& self) {
                    const COstraGuidedModeDatabase& helper = self.GetHelper();
                    if (!helper.Bound())
                        return platform::ComPtr<platform::IDispatch>();
                    return BoundObject<OstraRecording>(helper.SharedRoot(),
                                                       helper.Item().Call<S::Recording>());
                },
                nullptr),
            ForwardedCall<Self, I::IDRecording, S::GetIDRecording>(),
            ForwardedCall<Self, I::RecordingName, S::GetRecordingName>(),
            ForwardedCall<Self, I::DatabaseName, S::GetDatabaseName>(),
            ForwardedCall<Self, I::MoveIndex, S::MoveIndex>(),
            ForwardedCall<Self, I::MoveID, S::MoveID>(),
            ForwardedCall<Self, I::DeleteRecording, S::DeleteRecording>(),
            DerivedInterfaceNameEntry(),
        });
    return map;
}

} // namespace kyr7vba
