// The recording-parameter viewer's tables and reads.
#include <user-interface/guided/recording_viewer.h>

#include <user-interface/shell/late_call.h>

#include <automation/interface/kyr7_rows.h>
#include <automation/interface/ostra_item_object_rows.h>
#include <automation/interface/ostra_recording_object_rows.h>

#include <platform/base/vb.h>

namespace kyr710 {
namespace {

using kyr7vba::IOstraBeamSplitter;
using kyr7vba::IOstraDataChannel;
using kyr7vba::IOstraDetectionChannel;
using kyr7vba::IOstraIlluminationChannel;
using kyr7vba::IOstraLaser;
using kyr7vba::IOstraMarkers;
using kyr7vba::IOstraRecording;
using kyr7vba::IOstraTimers;
using kyr7vba::IOstraTrack;
using F = FieldFormat;
using RecordingViewerR = IOstraRecording;
using T = IOstraTrack;
using D = IOstraDetectionChannel;
using V = platform::Variant;

// Reads the current recording from the automation server into named text boxes. The field tables
// pair a box with a server member and a format, and the selector table tells where a list gets its
// count and objects. Refresh fills the recording's boxes and builds its own lists; showing a track
// then rebuilds the four lists that hang on that track. The boxes live in one flat array with
// positions from Slots(), and a hidden box keeps its last value, so unchanged values need no new
// formatting. Refresh has to run first, because it sizes that array.
constexpr ViewerField kRecording[] = {
    {"EdRecordingName", "RecordingName:", &RecordingViewerR::Name, F::Text},
    {"EdDescription", "Decription:", &RecordingViewerR::Description, F::Text},
    {"EdNotes", "Notes:", &RecordingViewerR::Notes, F::Text},
    {"EdScanMode", "ScanMode", &RecordingViewerR::ScanMode, F::Text},
    {"EdUseRois", "Use ROI's", &RecordingViewerR::UseROIs, F::TrueFalse},
    {"EdSpecialScanMode", "SpecialScanMode", &RecordingViewerR::SpecialScanMode, F::Text},
    {"EdTimeSeries", "TimeSeries", &RecordingViewerR::TimeSeries, F::TrueFalse},
    {"EdStartScan", "StartScan", &RecordingViewerR::StartScanEvent, F::StartEvent},
    {"EdEndScan", "StopScan", &RecordingViewerR::StopScanEvent, F::StopEvent},
    {"EdObjective", "Objective", &RecordingViewerR::Objective, F::Text},
    {"EdZoomX", "ZoomX", &RecordingViewerR::ZoomX, F::Number},
    {"EdZoomY", "ZoomY", &RecordingViewerR::ZoomY, F::Number},
    {"EdZoomZ", "ZoomZ", &RecordingViewerR::ZoomZ, F::Number},
    {"EdSamplesPerLine", "SamplesPerLine", &RecordingViewerR::SamplesPerLine, F::Integer},
    {"EdLinesPerFrame", "LinePerFrame", &RecordingViewerR::LinesPerFrame, F::Integer},
    {"EdFramesPerStack", "FramesPerStack", &RecordingViewerR::FramesPerStack, F::Integer},
    {"EdStacksPerRecord", "StacksPerRecord", &RecordingViewerR::StacksPerRecord, F::Integer},
    {"EdLineLength", "PlaneWidth", &RecordingViewerR::FrameWidth, F::Number},
    {"EdFrameHeight", "FrameHeight", &RecordingViewerR::FrameHeight, F::Number},
    {"EdStackDepth", "StackDepth", &RecordingViewerR::StackDepth, F::Number},
    {"EdSampleSpacing", "Spacing Sample", &RecordingViewerR::SampleSpacing, F::Number},
    {"EdLineSpacing", "SpacingLine", &RecordingViewerR::LineSpacing, F::Number},
    {"EdFrameSpacing", "SpacingFrame", &RecordingViewerR::FrameSpacing, F::Number},
    {"EdSample0x", "Sample0x", &RecordingViewerR::Sample0X, F::Number},
    {"EdSample0y", "Sample0Y ", &RecordingViewerR::Sample0Y, F::Number},
    {"EdSample0z", "Sample0Z ", &RecordingViewerR::Sample0Z, F::Number},
    {"EdSample0Time", "Sample0Time", &RecordingViewerR::Sample0Time, F::DateTime},
    {"EdRotation", "Rotation", &RecordingViewerR::Rotation, F::Number},
    {"EdNutation", "Nutation", &RecordingViewerR::Nutation, F::Number},
    {"EdPrecession", "Precession", &RecordingViewerR::Precession, F::Number},
    {"EdSampleData", "SampleData", &RecordingViewerR::SampleData, F::Text},
    {"EdNumberofChannels", "Total # Channels", &RecordingViewerR::NumberOfChannels, F::Integer},
    {"EdSampleDir", "ScanDir", &RecordingViewerR::ScanDirection, F::ScanDirection},
    {"EdRStartMask", "StartTriggerIn", &RecordingViewerR::StartScanTriggerIn, F::Text},
    {"EdREndMask", "StopTriggerIn", &RecordingViewerR::StopScanTriggerIn, F::Text},
    {"EdRStartOutMask", "StartTriggerOut", &RecordingViewerR::StartScanTriggerOut, F::Text},
    {"EdREndOutMask", "StopTriggerOut", &RecordingViewerR::StopScanTriggerOut, F::Text},
    {"EdStartScanTime", "StartScanTime", &RecordingViewerR::StartScanTime, F::Time},
    {"EdStopScanTime", "StopScanTime", &RecordingViewerR::StopScanTime, F::Time},
};

// Fill and Slots() both walk a table in row order, so a row can be added or moved without touching
// other code. The box name must be unique across the tables: with a repeated name SlotOf would
// find just the lower slot.
constexpr ViewerField kTrack[] = {
    {"EdTrackName", "Name", &T::Name, F::Text},
    {"EdTimeStacks", "TimeStacks", &T::TimeBetweenStacks, F::Number},
    {"EdSampleObservTime", "SampleIntTime", &T::SampleObservationTime, F::Microseconds},
    {"EdSampleMode", "AverageMode", &T::SamplingMode, F::SamplingMode},
    {"EdSampleMethod", "Method", &T::SamplingMethod, F::SamplingMethod},
    {"EdMuxtype", "Mux type", &T::MultiplexType, F::MultiplexType},
    {"EdMuxorder", "Mux order", &T::MultiplexOrder, F::Integer},
    {"EdSampleNumber", "Number", &T::SamplingNumber, F::Integer},
    {"EdColliName1", "Collimator 1", &T::Collimator1, F::Text},
    {"EdColliName2", "Collimator 2", &T::Collimator2, F::Text},
    {"EdColliPos1", "Pos", &T::Collimator1Position, F::Integer},
    {"EdColliPos2", "Pos", &T::Collimator2Position, F::Integer},
    {"CbTIsRatio", "IsRatioTrack", &T::IsRatioTrack, F::Check},
    {"CbTIsBleach", "IsBleachTrack", &T::IsBleachTrack, F::Check},
    {"CbAcquire", "Acquire", &T::Acquire, F::Check},
    {"CbTBleachAfterNumber", "IsBleachAfterNumber", &T::IsBleachAfterScanNumber, F::Check},
    {"EdTBleachScanNumber", "Scan Number", &T::BleachScanNumber, F::Integer},
    {"EdBleachCount", "Bleach Count", &T::BleachCount, F::Integer},
    {"EdTTriggerInMask", "TriggerIn", &T::TriggerIn, F::Text},
    {"EdTTriggerOutMask", "TriggerOut", &T::TriggerOut, F::Text},
};

// Captions may repeat, as "Gain" does here for the detector and the amplifier, because boxes are
// looked up by name and not by caption.
constexpr ViewerField kDetection[] = {
    {"EdDname", "Name ", &D::Name, F::Text},
    {"EdDWheel", "FilterWheel ", &D::FilterSet1, F::Text},
    {"EdDFilter", "Filter ", &D::Filter1, F::Text},
    {"EdDPinhole", "Pinhole", &D::Pinhole, F::Text},
    {"EdDPinholeVal", "", &D::PinholeDiameter, F::Number},
    {"EdDPmt", "PMT", &D::PointDetector, F::Text},
    {"EdDPmtGain", "Gain", &D::DetectorGain, F::Number},
    {"EdDAmplifier", "Amplifier", &D::Amplifier, F::Text},
    {"EdAmpGain", "Gain", &D::AmplifierGain, F::Number},
    {"EdAmpOffs", "Offs", &D::AmplifierOffset, F::Number},
    {"EdIntegrator", "Integrator", &D::Integrator, F::Text},
    {"EdIntegratorMode", "Integrator Mode", &D::IntegratorMode, F::Integer},
    {"EdCountingTrigger", "Trigger", &D::CountingTrigger, F::Number},
    {"EdDWheel2", "FilterWheel 2", &D::FilterSet2, F::Text},
    {"EdDFilter2", "Filter 2", &D::Filter2, F::Text},
    {"EdSpecialMode", "Special mode", &D::SpecialMode, F::Integer},
    {"CbDAcquire", "Acquire", &D::Acquire, F::Check},
};

constexpr ViewerField kIllumination[] = {
    {"EdIName", "Name ", &IOstraIlluminationChannel::Name, F::Text},
    {"EdIWavelength", "Wavelength", &IOstraIlluminationChannel::Wavelength, F::Integer},
    {"EdIPower", "Power", &IOstraIlluminationChannel::Power, F::Number},
    {"CbIOnOff", "On / Off", &IOstraIlluminationChannel::Acquire, F::Check},
};

constexpr ViewerField kSplitter[] = {
    {"EdBName", "Name ", &IOstraBeamSplitter::Name, F::Text},
    {"EdBWheel", "FilterWheel ", &IOstraBeamSplitter::FilterSet, F::Text},
    {"EdBFilter", "Filter ", &IOstraBeamSplitter::Filter, F::Text},
};

// The formula box follows these; it is filled from the ratio members.
constexpr ViewerField kDataChannel[] = {
    {"EdDCname", "Name", &IOstraDataChannel::Name, F::Text},
    {"EdRatioType", "Ratiotype", &IOstraDataChannel::RatioType, F::Integer},
    {"EdColorRef", "ColorRef", &IOstraDataChannel::ColorRef, F::Integer},
    {"EdBitsPerSample", "BitsPerSample", &IOstraDataChannel::BitsPerSample, F::Integer},
    {"CbRatioAcquire", "Acquire", &IOstraDataChannel::Acquire, F::Check},
};

constexpr ViewerField kLaser[] = {
    {"EdLaserName", "Name ", &IOstraLaser::Name, F::Text},
    {"EdLaserPower", "Power", &IOstraLaser::Power, F::Number},
    {"CbLaserOnOff", "On / Off", &IOstraLaser::Acquire, F::Check},
};

constexpr ViewerField kMarker[] = {
    {"EdMarkerName", "Name ", &IOstraMarkers::Name, F::Text},
    {"EdMarkerDescription", "Description ", &IOstraMarkers::Description, F::Text},
    {"EdMarkerInMask", "TriggerIn", &IOstraMarkers::TriggerIn, F::Text},
    {"EdMarkerOutMask", "TriggerOut", &IOstraMarkers::TriggerOut, F::Text},
};

constexpr ViewerField kTimer[] = {
    {"EdTimerName", "Name ", &IOstraTimers::Name, F::Text},
    {"EdTimerDescription", "Description", &IOstraTimers::Description, F::Text},
    {"EdTimerActivationTime", "ActivationTime", &IOstraTimers::ActivationTime, F::Number},
    {"EdTimerActivationNumber", "ActivationNumber", &IOstraTimers::ActivationNumber, F::Integer},
    {"EdTimerInterval", "Interval", &IOstraTimers::TimeInterval, F::Number},
    {"EdTimerTriggerInMask", "TriggerIn", &IOstraTimers::TriggerIn, F::Text},
    {"EdTimerTriggerOutMask", "TriggerOut", &IOstraTimers::TriggerOut, F::Text},
};

// This box has no field row, since its text is put together from nine members of the data channel.
// It takes the last slot.
constexpr const char* kFormulaBox = "EdDCExpression";

// An object-by-index member with its success flag; null when not delivered.
template <const platform::MemberInfo& Row>
Object RecordingViewerDelivered(const Object& owner, std::int32_t index) {
    // The flag goes out by reference as a 16-bit false, and the call can set it. An object that
    // comes back with the flag still false is dropped, so callers have to test just the object.
    V found(std::int16_t{0});
    Object object = Call<Row>(owner, index, V::byRef(found));
    return found.toBool().valueOr(false) ? object : Object();
}
using Fetch = Object (*)(const Object&, std::int32_t);

// A selector: where its count and objects come from, the group it fills and how an entry reads.
struct SelectorRow {
    ViewerSelector selector;
    // Build clears this group before it reads the new list, and ShowEntry stores the chosen object
    // under it.
    ViewerGroup group;
    bool ofTrack; // the objects are the chosen track's, else the recording's
    const platform::MemberInfo* count;
    // A plain function pointer; the server member is a template argument of the function, so the
    // row needs no further data to fetch an object.
    Fetch object;
    // Kept per row because the name is a member of a different interface for each kind of object.
    const platform::MemberInfo* name;
    bool numberedByOrder; // the entry shows the track's multiplex order, else index + 1
};
// Rows must stand in the order of the ViewerSelector values. RecordingViewerRowOf uses the value
// as the index and does not compare the selector field, so a row out of place would fill another
// selector's list.
constexpr SelectorRow kSelectors[] = {
    {ViewerSelector::Tracks, ViewerGroup::Track, false, &RecordingViewerR::TrackCount,
     &RecordingViewerDelivered<RecordingViewerR::TrackObjectByMultiplexOrder>, &T::Name, true},
    {ViewerSelector::Lasers, ViewerGroup::Laser, false, &RecordingViewerR::LaserCount,
     &RecordingViewerDelivered<RecordingViewerR::LaserObjectByIndex>, &IOstraLaser::Name, false},
    {ViewerSelector::Markers, ViewerGroup::Marker, false, &RecordingViewerR::MarkersCount,
     &RecordingViewerDelivered<RecordingViewerR::MarkersObjectByIndex>, &IOstraMarkers::Name,
     false},
    {ViewerSelector::Timers, ViewerGroup::Timer, false, &RecordingViewerR::TimersCount,
     &RecordingViewerDelivered<RecordingViewerR::TimersObjectByIndex>, &IOstraTimers::Name, false},
    {ViewerSelector::Detection, ViewerGroup::Detection, true, &T::DetectionChannelCount,
     &RecordingViewerDelivered<T::DetectionChannelObjectByIndex>, &D::Name, false},
    {ViewerSelector::Illumination, ViewerGroup::Illumination, true, &T::IlluminationChannelCount,
     &RecordingViewerDelivered<T::IlluminationObjectByIndex>, &IOstraIlluminationChannel::Name,
     false},
    {ViewerSelector::Splitters, ViewerGroup::Splitter, true, &T::BeamSplitterCount,
     &RecordingViewerDelivered<T::BeamSplitterObjectByIndex>, &IOstraBeamSplitter::Name, false},
    {ViewerSelector::DataChannels, ViewerGroup::DataChannel, true, &T::DataChannelCount,
     &RecordingViewerDelivered<T::DataChannelObjectByIndex>, &IOstraDataChannel::Name, false},
};

// The count box beside each selector.
constexpr std::pair<ViewerSelector, const char*> kCountBoxes[] = {
    {ViewerSelector::Tracks, "EdTracks"},       {ViewerSelector::Lasers, "EdLaserChannels"},
    {ViewerSelector::Markers, "EdMarkers"},     {ViewerSelector::Timers, "EdTimers"},
    {ViewerSelector::Detection, "EdDChannels"}, {ViewerSelector::Illumination, "EdLChannels"},
    {ViewerSelector::Splitters, "EdNSplitter"}, {ViewerSelector::DataChannels, "EdDataCh"},
};

// There is no range check: the selector must be one that has a row in the table.
const SelectorRow& RecordingViewerRowOf(ViewerSelector selector) {
    return kSelectors[static_cast<std::size_t>(selector)];
}

std::string FromTable(std::int32_t value,
                      std::initializer_list<std::pair<std::int32_t, const char*>> table) {
    for (const auto& [code, text] : table)
        if (code == value)
            return text;
    // A code that the table does not list is shown, not raised: sampling method 0 reads "Error",
    // as that table starts at 1.
    return "Error";
}

// " 1": the entry number with a blank in place of a plus sign.
std::string EntryNumber(std::int32_t number) {
    return number < 0 ? std::to_string(number) : " " + std::to_string(number);
}

} // namespace

// The spans refer to constant tables and so stay valid for the whole run. A value outside the
// enumeration gives an empty span, which callers treat as a group without boxes.
std::span<const ViewerField> FieldsOf(ViewerGroup group) {
    switch (group) {
    case ViewerGroup::Recording:
        return kRecording;
    case ViewerGroup::Track:
        return kTrack;
    case ViewerGroup::Detection:
        return kDetection;
    case ViewerGroup::Illumination:
        return kIllumination;
    case ViewerGroup::Splitter:
        return kSplitter;
    case ViewerGroup::DataChannel:
        return kDataChannel;
    case ViewerGroup::Laser:
        return kLaser;
    case ViewerGroup::Marker:
        return kMarker;
    case ViewerGroup::Timer:
        return kTimer;
    }
    return {};
}

// A value that cannot be converted raises nothing here; it falls back to empty text, 0 or false.
// With a table format that means the text for code 0, such as "0-Line" for the multiplex type, or
// "Error" where the table has no 0.
std::string FormatViewerValue(const platform::Variant& value, FieldFormat format) {
    // Both conversions are lambdas, so a conversion runs just for a format that asks for it.
    const auto number = [&] { return value.toR8().valueOr(0); };
    const auto integer = [&] { return value.toI4().valueOr(0); };
    switch (format) {
    case F::Text:
        return value.toString().valueOr("");
    case F::Number:
        return platform::vb::CStr(number());
    case F::Integer:
        return std::to_string(integer());
    case F::Check:
    // Both formats give the same text; the distinction makes no difference to the value shown.
    case F::TrueFalse:
        return value.toBool().valueOr(false) ? "True" : "False";
    case F::Microseconds:
        // The member's value is scaled by a million for display: 0.00000256 is shown as 2.56.
        return platform::vb::CStr(number() * 1000000.0);
    case F::ScanDirection:
        return FromTable(integer(), {{0, "0-Forw"}, {1, "1-DDS"}});
    case F::StartEvent:
        // Start and stop events number the same texts differently: "By Trigger" is 3 for the start
        // and 1 for the stop. The two tables therefore cannot be shared.
        return FromTable(integer(), {{0, "By User"}, {3, "By Trigger"}, {4, "By Time"}});
    case F::StopEvent:
        return FromTable(integer(), {{0, "By User"}, {1, "By Trigger"}, {2, "By Time"}});
    case F::SamplingMode:
        return FromTable(integer(),
                         {{0, "0-Sample"}, {1, "1-Line"}, {2, "2-Frame"}, {3, "3-Integration"}});
    case F::SamplingMethod:
        return FromTable(
            integer(), {{1, "1-Mean"}, {2, "2-Sum"}, {3, "3-Max"}, {4, "4-Min"}, {5, "5-Median"}});
    case F::MultiplexType:
        return FromTable(integer(), {{0, "0-Line"}, {1, "1-Frame"}, {2, "2-Stack"}});
    case F::DateTime:
        // In VB format strings "nn" stands for two-digit minutes, because "m" alone is the month.
        return platform::vb::FormatTime(number(), "m/d/yyyy h:nn:ss");
    case F::Time:
        // Directly after "h", "m" means minutes, here without a leading zero: five past nine and
        // three seconds reads "9:5:3".
        return platform::vb::FormatTime(number(), "h:m:s");
    }
    return {};
}

// Writes the ratio formula as text and computes nothing. Type 1 with channel "Ch1" on track 0,
// channel "Ch2" on track 1 and the constants 1, 2, 3, 4 gives "((Ch1-1+1)/(Ch2-2+2))*3+4".
std::string RatioFormulaText(std::int32_t type, const std::string& channel1, std::int32_t track1,
                             const std::string& channel2, std::int32_t track2,
                             const std::array<double, 4>& constants) {
    // Tested before the operands are made, so a type such as 0 gives this text whatever the
    // channels and constants hold.
    if (type < 1 || type > 3)
        return "Unknown type";
    // Tracks count from 0 in the parameters and from 1 in the text. The dash joins channel and
    // track and is no minus sign.
    const std::string a = channel1 + "-" + std::to_string(track1 + 1);
    const std::string b = channel2 + "-" + std::to_string(track2 + 1);
    std::array<std::string, 4> k;
    for (std::size_t i = 0; i < k.size(); ++i)
        k[i] = platform::vb::CStr(constants[i]);
    switch (type) {
    case 1:
        return "((" + a + "+" + k[0] + ")/(" + b + "+" + k[1] + "))*" + k[2] + "+" + k[3];
    case 2:
        return "(" + a + "*" + k[0] + "-" + b + "*" + k[2] + ") /" + k[1] + "+" + k[3];
    case 3:
        return "((" + a + "-" + b + ")*" + k[0] + ") /" + "((" + a + "+" + b + ")*" + k[1] + ") *" +
               k[2] + "+" + k[3];
    default:
        return "Unknown type";
    }
}

namespace {

// The boxes in one table: the groups' fields in group order, then the count boxes, then the
// formula box.
struct SlotTable {
    // First slot of each group, indexed by the group's value. The group's other fields follow
    // without a gap, so the number of its slots is the size of FieldsOf(group).
    std::array<int, kViewerGroupCount> first{};
    // Slot of the count box, indexed by the selector's value.
    std::array<int, kViewerSelectorCount> count{};
    int formula = 0;
    // Number of slots in total, which Refresh uses as the size of m_boxes.
    int size = 0;
    // The views refer to string literals in the tables above, so they stay valid as long as the
    // table does.
    std::vector<std::pair<std::string_view, int>> byName; // sorted by name
};

// Built on the first call and unchanged afterwards. Slots therefore keep their meaning for the
// whole run, and models can hold their boxes in a plain vector indexed by slot.
const SlotTable& Slots() {
    static const SlotTable table = [] {
        SlotTable t;
        int next = 0;
        // Turns the counter into a group, so the group values must run from 0 without gaps up to
        // kViewerGroupCount.
        for (std::size_t g = 0; g < kViewerGroupCount; ++g) {
            t.first[g] = next;
            for (const ViewerField& field : FieldsOf(static_cast<ViewerGroup>(g)))
                t.byName.emplace_back(field.control, next++);
        }
        // The selector in each pair is used as the index here, so the order of kCountBoxes affects
        // just the slot numbers, unlike the order of kSelectors.
        for (const auto& [selector, box] : kCountBoxes) {
            t.count[static_cast<std::size_t>(selector)] = next;
            t.byName.emplace_back(box, next++);
        }
        t.formula = next;
        t.byName.emplace_back(kFormulaBox, next++);
        t.size = next;
        // Sorting comes after the slots are handed out. It moves the pairs for the binary search
        // in SlotOf, while each name keeps its slot.
        std::sort(t.byName.begin(), t.byName.end());
        return t;
    }();
    return table;
}

int FirstSlot(ViewerGroup group) {
    return Slots().first[static_cast<std::size_t>(group)];
}

} // namespace

// Binary search by box name; -1 for a name that no table holds.
int RecordingViewerModel::SlotOf(std::string_view control) {
    const auto& names = Slots().byName;
    const auto it = std::lower_bound(
        names.begin(), names.end(), control,
        [](const auto& entry, std::string_view name) { return entry.first < name; });
    // The search stops at the first name that is not less than the one asked for, which may be a
    // different name, so equality is still to be tested.
    return it != names.end() && it->first == control ? it->second : -1;
}

// Gives empty text for an unknown name, a hidden box, or a model that has read nothing yet. The
// result is a reference into the model, so a caller that needs the text beyond the next read must
// copy it.
const std::string& RecordingViewerModel::Value(const std::string& control) const {
    static const std::string kEmpty;
    const int slot = SlotOf(control);
    // The second test covers calls before the first Refresh, when m_boxes is still empty and a
    // valid slot lies outside it.
    if (slot < 0 || static_cast<std::size_t>(slot) >= m_boxes.size())
        return kEmpty;
    const Box& box = m_boxes[static_cast<std::size_t>(slot)];
    return box.shown ? box.text : kEmpty;
}

// Puts a value into a box and formats it only when it differs from the last one read. Comparing
// the value is enough because a slot is used with one fixed format. The slot is not checked, so
// m_boxes must have its full size by now.
void RecordingViewerModel::Show(int slot, platform::Variant value, FieldFormat format) {
    Box& box = m_boxes[static_cast<std::size_t>(slot)];
    // The formatted flag tells a box that has had no value yet from one whose initial value
    // happens to equal the new one; without it such a box would be shown without its text.
    if (!box.formatted || !(value == box.read)) {
        box.text = FormatViewerValue(value, format);
        // Moved last, after the formatting has used the value.
        box.read = std::move(value);
        box.formatted = true;
    }
    box.shown = true;
}

// Wraps the count as a variant so that count boxes go through the same comparison as the fields.
void RecordingViewerModel::ShowCount(int slot, std::int32_t count) {
    Show(slot, V(count), FieldFormat::Integer);
}

// Cleared boxes keep their last text for the next read.
void RecordingViewerModel::Clear(ViewerGroup group) {
    const int first = FirstSlot(group);
    const int size = static_cast<int>(FieldsOf(group).size());
    for (int slot = first; slot < first + size; ++slot)
        m_boxes[static_cast<std::size_t>(slot)].shown = false;
    // The formula box and the colour swatch belong to the data channel but are not among its
    // fields, so the loop above misses them. m_formula is kept, which lets Fill reuse the text
    // when the same formula comes back.
    if (group == ViewerGroup::DataChannel) {
        m_boxes[static_cast<std::size_t>(Slots().formula)].shown = false;
        m_swatch = 0;
    }
}

// Reads the group's members from the object in row order; one counter keeps pace with the rows
// because a group's slots are consecutive. The server is asked for each field even when the text
// is then reused. If a call raises, the boxes already filled stay as filled and the rest keep
// their earlier state.
void RecordingViewerModel::Fill(ViewerGroup group, const Object& object) {
    int slot = FirstSlot(group);
    for (const ViewerField& field : FieldsOf(group))
        Show(slot++, CallMember(object, *field.member, {}), field.format);
    if (group != ViewerGroup::DataChannel)
        return;
    // Read again apart from the text box, because the swatch needs the number itself.
    m_swatch = static_cast<ChannelColour>(Call<IOstraDataChannel::ColorRef>(object));
    // Values in braces are evaluated from left to right, so the server calls run in the order
    // written here.
    Formula formula{Call<IOstraDataChannel::RatioType>(object),
                    Call<IOstraDataChannel::RatioChannel1>(object),
                    Call<IOstraDataChannel::RatioChannel2>(object),
                    Call<IOstraDataChannel::RatioTrack1>(object),
                    Call<IOstraDataChannel::RatioTrack2>(object),
                    {Call<IOstraDataChannel::RatioConstant1>(object),
                     Call<IOstraDataChannel::RatioConstant2>(object),
                     Call<IOstraDataChannel::RatioConstant3>(object),
                     Call<IOstraDataChannel::RatioConstant4>(object)}};
    Box& box = m_boxes[static_cast<std::size_t>(Slots().formula)];
    // The text is made again only when one of the nine values has changed since the last data
    // channel filled. The previous values outlive Clear, so showing the same channel again takes
    // just the comparison.
    if (!m_formula || !(*m_formula == formula)) {
        box.text = RatioFormulaText(formula.type, formula.channel1, formula.track1,
                                    formula.channel2, formula.track2, formula.constants);
        m_formula = std::move(formula);
    }
    box.shown = true;
}

// Rebuilds a selector's list: hides what the old one showed, reads the count, fetches the objects
// one by one and then shows the first entry. Entry texts are updated in place, so view.entries and
// keys must have the same length, with the same position meaning the same entry.
void RecordingViewerModel::Build(ViewerSelector selector) {
    const SelectorRow& row = RecordingViewerRowOf(selector);
    const auto index = static_cast<std::size_t>(selector);
    SelectorView& view = m_selectors[index];
    std::vector<std::pair<std::int32_t, std::string>>& keys = m_entryKeys[index];
    // For a list that belongs to a track, the owner is the track object that ShowEntry stored; it
    // is null while no track has been delivered.
    const Object& owner =
        row.ofTrack ? m_objects[static_cast<std::size_t>(ViewerGroup::Track)] : m_recording;
    const int countSlot = Slots().count[index];
    // Reset before the first server call, so a call that raises leaves no old choice and no old
    // indexes behind.
    view.count = 0;
    view.indexes.clear();
    view.chosen = -1;
    Clear(row.group);
    m_boxes[static_cast<std::size_t>(countSlot)].shown = false;
    // Counts the entries made so far. It falls behind the loop index when an object is not
    // delivered.
    std::size_t listed = 0;
    const auto finish = [&] {
        // Cuts off what remains of a longer earlier list: after three entries, a list of two drops
        // the third.
        view.entries.resize(listed);
        keys.resize(listed);
    };
    // Without an owner the list ends empty and its count box stays hidden, where an owner without
    // objects would show 0.
    if (!owner) {
        finish();
        return;
    }
    view.count = CallMember(owner, *row.count, {}).toI4().valueOr(0);
    ShowCount(countSlot, view.count);
    bool lastDelivered = false;
    for (std::int32_t i = 0; i < view.count; ++i) {
        const Object object = row.object(owner, i);
        // Overwritten on each pass, so after the loop it tells about the last index alone.
        lastDelivered = static_cast<bool>(object);
        if (!object)
            continue;
        // The key holds what the entry text is made from: the number, which is the multiplex order
        // for a track and the index plus one otherwise, and the name.
        std::pair<std::int32_t, std::string> key{
            row.numberedByOrder ? Call<IOstraTrack::MultiplexOrder>(object) : i + 1,
            CallMember(object, *row.name, {}).toString().valueOr("")};
        // An entry made from the same number and name is not made again.
        if (listed >= keys.size() || keys[listed] != key) {
            // A marker "A" at index 0 becomes " 1 - A". A track "T1" of multiplex order 0 becomes
            // " 0 -T1", without a blank after the dash.
            std::string entry =
                EntryNumber(key.first) + (row.numberedByOrder ? " -" : " - ") + key.second;
            // Past the end of the earlier list both vectors grow together; before it the old pair
            // is overwritten. With three earlier entries and five now, the first three are
            // compared and the last two appended.
            if (listed >= keys.size()) {
                keys.push_back(std::move(key));
                view.entries.push_back(std::move(entry));
            } else {
                keys[listed] = std::move(key);
                view.entries[listed] = std::move(entry);
            }
        }
        // Records the server index behind the list position: when index 1 of three is not
        // delivered, the indexes are {0, 2}.
        view.indexes.push_back(i);
        ++listed;
    }
    // Has to come before an entry is shown, because ShowEntry checks the entry against the size of
    // view.entries, which could still include leftovers of a longer list.
    finish();
    // The first timer is chosen only when the last one read was delivered too.
    const bool choose =
        view.count > 0 && listed > 0 && (selector != ViewerSelector::Timers || lastDelivered);
    // For the tracks this goes on to build the four lists of the first track. The nesting ends
    // there, as those selectors have no lists below them.
    if (choose)
        ShowEntry(selector, 0);
}

// Makes an entry the chosen one, fetches its object and fills the group's boxes. Build calls it
// for the first entry and Choose for a given one.
void RecordingViewerModel::ShowEntry(ViewerSelector selector, int entry) {
    const SelectorRow& row = RecordingViewerRowOf(selector);
    SelectorView& view = m_selectors[static_cast<std::size_t>(selector)];
    // An entry outside the list, -1 included, changes nothing.
    if (entry < 0 || static_cast<std::size_t>(entry) >= view.entries.size())
        return;
    view.chosen = entry;
    // For the track selector the owner is the recording, so replacing the stored track below does
    // not touch the owner in use.
    const Object& owner =
        row.ofTrack ? m_objects[static_cast<std::size_t>(ViewerGroup::Track)] : m_recording;
    // The list position is the index asked for, as the window does.
    Object& object = m_objects[static_cast<std::size_t>(row.group)];
    // Stored in the model and not in a local, because a track serves as the owner when its channel
    // and splitter lists are built or chosen from later.
    object = row.object(owner, entry);
    if (!object)
        return;
    Fill(row.group, object);
    // Comes after the new track is stored, since the lists below read their counts and objects
    // from it.
    if (selector == ViewerSelector::Tracks)
        FillTrackLists();
}

// Replaces the four lists of the previous track. Build clears a list's group first, so a new track
// without data channels, for example, leaves no old channel or formula on show.
void RecordingViewerModel::FillTrackLists() {
    for (ViewerSelector list : {ViewerSelector::Detection, ViewerSelector::Illumination,
                                ViewerSelector::Splitters, ViewerSelector::DataChannels})
        Build(list);
}

void RecordingViewerModel::Choose(ViewerSelector selector, int entry) {
    // Show and Clear index m_boxes without a check, so this test keeps them from running on an
    // empty vector.
    if (m_boxes.empty())
        return; // nothing read yet
    ShowEntry(selector, entry);
}

// Reads the current recording anew. Lists are built again and their first entries shown, so an
// entry chosen before is not kept.
void RecordingViewerModel::Refresh() {
    // Sized on the first read only. Later reads find the boxes with their last values, which is
    // what lets Show skip the formatting.
    if (m_boxes.empty())
        m_boxes.resize(static_cast<std::size_t>(Slots().size));
    // Fetched before anything is hidden: if this call raises, the model goes on showing the
    // previous recording.
    m_recording = Call<kyr7vba::IKyr7::OstraRecording>(m_state.kyr7);
    // Hands the same recording object to the shell state that this model shares.
    m_state.recording = m_recording;
    // The groups below a track are cleared here too, because their lists are built only when a
    // track is shown; with a recording that has no tracks, their old boxes would stay visible. The
    // recording group is left out, as the next step fills its boxes again.
    for (ViewerGroup group : {ViewerGroup::Track, ViewerGroup::Laser, ViewerGroup::Marker,
                              ViewerGroup::Timer, ViewerGroup::DataChannel, ViewerGroup::Detection,
                              ViewerGroup::Illumination, ViewerGroup::Splitter})
        Clear(group);
    Fill(ViewerGroup::Recording, m_recording);
    // Just the lists that belong to the recording itself; those of a track follow from showing the
    // first one.
    for (ViewerSelector selector : {ViewerSelector::Tracks, ViewerSelector::Lasers,
                                    ViewerSelector::Markers, ViewerSelector::Timers})
        Build(selector);
}

} // namespace kyr710
