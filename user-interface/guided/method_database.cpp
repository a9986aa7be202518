// The guided-mode database through the automation server, by member name.
#include <user-interface/guided/method_database.h>

#include <user-interface/shell/late_call.h>

#include <automation/interface/ostra_list_object_rows.h>
#include <automation/interface/ostra_recording_object_rows.h>

namespace kyr710 {
namespace {
using kyr7vba::IOstraGuidedModeDatabase;
using kyr7vba::IOstraRecording;
} // namespace

// Reads methods from the guided-mode database object through late-bound calls. MoveIndex or MoveID
// has to select a method before its ID, name, description or notes are read, because those reads
// carry no method argument. ListMethods rests on the virtual calls: it moves on from row 0 until
// MoveIndex returns false, so an empty database gives an empty list and a selection made earlier
// is lost.
std::vector<MethodEntry> IMethodDatabase::ListMethods() {
    std::vector<MethodEntry> methods;
    for (std::int32_t index = 0; MoveIndex(index); ++index)
        methods.push_back({IDRecording(), RecordingName()});
    return methods;
}

bool LateMethodDatabase::MoveIndex(std::int32_t index) {
    return Call<IOstraGuidedModeDatabase::MoveIndex>(m_database, index);
}

bool LateMethodDatabase::MoveID(std::int32_t id) {
    return Call<IOstraGuidedModeDatabase::MoveID>(m_database, id);
}

std::int32_t LateMethodDatabase::IDRecording() {
    return Call<IOstraGuidedModeDatabase::IDRecording>(m_database);
}

std::string LateMethodDatabase::RecordingName() {
    return Call<IOstraGuidedModeDatabase::RecordingName>(m_database);
}

std::string LateMethodDatabase::Description() {
    // The text belongs to the selected method's recording object, so that is fetched first and
    // then asked.
    const auto recording = Call<IOstraGuidedModeDatabase::OstraRecordingObject>(m_database);
    return Call<IOstraRecording::Description>(recording);
}

std::string LateMethodDatabase::Notes() {
    const auto recording = Call<IOstraGuidedModeDatabase::OstraRecordingObject>(m_database);
    return Call<IOstraRecording::Notes>(recording);
}

std::string LateMethodDatabase::DatabaseName() {
    return Call<IOstraGuidedModeDatabase::DatabaseName>(m_database);
}

} // namespace kyr710
