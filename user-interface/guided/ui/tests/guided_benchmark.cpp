// Filling the method loading dialog from a guided-mode database of 2,000 methods, beside a plain
// query of the same rows through the data server's database layer in the same run; and one full
// re-read of the recording-parameter viewer for a recording of four tracks, beside the same
// automation reads made in a plain loop.
//   guided_benchmark [rounds] [viewer rounds]
// Each round times one of each (the viewer as often as its own count says, for a profile of it
// alone); the figures are the medians. The exit code is 1 when the fill
// costs more than twice the query or the re-read more than 1.5 times its plain reads.
#include <user-interface/guided/method_pool_editor.h>
#include <user-interface/guided/recording_viewer.h>
#include <user-interface/guided/ui/listed_method_database.h>

#include <user-interface/scan/ui/tests/scan_control_fixture.h>
#include <user-interface/shell/late_call.h>

#include <automation/interface/kyr7_rows.h>
#include <automation/interface/ostra_item_object_rows.h>

#include <data-server/database/dao_record_access.h>
#include <data-server/database/image-database/empty_databases.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;
// Both sides of the first comparison handle these 2,000 rows, and each round adds at least this
// many to `listed` when the load succeeds.
constexpr int kMethods = 2000;
constexpr double kAllowedRatio = 2.0;
constexpr double kAllowedViewerRatio = 1.5;
constexpr int kTracks = 4;
// With four tracks this makes 16 detection and 16 data channels, and 8 laser lines beside them.
constexpr int kChannelsPerTrack = 4;

using kyr710::test_support::FakeServerObject;
using kyr710::test_support::FakeTrack;
using kyr710::test_support::FakeTracks;
using V = platform::Variant;

// The row of a member of the fakes' interfaces by its DISPID; null for another.
template <class Face>
const platform::MemberInfo* FindRow(platform::DispId id) {
    for (const platform::MemberInfo* row : Face::kRows)
        if (row->id == id)
            return row;
    return nullptr;
}
// A DISPID has a meaning within one interface alone, so the interface is picked first, by the name
// the fake was made with. An unlisted name or id gives null, and main then leaves that call out of
// the plain loop and out of the count of reads.
const platform::MemberInfo* RowOf(const std::string& face, platform::DispId id) {
    if (face == "IOstraRecording")
        return FindRow<kyr7vba::IOstraRecording>(id);
    if (face == "IOstraTrack")
        return FindRow<kyr7vba::IOstraTrack>(id);
    if (face == "IOstraDetectionChannel")
        return FindRow<kyr7vba::IOstraDetectionChannel>(id);
    if (face == "IOstraDataChannel")
        return FindRow<kyr7vba::IOstraDataChannel>(id);
    if (face == "IOstraIlluminationChannel")
        return FindRow<kyr7vba::IOstraIlluminationChannel>(id);
    if (face == "IKyr7")
        return FindRow<kyr7vba::IKyr7>(id);
    return nullptr;
}

// A recording of four tracks of four channels and two laser lines each, on the test fakes.
struct ViewerScene {
    // One log serves the root, the recording, the tracks and their channels, so it holds the calls
    // of a whole re-read in the order they were made. It has to stay declared before `root` and
    // `recording`, whose initialisers pass it on.
    std::shared_ptr<FakeServerObject::Log> log = std::make_shared<FakeServerObject::Log>();
    platform::ComPtr<FakeServerObject> root = platform::makeCom<FakeServerObject>(log, "IKyr7");
    platform::ComPtr<FakeTracks> recording = platform::makeCom<FakeTracks>(log, "IOstraRecording");
    kyr710::ShellState state;

    ViewerScene() {
        using R = kyr7vba::IOstraRecording;
        using T = kyr7vba::IOstraTrack;
        // The fakes answer by DISPID from `values`; this entry leads from the application object
        // to the recording.
        root->values[kyr7vba::IKyr7::OstraRecording.id] = V(kyr710::Object(recording));
        recording->values[R::Name.id] = V("Four tracks");
        for (const platform::MemberInfo* count :
             {&R::LaserCount, &R::MarkersCount, &R::TimersCount})
            recording->values[count->id] = V(std::int32_t{0});
        // Tracks are named from 1 and ordered from 0: "Track1" has multiplex order 0, "Track4" has
        // 3.
        for (int t = 0; t < kTracks; ++t) {
            auto track = platform::makeCom<FakeTrack>(log, "IOstraTrack");
            track->values[T::Name.id] = V("Track" + std::to_string(t + 1));
            track->values[T::MultiplexOrder.id] = V(std::int32_t{t});
            track->values[T::SampleObservationTime.id] = V(1.6e-6);
            // This count has to match the number of detection channels pushed below; both come
            // from kChannelsPerTrack.
            track->values[T::DetectionChannelCount.id] = V(std::int32_t{kChannelsPerTrack});
            track->values[T::BeamSplitterCount.id] = V(std::int32_t{0});
            for (int c = 0; c < kChannelsPerTrack; ++c) {
                // The detection channel and the data channel of one index share their name, "Ch1"
                // to "Ch4", and the names repeat in every track.
                const std::string name = "Ch" + std::to_string(c + 1);
                auto detection = platform::makeCom<FakeServerObject>(log, "IOstraDetectionChannel");
                detection->values[kyr7vba::IOstraDetectionChannel::Name.id] = V(name);
                detection->values[kyr7vba::IOstraDetectionChannel::DetectorGain.id] = V(650.0);
                track->detection.push_back(detection);
                auto data = platform::makeCom<FakeServerObject>(log, "IOstraDataChannel");
                data->values[kyr7vba::IOstraDataChannel::Name.id] = V(name);
                data->values[kyr7vba::IOstraDataChannel::ColorRef.id] = V(std::int32_t{0x00FF00});
                data->values[kyr7vba::IOstraDataChannel::RatioType.id] = V(std::int32_t{0});
                track->data.push_back(data);
            }
            for (int l = 0; l < 2; ++l) {
                auto light = platform::makeCom<FakeServerObject>(log, "IOstraIlluminationChannel");
                // Gives 488 for the first line and 588 for the second.
                light->values[kyr7vba::IOstraIlluminationChannel::Wavelength.id] =
                    V(std::int32_t{488 + 100 * l});
                track->lights.push_back(light);
            }
            recording->tracks.push_back(track);
        }
        state.kyr7 = root;
    }
};

// The dialog's database as the program has it once the methods are listed: the list from the
// file, no selection needed to fill.
class FileMethods final : public kyr710::IMethodDatabase {
public:
    explicit FileMethods(std::string path) : m_path(std::move(path)) {}
    // Reads the file anew on each call, so the timed fill includes opening and reading it. A
    // failed read throws instead of returning an empty list, which would pass for a very quick
    // fill.
    std::vector<kyr710::MethodEntry> ListMethods() override {
        std::vector<kyr710::MethodEntry> methods;
        if (!kyr710::ReadMethodList(m_path, methods))
            throw std::runtime_error("the methods cannot be read");
        return methods;
    }
    // The members from here to DatabaseName give fixed answers or the path without touching the
    // file, so ListMethods is the one that costs file time.
    bool MoveIndex(std::int32_t) override { return false; }
    bool MoveID(std::int32_t) override { return true; }
    std::int32_t IDRecording() override { return 0; }
    std::string RecordingName() override { return {}; }
    std::string Description() override { return {}; }
    std::string Notes() override { return {}; }
    std::string DatabaseName() override { return m_path; }

private:
    std::string m_path;
};

// Writes the rows through the same record access that the baseline query uses. It gives up at the
// first call that fails and leaves what was made to the caller, which removes the folder.
// `records` goes out of scope on return, before a round opens the file.
bool MakeDatabase(const std::string& path) {
    if (!ostra::CreateEmptyUserDatabase(path.c_str()))
        return false;
    ostra::CDaoRecordAccess records;
    if (!records.OpenDatabase(path.c_str(), true) || !records.OpenRecordset("Recordings"))
        return false;
    // Names run from "Method 1" to "Method 2000"; each row is stored before the next one is added.
    for (int i = 1; i <= kMethods; ++i) {
        const std::string name = "Method " + std::to_string(i);
        if (!records.AddNew() || !records.SetString(name.c_str(), "RecordingName", false) ||
            !records.SetString("A stored examination method", "Description", false) ||
            !records.UpdateAndMoveLast())
            return false;
    }
    return true;
}

// Sorts its own copy, so the caller's vector keeps the order of the rounds. An even count gives
// the upper of the two middle values: for 1, 2, 3, 4 index 2 gives 3. The vector must not be
// empty, which main ensures by running at least one round of each kind.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Uses a steady clock, which a change of the system time does not move. The action is a template
// parameter, so a lambda is called directly without a std::function around it.
template <class Action>
double Seconds(const Action& action) {
    const auto start = Clock::now();
    action();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

} // namespace

// Returns 0 when both ratios are within their limits, 1 when either is over, and 2 when the set-up
// failed or one of the measurements handled nothing.
int main(int argc, char** argv) {
    // atoi gives 0 for text that is no number, and max lifts that and negative counts to 1, so
    // "abc" or "-3" runs one round.
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    const int viewerRounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : rounds;
    // mkdtemp replaces the six X in place, so the pattern has to be a writable string and `folder`
    // is taken from it after the call.
    std::string pattern = (fs::temp_directory_path() / "guided-benchmark-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        return 2;
    const fs::path folder = pattern;
    const std::string path = (folder / "Methods.mdb").string();
    if (!MakeDatabase(path)) {
        std::fprintf(stderr, "guided_benchmark: cannot make the database\n");
        fs::remove_all(folder);
        return 2;
    }
    // The viewer is built on the scene's state, so the scene is declared first and destroyed last.
    ViewerScene scene;
    kyr710::RecordingViewerModel viewer(scene.state);
    std::vector<double> rereads;
    std::vector<double> plainReads;
    // Set afresh in each viewer round, so the printed figure is that of one re-read; `listed` and
    // `queried` add up over all rounds.
    std::size_t reads = 0;
    std::vector<double> fills;
    std::vector<double> queries;
    std::size_t listed = 0;
    std::size_t queried = 0;
    // Fill and query take turns, so a slow spell of the machine falls on both and not on one of
    // them.
    for (int round = 0; round < rounds; ++round) {
        // The editor and the database object are made and destroyed within the timed part. Asking
        // for the mark of every entry belongs to the cost, and adding to `listed` makes use of the
        // answers.
        fills.push_back(Seconds([&] {
            kyr710::MethodSelection selection{{5, 0, 0, 0, 0}, {8, 9, 10}};
            kyr710::MethodPoolEditor editor(selection);
            FileMethods database(path);
            editor.Load(database);
            for (std::size_t entry = 0; entry < editor.Entries().size(); ++entry)
                listed += editor.Mark(entry) == kyr710::MethodMark::None ? 0 : 1;
            listed += editor.Entries().size();
        }));
        // The baseline opens the file in every round too, as the fill does.
        queries.push_back(Seconds([&] {
            ostra::CDaoRecordAccess records;
            std::vector<std::vector<platform::Value>> rows;
            if (records.OpenDatabase(path.c_str(), true) &&
                records.QueryRows(rows, "SELECT * FROM [Recordings];", {}))
                queried += rows.size();
        }));
    }
    for (int round = 0; round < viewerRounds; ++round) {
        // Emptied outside the timing, so that afterwards the log holds the calls of this one
        // re-read.
        scene.log->clear();
        rereads.push_back(Seconds([&] { viewer.Refresh(); }));
        // The same reads, on the same objects, through the same late-bound calls, one after the
        // other with nothing made of their answers.
        std::vector<std::pair<const platform::MemberInfo*, const FakeServerObject::Call*>> plan;
        // The plain reads go to the same fakes and are logged as well. The plan points into this
        // copy, because entries of the live log could move while it grows.
        const FakeServerObject::Log calls = *scene.log;
        // Rows are looked up here, before the clock starts, so the plain loop is charged for the
        // calls alone.
        for (const FakeServerObject::Call& call : calls)
            if (const platform::MemberInfo* row = RowOf(call.object->name(), call.id))
                plan.emplace_back(row, &call);
        reads = plan.size();
        plainReads.push_back(Seconds([&] {
            for (const auto& [row, call] : plan) {
                const kyr710::Object object(const_cast<FakeServerObject*>(call->object));
                (void)kyr710::CallMember(object, *row, call->args);
            }
        }));
    }
    fs::remove_all(folder);
    const double fill = Median(fills);
    const double query = Median(queries);
    std::printf("guided_benchmark: %d methods, %d rounds\n", kMethods, rounds);
    std::printf("  dialog fill   %8.3f ms (median)\n", fill * 1e3);
    std::printf("  plain query   %8.3f ms (median, the baseline)\n", query * 1e3);
    std::printf("  ratio         %8.2f (allowed %.1f)\n", fill / query, kAllowedRatio);
    const double reread = Median(rereads);
    const double plain = Median(plainReads);
    std::printf("  viewer re-read %7.3f ms (median, %d tracks, %zu automation reads)\n",
                reread * 1e3, kTracks, reads);
    std::printf("  plain reads   %8.3f ms (median, the baseline)\n", plain * 1e3);
    std::printf("  ratio         %8.2f (allowed %.1f)\n", reread / plain, kAllowedViewerRatio);
    // Without this check a run in which every query failed, or no call was logged, would compare
    // times of no work and could still pass.
    if (listed == 0 || queried == 0 || reads == 0)
        return 2;
    // Both limits must hold: a query of 4 ms allows a fill of up to 8 ms, and plain reads of 2 ms
    // allow a re-read of up to 3 ms.
    return fill <= kAllowedRatio * query && reread <= kAllowedViewerRatio * plain ? 0 : 1;
}
