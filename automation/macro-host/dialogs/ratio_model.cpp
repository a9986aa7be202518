// The ratio settings of a data channel.
#include <automation/macro-host/dialogs/ratio_model.h>

#include <automation/object-model/common/server_functions.h>
#include <automation/object-model/data-server-objects/channel_consistency.h>
#include <automation/object-model/data-server-objects/ostra_data_channel.h>
#include <automation/object-model/data-server-objects/recording_walk.h>

#include <data-server/interface/acquisition_interfaces.h>

#include <platform/base/cformat.h>

#include <algorithm>
#include <string>

namespace kyr7vba {

namespace {
using D = ostra::IOleDataChannel;
using Tr = ostra::IOleTrack;
using R = ostra::IOleRecording;
using Det = ostra::IOleDetectionChannel;
} // namespace

// "%s-%ld", built without printf so that a name keeps every byte it has.
std::string RatioEntryText(const RatioSource& source) {
    return source.channel + "-" + std::to_string(std::int64_t{source.track} + 1);
}

std::optional<RatioSource> ParseRatioEntry(std::string_view text) {
    const std::size_t dash = text.rfind('-');
    if (dash == std::string_view::npos || dash == 0)
        return std::nullopt;
    const std::string_view digits = text.substr(dash + 1);
    const bool onlyDigits =
        !digits.empty() &&
        std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; });
    const auto number = onlyDigits ? platform::parseInt32(digits) : std::nullopt;
    if (!number || *number < 1)
        return std::nullopt;
    return RatioSource{std::string(text.substr(0, dash)), *number - 1};
}

std::string RatioConstantText(double value) {
    return platform::formatC("%.2lf", value);
}

std::optional<double> ParseRatioConstant(std::string_view text) {
    return platform::parseDouble(text);
}

CRatioModel::CRatioModel(std::shared_ptr<IKyrRoot> root,
                         platform::ComPtr<platform::IDispatch> track,
                         platform::ComPtr<platform::IDispatch> channel)
    : m_root(std::move(root)), m_track(std::move(track)), m_channel(std::move(channel)) {
    const CDispatchDriver<OleDataChannelFace> data(m_channel);
    m_type = data.Call<D::RatioType>();
    m_sources[0] = {data.Call<D::RatioChannel1>(), data.Call<D::RatioTrack1>()};
    m_sources[1] = {data.Call<D::RatioChannel2>(), data.Call<D::RatioTrack2>()};
    m_constants = {data.Call<D::RatioConstant1>(), data.Call<D::RatioConstant2>(),
                   data.Call<D::RatioConstant3>(), data.Call<D::RatioConstant4>()};
}

bool CRatioModel::FillLists() {
    m_entries.clear();
    const platform::ComPtr<platform::IDispatch> recording =
        m_root ? m_root->GetRecording() : nullptr;
    const CDispatchDriver<OleRecordingFace> current(recording);
    if (current.Call<R::GetNumberOfChannels>() == 0) {
        if (m_root)
            ShowInformation(m_root->GetUi(), kNoActiveChannelsText, 0);
        return false;
    }
    m_listsFilled = true;
    const std::int32_t places = TrackDriver(m_track).Call<Tr::MultiplexOrder>();
    for (std::int32_t i = 0; i < places; ++i) {
        const TrackDriver track = TrackByMultiplexOrder(recording, i);
        if (!track.IsBound())
            break;
        if (IsRatioTrack(track))
            continue;
        for (const auto& channel :
             ItemsOf<OleDetectionChannelFace>(DetectionChannelsOf(track)).items)
            m_entries.push_back(RatioEntryText({channel.Call<Det::Name>(), i}));
    }
    return true;
}

void CRatioModel::Refresh() {
    if (!m_listsFilled)
        return;
    for (RatioSource& source : m_sources) {
        const std::string entry = RatioEntryText(source);
        if (m_entries.empty() ||
            std::find(m_entries.begin(), m_entries.end(), entry) != m_entries.end())
            continue;
        const std::string& first = m_entries.front();
        if (const auto offered = ParseRatioEntry(first))
            source = *offered;
        if (m_root)
            ShowInformation(
                m_root->GetUi(),
                platform::formatC(kSourceResetText, entry.c_str(), first.c_str()).c_str(), 0);
    }
    if (m_type == 0)
        m_type = 1;
}

void CRatioModel::SetType(std::int32_t type) {
    if (type >= 1 && type <= 3)
        m_type = type;
    Refresh();
}

void CRatioModel::ChooseSource(int which, std::string_view entry) {
    if (const auto source = ParseRatioEntry(entry))
        m_sources.at(std::size_t(which - 1)) = *source;
    Refresh();
}

bool CRatioModel::SetConstant(int k, std::string_view text) {
    const auto value = ParseRatioConstant(text);
    if (!value)
        return false;
    m_constants.at(std::size_t(k - 1)) = *value;
    Refresh();
    return true;
}

void CRatioModel::Write() const {
    COstraDataChannel binding;
    if (!binding.Attach(m_root, m_channel))
        return;
    binding.Set<D::RatioType>(m_type);
    binding.Set<D::RatioConstant1>(m_constants[0]);
    binding.Set<D::RatioConstant2>(m_constants[1]);
    binding.Set<D::RatioConstant3>(m_constants[2]);
    binding.Set<D::RatioConstant4>(m_constants[3]);
    binding.Set<D::RatioChannel1>(m_sources[0].channel);
    binding.Set<D::RatioChannel2>(m_sources[1].channel);
    binding.Set<D::RatioTrack1>(m_sources[0].track);
    binding.Set<D::RatioTrack2>(m_sources[1].track);
    (void)SyncChannelAcquisition(*m_root);
}

} // namespace kyr7vba
