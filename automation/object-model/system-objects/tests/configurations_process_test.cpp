// The stored configurations for real: the data server's live recording in this process, the
// hardware control program on the offline instrument in a process of its own, and a registry in
// a temporary folder. Golden dumps of what a save writes, loads over the options and the stored
// edge cases, and the round trip through the Tools object.
#include <automation/object-model/data-server-objects/recording_configurations.h>
#include <automation/object-model/data-server-objects/startup_configuration.h>
#include <automation/object-model/data-server-objects/timer_marker_settings.h>
#include <automation/object-model/data-server-objects/track_store.h>
#include <automation/object-model/system-objects/tools_object.h>
#include <automation/object-model/system-objects/tools_object_configurations.h>

#include <automation/interface/kyr7vba_event_numbers.h>
#include <automation/macro-host/vba_host_settings.h>
#include <automation/object-model/data-server-objects/child_objects.h>
#include <automation/object-model/data-server-objects/default_recording.h>
#include <automation/object-model/data-server-objects/options_object.h>
#include <automation/object-model/data-server-objects/ostra_data_channel.h>
#include <automation/object-model/data-server-objects/ostra_detection_channel.h>
#include <automation/object-model/data-server-objects/record_check.h>
#include <automation/object-model/data-server-objects/scan_setup_names.h>
#include <automation/object-model/data-server-objects/tests/live_recording_fixture.h>
#include <automation/object-model/system-objects/root_services.h>

#include <platform/automation/dispatch_client.h>
#include <platform/base/clock.h>
#include <platform/registry/tests/temp_folder.h>

#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace kyr7vba {
namespace {

using platform::ComPtr;
using platform::IDispatch;
using platform::Variant;
using S = ostra::IOleTrack;
using R = ostra::IOleRecording;
using Det = ostra::IOleDetectionChannel;
using Data = ostra::IOleDataChannel;

// IKyr7Tools: ResetRecordData 15, SaveRecording 42, LoadRecording 43.
constexpr platform::DispId kResetRecordData = 15;
constexpr platform::DispId kSaveRecording = 42;
constexpr platform::DispId kLoadRecording = 43;

// The options link attaches to a root object, not to a bare dispatch pointer; this is the smallest
// such root, with a fixed options object and no macro.
class OptionsSource : public IOptionsRoot {
public:
    explicit OptionsSource(ComPtr<IDispatch> options) : m_options(std::move(options)) {}
    CMacro* GetMacro() override { return nullptr; }
    ComPtr<IDispatch> GetOptionsObject() override { return m_options; }

private:
    ComPtr<IDispatch> m_options;
};

// The root's part for the Tools object: the application, the scan set-up and the options link.
class ConfigurationRoot : public IRootServices {
public:
    // The application, the link and the options are borrowed, so an object of this class must go
    // before the fixture members it was made from. Only the scan set-up root is shared.
    ConfigurationRoot(CKyr7VbaApp* app, const CKyrMavik& link,
                      std::shared_ptr<test_support::TestRoot> scanSetup, const COptions& options)
        : m_app(app), m_link(link), m_scanSetup(std::move(scanSetup)), m_options(options) {}
    CKyr7VbaApp* Application() const override { return m_app; }
    IServerUi& Ui() const override { return m_scanSetup->Ui(); }
    const CKyrMavik& HardwareLink() const override { return m_link; }
    std::string DataServerVersion() const override { return {}; }
    const CSystemFacts& SystemFacts() const override { return m_facts; }
    platform::Clock& WaitClock() const override { return platform::systemClock(); }
    // No dialogs stand behind this root, so code that runs on it must do without the dialog
    // entries.
    CDialogEntries* DialogEntries() const override { return nullptr; }
    // The same test root that Context() hands out, so calls through the Tools object and direct
    // calls work on one recording and one list of shown messages.
    std::shared_ptr<IKyrRoot> ScanSetup() const override { return m_scanSetup; }
    const COptions* OptionsLink() const override { return &m_options; }

private:
    CKyr7VbaApp* m_app;
    const CKyrMavik& m_link;
    std::shared_ptr<test_support::TestRoot> m_scanSetup;
    const COptions& m_options;
    CSystemFacts m_facts;
};

// Adds a registry store and the options link to the live recording. Each test starts from the
// default recording with all load options on and with no messages noted. Configurations can be
// saved and loaded directly with Context() or through a Tools object on a ConfigurationRoot; Dump
// shows what was stored and Snapshot what the recording holds.
class ConfigurationsProcessTest : public test_support::LiveRecordingFixture {
protected:
    void SetUp() override {
        LiveRecordingFixture::SetUp();
        // A failed ASSERT in the base set-up returns only from that function. Without this check
        // the lines below would go on with clients that may not exist.
        if (HasFatalFailure())
            return;
        // One store serves both the registry helper and the application, so what a test writes
        // through m_tools is in the store the application was started with.
        m_store = std::make_shared<platform::RegistryStore>(m_folder.path());
        m_tools = std::make_unique<CTools>(m_store);
        ASSERT_TRUE(m_clients->app->InitInstance(m_store));
        // The source is kept in a member, so it lives through the whole test whatever kind of
        // reference the options link holds to it.
        m_optionsSource = std::make_shared<OptionsSource>(m_clients->ostra.GetOptionsDispatch());
        ASSERT_TRUE(m_options.Attach(m_optionsSource));
        ASSERT_TRUE(m_options.Bound());
        // With all groups on, a load takes over everything it can. Tests about the options switch
        // groups off afterwards.
        SetAllLoadOptions(true);
        ASSERT_TRUE(ResetRecordData(m_root));
        // Messages from the set-up are dropped, so that tests can compare the whole list of shown
        // messages with what they expect.
        m_root->Shown().clear();
    }
    void TearDown() override {
        // Taken down in the reverse order of the set-up: first the options link, then the
        // application, then the clients under both.
        m_options.Detach();
        // TearDown also runs when SetUp failed, so the clients may be missing here.
        if (m_clients)
            m_clients->app->ExitInstance();
        LiveRecordingFixture::TearDown();
    }

    void SetAllLoadOptions(bool on) {
        using O = ostra::IOleOptions;
        m_options.PutFlag<O::ConfigLoadObjective>(on);
        m_options.PutFlag<O::ConfigLoadFrameSize>(on);
        m_options.PutFlag<O::ConfigLoadSpeed>(on);
        m_options.PutFlag<O::ConfigLoadDataDepth>(on);
        m_options.PutFlag<O::ConfigLoadScanDirection>(on);
        m_options.PutFlag<O::ConfigLoadAverage>(on);
        m_options.PutFlag<O::ConfigLoadPinholeDiameter>(on);
        m_options.PutFlag<O::ConfigLoadDetectorGainAndOffset>(on);
        m_options.PutFlag<O::ConfigLoadZoom>(on);
        m_options.PutFlag<O::ConfigLoadRotationAndOffset>(on);
    }

    ConfigurationContext Context() {
        ConfigurationContext context;
        context.root = m_root;
        context.registry = m_tools.get();
        // The options are read when the context is built. A test that changes an option has to
        // call Context() again to have it count.
        context.options = ReadConfigLoadOptions(m_options);
        // The switch is caught in a member of the fixture and not put into the application's
        // settings, so a test can see whether a load set it and to what.
        context.setFastTrackSwitch = [this](std::int32_t on) { m_storedFastSwitch = on; };
        return context;
    }

    // Every key below `subKey` as "path: name=value" lines (keys in the order the registry
    // enumerates them, values in the order written; texts quoted, doubles as stored).
    std::string Dump(const std::string& subKey) {
        std::ostringstream out;
        DumpKey(subKey, "", out);
        return out.str();
    }
    // Writes the key's own values first and then goes down into its subkeys. `subKey` is the path
    // in the registry, `shown` the path below the dumped key. The top key is shown as an empty
    // path, so its lines start with the colon, as in :SamplesPerLine=512, while a channel's line
    // reads 0\DCh1:Color=255.
    void DumpKey(const std::string& subKey, const std::string& shown, std::ostringstream& out) {
        auto key = platform::RegistryKey::open(m_store, platform::Hive::CurrentUser,
                                               std::string(kSettingsRoot) + subKey, false);
        // A missing key adds no lines. An empty dump can therefore mean an absent key as well as
        // one without values.
        if (!key)
            return;
        for (const std::string& name : key->valueNames().valueOr({})) {
            out << shown << ":" << name << "=";
            // The type decides the form: numbers stand bare and texts in quotes, so a number
            // stored as text shows up as a difference. A text that cannot be read appears as a
            // question mark.
            if (key->valueType(name).valueOr(platform::RegistryValueType::None) ==
                platform::RegistryValueType::Dword)
                out << static_cast<std::int32_t>(key->queryDword(name).valueOr(0));
            else
                out << '"' << key->queryString(name).valueOr("?") << '"';
            out << "\n";
        }
        // The first level takes the bare subkey name, since joining it to the empty shown path
        // would put a separator in front.
        for (const std::string& sub : key->subKeys().valueOr({}))
            DumpKey(SubkeyPath(subKey, sub), shown.empty() ? sub : SubkeyPath(shown, sub), out);
    }

    // The recording's tracks by name, with what a round trip must keep: the multiplex orders of
    // the normal tracks (the recording keeps its bleach and ratio tracks last in an order of its
    // own), their channels, filters and illumination.
    std::string Snapshot() {
        // Sorted by name, so two snapshots are equal even when the recording lists its tracks in
        // another order. Names have to differ: a second track of the same name would replace the
        // first one's text.
        std::map<std::string, std::string> tracks;
        for (const TrackDriver& track : ItemsOf<OleTrackFace>(m_recording.Tracks()).items) {
            std::ostringstream out;
            if (IsNormalTrack(track))
                out << MultiplexOrderOf(track) << " ";
            out << track.Call<S::Name>() << (IsRatioTrack(track) ? " ratio" : "")
                << (IsBleachTrack(track) ? " bleach" : "") << "\n";
            for (const auto& channel :
                 ItemsOf<OleDetectionChannelFace>(DetectionChannelsOf(track)).items) {
                // Channels that are off are left out, so leftover settings in them do not count as
                // a difference. The data channels below are treated alike.
                if (channel.Call<Det::Acquire>() == 0)
                    continue;
                out << "  " << channel.Call<Det::Name>()
                    << " f1=" << channel.Call<Det::IDPotentialFilter>()
                    << " ph=" << channel.Call<Det::PinholeDiameter>()
                    << " gain=" << channel.Call<Det::DetectorGainFirstImage>() << "\n";
            }
            for (const auto& data : ItemsOf<OleDataChannelFace>(DataChannelsOf(track)).items) {
                if (data.Call<Data::Acquire>() == 0)
                    continue;
                out << "  data " << data.Call<Data::Name>()
                    << " color=" << data.Call<Data::ColorRef>()
                    << " bits=" << data.Call<Data::BitsPerSample>()
                    << " r1=" << data.Call<Data::RatioChannel1>() << "\n";
            }
            for (const auto& splitter :
                 ItemsOf<OleBeamSplitterFace>(
                     track.Step<AcquisitionCollectionFace, S::BeamSplitters>())
                     .items)
                out << "  " << splitter.Call<ostra::IOleBeamSplitter::Name>() << "="
                    << splitter.Call<ostra::IOleBeamSplitter::IDPotentialFilter>() << "\n";
            // Unlike the detection and data channels, lights are listed whether they are on or
            // off, with the state as part of the line.
            for (const auto& light :
                 ItemsOf<OleIlluminationChannelFace>(
                     track.Step<AcquisitionCollectionFace, S::IlluminationChannels>())
                     .items)
                out << "  light " << light.Call<ostra::IOleIlluminationChannel::Name>() << " "
                    << light.Call<ostra::IOleIlluminationChannel::Power>() << " "
                    << light.Call<ostra::IOleIlluminationChannel::Acquire>() << "\n";
            tracks[track.Call<S::Name>()] = out.str();
        }
        std::string all;
        for (const auto& [name, text] : tracks)
            all += text;
        return all;
    }

    // Members are destroyed in reverse order, so the folder, declared first, goes after the store
    // and the registry helper that use it.
    platform::testing::TempFolder m_folder;
    std::shared_ptr<platform::RegistryStore> m_store;
    std::unique_ptr<CTools> m_tools;
    std::shared_ptr<OptionsSource> m_optionsSource;
    COptions m_options;
    // Starts at a value that is neither off (0) nor on (1), so a load that does not set the switch
    // can be told from one that sets it to 0.
    std::int32_t m_storedFastSwitch = -1;
};

ChildCollection BeamSplittersOf(const TrackDriver& track) {
    return track.Step<AcquisitionCollectionFace, S::BeamSplitters>();
}

// The lines of a dump below one key ("" for the configuration key's own values).
std::vector<std::string> LinesOf(const std::string& dump, const std::string& key) {
    std::vector<std::string> lines;
    std::istringstream in(dump);
    for (std::string line; std::getline(in, line);) {
        if (line.starts_with(key + ":"))
            lines.push_back(line.substr(key.size() + 1));
    }
    return lines;
}

// The keys a dump names directly below the configuration key.
std::vector<std::string> TopKeysOf(const std::string& dump) {
    std::vector<std::string> keys;
    std::istringstream in(dump);
    for (std::string line; std::getline(in, line);) {
        // Cuts at the first colon or backslash: 1_R\R1:Color=255 gives 1_R. The configuration
        // key's own values give an empty text and are skipped. A key is listed once, where it
        // first appears, and needs at least one value in itself or below it to be seen at all.
        const std::string key = line.substr(0, line.find_first_of(":\\"));
        if (!key.empty() && std::find(keys.begin(), keys.end(), key) == keys.end())
            keys.push_back(key);
    }
    return keys;
}

TEST_F(ConfigurationsProcessTest, ASavedRecordingWritesItsValuesAndEveryTrackInTableOrder) {
    // The default recording's normal track with channels 1 and 3, its ratio track moved to
    // order 1 with R1 on, its bleach track to order 2.
    COstraTrack normal;
    ASSERT_TRUE(normal.Attach(m_root, m_recording.TrackWithOrder(0).GetDispatch()));
    // The colour and the 12 bits differ from those of channel 1, so the checks on DCh3 below can
    // tell that each channel stores its own values: 0xff00 is stored as 65280.
    ASSERT_TRUE(normal.SwitchDetectionChannel(3, true, 0xff00, 12));
    const TrackDriver bleach = m_recording.BleachTrack();
    const TrackDriver ratio = m_recording.RatioTrack();
    // The numbers put here are 3 and 2, while the keys expected below are 2_B and 1_R. What
    // matters is that the ratio track comes before the bleach track; the numbers in the keys run
    // on from 0 without a gap.
    bleach.Put<S::MultiplexOrder>(3);
    ratio.Put<S::MultiplexOrder>(2);
    COstraDataChannel r1;
    ASSERT_TRUE(r1.Attach(m_root, ItemNamed(DataChannelsOf(ratio), "R1")));
    // A ratio track stores only the data channels that are on. R1 is switched on for that reason,
    // and R2 stays off to show that it gets no key.
    r1.SetBool<Data::Acquire>(true);
    r1.Set<Data::ColorRef>(std::int32_t{0xff});
    r1.Set<Data::RatioChannel1>(std::string("Ch1"));
    r1.Set<Data::RatioChannel2>(std::string("Ch3"));
    r1.Set<Data::RatioConstant2>(0.25);
    m_recording.Set<R::Description>(std::string("two dyes"));

    ASSERT_TRUE(SaveRecording(Context(), "Cells"));
    const std::string dump = Dump("UI\\RecordSettings\\Cells");
    // A normal track's key is the bare number; ratio and bleach tracks add _R and _B to it.
    EXPECT_EQ(TopKeysOf(dump), (std::vector<std::string>{"0", "1_R", "2_B"})) << dump;
    // The lists are compared whole, so they fix the names, the types, the number format and the
    // order in which the values are written. A double is stored as text with six decimals and an
    // exponent: 1.76e-06 becomes 1.760000e-06.
    EXPECT_EQ(LinesOf(dump, ""), (std::vector<std::string>{"Description=\"two dyes\"",
                                                           "SamplesPerLine=512",
                                                           "LinesPerFrame=512",
                                                           "FramesPerStack=1",
                                                           "StacksPerRecord=1",
                                                           "Rotation=\"0.000000e+00\"",
                                                           "Sample0X=\"0.000000e+00\"",
                                                           "Sample0Y=\"0.000000e+00\"",
                                                           "Sample0Z=\"0.000000e+00\"",
                                                           "Objective=\"Plan 10x/0.30\"",
                                                           "ZoomX=\"1.000000e+00\"",
                                                           "ZoomY=\"1.000000e+00\"",
                                                           "ZoomZ=\"1.000000e+00\"",
                                                           "ScanDirection=0",
                                                           "SampleTime=\"1.760000e-06\"",
                                                           "SamplingMode=1",
                                                           "SamplingNumber=1",
                                                           "SamplingMethod=1",
                                                           "MultiplexType=1",
                                                           "FastSwitch=0"}));
    EXPECT_EQ(LinesOf(dump, "0"),
              (std::vector<std::string>{"TrackName=\"Track\"", "TrackType=\"Normal\""}));
    // Only the switched-on channels, then the beam splitters and the illumination channels.
    std::vector<std::string> trackKeys;
    // The keys are probed in the order of this list, so the check shows which ones exist and not
    // the order they were written in. DCh2 and DCh4 are missing because those channels are off.
    for (const std::string key :
         {"DCh1", "DCh2", "DCh3", "DCh4", "HT", "NT1", "NT2", "ICh1", "ICh7", "ICh8"})
        if (!LinesOf(dump, "0\\" + key).empty())
            trackKeys.push_back(key);
    EXPECT_EQ(trackKeys,
              (std::vector<std::string>{"DCh1", "DCh3", "HT", "NT1", "NT2", "ICh1", "ICh7"}));
    EXPECT_EQ(LinesOf(dump, "0\\DCh3")[0], "Color=65280");
    EXPECT_EQ(LinesOf(dump, "0\\DCh3")[1], "BitsPerSample=12");
    EXPECT_EQ(LinesOf(dump, "0\\DCh1"),
              (std::vector<std::string>{
                  "Color=255", "BitsPerSample=8", "Filter1=\"BP 505-530\"",
                  "Pinhole=\"1.000000e+03\"", "DetectorGain=\"5.000000e+02\"",
                  "AmplifierGain=\"1.000000e+00\"", "AmplifierOffset=\"1.000000e-01\"",
                  "CountingTrigger=\"5.000000e+00\"", "IntegratorMode=0", "SpecialMode=0"}));
    // A light that is off is still stored, with OnOff=0, where a detection channel that is off
    // gets no key.
    EXPECT_EQ(LinesOf(dump, "0\\ICh2"),
              (std::vector<std::string>{"Power=\"1.000000e-01\"", "WaveLength=488", "OnOff=0"}));
    EXPECT_EQ(LinesOf(dump, "1_R"),
              (std::vector<std::string>{"TrackName=\"Ratio1\"", "TrackType=\"Ratio\""}));
    EXPECT_TRUE(LinesOf(dump, "1_R\\R2").empty()) << "R2 is off";
    // The value names are compared exactly as they stand in the store, RationConst1 to
    // RationConst4 included, since a load finds a value by its name. The 0.25 set above appears as
    // 2.500000e-01.
    EXPECT_EQ(LinesOf(dump, "1_R\\R1"),
              (std::vector<std::string>{
                  "Color=255", "BitsPerSample=8", "RatioType=0", "RatioTrack1=0", "RatioTrack2=0",
                  "RatioChannel1=\"Ch1\"", "RatioChannel2=\"Ch3\"", "RationConst1=\"1.000000e+00\"",
                  "RationConst2=\"2.500000e-01\"", "RationConst3=\"1.280000e+02\"",
                  "RationConst4=\"1.000000e+00\""}));
    EXPECT_EQ(
        LinesOf(dump, "2_B"),
        (std::vector<std::string>{"TrackName=\"Bleach1\"", "TrackType=\"Bleach\"",
                                  "IsScanAfterNumber=0", "ScanAfterNumber=1", "TriggerIn=\"None\"",
                                  "TriggerOut=\"None\"", "Iterations=1"}));
    // A save also gives the current recording the name of the configuration.
    EXPECT_EQ(m_recording.Get<R::Name>(), "Cells");
}

TEST_F(ConfigurationsProcessTest, ALoadThatEndsWithoutTracksLeavesTheRecordingReset) {
    // A normal track key without any subkey adds no track, so no track 0 is left to set.
    ASSERT_TRUE(m_tools->SetString("UI\\RecordSettings\\Empty\\0", "TrackName", "Lonely"));
    EXPECT_FALSE(LoadRecording(Context(), "Empty"));
    EXPECT_EQ(m_recording.TrackCount(), 3) << "the default recording again";
    // The whole list is compared: the failed load tells the user once and shows nothing else.
    EXPECT_EQ(m_root->Shown(), (std::vector<std::string>{kRecordingHasNoDataText}));
}

TEST_F(ConfigurationsProcessTest, AFailedSaveLeavesTheStoredConfigurationAsItWas) {
    ASSERT_TRUE(SaveRecording(Context(), "Cells"));
    const std::string before = Dump("UI\\RecordSettings\\Cells");
    // A beam splitter whose name cannot be a key name ends the save half-way.
    const TrackDriver first = m_recording.TrackWithOrder(0);
    // The name becomes part of a key path, and two dots are refused there. The other parts of the
    // track can be stored, so the save fails in the middle of its work and not at the start.
    CDispatchDriver<OleBeamSplitterFace>(ItemNamed(BeamSplittersOf(first), "NT2"))
        .Put<ostra::IOleBeamSplitter::Name>(std::string(".."));
    // With a yes to the overwrite question the save goes on to the bad name. With a no it would
    // end before it, and the test would show nothing about a failure half-way.
    m_root->Ui().answer = platform::IDYES;

    EXPECT_FALSE(SaveRecording(Context(), "Cells"));
    EXPECT_EQ(Dump("UI\\RecordSettings\\Cells"), before);
    // The order counts: first the question whether to overwrite, then the error with the path of
    // the configuration that could not be written.
    EXPECT_EQ(m_root->Shown(), (std::vector<std::string>{std::string(kOverwriteText) + "Cells",
                                                         std::string(kCreateKeyErrorText) +
                                                             "UI\\RecordSettings\\Cells"}));
    // The one subkey is RecordSettings. A working copy left next to it would raise the count.
    EXPECT_EQ(m_tools->CountSubKeys("UI"), 1) << "nothing is left beside it";
}

// Counts the files of a folder that were replaced, that is renamed into place, by name.
class FileReplacements {
public:
    // The watch begins here, so earlier renames are not counted. The descriptor does not block,
    // which lets the read loop in Of end when the queue is empty and not wait for another event.
    explicit FileReplacements(const std::filesystem::path& folder)
        : m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
        EXPECT_GE(::inotify_add_watch(m_fd, folder.c_str(), IN_MOVED_TO), 0);
    }
    ~FileReplacements() { ::close(m_fd); }
    // The object owns the descriptor and closes it when it goes; a copy would close it a second
    // time.
    FileReplacements(const FileReplacements&) = delete;
    FileReplacements& operator=(const FileReplacements&) = delete;

    // The replacements of `name` since the last call; the events are queued by the renames.
    int Of(const std::string& name) {
        int count = 0;
        // The bytes are read as inotify_event records, so the buffer needs their alignment.
        alignas(inotify_event) char buffer[4096];
        // Reads until nothing is queued. This also empties the queue of events for other names, so
        // the next call counts only what happens after this one.
        for (ssize_t n; (n = ::read(m_fd, buffer, sizeof buffer)) > 0;) {
            for (char* at = buffer; at < buffer + n;) {
                const auto* event = reinterpret_cast<const inotify_event*>(at);
                // An event without a name has the length 0, and its name must not be read.
                count += event->len > 0 && name == event->name ? 1 : 0;
                // Records differ in length: the fixed part is followed by `len` bytes for the name
                // with its padding. Stepping by the fixed size alone would land inside the name.
                at += sizeof(inotify_event) + event->len;
            }
        }
        return count;
    }

private:
    int m_fd;
};

TEST_F(ConfigurationsProcessTest, EverySaveReplacesTheSettingsFileAtMostOnce) {
    ASSERT_TRUE(SaveRecording(Context(), "Cells"));
    m_root->Ui().answer = platform::IDYES;
    // Made after the first save, so that the first count covers just the save that overwrites.
    FileReplacements replaced(m_folder.path());
    const std::string file = "HKEY_CURRENT_USER.reg";
    EXPECT_TRUE(SaveRecording(Context(), "Cells"));
    // At most one replacement is asked for, not exactly one, so a save whose file is written later
    // passes too. More than one would mean that a half-written state of the configuration had been
    // on disk.
    EXPECT_LE(replaced.Of(file), 1) << "a stored recording written again";
    EXPECT_TRUE(SaveRecording(Context(), "Tissue"));
    EXPECT_LE(replaced.Of(file), 1) << "a new recording configuration";
    EXPECT_TRUE(SaveBleachSetting(Context(), "Spot"));
    EXPECT_LE(replaced.Of(file), 1) << "a bleach setting";
    EXPECT_TRUE(SaveTimerSetting(Context(), m_recording, "Plan"));
    EXPECT_LE(replaced.Of(file), 1) << "a timer setting";
}

TEST_F(ConfigurationsProcessTest, OverwritingAsksAndNoKeepsTheStoredConfiguration) {
    ASSERT_TRUE(SaveRecording(Context(), "Cells"));
    const std::string before = Dump("UI\\RecordSettings\\Cells");
    // The recording must differ from what is stored. Otherwise a save that went ahead in spite of
    // the no would write the same values and go unnoticed.
    ASSERT_TRUE(m_recording.RemoveTrackByMultiplexOrder(2));
    m_root->Ui().answer = platform::IDNO;
    EXPECT_FALSE(SaveRecording(Context(), "Cells"));
    EXPECT_EQ(Dump("UI\\RecordSettings\\Cells"), before);

    m_root->Ui().answer = platform::IDYES;
    EXPECT_TRUE(SaveRecording(Context(), "Cells"));
    // The ratio track is the one removed, so the bleach track moves up to number 1. An overwrite
    // replaces the whole key: merging into the old one would leave the ratio track's key behind.
    EXPECT_EQ(TopKeysOf(Dump("UI\\RecordSettings\\Cells")), (std::vector<std::string>{"0", "1_B"}))
        << "the subkey of the removed track is gone";
}

TEST_F(ConfigurationsProcessTest, NamesThatWouldLeaveTheirStoreAreRefused) {
    struct Case {
        const char* name;
        // Null stands for the usual answer, the refusal text followed by the name. A case with a
        // message of its own names it here.
        const char* shown;
    };
    const std::string refused = kRefusedNameText;
    // Besides the missing name the cases cover both kinds of slash, two dots alone and inside a
    // name, and control characters. Each of them goes through a recording save, a bleach save and
    // a timer delete, which all have to refuse it.
    for (const Case& c :
         {Case{"", kNoNameText}, Case{"a\\b", nullptr}, Case{"a/b", nullptr}, Case{"..", nullptr},
          Case{"x..y", nullptr}, Case{"tab\there", nullptr}, Case{"bell\x07", nullptr}}) {
        m_root->Shown().clear();
        EXPECT_FALSE(SaveRecording(Context(), c.name)) << c.name;
        EXPECT_FALSE(SaveBleachSetting(Context(), c.name)) << c.name;
        EXPECT_FALSE(DeleteTimerSetting(Context(), c.name)) << c.name;
        // One message for each of the three calls. It is an ASSERT because the next line reads the
        // first entry.
        ASSERT_EQ(m_root->Shown().size(), 3u) << c.name;
        EXPECT_EQ(m_root->Shown()[0], c.shown ? std::string(c.shown) : refused + c.name);
    }
    // Not even a parent key such as RecordSettings may have been created on the way to the
    // refusal.
    EXPECT_EQ(m_tools->CountSubKeys("UI"), 0) << Dump("UI");
}

// The stored recording "Base" with its values and the first track's edited, then loaded back.
class RecordingLoadTest : public ConfigurationsProcessTest {
protected:
    void SetUp() override {
        ConfigurationsProcessTest::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(SaveRecording(Context(), "Base"));
        // The save has just named the recording Base. With another name in place a test can see
        // that the load sets it again.
        m_recording.Set<R::Name>(std::string("Before"));
    }
    static constexpr const char* kKey = "UI\\RecordSettings\\Base";
};

TEST_F(RecordingLoadTest, SampleTimeAveragingAndMultiplexTypeFallBackWhenMissingOrTooFast) {
    struct Case {
        const char* what;
        std::function<void(const CTools&)> edit;
        double time;
        std::int32_t sampling; // mode, number and method
    };
    // Each case spoils the stored values in one way. A time of 5e-07 is too fast and an empty text
    // counts as no time; both end at 4.48e-06. Without a stored mode the number 4 and the method 2
    // are not used either, and all three averaging values become 1.
    const Case cases[] = {
        {"as stored", [](const CTools& r) { r.SetLong(kKey, "SamplingNumber", 1); }, 1.76e-06, 1},
        {"too fast", [](const CTools& r) { r.SetDouble(kKey, "SampleTime", 5e-07); }, 4.48e-06, 1},
        {"no time", [](const CTools& r) { r.SetString(kKey, "SampleTime", ""); }, 4.48e-06, 1},
        {"no averaging",
         [](const CTools& r) {
             r.SetString(kKey, "SamplingMode", "");
             r.SetLong(kKey, "SamplingNumber", 4);
             r.SetLong(kKey, "SamplingMethod", 2);
         },
         1.76e-06, 1},
    };
    for (const Case& c : cases) {
        // Every case starts from a fresh recording and a fresh save, so an edit made for the case
        // before does not carry over.
        ASSERT_TRUE(ResetRecordData(m_root));
        // Base is already stored, so the save asks before it overwrites; the answer has to be yes
        // for the save to happen.
        m_root->Ui().answer = platform::IDYES;
        ASSERT_TRUE(SaveRecording(Context(), "Base"));
        c.edit(*m_tools);
        ASSERT_TRUE(LoadRecording(Context(), "Base")) << c.what;
        const TrackDriver first = m_recording.TrackWithOrder(0);
        EXPECT_DOUBLE_EQ(first.Call<S::SampleObservationTime>(), c.time) << c.what;
        EXPECT_EQ(first.Call<S::SamplingMode>(), c.sampling) << c.what;
        EXPECT_EQ(first.Call<S::SamplingNumber>(), c.sampling) << c.what;
        EXPECT_EQ(first.Call<S::SamplingMethod>(), c.sampling) << c.what;
        EXPECT_EQ(first.Call<S::MultiplexType>(), 1) << c.what;
        EXPECT_EQ(m_recording.Get<R::Name>(), "Base") << c.what;
    }
}

TEST_F(RecordingLoadTest, OptionsChooseTheGroupsButDescriptionAndFastSwitchAlwaysLoad) {
    // Each stored value differs from the one put into the recording before the load, so the result
    // tells which side won: 1024 against 256 samples, zoom 2.0 against 1.5.
    m_tools->SetLong(kKey, "SamplesPerLine", 1024);
    m_tools->SetDouble(kKey, "ZoomX", 2.0);
    m_tools->SetString(kKey, "Description", "stored");
    m_tools->SetLong(kKey, "FastSwitch", 1);
    for (const bool on : {false, true}) {
        SetAllLoadOptions(on);
        // Set anew in each pass, because the load of the pass before has changed the recording.
        // The same holds for the switch, which goes back to -1.
        m_recording.Set<R::SamplesPerLine>(std::int32_t{256});
        m_recording.Set<R::ZoomX>(1.5);
        m_recording.Set<R::Description>(std::string("current"));
        m_storedFastSwitch = -1;
        ASSERT_TRUE(LoadRecording(Context(), "Base")) << on;
        EXPECT_EQ(m_recording.Get<R::SamplesPerLine>(), on ? 1024 : 256) << on;
        EXPECT_DOUBLE_EQ(m_recording.Get<R::ZoomX>(), on ? 2.0 : 1.5) << on;
        EXPECT_EQ(m_recording.Get<R::Description>(), "stored") << on;
        EXPECT_EQ(m_storedFastSwitch, 1) << on;
    }
}

TEST_F(RecordingLoadTest, ANormalTrackKeyWithoutSubkeysAddsNoTrack) {
    // The key has neither values nor subkeys. Here the load succeeds all the same, since the other
    // stored tracks give the recording its track 0; with no other track it fails.
    ASSERT_TRUE(m_tools->CreateKey(std::string(kKey) + "\\3"));
    ASSERT_TRUE(LoadRecording(Context(), "Base"));
    EXPECT_EQ(m_recording.TrackCount(), 3);
    EXPECT_EQ(m_recording.NormalTrackCount(), 1);
}

TEST_F(ConfigurationsProcessTest, ARecordingComesBackThroughTheToolsObjectWithOneDataChange) {
    // Two normal tracks, the ratio and the bleach track, each changed from the defaults.
    ASSERT_TRUE(m_recording.AddTrack("Second"));
    COstraTrack first, second, bleach;
    ASSERT_TRUE(first.Attach(m_root, m_recording.TrackWithOrder(0).GetDispatch()));
    ASSERT_TRUE(second.Attach(m_root, ItemNamed(m_recording.Tracks(), "Second")));
    ASSERT_TRUE(bleach.Attach(m_root, m_recording.BleachTrack().GetDispatch()));
    // Different channels in the two tracks make it visible if a load mixes them up.
    ASSERT_TRUE(first.SwitchDetectionChannel(2, true, 0xff00, 8));
    ASSERT_TRUE(second.SwitchDetectionChannel(3, true, 0xff0000, 8));
    COstraDetectionChannel channel;
    ASSERT_TRUE(channel.Attach(m_root, ItemNamed(DetectionChannelsOf(second.Item()), "Ch3"),
                               second.Item()));
    channel.Set<Det::PinholeDiameter>(250.0);
    channel.Set<Det::DetectorGainFirstImage>(640.0);
    bleach.ApplyBleachCount(7);
    COstraDataChannel r1;
    ASSERT_TRUE(r1.Attach(m_root, ItemNamed(DataChannelsOf(m_recording.RatioTrack()), "R1")));
    r1.SetBool<Data::Acquire>(true);
    r1.Set<Data::RatioChannel1>(std::string("Ch2"));
    for (const auto& light :
         ItemsOf<OleIlluminationChannelFace>(bleach.Children(TrackChildKind::IlluminationChannel))
             .items) {
        // One light of the bleach track gets a power of its own and is switched on; -1 is the
        // automation value for true.
        if (light.Call<ostra::IOleIlluminationChannel::Name>() == "488") {
            light.Put<ostra::IOleIlluminationChannel::Power>(42.0);
            light.Put<ostra::IOleIlluminationChannel::Acquire>(std::int16_t{-1});
        }
    }
    // The check may adjust the recording to the hardware. It runs before the snapshot, so that the
    // snapshot holds values that the check accepts and a later check leaves alone.
    ASSERT_TRUE(CheckRecordData(m_root));
    const std::string before = Snapshot();

    ConfigurationRoot services(m_clients->app.get(), m_clients->link, m_root, m_options);
    auto tools = platform::makeCom<Tools>();
    // The deleter does nothing because `services` lives on the stack. It is declared before the
    // Tools object, so it is still there when that object lets go of its root.
    ASSERT_TRUE(tools->SetRoot(std::shared_ptr<const IRootServices>(&services, [](auto*) {})));
    const ComPtr<IDispatch> object(tools);
    // A call that fails, or that answers something other than a number, gives -1 and so differs
    // from the 1 that the tests expect.
    auto call = [&](platform::DispId id, auto... args) {
        const auto result = platform::callMethod(object, id, args...);
        return result ? result->toI4().valueOr(-1) : -1;
    };
    // Macro recording is on from here, so that the check below can see the Tools object note its
    // own call.
    m_root->StartRecording();
    EXPECT_EQ(call(kSaveRecording, std::string("Round")), 1);
    EXPECT_EQ(call(kResetRecordData), 1);
    EXPECT_TRUE(m_root->Recorded("Kyr7.Tools.ResetRecordData"));
    // If the reset had left the recording as it was, the comparison after the load would hold
    // without any load. Hence an ASSERT.
    ASSERT_NE(Snapshot(), before);

    // Drops what the save and the reset announced, so that the count below belongs to the load
    // alone.
    m_root->Announced().clear();
    EXPECT_EQ(call(kLoadRecording, std::string("Round")), 1);
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(m_recording.Get<R::Name>(), "Round");
    // Four tracks are rebuilt, yet listeners get a single announcement and not one for each track
    // or value.
    ASSERT_EQ(m_root->Announced().size(), 1u);
    EXPECT_EQ(m_root->Announced()[0].kind, SystemEventKind::Plain);
    EXPECT_EQ(m_root->Announced()[0].EventNr, 1002);
}

// Loading one track key, written here by hand, into a track of the default recording.
class TrackLoadTest : public ConfigurationsProcessTest {
protected:
    void SetUp() override {
        ConfigurationsProcessTest::SetUp();
        if (HasFatalFailure())
            return;
        // Loads go into the track with order 0, the default recording's normal track, which stays
        // attached for the whole test.
        ASSERT_TRUE(m_track.Attach(m_root, m_recording.TrackWithOrder(0).GetDispatch()));
    }
    bool Load(StoredTrackKind kind = StoredTrackKind::Normal) {
        return LoadTrack(Context(), m_track, kKey, kind);
    }
    // Gives the active channels with the bits of the data channel of the same name, each followed
    // by a blank: channels 1 and 3 with 16 and 10 bits read "Ch1:16 Ch3:10 ". The last blank is
    // part of the expected texts too.
    std::string Channels() {
        std::string on;
        for (const auto& c :
             ItemsOf<OleDetectionChannelFace>(DetectionChannelsOf(m_track.Item())).items)
            if (c.Call<Det::Acquire>() != 0)
                on += c.Call<Det::Name>() + ":" +
                      std::to_string(DataBits(m_track, c.Call<Det::Name>())) + " ";
        return on;
    }
    static std::int32_t DataBits(const COstraTrack& track, const std::string& name) {
        return CDispatchDriver<OleDataChannelFace>(ItemNamed(DataChannelsOf(track.Item()), name))
            .Call<Data::BitsPerSample>();
    }
    CDispatchDriver<OleIlluminationChannelFace> Light(const char* name) {
        return CDispatchDriver<OleIlluminationChannelFace>(
            ItemNamed(m_track.Children(TrackChildKind::IlluminationChannel), name));
    }
    // Stores the least that makes a channel key: a colour, which plays no part in the checks, and
    // the bits.
    void Channel(const std::string& sub, std::int32_t bits) {
        m_tools->SetLong(std::string(kKey) + "\\" + sub, "Color", 255);
        m_tools->SetLong(std::string(kKey) + "\\" + sub, "BitsPerSample", bits);
    }

    static constexpr const char* kKey = "UI\\Settings\\Hand";
    COstraTrack m_track;
};

TEST_F(TrackLoadTest, ChannelsLoadWithTheirBitsAsTheKeyAndTheOptionsSay) {
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, std::int32_t>> keys; // subkey, stored bits
        bool dataDepth;
        const char* on;
    };
    // Before each load channel 1 is on with 12 bits.
    const Case cases[] = {
        {"stored bits", {{"DCh1", 16}, {"DCh3", 10}}, true, "Ch1:16 Ch3:10 "},
        {"first active channel's bits", {{"DCh2", 16}, {"DCh3", 10}}, false, "Ch2:12 Ch3:12 "},
        {"older layout", {{"DCh1", 16}, {"Pmt2", 0}}, true, "Ch1:16 Ch2:8 "},
        {"nothing stored", {}, true, ""},
    };
    // In the second case the data depth is not loaded, so the stored 16 and 10 are passed over and
    // both channels get the 12 bits of channel 1, the one active before the load. In the third,
    // Pmt2 is the older name for channel 2, and its stored 0 bits become 8.
    for (const Case& c : cases) {
        (void)m_tools->DeleteKey(kKey);
        // The key must exist even when the case stores nothing in it: an empty key switches all
        // channels off.
        ASSERT_TRUE(m_tools->CreateKey(kKey));
        for (const auto& [sub, bits] : c.keys)
            Channel(sub, bits);
        // Channels left on by the case before are not reset here. The expected texts therefore
        // also show that a load switches off each channel that the key does not name.
        ASSERT_TRUE(m_track.SwitchDetectionChannel(1, true, 255, 12));
        SetAllLoadOptions(true);
        // Comes after the call that turns all options on, which would otherwise undo it.
        m_options.PutFlag<ostra::IOleOptions::ConfigLoadDataDepth>(c.dataDepth);
        EXPECT_TRUE(Load()) << c.what;
        EXPECT_EQ(Channels(), c.on) << c.what;
    }
}

TEST_F(TrackLoadTest, TheRecordingsChannelLimitStopsTheLoadWithItsMessage) {
    // Two more tracks with three channels each: six channels in the other tracks.
    for (const char* name : {"Two", "Three"}) {
        ASSERT_TRUE(m_recording.AddTrack(name));
        COstraTrack other;
        ASSERT_TRUE(other.Attach(m_root, ItemNamed(m_recording.Tracks(), name)));
        ASSERT_TRUE(other.SwitchDetectionChannel(2, true, 255, 8));
        ASSERT_TRUE(other.SwitchDetectionChannel(3, true, 255, 8));
    }
    for (const char* sub : {"DCh1", "DCh2", "DCh3", "DCh4"})
        Channel(sub, 8);
    EXPECT_TRUE(Load());
    // Six channels elsewhere and two here make eight; the third stored channel would be the ninth
    // and is refused. The two already loaded stay on, and the load still answers true.
    EXPECT_EQ(Channels(), "Ch1:8 Ch2:8 ");
    EXPECT_EQ(m_root->Shown(), (std::vector<std::string>{kRecordingChannelsFullText}));
}

TEST_F(TrackLoadTest, TheTracksChannelLimitStopsTheLoadButTheLoadSucceeds) {
    // A monitor channel beside the four confocal ones, which the instrument itself lacks.
    const CDispatchDriver<OleDetectionChannelFace> monitor(
        DetectionChannelsOf(m_track.Item()).Call<ostra::IOleAcquisitionCollection::AddNew>());
    ASSERT_TRUE(monitor.IsBound());
    // The load finds a channel by its name, so the new one has to be called ChM to match the
    // stored key DChM.
    monitor.Put<Det::Name>(std::string("ChM"));
    for (const char* sub : {"DCh1", "DCh2", "DCh3", "DCh4", "DChM"})
        Channel(sub, 8);
    EXPECT_TRUE(Load());
    // Four channels fill the track, and the fifth key gives the message. The other tracks are as
    // the default has them, so it is the track's limit that is met here and not the recording's.
    EXPECT_EQ(Channels(), "Ch1:8 Ch2:8 Ch3:8 Ch4:8 ");
    EXPECT_EQ(m_root->Shown(), (std::vector<std::string>{kTrackChannelsFullText}));
}

TEST_F(TrackLoadTest, WhatTheHardwareOrTheTrackLacksIsLeftOutOrEmptied) {
    m_tools->SetString(std::string(kKey) + "\\HT", "Filter", "No such filter");
    m_tools->SetString(std::string(kKey) + "\\NT1", "Filter", "NFT 545");
    // The wavelength decides which light a key belongs to, not the number in its name: a save
    // writes the 488 light as ICh2, and here it is found from ICh1.
    m_tools->SetLong(std::string(kKey) + "\\ICh1", "WaveLength", 488);
    m_tools->SetDouble(std::string(kKey) + "\\ICh1", "Power", -5.0);
    m_tools->SetLong(std::string(kKey) + "\\ICh1", "OnOff", 1);
    // No light has this wavelength, so the key is passed over although it says on.
    m_tools->SetLong(std::string(kKey) + "\\ICh2", "WaveLength", 999);
    m_tools->SetLong(std::string(kKey) + "\\ICh2", "OnOff", 1);
    // The older layout names the channel by its text and stores the power as text.
    m_tools->SetString(std::string(kKey) + "\\AOTF3", "WaveLength", "514");
    m_tools->SetString(std::string(kKey) + "\\AOTF3", "Power", "33.5");
    m_tools->SetLong(std::string(kKey) + "\\AOTF3", "OnOff", 1);
    // A power other than 0 beforehand shows that the 0 found after the load comes from the stored
    // -5, raised to the lower end of the range.
    Light("488").Put<ostra::IOleIlluminationChannel::Power>(50.0);
    EXPECT_TRUE(Load());

    const auto splitter = [&](const char* name) {
        return CDispatchDriver<OleBeamSplitterFace>(
                   ItemNamed(m_track.Children(TrackChildKind::BeamSplitter), name))
            .Call<ostra::IOleBeamSplitter::IDPotentialFilter>();
    };
    // The stored filter is unknown to the hardware, so the beam splitter is left without one; the
    // load itself still succeeds.
    EXPECT_EQ(splitter("HT"), "");
    EXPECT_EQ(splitter("NT1"), "NFT 545");
    EXPECT_EQ(splitter("NT2"), "") << "a beam splitter the key does not name";
    EXPECT_EQ(Light("488").Call<ostra::IOleIlluminationChannel::Power>(), 0.0);
    EXPECT_NE(Light("488").Call<ostra::IOleIlluminationChannel::Acquire>(), 0);
    EXPECT_EQ(Light("458").Call<ostra::IOleIlluminationChannel::Acquire>(), 0);
    EXPECT_EQ(Light("514").Call<ostra::IOleIlluminationChannel::Power>(), 33.5);
    EXPECT_NE(Light("514").Call<ostra::IOleIlluminationChannel::Acquire>(), 0);
}

TEST_F(TrackLoadTest, ARatioKeyNeedsTheTracksRatioChannels) {
    ASSERT_TRUE(m_tools->CreateKey(kKey));
    // With no ratio channel stored there is nothing to look for in the track, so even a normal
    // track passes.
    EXPECT_TRUE(Load(StoredTrackKind::Ratio)) << "neither R1 nor R2 stored";
    Channel("R1", 8);
    // The stored R1 has no counterpart in a normal track. The load fails, but without a message,
    // as the next check shows.
    EXPECT_FALSE(Load(StoredTrackKind::Ratio)) << "a normal track has no R1";
    EXPECT_EQ(m_root->Shown(), std::vector<std::string>{});
}

TEST_F(ConfigurationsProcessTest, AWavelengthIsStoredWholeAndAPowerWithinItsRange) {
    COstraTrack track;
    ASSERT_TRUE(track.Attach(m_root, m_recording.TrackWithOrder(0).GetDispatch()));
    const CDispatchDriver<OleIlluminationChannelFace> light(
        ItemNamed(track.Children(TrackChildKind::IlluminationChannel), "488"));
    // The fraction is cut off and not rounded: 488.9 is stored as 488, where rounding would give
    // 489. The power of 120 is brought down to 100.
    light.Put<ostra::IOleIlluminationChannel::Wavelength>(488.9);
    light.Put<ostra::IOleIlluminationChannel::Power>(120.0);
    ASSERT_TRUE(SaveConfigurationSetting(Context(), track, "Light"));
    EXPECT_EQ(LinesOf(Dump("UI\\Settings\\Light"), "ICh2"),
              (std::vector<std::string>{"Power=\"1.000000e+02\"", "WaveLength=488", "OnOff=0"}));
}

TEST_F(ConfigurationsProcessTest, TimersAndMarkersFillOnlyTheNumberedOnesTheRecordingHas) {
    const ChildCollection timers = m_recording.Children(RecordingChildKind::Timer);
    const ChildCollection markers = m_recording.Children(RecordingChildKind::Marker);
    // Both helpers serve timers and markers alike, through the timer interface's Description.
    const auto describe = [](const ChildCollection& items, const char* name, const char* text) {
        CDispatchDriver<OleTimerFace>(ItemNamed(items, name))
            .Put<ostra::IOleTimer::Description>(std::string(text));
    };
    const auto description = [](const ChildCollection& items, const char* name) {
        return CDispatchDriver<OleTimerFace>(ItemNamed(items, name))
            .Call<ostra::IOleTimer::Description>();
    };
    // A timer without a number in its name. The save stores it like the others, but the load
    // passes it over.
    ASSERT_TRUE(m_recording.AddChild(RecordingChildKind::Timer, "Start"));
    describe(timers, "Timer1", "first");
    describe(timers, "Timer2", "second");
    describe(timers, "Start", "start");
    CDispatchDriver<OleTimerFace>(ItemNamed(timers, "Timer1"))
        .Put<ostra::IOleTimer::TimeInterval>(2.5);
    describe(markers, "Marker1", "one");
    describe(markers, "Marker2", "two");
    ASSERT_TRUE(SaveTimerSetting(Context(), m_recording, "Plan"));
    ASSERT_TRUE(SaveMarkerSetting(Context(), m_recording, "Plan"));
    const std::string timerDump = Dump("UI\\Timer\\Plan");
    EXPECT_EQ(TopKeysOf(timerDump), (std::vector<std::string>{"Start", "Timer1", "Timer2", "Timer3",
                                                              "Timer4", "Timer5", "Timer6"}));
    EXPECT_EQ(LinesOf(timerDump, "Timer1")[0], "Description=\"first\"");
    EXPECT_EQ(LinesOf(timerDump, "Timer1")[1], "TimerInterval=\"2.500000e+00\"");

    // Two timers left; the stored Start is never read; no stored Marker2.
    for (std::int32_t index = CountOf(timers) - 1; index >= 0; --index) {
        const std::string name =
            CDispatchDriver<OleTimerFace>(ItemAt(timers, index)).Call<ostra::IOleTimer::Name>();
        if (name != "Timer1" && name != "Timer2" && name != "Start") {
            ASSERT_TRUE(m_recording.RemoveChild(RecordingChildKind::Timer, index));
        }
    }
    // All descriptions are changed after the save, so that a text from the store can be told from
    // one that the load left alone.
    describe(timers, "Timer1", "changed");
    describe(timers, "Timer2", "changed");
    describe(timers, "Start", "changed");
    describe(markers, "Marker1", "changed");
    describe(markers, "Marker2", "changed");
    // Marker2 still exists in the recording but no longer in the store, so the load has nothing to
    // put into it and its text stays.
    ASSERT_TRUE(m_tools->DeleteKey("UI\\Marker\\Plan\\Marker2"));
    EXPECT_TRUE(LoadTimerSetting(Context(), m_recording, "Plan"));
    EXPECT_TRUE(LoadMarkerSetting(Context(), m_recording, "Plan"));
    // Timer3 to Timer6 are still stored, but the load does not bring them back: it fills existing
    // timers and adds none.
    EXPECT_EQ(CountOf(timers), 3);
    EXPECT_EQ(description(timers, "Timer1"), "first");
    EXPECT_EQ(description(timers, "Timer2"), "second");
    EXPECT_EQ(description(timers, "Start"), "changed");
    EXPECT_EQ(description(markers, "Marker1"), "one");
    EXPECT_EQ(description(markers, "Marker2"), "changed");

    // Deleting something that exists asks first, and a no keeps it and makes the call answer
    // false.
    m_root->Ui().answer = platform::IDNO;
    EXPECT_FALSE(DeleteMarkerSetting(Context(), "Plan"));
    EXPECT_TRUE(m_tools->ExistKey("UI\\Marker\\Plan"));
    m_root->Ui().answer = platform::IDYES;
    EXPECT_TRUE(DeleteMarkerSetting(Context(), "Plan"));
    EXPECT_FALSE(m_tools->ExistKey("UI\\Marker\\Plan"));
    // Cleared so that the last check sees only the delete of a missing setting, which succeeds
    // without a question.
    m_root->Shown().clear();
    EXPECT_TRUE(DeleteMarkerSetting(Context(), "Plan")) << "nothing to delete";
    EXPECT_TRUE(m_root->Shown().empty());
}

TEST_F(ConfigurationsProcessTest, TheLoginResetsOrLoadsTheStartupConfigurationIntoTheFirstTrack) {
    COstraTrack first;
    ASSERT_TRUE(first.Attach(m_root, m_recording.TrackWithOrder(0).GetDispatch()));
    // Channel 4 is the mark of the stored configuration: the check at the end finds it on only if
    // that configuration was loaded.
    ASSERT_TRUE(first.SwitchDetectionChannel(4, true, 255, 8));
    ASSERT_TRUE(SaveConfigurationSetting(Context(), first, "Morning"));
    const ConfigurationRoot services(m_clients->app.get(), m_clients->link, m_root, m_options);
    using O = ostra::IOleOptions;
    for (const char* none : {"", "None"}) {
        // The extra track makes the reset visible: the count of normal tracks has to fall back to
        // 1.
        ASSERT_TRUE(m_recording.AddTrack("Extra"));
        m_options.Put<O::StartupConfiguration>(std::string(none));
        EXPECT_TRUE(LoadLoginConfiguration(services)) << none;
        EXPECT_EQ(m_recording.NormalTrackCount(), 1) << none;
        EXPECT_EQ(m_recording.TrackWithOrder(0).Call<S::Name>(), "Track") << none;
    }
    m_options.Put<O::StartupConfiguration>(std::string("Morning"));
    EXPECT_TRUE(LoadLoginConfiguration(services));
    // Fetched anew and not taken from `first`, because the resets in between may have replaced the
    // track.
    const TrackDriver track = m_recording.TrackWithOrder(0);
    // The loaded configuration gives the track its name, while after a reset it has the default
    // one.
    EXPECT_EQ(track.Call<S::Name>(), "Morning");
    EXPECT_NE(CDispatchDriver<OleDetectionChannelFace>(ItemNamed(DetectionChannelsOf(track), "Ch4"))
                  .Call<Det::Acquire>(),
              0);
}

TEST_F(ConfigurationsProcessTest, BleachSettingsNeedABleachTrackAndDeletingNothingAsksNothing) {
    ASSERT_TRUE(SaveBleachSetting(Context(), "Flash"));
    EXPECT_EQ(LinesOf(Dump("UI\\BleachSettings\\Flash"), "")[1], "TrackType=\"Bleach\"");
    // The order is looked up from the track, so the removal does not depend on where the bleach
    // track stands.
    ASSERT_TRUE(
        m_recording.RemoveTrackByMultiplexOrder(MultiplexOrderOf(m_recording.BleachTrack())));
    m_root->Shown().clear();
    EXPECT_FALSE(LoadBleachSetting(Context(), "Flash"));
    EXPECT_FALSE(SaveBleachSetting(Context(), "Other"));
    EXPECT_TRUE(DeleteBleachSetting(Context(), "Unknown"));
    // Covers the three calls above together: the two that fail for want of a bleach track say
    // nothing, and the delete of an unknown setting neither asks nor reports.
    EXPECT_TRUE(m_root->Shown().empty());
}

} // namespace
} // namespace kyr7vba
