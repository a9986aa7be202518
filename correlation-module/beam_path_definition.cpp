/*
 * Carries a beam path between the dialog's plain values and the method database behind the data
 * server. The device is read first into a BeamPathDevice, whose channel count and wavelength list
 * then bound what loading shows and what storing writes. The database has one current beam path,
 * and FindBeamPath moves it to a name; the in-use check, the delete and the loading act on that
 * current one, so a successful find has to come first. Storing adds a beam path when the find
 * fails and then fills it by the same writes as an overwrite.
 */
#include <correlation-module/beam_path_definition.h>

#include <correlation-module/fcs_data_server.h>
#include <correlation-module/fcs_strings.h>

#include <algorithm>
#include <cstdio>

namespace fluctor {
namespace {

using BeamPath = ostra::IOleFcsBeamPath;
using Database = ostra::IOleFcsMethodDatabase;
using Device = ostra::IOleFcsDevice;
using Parameters = ostra::IOleFcsMeasureParameters;

} // namespace

BeamPathDevice ReadBeamPathDevice(CFcsDataServer& server) {
    const auto device = server.Device().Driver();
    BeamPathDevice read;
    read.channels = device.Call<Device::GetNumberChannels>() >= 2 ? 2 : 1;
    // The clamp also turns a negative count into 0, which leaves both lists empty; 9 attenuators
    // give the first 7.
    const std::int32_t lines = std::clamp(device.Call<Device::GetNumberAttenuators>(),
                                          std::int32_t{0}, std::int32_t{kMaxLaserLines});
    for (std::int32_t i = 0; i < lines; ++i) {
        // Both lists grow together, so index i means the same attenuator in laserNames, in
        // wavelengths and later in the laserLines flags.
        read.laserNames.push_back(device.Call<Device::GetLaserNameForAttenuator>(i));
        read.wavelengths.push_back(device.Call<Device::GetAttenuatorWavelength>(i));
    }
    return read;
}

std::vector<std::string> PartChoices(CFcsDataServer& server, const BeamPathDevice& device,
                                     BeamPathPart part) {
    const auto driver = server.Device().Driver();
    std::vector<std::string> choices;
    // Fetches names by index until the count or the limit is reached: of 12 filters, names 0 to 7
    // are taken.
    const auto take = [&](std::int32_t count, const auto& name) {
        for (std::int32_t j = 0; j < count && choices.size() < kMaxPartChoices; ++j)
            choices.push_back(name(j));
    };
    const bool second = part == BeamPathPart::Dichroic || part == BeamPathPart::Filter2;
    if (part == BeamPathPart::None || (second && device.channels < 2))
        return choices;
    if (part == BeamPathPart::MainSplitter || part == BeamPathPart::Dichroic) {
        const std::int32_t k = part == BeamPathPart::MainSplitter ? 0 : 1;
        take(driver.Call<Device::GetNumberBeamSplitters>(k),
             [&](std::int32_t j) { return driver.Call<Device::GetBeamSplitterFilterName>(k, j); });
    } else {
        const std::int32_t c = part == BeamPathPart::Filter1 ? 0 : 1;
        take(driver.Call<Device::GetNumberEmissionFilters>(c),
             [&](std::int32_t j) { return driver.Call<Device::GetEmissionFilterName>(c, j); });
    }
    return choices;
}

BeamPathSelection LoadBeamPathSelection(CFcsDataServer& server, const BeamPathDevice& device,
                                        const std::string& name, const DateText& dateText) {
    BeamPathSelection selection;
    // The flags are sized before the name is looked up, so the selection returned for an unknown
    // name also has one entry per laser line.
    selection.laserLines.assign(device.wavelengths.size(), false);
    if (!FindBeamPath(server, name))
        return selection;
    const auto path = server.MethodDatabase().BeamPath().Driver();
    const platform::OleDate adjusted = path.Call<BeamPath::PinholeAdjustment>();
    // A date of 0 means not adjusted, which is what StoreBeamPath writes; the text then stays
    // empty.
    if (adjusted.value != 0.0)
        selection.adjustment = dateText(adjusted);
    // A stored beam path has one or two attenuators; a count beyond the report's lists is the
    // server's fault.
    const std::int32_t attenuators =
        std::min(path.Call<BeamPath::AttenuatorCount>(), kMostReportEntries);
    for (std::int32_t i = 0; i < attenuators; ++i) {
        const double wavelength = path.Call<BeamPath::AttenuatorWavelength>(i);
        // The wavelength is matched exactly, without a tolerance, against the same device list
        // from which StoreBeamPath takes the values it writes. A stored line that the device does
        // not have sets no flag and drops out of the selection.
        for (std::size_t line = 0; line < device.wavelengths.size(); ++line)
            if (device.wavelengths[line] == wavelength)
                selection.laserLines[line] = true;
    }
    // The smaller count wins: a path with two splitters on a one-channel device loads just its
    // main splitter, and the dichroic's name stays empty.
    const std::int32_t splitters =
        std::min(device.channels, path.Call<BeamPath::BeamSplitterCount>());
    for (std::int32_t i = 0; i < splitters; ++i)
        (i == 0 ? selection.mainSplitter : selection.dichroic) =
            WithoutTrailingBlanks(path.Call<BeamPath::BeamSplitterFilterName>(i));
    const std::int32_t detectors = std::min(device.channels, path.Call<BeamPath::DetectorCount>());
    for (std::int32_t i = 0; i < detectors; ++i) {
        (i == 0 ? selection.filter1 : selection.filter2) =
            WithoutTrailingBlanks(path.Call<BeamPath::DetectorFilterName>(i));
        (i == 0 ? selection.channel1 : selection.channel2) =
            WithoutTrailingBlanks(path.Call<BeamPath::DetectorName>(i));
    }
    return selection;
}

StoreOutcome StoreBeamPath(CFcsDataServer& server, const BeamPathDevice& device,
                           const std::string& name, const BeamPathSelection& selection) {
    const auto database = server.MethodDatabase().Driver();
    const auto path = server.MethodDatabase().BeamPath().Driver();
    const auto parts = server.Device().Driver();
    StoreOutcome outcome = StoreOutcome::Changed;
    // After this block, path stands for the beam path to write: the find has moved to the existing
    // one, or the add has made one that still needs its name. A refused add returns before the
    // first write.
    if (!FindBeamPath(server, name)) {
        if (!database.Call<Database::BeamPathAdd>())
            return StoreOutcome::Failed;
        path.Put<BeamPath::Name>(name);
        outcome = StoreOutcome::Added;
    }
    path.Put<BeamPath::PinholeAdjustment>(platform::OleDate{0.0});

    std::vector<double> lines;
    for (std::size_t i = 0; i < selection.laserLines.size() && lines.size() < 2; ++i)
        if (selection.laserLines[i] && i < device.wavelengths.size())
            lines.push_back(device.wavelengths[i]);
    path.Put<BeamPath::AttenuatorCount>(static_cast<std::int32_t>(lines.size() >= 2 ? 2 : 1));
    for (std::int32_t i = 0; i < static_cast<std::int32_t>(lines.size()); ++i) {
        path.Put<BeamPath::AttenuatorWavelength>(i, lines[static_cast<std::size_t>(i)]);
        path.Put<BeamPath::AttenuatorRelativePower>(i, kStoredAttenuatorPower);
        path.Put<BeamPath::AttenuatorAcquire>(i, true);
    }

    const bool two = device.channels >= 2;
    path.Put<BeamPath::BeamSplitterCount>(device.channels);
    path.Put<BeamPath::BeamSplitterFilterSet>(std::int32_t{0},
                                              parts.Call<Device::GetPrimaryBeamSplitterName>());
    path.Put<BeamPath::BeamSplitterFilterName>(std::int32_t{0}, selection.mainSplitter);
    if (two) {
        path.Put<BeamPath::BeamSplitterFilterSet>(
            std::int32_t{1}, parts.Call<Device::GetSecondaryBeamSplitterName>());
        path.Put<BeamPath::BeamSplitterFilterName>(std::int32_t{1}, selection.dichroic);
    }

    const DichroicKind kind = KindOfDichroic(selection.dichroic);
    path.Put<BeamPath::DetectorCount>(device.channels);
    const auto detector = [&](std::int32_t i, const std::string& channel, const std::string& filter,
                              double diameter) {
        path.Put<BeamPath::DetectorName>(i, channel);
        path.Put<BeamPath::DetectorPinholeName>(i, parts.Call<Device::GetPinholeName>(i));
        path.Put<BeamPath::DetectorPinholeDiameter>(i, diameter);
        path.Put<BeamPath::DetectorFilterSet>(i, parts.Call<Device::GetEmissionFiltersetName>(i));
        path.Put<BeamPath::DetectorFilterName>(i, filter);
        path.Put<BeamPath::DetectorPinholePositionX>(i, 0.0);
        path.Put<BeamPath::DetectorPinholePositionY>(i, 0.0);
        path.Put<BeamPath::DetectorPinholePositionZ>(i, 0.0);
    };
    const bool mirror = kind == DichroicKind::Mirror;
    // With a mirror, detector 0 still gets its pinhole and filter set, but empty channel and
    // filter names, so names left in the selection are not stored. A transparent dichroic does the
    // same to detector 1 below.
    detector(0, mirror ? std::string() : selection.channel1,
             mirror ? std::string() : selection.filter1, kChannel1PinholeDiameter);
    if (two) {
        const bool transparent = kind == DichroicKind::Transparent;
        detector(1, transparent ? std::string() : selection.channel2,
                 transparent ? std::string() : selection.filter2, kChannel2PinholeDiameter);
    }

    const bool visible = parts.Call<Device::IsCollimatorVis>();
    const bool ultraviolet = parts.Call<Device::IsCollimatorUv>();
    const std::int32_t collimators = (visible ? 1 : 0) + (ultraviolet ? 1 : 0);
    path.Put<BeamPath::CollimatorCount>(collimators);
    if (collimators >= 1) {
        path.Put<BeamPath::CollimatorName>(std::int32_t{0},
                                           parts.Call<Device::GetCollimatorNameVis>());
        path.Put<BeamPath::CollimatorPosition>(
            std::int32_t{0}, parts.Call<Device::GetCollimatorDefaultPositionVis>());
    }
    if (collimators == 2) {
        path.Put<BeamPath::CollimatorName>(std::int32_t{1},
                                           parts.Call<Device::GetCollimatorNameUv>());
        path.Put<BeamPath::CollimatorPosition>(
            std::int32_t{1}, parts.Call<Device::GetCollimatorDefaultPositionUv>());
    }
    return outcome;
}

SaveNameCheck CheckBeamPathSaveName(CFcsDataServer& server, const std::string& typed) {
    const std::string name = TrimBlanks(typed);
    if (name.empty() || name == "(new)")
        return {SaveNameCheck::Refused, name, std::string(FcsString(IDS_NO_BEAM_PATH_NAME))};
    if (FindBeamPath(server, name)) {
        // Relies on the find just above having moved the database to this name. Asking this before
        // the overwrite question means that a beam path in use is not offered for overwriting.
        if (IsFoundBeamPathInUse(server))
            return {SaveNameCheck::StayOpen, name, {}};
        const std::string stored = server.MethodDatabase().Driver().Call<Database::BeamPathName>();
        return {SaveNameCheck::AskOverwrite, name, FcsFormat(IDS_OVERWRITE_BEAM_PATH, stored)};
    }
    return {SaveNameCheck::Accepted, name, {}};
}

bool FindBeamPath(CFcsDataServer& server, const std::string& name) {
    return server.MethodDatabase().Driver().Call<Database::BeamPathMoveSilent>(name);
}

bool IsFoundBeamPathInUse(CFcsDataServer& server) {
    return server.MethodDatabase().Driver().Call<Database::IsBeamPathInUse>();
}

// The delete acts on the database's current beam path and does not look at the name, which serves
// just for the comparison below. FindBeamPath must therefore have succeeded with the same name
// before.
bool DeleteFoundBeamPath(CFcsDataServer& server, const std::string& name) {
    if (!server.MethodDatabase().Driver().Call<Database::BeamPathDelete>())
        return false;
    const auto current = server.MeasureParameters().BeamPath().Driver();
    // Reached only after the delete succeeded. The null dispatch pointer takes the beam path from
    // the measurement parameters; the result of that call is dropped, so true reports the
    // database's delete alone.
    if (current.Call<BeamPath::Name>() == name)
        (void)server.MeasureParameters().Driver().Call<Parameters::SetBeamPath>(
            platform::ComPtr<platform::IDispatch>());
    return true;
}

} // namespace fluctor
