// The data server in this process and a real mavik on the offline instrument in its own, with
// the readings of everything one adjustment call changes, as the servers report them.
#pragma once

#include <data-server/module/tests/session_process_fixture.h>

#include <pinhole/shared/mavik_faces.h>

#include <map>
#include <ostream>
#include <string>

namespace tolven::test_support {

// IOstra
constexpr platform::DispId kRecordingDocuments = 13;
constexpr platform::DispId kActiveRecordingDocument = 14;
// IRecordingDocument
constexpr platform::DispId kTitle = 2;
// IRecordingDocuments
constexpr platform::DispId kDocumentsCount = 1;

// What the adjustment changes, as the servers report it.
struct Readings {
    // A mode that cannot be read is kept as an empty text.
    std::string scanMode;
    std::int32_t samples = 0, lines = 0, planes = 0;
    double zoomX = 0, zoomY = 0;
    bool scanning = false;
    std::int32_t z = 0, emissionPosition = 0;
    std::string emissionFilter;
    std::int32_t documents = 0;
    double gain = 0, offset = 0;

    // All members take part and the doubles are compared exactly, so a zoom or gain that comes
    // back only nearly equal counts as a change.
    bool operator==(const Readings&) const = default;
    // GoogleTest finds this function through the argument's namespace and uses it to show both
    // readings when a comparison fails.
    friend void PrintTo(const Readings& r, std::ostream* out) {
        *out << r.scanMode << " " << r.samples << "x" << r.lines << "x" << r.planes << " zoom "
             << r.zoomX << "/" << r.zoomY << (r.scanning ? " scanning" : "") << " Z " << r.z
             << " EF " << r.emissionPosition << " (" << r.emissionFilter << ") documents "
             << r.documents << " gain " << r.gain << " offset " << r.offset;
    }
};

// The wavelength of laser line `index` (0 when it cannot be read).
inline std::int32_t LineWavelength(const platform::CDispatchDriver<pinhole::LaserLinesFace>& lines,
                                   std::int32_t index) {
    // The server writes its answers into these variants by reference, so they must outlive the
    // call. Each one starts with the type of its output: a long, a double, a short and a string.
    // Only the wavelength is used afterwards.
    platform::Variant nm(std::int32_t{0}), attenuation(0.0), on(std::int16_t{0});
    platform::Variant name{std::string()};
    (void)lines.Call<mavik::ILaserLines::bLineInfo>(
        index, platform::Variant::byRef(nm), platform::Variant::byRef(attenuation),
        platform::Variant::byRef(on), platform::Variant::byRef(name));
    return nm.toI4().valueOr(0);
}

// Offline the lasers start switched off; a line of a laser that is off does not count.
inline void SwitchLasersOn(const platform::ComPtr<platform::IDispatch>& program) {
    const pinhole::CMavikDriver mavik(program);
    const auto lines = mavik.Step<pinhole::HardwareFace, mavik::IMavik::pHardwareObjects>()
                           .Step<pinhole::LaserLinesFace, mavik::IHardware::pLaserLines>();
    const std::int32_t count = lines.Call<mavik::ILaserLines::lCount>();
    // A fatal assertion returns only from this function. A caller that needs the lasers has to
    // wrap the call in ASSERT_NO_FATAL_FAILURE to stop as well.
    ASSERT_GT(count, 0);
    for (std::int32_t index = 0; index < count; ++index) {
        // Lasers are found through the wavelengths of their lines. A laser with several lines is
        // met several times and simply gets the same 1 again.
        const platform::ComPtr<platform::IDispatch> laser =
            lines.Call<mavik::ILaserLines::pFindLaser>(LineWavelength(lines, index));
        // A line without a laser is skipped and does not fail the set-up.
        if (!laser)
            continue;
        for (const platform::MemberInfo* row :
             {&mavik::ILaser::bPowerOn, &mavik::ILaser::bLaserOn}) {
            std::vector<platform::Variant> args{platform::Variant(std::int16_t{1})};
            ASSERT_TRUE(laser->Invoke(row->id, platform::InvokeKind::PropertyPut, args, nullptr));
        }
    }
}

// Adds typed access to the real devices on top of the session of the base class. A test takes
// Read() and LinePowers() before the call and again once the scan is idle, and compares the two.
class TolvenSessionTest : public ostra::testing::SessionProcessTest {
protected:
    // Finds a device by its name, such as "PH1", in the collection given as a template argument.
    // The path runs from the program through its hardware objects to the collection, whose pItem
    // is then asked for the name. The caller must choose a Face that fits the collection, because
    // the result is wrapped in it without a check here.
    template <class Face, const platform::MemberInfo& Collection>
    platform::CDispatchDriver<Face> Device(const std::string& name) {
        const pinhole::CMavikDriver mavik(m_mavik);
        const auto collection = mavik.Step<pinhole::HardwareFace, mavik::IMavik::pHardwareObjects>()
                                    .template Step<Face, Collection>();
        return platform::CDispatchDriver<Face>(
            collection.template Call<Face::Common::pItem>(platform::Variant(name)));
    }

    // Offline the lasers start switched off; a line of a laser that is off does not count.
    void SwitchLasersOn() { test_support::SwitchLasersOn(m_mavik); }

    // The transmission of each laser line, in percent, by wavelength.
    std::map<std::int32_t, double> LinePowers() {
        // The wavelength is the key, so lines that report the same one share an entry and the
        // later line wins.
        std::map<std::int32_t, double> powers;
        const pinhole::CMavikDriver mavik(m_mavik);
        const auto lines = mavik.Step<pinhole::HardwareFace, mavik::IMavik::pHardwareObjects>()
                               .Step<pinhole::LaserLinesFace, mavik::IHardware::pLaserLines>();
        const std::int32_t count = lines.Call<mavik::ILaserLines::lCount>();
        for (std::int32_t index = 0; index < count; ++index) {
            const std::int32_t wavelength = LineWavelength(lines, index);
            auto power = platform::callMethod(
                lines.GetDispatch(), mavik::ILaserLines::dGetChannelPowerPerc.id, wavelength);
            // A failed call and an answer that is no number both give -1, which cannot be mistaken
            // for a line at 0 percent.
            powers[wavelength] = power ? power->toR8().valueOr(-1.0) : -1.0;
        }
        return powers;
    }

    // The recording is read by property name and the devices through their drivers. The device
    // names are those of channel 1, so the result describes what a call for that channel changes.
    Readings Read() {
        Readings r;
        r.scanMode = ostra::test_support::Get(m_recording.get(), "ScanMode").toString().valueOr("");
        r.samples = ostra::test_support::Get(m_recording.get(), "SamplesPerLine").toI4().valueOr(0);
        r.lines = ostra::test_support::Get(m_recording.get(), "LinesPerPlane").toI4().valueOr(0);
        r.planes = ostra::test_support::Get(m_recording.get(), "PlanesPerVolume").toI4().valueOr(0);
        r.zoomX = ostra::test_support::Get(m_recording.get(), "ZoomX").toR8().valueOr(0);
        r.zoomY = ostra::test_support::Get(m_recording.get(), "ZoomY").toR8().valueOr(0);
        r.scanning = IsScanning();
        r.z = Device<pinhole::PinholeFace, mavik::IHardware::pPinholes>("PH1")
                  .Call<mavik::IPinhole::lZPosition>();
        // The wheel's driver is kept because two values come from it: the position and the name of
        // the filter that stands there.
        const auto emission = Device<pinhole::FiltersetsFace, mavik::IHardware::pFilterSets>("EF1");
        r.emissionPosition = emission.Call<mavik::IFiltersets::lGetPosition>();
        r.emissionFilter = emission.Step<pinhole::FilterFace, mavik::IFiltersets::pCurrentFilter>()
                               .Call<mavik::IFilter::strName>();
        const platform::ComPtr<platform::IDispatch> documents = Object(kRecordingDocuments);
        // A missing collection gives -1, which stays distinct from a collection with no documents.
        // Comparing the count before and after a call shows whether a scan window was left open.
        r.documents =
            documents ? platform::callMethod(documents, kDocumentsCount)->toI4().valueOr(-1) : -1;
        const auto amplifier =
            Device<pinhole::AmplifierFace, mavik::IHardware::pAmplifiers>("Amplifier1");
        r.gain = amplifier.Call<mavik::IAmplifier::dGain>();
        r.offset = amplifier.Call<mavik::IAmplifier::dOffset>();
        return r;
    }
};

} // namespace tolven::test_support
