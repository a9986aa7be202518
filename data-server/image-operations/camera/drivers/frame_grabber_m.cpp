// The "Frame grabber M" driver: binding, digitizer, buffer sets and delivery.
#include <data-server/image-operations/camera/drivers/frame_grabber_m.h>

#include <data-server/image-operations/camera/camera_channel_plan.h>
#include <data-server/image-operations/camera/camera_library_names.h>
#include <data-server/image-operations/camera/drivers/centred_frame_copy.h>
#include <data-server/recording/image_container.h>
#include <platform/base/paths.h>

#include <charconv>
#include <cstring>
#include <string_view>

namespace ostra {

namespace {

using namespace GrabberMCalls;

// Drives a digitizer through entry points bound at run time: Open allocates the application, the
// system and then a digitizer for the requested format, and settings changed later are sent to it
// at once. PrepareAcquisition builds two buffer sets, each a board buffer with one child per
// colour band and a row table for each band. GrabNext swaps the sets, so that one is filled while
// CopyFrame delivers the other, by replacing container rows in line table mode or by copying. Rows
// may point into the buffers, so they are put back before a set is freed. State is under m_lock,
// which the methods ending in Locked expect to be held.
constexpr std::array<CameraListRow, 6> kFrameGrabberMCameras{{
    {"M_RS170", "RS170"},
    {"M_CCIR", "CCIR"},
    {"M_NTSC", "NTSC"},
    {"M_NTSC_YC", "NTSC_YC"},
    {"PAL.DCF", "PAL"},
    {"M_PAL_YC", "PAL_YC"},
}};

// Built from the same macro list that is used for the entry points, so a name and its index cannot
// drift apart when an entry is added.
constexpr std::array<const char*, kEntryCount> kEntryNames{
#define GRABBER_M_NAME(name, result, arguments) #name,
    GRABBER_M_ENTRIES(GRABBER_M_NAME)
#undef GRABBER_M_NAME
};
constexpr std::array<const char*, 1> kSystemEntryNames{kSystemEntry};

// The order has to match deliverLocked, which sends band b to slot kRed + b; swapping two entries
// here would swap two colours in the container.
constexpr std::array<Id, 3> kColourBands{kBandRed, kBandGreen, kBandBlue};

// An adjustment of 0 .. 1 as the board's reference value 1 .. 255.
Id ReferenceValue(double adjustment) {
    // The cast cuts off the fraction: 0 gives 1, 0.5 gives 127.5 and so 127, and 1 gives 254. The
    // result is never 0 for an adjustment within 0 .. 1.
    return static_cast<Id>(1.0 - adjustment + 254.0 * adjustment);
}

// n of "Channel n", or 0 when the text is not of that form.
std::int32_t ChannelNumber(const char* name) {
    constexpr std::string_view prefix = "Channel ";
    if (name == nullptr)
        return 0;
    const std::string_view text(name);
    if (text.substr(0, prefix.size()) != prefix)
        return 0;
    std::int32_t number = 0;
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data() + prefix.size(), end, number);
    // The number must reach the end of the text: "Channel 3" gives 3, while "Channel 3a", "Channel
    // " and a number too large for 32 bits give 0. "Channel -2" gives -2, which SelectChannel
    // refuses along with 0.
    return error == std::errc() && last == end ? number : 0;
}

} // namespace

CFrameGrabberM::CFrameGrabberM() : m_libraryFolder(platform::programFolder()) {}

CFrameGrabberM::~CFrameGrabberM() {
    Close();
}

std::span<const CameraListRow> CFrameGrabberM::CameraRows() const {
    return kFrameGrabberMCameras;
}

bool CFrameGrabberM::GetDeviceName(CSafeString& name) {
    return name.Assign(kDeviceName);
}

void CFrameGrabberM::SetLibraryFolder(std::filesystem::path folder) {
    std::lock_guard guard(m_lock);
    m_libraryFolder = std::move(folder);
}

bool CFrameGrabberM::IsLoaded() const {
    std::lock_guard guard(m_lock);
    // Tells about libraries and system only; it stays true when the digitizer could not be
    // allocated for the requested format.
    return m_libraries.IsLoaded() && m_system != 0;
}

std::vector<std::pair<const std::byte*, const std::byte*>>
CFrameGrabberM::BufferSetRanges(int set) const {
    std::lock_guard guard(m_lock);
    std::vector<std::pair<const std::byte*, const std::byte*>> ranges;
    // Another index, or a set without a buffer, gives an empty list. The pointers are valid only
    // until the set is freed, which may happen as soon as the lock is released.
    if (set < 0 || set > 1)
        return ranges;
    const BufferSet& s = m_sets[static_cast<std::size_t>(set)];
    for (std::int32_t b = 0; b < s.BandCount() && s.buffer != 0; ++b) {
        const std::size_t b_ = static_cast<std::size_t>(b);
        // The end is one past the last row, padding included: a pitch of 1024 and a height of 576
        // span 589824 bytes.
        ranges.emplace_back(s.host[b_],
                            s.host[b_] + s.pitch[b_] * static_cast<std::size_t>(s.height));
    }
    return ranges;
}

// ---- library ----

bool CFrameGrabberM::loadLocked() {
    unloadLocked();
    const std::string main = CameraLibraryBaseName(camera_library::kGrabberM);
    const std::string system = CameraLibraryBaseName(camera_library::kGrabberMSystem);
    if (!m_libraries.Load(m_libraryFolder, {main.c_str(), kEntryNames, m_entries},
                          {system.c_str(), kSystemEntryNames, m_systemEntry}))
        return false;
    // The system is allocated only when there is an application. If either fails m_system stays 0,
    // and unloadLocked frees whatever was obtained.
    m_application = entry<Fn::MappAlloc>(kMappAlloc)(kApplicationInit, nullptr);
    if (m_application != 0)
        m_system = entry<Fn::MsysAlloc>(kMsysAlloc)(m_systemEntry[0], 0, 0, nullptr);
    if (m_system == 0) {
        unloadLocked();
        return false;
    }
    return true;
}

void CFrameGrabberM::unloadLocked() {
    // The system is freed before the application it was allocated under, and both before the entry
    // points go. Digitizer and buffer sets are not touched here, so Close and Open free them
    // first, while the system still exists.
    if (m_libraries.IsLoaded()) {
        if (m_system != 0)
            entry<Fn::MsysFree>(kMsysFree)(m_system);
        if (m_application != 0)
            entry<Fn::MappFree>(kMappFree)(m_application);
    }
    m_system = m_application = 0;
    m_libraries.Unload();
}

// ---- digitizer ----

void CFrameGrabberM::controlLocked(Id control, double value) {
    entry<Fn::MdigControl>(kMdigControl)(m_digitizer, control, value);
}

void CFrameGrabberM::referenceLocked(Id reference, double adjustment) {
    entry<Fn::MdigReference>(kMdigReference)(m_digitizer, reference, ReferenceValue(adjustment));
}

void CFrameGrabberM::sendRegionLocked(bool x) {
    const GrabSettings s = Settings();
    if (x) {
        controlLocked(kSourceSizeX, s.sizeX);
        // The kept offset counts from the centred position, the board's from the sensor edge. With
        // a sensor of 640, a size of 320 and an offset of 40 the board gets 40 + 160 = 200.
        controlLocked(kSourceOffsetX, s.offsetX + (s.sensorWidth - s.sizeX) / 2);
    } else {
        controlLocked(kSourceSizeY, s.sizeY);
        controlLocked(kSourceOffsetY, s.offsetY + (s.sensorHeight - s.sizeY) / 2);
    }
}

void CFrameGrabberM::sendGainLocked() {
    // While automatic gain is on the manual gain is only kept. Otherwise 0 .. 1 is spread over 0
    // .. 255, so 0.5 is sent as 127.5.
    if (!m_autoInputGain)
        controlLocked(kInputGain, m_inputGain * 255.0);
}

void CFrameGrabberM::sendAdjustmentsLocked() {
    const GrabSettings s = Settings();
    // Hue and saturation are sent for a colour format only; SetHue and SetSaturation keep the same
    // rule.
    if (colourLocked()) {
        referenceLocked(kReferenceHue, m_hue);
        referenceLocked(kReferenceSaturation, m_saturation);
    }
    referenceLocked(kReferenceBrightness, s.brightness);
    referenceLocked(kReferenceContrast, s.contrast);
    sendGainLocked();
    controlLocked(kAutoGain, m_autoInputGain ? kAutoGainOn : kAutoGainOff);
}

void CFrameGrabberM::freeDigitizerLocked() {
    if (m_digitizer != 0 && m_libraries.IsLoaded())
        entry<Fn::MdigFree>(kMdigFree)(m_digitizer);
    m_digitizer = 0;
    m_bandValue = 0;
}

bool CFrameGrabberM::configureDigitizerLocked() {
    if ((m_application == 0 || m_system == 0) && !loadLocked())
        return false;
    // An empty request means the default format, and the comparison with the current format below
    // uses the name after that replacement.
    CSafeString requested = GetRequestedCamera();
    if (requested.View().empty())
        requested.Assign(kDefaultFormat);
    if (m_digitizer != 0) {
        // With an unchanged format the digitizer is kept and at most its channel is switched, so
        // SelectChannel does not pay for a new allocation.
        if (requested.View() == m_currentFormat.View()) {
            if (m_channel != m_currentChannel) {
                // m_channel counts from 0, so "Channel 3" is kept as 2 and shifts the base value
                // by two bits.
                entry<Fn::MdigChannel>(kMdigChannel)(m_digitizer, kChannelBase << m_channel);
                m_currentChannel = m_channel;
            }
            return true;
        }
        freeDigitizerLocked();
        SetSensor(0, 0);
    }
    m_digitizer = entry<Fn::MdigAlloc>(kMdigAlloc)(m_system, 0, requested.GetString(),
                                                   kDigitizerInit, nullptr);
    if (m_digitizer == 0)
        return false;
    // Noted only after the allocation succeeded. After a failure m_digitizer is 0, so the stale
    // name is not compared.
    m_currentFormat.Assign(requested.GetString());
    entry<Fn::MdigChannel>(kMdigChannel)(m_digitizer, kChannelBase << m_channel);
    m_currentChannel = m_channel;
    const auto inquire = entry<Fn::MdigInquire>(kMdigInquire);
    const auto width = static_cast<std::int32_t>(inquire(m_digitizer, kInquireWidth, nullptr));
    const auto height = static_cast<std::int32_t>(inquire(m_digitizer, kInquireHeight, nullptr));
    m_bandValue = inquire(m_digitizer, kInquireBands, nullptr);
    // The region survives a new sensor, cut to it.
    const GrabSettings before = Settings();
    // Both sizes are cut down to a multiple of 4: a width of 754 becomes 752 and a height of 486
    // becomes 484.
    SetSensor(width / 4 * 4, height / 4 * 4);
    if (before.sizeX > 0 && before.sizeY > 0) {
        CFrameGrabberBase::SetSizeX(before.sizeX);
        CFrameGrabberBase::SetSizeY(before.sizeY);
        CFrameGrabberBase::SetOffsetX(before.offsetX);
        CFrameGrabberBase::SetOffsetY(before.offsetY);
    }
    const GrabSettings s = Settings();
    // A new digitizer knows none of the kept settings, so scale, region, timeout and adjustments
    // are all sent again. Binning 2 becomes a scale of 0.5.
    controlLocked(kGrabScaleX, 1.0 / s.binningX);
    controlLocked(kGrabScaleY, 1.0 / s.binningY);
    sendRegionLocked(true);
    sendRegionLocked(false);
    controlLocked(kGrabTimeout, kDefault);
    sendAdjustmentsLocked();
    return true;
}

bool CFrameGrabberM::Open(const char* cameraName) {
    if (cameraName != nullptr && !SelectCamera(cameraName))
        return false;
    std::lock_guard guard(m_lock);
    // Everything that hangs on the old system goes before loadLocked frees that system: container
    // rows first, then the buffers they point into, then the digitizer.
    m_replacement.PutBack();
    for (BufferSet& set : m_sets)
        freeSetLocked(set);
    freeDigitizerLocked();
    // With the format forgotten, no name from the earlier session is left to be taken for the
    // current one.
    m_currentFormat.Assign("");
    return loadLocked() && configureDigitizerLocked();
}

void CFrameGrabberM::Close() {
    std::lock_guard guard(m_lock);
    m_replacement.PutBack();
    for (BufferSet& set : m_sets)
        freeSetLocked(set);
    freeDigitizerLocked();
    m_currentFormat.Assign("");
    // Comes last, because freeing the sets and the digitizer calls through the loaded entry
    // points. A second Close finds nothing left to free.
    unloadLocked();
}

std::int32_t CFrameGrabberM::GetSensorWidth() {
    return Settings().sensorWidth;
}

std::int32_t CFrameGrabberM::GetSensorHeight() {
    return Settings().sensorHeight;
}

std::int32_t CFrameGrabberM::IsColour() {
    std::lock_guard guard(m_lock);
    return colourLocked() ? 1 : 0;
}

bool CFrameGrabberM::SelectChannel(const char* name) {
    // The checks run from cheap to lasting: the form of the name, then the digitizer's channel
    // count, and only then does the base keep the choice. A refused name therefore changes neither
    // the base nor m_channel.
    const std::int32_t number = ChannelNumber(name);
    std::lock_guard guard(m_lock);
    // Without a digitizer the channel is kept for the next Open.
    if (number < 1 ||
        (m_digitizer != 0 &&
         number > entry<Fn::MdigInquire>(kMdigInquire)(m_digitizer, kInquireChannels, nullptr)) ||
        !CFrameGrabberBase::SelectChannel(name))
        return false;
    m_channel = number - 1;
    // When another camera was selected in the meantime, this also allocates the digitizer anew for
    // that format.
    return m_digitizer == 0 || configureDigitizerLocked();
}

// ---- settings sent at once ----

void CFrameGrabberM::SetOffsetX(std::int32_t offset) {
    std::lock_guard guard(m_lock);
    // The base takes the value first; sendRegionLocked then reads it back from Settings, so what
    // is sent is what the base kept, not the raw argument.
    CFrameGrabberBase::SetOffsetX(offset);
    if (m_digitizer != 0)
        sendRegionLocked(true);
}

void CFrameGrabberM::SetOffsetY(std::int32_t offset) {
    std::lock_guard guard(m_lock);
    CFrameGrabberBase::SetOffsetY(offset);
    if (m_digitizer != 0)
        sendRegionLocked(false);
}

void CFrameGrabberM::SetSizeX(std::int32_t size) {
    std::lock_guard guard(m_lock);
    CFrameGrabberBase::SetSizeX(size);
    // The offset is sent along with the size, because the board's offset depends on it: on a
    // sensor of 640, going from size 640 to 320 moves the centred start from 0 to 160.
    if (m_digitizer != 0)
        sendRegionLocked(true);
}

void CFrameGrabberM::SetSizeY(std::int32_t size) {
    std::lock_guard guard(m_lock);
    CFrameGrabberBase::SetSizeY(size);
    if (m_digitizer != 0)
        sendRegionLocked(false);
}

std::int32_t CFrameGrabberM::GetMinLevel() {
    std::lock_guard guard(m_lock);
    return m_minLevel;
}

void CFrameGrabberM::SetMinLevel(std::int32_t level) {
    std::lock_guard guard(m_lock);
    m_minLevel = GrabberClamp::Level(level);
}

std::int32_t CFrameGrabberM::GetMaxLevel() {
    std::lock_guard guard(m_lock);
    return m_maxLevel;
}

void CFrameGrabberM::SetMaxLevel(std::int32_t level) {
    std::lock_guard guard(m_lock);
    m_maxLevel = GrabberClamp::Level(level);
}

double CFrameGrabberM::GetHue() {
    std::lock_guard guard(m_lock);
    return m_hue;
}

bool CFrameGrabberM::SetHue(double value) {
    std::lock_guard guard(m_lock);
    // Kept even when the result is false. False means that nothing was sent, for want of a
    // digitizer or of colour; the value goes out when a colour digitizer is configured.
    m_hue = GrabberClamp::Adjustment(value);
    if (m_digitizer == 0 || !colourLocked())
        return false;
    referenceLocked(kReferenceHue, m_hue);
    return true;
}

double CFrameGrabberM::GetSaturation() {
    std::lock_guard guard(m_lock);
    return m_saturation;
}

bool CFrameGrabberM::SetSaturation(double value) {
    std::lock_guard guard(m_lock);
    m_saturation = GrabberClamp::Adjustment(value);
    if (m_digitizer == 0 || !colourLocked())
        return false;
    referenceLocked(kReferenceSaturation, m_saturation);
    return true;
}

void CFrameGrabberM::SetBrightness(double value) {
    std::lock_guard guard(m_lock);
    CFrameGrabberBase::SetBrightness(value);
    // Sends the value read back from the base rather than the argument, so board and settings
    // agree.
    if (m_digitizer != 0)
        referenceLocked(kReferenceBrightness, CFrameGrabberBase::GetBrightness());
}

void CFrameGrabberM::SetContrast(double value) {
    std::lock_guard guard(m_lock);
    CFrameGrabberBase::SetContrast(value);
    if (m_digitizer != 0)
        referenceLocked(kReferenceContrast, CFrameGrabberBase::GetContrast());
}

double CFrameGrabberM::GetInputGain() {
    std::lock_guard guard(m_lock);
    return m_inputGain;
}

void CFrameGrabberM::SetInputGain(double value) {
    std::lock_guard guard(m_lock);
    m_inputGain = GrabberClamp::Adjustment(value);
    if (m_digitizer != 0)
        sendGainLocked();
}

std::int32_t CFrameGrabberM::GetAutoInputGain() {
    std::lock_guard guard(m_lock);
    return m_autoInputGain ? 1 : 0;
}

void CFrameGrabberM::SetAutoInputGain(std::int32_t on) {
    std::lock_guard guard(m_lock);
    // Kept without a digitizer too, and sent by sendAdjustmentsLocked at the next configuration.
    m_autoInputGain = on != 0;
    if (m_digitizer == 0)
        return;
    controlLocked(kAutoGain, m_autoInputGain ? kAutoGainOn : kAutoGainOff);
    // After switching automatic gain off, the board gets the kept manual gain again; after
    // switching it on, this call sends nothing.
    sendGainLocked();
}

// ---- buffer sets ----

void CFrameGrabberM::freeSetLocked(BufferSet& set) {
    if (set.buffer != 0 || set.child2d != 0) {
        m_replacement.PutBack(); // no row may point into a freed buffer
        if (m_libraries.IsLoaded()) {
            const auto free = entry<Fn::MbufFree>(kMbufFree);
            // Children are freed before the buffer they were made from. Entries still 0 are
            // skipped, so a set that was only partly built can be passed in.
            for (Id band : set.bands)
                if (band != 0)
                    free(band);
            if (set.child2d != 0)
                free(set.child2d);
            if (set.buffer != 0)
                free(set.buffer);
        }
    }
    // Also empties the row tables, whose addresses belonged to the freed buffer, and makes the
    // next reuse check fail.
    set = BufferSet{};
}

bool CFrameGrabberM::setUpBufferSetLocked(BufferSet& set, std::int32_t width, std::int32_t height,
                                          std::int32_t containerSamples, std::int32_t containerRows,
                                          bool colour) {
    // Reuse needs the same container size as well as the same frame size, because the row tables
    // centre the frame in that container.
    if (set.buffer != 0 && set.width == width && set.height == height &&
        set.containerSamples == containerSamples && set.containerRows == containerRows &&
        set.colour == colour)
        return true;
    freeSetLocked(set);
    if (width <= 0 || height <= 0)
        return false;
    set.width = width;
    set.height = height;
    set.containerSamples = containerSamples;
    set.containerRows = containerRows;
    set.colour = colour;
    set.buffer = entry<Fn::MbufAllocColor>(kMbufAllocColor)(
        m_system, colour ? 3 : 1, width, height, kBits, colour ? kAttributeColour : kAttributeMono,
        nullptr);
    // Covers all bands at once and is what the grabs write to; the single band children made below
    // only serve to read the result.
    if (set.buffer != 0)
        set.child2d = entry<Fn::MbufChildColor2d>(kMbufChildColor2d)(set.buffer, kAllBands, 0, 0,
                                                                     width, height, nullptr);
    bool ok = set.buffer != 0 && set.child2d != 0;
    const auto inquire = entry<Fn::MbufInquire>(kMbufInquire);
    for (std::int32_t b = 0; b < set.BandCount() && ok; ++b) {
        const auto i = static_cast<std::size_t>(b);
        set.bands[i] = entry<Fn::MbufChildColor>(kMbufChildColor)(
            set.buffer, colour ? kColourBands[i] : kBandMono, nullptr);
        if (set.bands[i] == 0) {
            ok = false;
            break;
        }
        set.host[i] =
            reinterpret_cast<const std::byte*>(inquire(set.bands[i], kInquireHostAddress, nullptr));
        const Id pitch = inquire(set.bands[i], kInquirePitchBytes, nullptr);
        // The board's answers are checked before any address is used: without a host address, with
        // a pitch shorter than a row or with another size, reading rows would run outside the
        // buffer.
        ok = set.host[i] != nullptr && pitch >= width &&
             inquire(set.bands[i], kInquireBufferWidth, nullptr) == width &&
             inquire(set.bands[i], kInquireBufferHeight, nullptr) == height;
        set.pitch[i] = static_cast<std::size_t>(pitch);
        if (ok)
            (void)CentredRowTable(set.host[i], set.pitch[i], width, height, containerSamples,
                                  containerRows, set.rows[i]);
    }
    // A failure at any band frees the whole set, so a set either has all its bands or is empty.
    if (!ok)
        freeSetLocked(set);
    return ok;
}

bool CFrameGrabberM::PrepareAcquisition(CImageContainer* container, bool continuous) {
    std::lock_guard guard(m_lock);
    m_replacement.PutBack();
    // Cleared before anything can fail, so a failed preparation leaves deliveries on the copying
    // path.
    m_lineTableMode = false;
    if (m_digitizer == 0)
        return false;
    const GrabSettings s = Settings();
    // Sent again here because the binning may have changed since the digitizer was configured, and
    // the buffer sizes below follow the current one.
    controlLocked(kGrabScaleX, 1.0 / s.binningX);
    controlLocked(kGrabScaleY, 1.0 / s.binningY);
    const std::int32_t width = s.FrameWidth();
    const std::int32_t height = s.FrameHeight();
    const bool colour = colourLocked();
    m_bufferIndex = 0;
    m_grabCount = 0;
    if (continuous && container != nullptr) {
        const ImageDimensions d = container->GetDimensions();
        const auto samples = static_cast<std::int32_t>(d.samples);
        const auto rows = static_cast<std::int32_t>(d.lines);
        // Row tables need a container of known size. If there is none, or a set cannot be built
        // for it, the sets are built at the frame's own size and every delivery copies.
        if (samples > 0 && rows > 0 &&
            setUpBufferSetLocked(m_sets[0], width, height, samples, rows, colour) &&
            setUpBufferSetLocked(m_sets[1], width, height, samples, rows, colour)) {
            m_lineTableMode = true;
            return true;
        }
    }
    return setUpBufferSetLocked(m_sets[0], width, height, width, height, colour) &&
           setUpBufferSetLocked(m_sets[1], width, height, width, height, colour);
}

// ---- grabbing and delivery ----

bool CFrameGrabberM::GrabSingle(CWorkerThread* /*stop*/) {
    std::lock_guard guard(m_lock);
    // The child is 0 until PrepareAcquisition has built the set, so a grab without preparation
    // fails here.
    if (m_digitizer == 0 || m_sets[0].child2d == 0)
        return false;
    m_bufferIndex = 0;
    controlLocked(kGrabMode, kGrabModeSingle);
    entry<Fn::MdigGrab>(kMdigGrab)(m_digitizer, m_sets[0].child2d);
    ++m_grabCount;
    return true;
}

bool CFrameGrabberM::GrabNext(CWorkerThread* /*stop*/) {
    std::lock_guard guard(m_lock);
    if (m_digitizer == 0 || m_sets[0].child2d == 0 || m_sets[1].child2d == 0)
        return false;
    // Traced from index 0: this call makes set 1 the one delivered and grabs into set 0; the next
    // makes set 0 the one delivered, with the frame just grabbed, and grabs into set 1.
    m_bufferIndex = 1 - m_bufferIndex;
    controlLocked(kGrabMode, kGrabModeLive);
    // The next frame goes into the set the container is not shown from.
    entry<Fn::MdigGrab>(kMdigGrab)(m_digitizer,
                                   m_sets[static_cast<std::size_t>(1 - m_bufferIndex)].child2d);
    ++m_grabCount;
    return true;
}

bool CFrameGrabberM::deliverLocked(CImageContainer& container, bool live) {
    const BufferSet& set = m_sets[static_cast<std::size_t>(m_bufferIndex)];
    if (set.buffer == 0)
        return false;
    std::array<std::int32_t, 3> channels{};
    for (std::int32_t b = 0; b < set.BandCount(); ++b)
        channels[static_cast<std::size_t>(b)] =
            container.GetDerivedChannel(set.colour ? CameraSlot::kRed + b : CameraSlot::kTv);
    // Checked before the first band is written, so the container is unchanged on this path. Three
    // missing channels reported with the same number end here as well.
    if (set.colour &&
        (channels[0] == channels[1] || channels[1] == channels[2] || channels[0] == channels[2]))
        return false; // three bands into one channel would lose two of them
    bool delivered = true;
    for (std::int32_t b = 0; b < set.BandCount() && delivered; ++b) {
        const auto i = static_cast<std::size_t>(b);
        if (channels[i] < 0)
            return false;
        // A band whose rows cannot be replaced falls through to the copy below, so one frame may
        // be delivered partly by rows and partly by copying.
        if (live && m_lineTableMode && !set.rows[i].empty() &&
            m_replacement.Replace(container, channels[i], set.rows[i]))
            continue;
        delivered = CopyFrameCentred(container, channels[i], set.host[i], set.pitch[i], set.width,
                                     set.height);
    }
    return delivered;
}

bool CFrameGrabberM::CopyFrame(CImageContainer* container, bool live) {
    if (container == nullptr)
        return false;
    std::lock_guard guard(m_lock);
    if (container->LockData() == nullptr)
        return false;
    // A live frame re-points the rows it replaced before; anything else puts them back first.
    if (!live || !m_lineTableMode)
        m_replacement.PutBack();
    // The early returns sit inside deliverLocked, so UnlockData follows whatever the outcome.
    const bool delivered = deliverLocked(*container, live);
    container->UnlockData();
    return delivered;
}

bool CFrameGrabberM::EndAcquisition(CWorkerThread* /*stop*/, CImageContainer* container,
                                    bool continuous) {
    // Called before the guard below, since CopyFrame locks m_lock itself. Passing false makes it
    // put the rows back first and copy into the container's own memory.
    if (continuous && container != nullptr)
        (void)CopyFrame(container, false); // the container keeps its own copy of the last frame
    std::lock_guard guard(m_lock);
    // Covers the cases in which CopyFrame was not called or could not lock the container, so no
    // row is left pointing into a buffer.
    m_replacement.PutBack();
    return true;
}

} // namespace ostra
