// The faces of both servers on live objects: the data server in this process and a real mavik on
// the offline instrument in its own. Every row's name resolves on its object to the row's DISPID
// (and agrees with the object's table where it carries one), every read row answers without
// "member not found", and the members the Parts single out behave as the servers promise.
#include <pinhole/shared/mavik_faces.h>
#include <pinhole/shared/ostra_faces.h>

#include <data-server/module/tests/session_process_fixture.h>

#include <platform/automation/row_agreement.h>
#include <platform/automation/safe_array.h>
#include <platform/sync/message_queue.h>

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace pinhole {
namespace {

using platform::ComPtr;
using platform::IDispatch;
using platform::Variant;

// Members that do something beyond reading: never called by the read sweep.
const std::set<std::string> kActions{"Halt",
                                     "Zero",
                                     "Login",
                                     "Logout",
                                     "BootHardware",
                                     "StartContinuousScan",
                                     "CreateBackupRecording",
                                     "StartInvisibleContinuousScan",
                                     "AddNew",
                                     "CloseAllWindows",
                                     "RedrawImage",
                                     "BringToTop",
                                     "SwitchToLinescanDiagram",
                                     "bStoreCurrentPosition",
                                     "bMoveToStoredPosition",
                                     "bGoToOptimalPos",
                                     "bSwitchOnManual"};

// Each TEST_F runs on a new fixture object, so the tally and the set of checked names start empty
// in every test. CheckFace fills both, and the first test compares them with the face tables at
// its end.
class ServerFacesProcessTest : public ostra::testing::SessionProcessTest {
protected:
    // The names on the object, then every read row without arguments once.
    void CheckFace(const platform::ClientFace& face, const ComPtr<IDispatch>& object) {
        SCOPED_TRACE(face.name);
        // A fatal assertion in a helper leaves only the helper, so the test goes on with the next
        // face. The name of a null object's face is then not recorded, and the closing comparison
        // of names fails as well.
        ASSERT_TRUE(object);
        const platform::Status answered = platform::checkRowsAnswer(object.get(), face.rows);
        EXPECT_TRUE(answered.ok()) << answered.message();
        for (const platform::MemberInfo* row : face.rows) {
            // The sweep passes no arguments, so rows with parameters are left out. kActions is
            // matched by name alone, so a listed name is skipped on every face. A new row without
            // parameters that changes something must be added there, or the sweep will run it on
            // the live object.
            if (row->paramCount != 0 || kActions.count(row->name) != 0)
                continue;
            // A row that answers both as property and as method is read as a property. A row that
            // answers neither, such as one that can only be put, also gets Method here, and the
            // next condition drops it.
            const platform::InvokeKind kind = row->answers(platform::kPropertyGet)
                                                  ? platform::InvokeKind::PropertyGet
                                                  : platform::InvokeKind::Method;
            if (row->answers(platform::kMethod) || row->answers(platform::kPropertyGet)) {
                Variant result;
                std::vector<Variant> none;
                const platform::Status status = object->Invoke(row->id, kind, none, &result);
                if (!status) {
                    // Only an unknown member counts as a failure. Any other error shows that the
                    // object knows the DISPID but could not answer at this moment, which the sweep
                    // accepts.
                    EXPECT_NE(status.error().code, platform::DISP_E_MEMBERNOTFOUND)
                        << row->name << ": " << status.error().message;
                }
                // Counts attempts, including those that came back with an error.
                ++m_reads;
            }
        }
        m_checked.insert(face.name);
    }

    // Looks a face up by its text, in the mavik table first. The spans only view the tables, so
    // the returned reference points at the table's own entry and stays good after the return.
    static const platform::ClientFace& Face(const char* name) {
        for (const auto& faces : {std::span<const platform::ClientFace>(kMavikFaces),
                                  std::span<const platform::ClientFace>(kOstraFaces)})
            for (const platform::ClientFace& face : faces)
                if (std::string_view(face.name) == name)
                    return face;
        // A misspelt name ends the test with an exception that carries the name, as there is no
        // face to return a reference to.
        throw std::logic_error(name);
    }

    int m_reads = 0;
    std::set<std::string> m_checked;
};

// Walks both object trees from their roots, since most objects can be had only from their parent.
// A face added to either table needs a step here that reaches its object.
TEST_F(ServerFacesProcessTest, EveryFaceAnswersOnItsLiveObject) {
    // A fatal failure inside the setup returns only from the setup. The wrapper ends the test too,
    // before it uses roots that may not be there.
    ASSERT_NO_FATAL_FAILURE(SetUpTwoChannels(256, 256));
    const CMavikDriver root(m_mavik);
    CheckFace(Face("IMavik"), m_mavik);
    const auto hardware = root.Step<HardwareFace, mavik::IMavik::pHardwareObjects>();
    CheckFace(Face("IHardware"), hardware.GetDispatch());
    const struct {
        const platform::MemberInfo* collection;
        const char* face;
    } families[] = {
        {&mavik::IHardware::pFilterSets, "IFiltersets"},
        {&mavik::IHardware::pObjectiveRevolvers, "IObjRev"},
        {&mavik::IHardware::pCollimators, "ICollim"},
        {&mavik::IHardware::pPinholes, "IPinhole"},
        {&mavik::IHardware::pFocus, "IFocus"},
        {&mavik::IHardware::pPhotoDetectors, "IPhotoDetector"},
        {&mavik::IHardware::pShutters, "IShutter"},
        {&mavik::IHardware::pScanController, "IScanController"},
        {&mavik::IHardware::pLaserLines, "ILaserLines"},
        {&mavik::IHardware::pIntegrators, "IIntegrator"},
        {&mavik::IHardware::pAmplifiers, "IAmplifier"},
        {&mavik::IHardware::pLamps, "ILamp"},
        {&mavik::IHardware::pSystemInfo, "ISystemInfo"},
        {&mavik::IHardware::pInterfaces, "IInterfaces"},
    };
    for (const auto& family : families) {
        auto object = platform::callMethod(hardware.GetDispatch(), family.collection->id);
        ASSERT_TRUE(object.ok()) << family.face;
        // A result that holds no object becomes null here, and CheckFace reports it under the
        // face's name.
        CheckFace(Face(family.face), object->toDispatch().valueOr(nullptr));
    }
    // The objects one step further down.
    const auto lines = hardware.Step<LaserLinesFace, mavik::IHardware::pLaserLines>();
    Variant nm(std::int32_t{0}), attenuation(0.0), on(std::int16_t{0}), name{std::string()};
    ASSERT_NE(lines.Call<mavik::ILaserLines::bLineInfo>(0, Variant::byRef(nm),
                                                        Variant::byRef(attenuation),
                                                        Variant::byRef(on), Variant::byRef(name)),
              0);
    CheckFace(Face("ILaser"), lines.Call<mavik::ILaserLines::pFindLaser>(nm.toI4().valueOr(0)));
    const auto wheels = hardware.Step<FiltersetsFace, mavik::IHardware::pFilterSets>();
    // Filter sets are picked here by a text key, while the revolver and the track below are picked
    // by a 16-bit index.
    const CFiltersetsDriver ht(wheels.Call<FiltersetsFace::Common::pItem>(Variant("HT")));
    CheckFace(Face("IFilter"), ht.Call<mavik::IFiltersets::pCurrentFilter>());
    const auto revolvers = hardware.Step<ObjRevFace, mavik::IHardware::pObjectiveRevolvers>();
    const CObjRevDriver revolver(
        revolvers.Call<ObjRevFace::Common::pItem>(Variant(std::int16_t{0})));
    CheckFace(Face("IObjective"), revolver.Call<mavik::IObjRev::pCurrentObjective>());

    // The data server's tree.
    const COstraDriver ostraRoot(m_session);
    CheckFace(Face("IOstra"), m_session);
    const auto recording = ostraRoot.Step<OleRecordingFace, ostra::IOstra::Recording>();
    CheckFace(Face("IOleRecording"), recording.GetDispatch());
    const auto tracks = recording.Step<OleTracksFace, ostra::IOleRecording::Tracks>();
    CheckFace(Face("IOleTracks"), tracks.GetDispatch());
    // Item 0 is fetched next, which needs at least one track.
    ASSERT_GT(tracks.Call<ostra::IOleAcquisitionCollection::Count>(), 0);
    const COleTrackDriver track(
        tracks.Call<ostra::IOleAcquisitionCollection::Item>(Variant(std::int16_t{0})));
    CheckFace(Face("IOleTrack"), track.GetDispatch());
    const struct {
        const platform::MemberInfo* collection;
        const char* collectionFace;
        const char* itemFace;
    } channels[] = {
        {&ostra::IOleTrack::DetectionChannels, "IOleDetectionChannels", "IOleDetectionChannel"},
        {&ostra::IOleTrack::IlluminationChannels, "IOleIlluminationChannels",
         "IOleIlluminationChannel"},
        {&ostra::IOleTrack::BeamSplitters, "IOleBeamSplitters", "IOleBeamSplitter"},
        {&ostra::IOleTrack::DataChannels, "IOleDataChannels", "IOleDataChannel"},
    };
    for (const auto& channel : channels) {
        auto collection = platform::callMethod(track.GetDispatch(), channel.collection->id);
        ASSERT_TRUE(collection.ok()) << channel.collectionFace;
        // One driver class serves all four collections, because the only member called through it,
        // AddNew, belongs to the collection interface they share.
        const COleBeamSplittersDriver any(collection->toDispatch().valueOr(nullptr));
        CheckFace(Face(channel.collectionFace), any.GetDispatch());
        // AddNew supplies the item, so the collection may be empty beforehand. The sweep leaves
        // AddNew out, so this is the one place where the loop adds something.
        CheckFace(Face(channel.itemFace), any.Call<ostra::IOleAcquisitionCollection::AddNew>());
    }
    // The sweep of the root skips this call because it starts a scan. It is made here, once the
    // other faces have been checked.
    const CRecordingDocumentDriver document(
        ostraRoot.Call<ostra::IOstra::StartInvisibleContinuousScan>());
    CheckFace(Face("IRecordingDocument"), document.GetDispatch());

    std::set<std::string> all;
    for (const auto& faces : {std::span<const platform::ClientFace>(kMavikFaces),
                              std::span<const platform::ClientFace>(kOstraFaces)})
        for (const platform::ClientFace& face : faces)
            all.insert(face.name);
    // CheckFace records names from these same tables, so a difference means a face that was never
    // reached or whose object was null.
    EXPECT_EQ(m_checked, all);
    // Without a lower bound the test would still pass if the sweep came to skip nearly every row.
    EXPECT_GT(m_reads, 60);
}

TEST_F(ServerFacesProcessTest, TheScanLineCopyRemoveAndFlagsBehaveAsTheDataServerPromises) {
    ASSERT_NO_FATAL_FAILURE(SetUpTwoChannels(256, 256));
    const COstraDriver ostraRoot(m_session);
    const auto recording = ostraRoot.Step<OleRecordingFace, ostra::IOstra::Recording>();
    const auto tracks = recording.Step<OleTracksFace, ostra::IOleRecording::Tracks>();
    const std::int32_t count = tracks.Call<ostra::IOleAcquisitionCollection::Count>();
    ASSERT_GT(count, 0);

    // Copy from nothing, and removals outside the collection, change nothing.
    const std::int32_t samples = recording.Call<ostra::IOleRecording::SamplesPerLine>();
    EXPECT_EQ(recording.Call<ostra::IOleRecording::Copy>(ComPtr<IDispatch>()), 0);
    EXPECT_EQ(recording.Call<ostra::IOleRecording::SamplesPerLine>(), samples);
    // Indexes start at 0, so count itself is the nearest one past the end: with two tracks, 0 and
    // 1 exist and 2 does not.
    for (const std::int32_t outside : {count, -1, 1000})
        EXPECT_EQ(tracks.Call<ostra::IOleAcquisitionCollection::Remove>(outside), 0) << outside;
    EXPECT_EQ(tracks.Call<ostra::IOleAcquisitionCollection::Count>(), count);

    // Any non-zero flag is stored as true, which reads -1.
    const COleTrackDriver track(
        tracks.Call<ostra::IOleAcquisitionCollection::Item>(Variant(std::int16_t{0})));
    // 5 is neither 1 nor -1, so a server that stored the number as given would read back 5 and
    // fail.
    track.Put<ostra::IOleTrack::Acquire>(std::int16_t{5});
    EXPECT_EQ(track.Call<ostra::IOleTrack::Acquire>(), -1);

    // A line of the running scan: as many bytes as the line has samples.
    const CRecordingDocumentDriver document(
        ostraRoot.Call<ostra::IOstra::StartInvisibleContinuousScan>());
    ASSERT_TRUE(document.IsBound()) << ::testing::PrintToString(BoxTexts());
    const std::int32_t lineSamples = recording.Call<ostra::IOleRecording::SamplesPerLine>();
    std::size_t got = 0;
    std::int32_t reported = 0;
    // The first line may not be there yet, so the request is repeated while the message queue
    // keeps running, until data comes or the wait runs out. got and reported live outside the
    // lambda and keep the values of the last attempt.
    const bool arrived = platform::uiQueue().runUntil(
        [&] {
            // Made anew for each attempt, so a count written by an earlier one cannot be mistaken
            // for this one's.
            Variant n(std::int32_t{0}), bytes(std::int32_t{1});
            Variant line = document.Call<ostra::IRecordingDocument::ScanLine>(
                0, 0, 0, 0, Variant::byRef(n), Variant::byRef(bytes));
            reported = n.toI4().valueOr(0);
            const platform::SafeArray* array = line.array();
            // The count is taken before the clear below, since the array belongs to line and is
            // gone afterwards. A result without an array counts as 0 and leads to another attempt.
            got = array != nullptr ? array->elementCount() : 0;
            line.clear(); // the caller's to free
            return got > 0;
        },
        kServerWaitMs);
    ASSERT_TRUE(arrived) << ::testing::PrintToString(BoxTexts());
    // The array's own size and the count the server wrote back are checked separately, as either
    // could be wrong alone. A line of 256 samples must give 256 for both.
    EXPECT_EQ(got, static_cast<std::size_t>(lineSamples));
    EXPECT_EQ(reported, lineSamples);
}

} // namespace
} // namespace pinhole
