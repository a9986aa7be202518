// The information bar's acquisition texts.
#include <data-server/database/image-database/acquisition_texts.h>

#include <data-server/acquisition/ole_recording.h>
#include <data-server/acquisition/track.h>
#include <data-server/database/image-database/track_configuration.h>

#include <cstdio>
#include <functional>
#include <string>

namespace ostra {

namespace {

// In seconds, as the display multiplies by 1e6 to get microseconds. The limit equals 0.0001 µs,
// which two decimals would show as 0.00; a time must be greater than this to be displayed.
constexpr double kSmallestObservationTime = 1e-10;

// Declared apart from the definition to carry the attribute, which lets the compiler check the
// arguments against the format string.
std::string Formatted(const char* format, ...) __attribute__((format(printf, 1, 2)));
std::string Formatted(const char* format, ...) {
    char buffer[256];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    // vsnprintf returns the length the whole text would have had, not what it wrote. A result of
    // 300 is therefore cut to the 255 characters that the buffer holds before its terminator; a
    // negative result gives an empty string.
    return n < 0 ? std::string() : std::string(buffer, std::min<std::size_t>(n, sizeof buffer - 1));
}

// Turns a zero-based position in the multiplex-ordered list into the number shown to the user:
// index 0 is track 1. The type is long to match the %ld in the formats.
long Order(std::size_t index) {
    return static_cast<long>(index + 1);
}

// Joins lines with "\n" into the output as they come.
class Lines {
public:
    void Add(const std::string& line) {
        if (!m_text.empty())
            m_text += '\n';
        m_text += line;
    }
    // Appends without a separator, so the caller has to supply its own line breaks.
    void Raw(const std::string& text) { m_text += text; }
    bool Empty() const { return m_text.empty(); }
    // The assignment stands first in the expression so that it runs even when result is false: the
    // lines gathered before a failure still reach the output.
    bool Store(CSafeString& out, bool result) const {
        return out.Assign(std::string_view(m_text)) && result;
    }

private:
    std::string m_text;
};

// Runs `each(track, order index)` over the qualifying tracks; false at a missing track. With
// `firstOnly` it stops after the first qualifying track.
bool ForQualifyingTracks(COleRecording& r, const std::vector<TrackRef>& tracks, bool firstOnly,
                         const std::function<void(COleTrack&, std::size_t)>& each) {
    // The index passed on counts skipped tracks too. If the first track does not qualify, the
    // second is still reported with index 1 and shown as number 2.
    for (std::size_t i = 0; i < tracks.size(); ++i) {
        if (!tracks[i])
            return false;
        if (!IsQualifyingTrack(r, *tracks[i]))
            continue;
        each(*tracks[i], i);
        // Stopping here also means that a missing track later in the list goes unnoticed and the
        // walk succeeds.
        if (firstOnly)
            return true;
    }
    return true;
}

// A missing track is passed over here rather than treated as an error; the walk that follows
// reports it.
bool SeveralTracks(COleRecording& r, const std::vector<TrackRef>& tracks) {
    std::int32_t count = 0;
    for (const TrackRef& track : tracks)
        count += track && r.TrackHasAcquiredChannel(*track) ? 1 : 0;
    return count > 1;
}

using ChannelValues = std::function<std::string(const COleDetectionChannel&)>;

// One line per counted detection channel of every qualifying track.
bool FormatChannelLines(CSafeString& out, COleRecording* recording, const ChannelValues& values) {
    if (!recording)
        return false;
    // Held until the function returns, so the track list, the count and the walk are all made
    // under the same lock.
    CTreeLock lock(recording->GetTreeLockTarget());
    const auto tracks = TracksByMultiplexOrder(*recording);
    if (!tracks)
        return false;
    out.Empty();
    // Settled before the walk because it shapes each line: with several acquiring tracks, a
    // channel "Ch1" of the second track begins "Ch1 - 2", otherwise just "Ch1".
    const bool several = SeveralTracks(*recording, *tracks);
    Lines lines;
    const bool walked =
        ForQualifyingTracks(*recording, *tracks, false, [&](COleTrack& track, std::size_t i) {
            for (const auto& channel : CountedDetectionChannelsOf(track))
                lines.Add(channel->m_name.GetString() +
                          (several ? Formatted(" - %ld", Order(i)) : std::string()) +
                          values(*channel));
        });
    return lines.Store(out, walked);
}

// Pinholes and filters: one line per counted detection channel; the track's number after the
// name unless all tracks agree, in which case only the first qualifying track is listed.
bool FormatPerTrackChannels(CSafeString& out, COleRecording& r, const std::vector<TrackRef>& tracks,
                            bool same, const ChannelValues& values) {
    out.Empty();
    Lines lines;
    // same doubles as firstOnly: when the tracks agree, one of them stands for all and its number
    // is left out.
    const bool walked = ForQualifyingTracks(r, tracks, same, [&](COleTrack& track, std::size_t i) {
        for (const auto& channel : CountedDetectionChannelsOf(track))
            lines.Add(channel->m_name.GetString() +
                      (same ? std::string() : Formatted(" - %ld", Order(i))) + values(*channel));
    });
    return lines.Store(out, walked);
}

// Beam splitters and laser lines: with different configurations each track's lines follow a
// "Track<n>" heading.
bool FormatHeadedTrackItems(CSafeString& out, COleRecording& r, const std::vector<TrackRef>& tracks,
                            bool same,
                            const std::function<std::vector<std::string>(COleTrack&)>& items) {
    out.Empty();
    Lines lines;
    const bool walked = ForQualifyingTracks(r, tracks, same, [&](COleTrack& track, std::size_t i) {
        const std::vector<std::string> texts = items(track);
        for (std::size_t k = 0; k < texts.size(); ++k) {
            // The heading is written along with a track's first text, so a track without texts
            // gets no heading. Two differing tracks with texts a, b and c give "Track1", "a", "b",
            // "Track2", "c" on separate lines.
            if (k == 0 && !same) {
                lines.Raw(Formatted(lines.Empty() ? "Track%ld" : "\nTrack%ld", Order(i)));
                lines.Raw("\n" + texts[k]);
            } else {
                lines.Add(texts[k]);
            }
        }
    });
    return lines.Store(out, walked);
}

} // namespace

// Shows a range only if the first and last image differ: gains of 600 and 650 give " : 600 - 650",
// equal gains of 600 give " : 600". The comparison uses the stored values, before rounding.
bool FormatDetectorGainText(CSafeString& out, COleRecording* recording) {
    return FormatChannelLines(out, recording, [](const COleDetectionChannel& c) {
        return c.m_detectorGainFirstImage != c.m_detectorGainLastImage
                   ? Formatted(" : %.0lf - %.0lf", c.m_detectorGainFirstImage,
                               c.m_detectorGainLastImage)
                   : Formatted(" : %.0lf", c.m_detectorGainFirstImage);
    });
}

bool FormatAmplifierOffsetText(CSafeString& out, COleRecording* recording) {
    return FormatChannelLines(out, recording, [](const COleDetectionChannel& c) {
        return c.m_amplifierOffsetFirstImage != c.m_amplifierOffsetLastImage
                   ? Formatted(" : %0.2lf V - %0.2lf V", c.m_amplifierOffsetFirstImage,
                               c.m_amplifierOffsetLastImage)
                   : Formatted(" : %0.2lf V", c.m_amplifierOffsetFirstImage);
    });
}

bool FormatAmplifierGainText(CSafeString& out, COleRecording* recording) {
    return FormatChannelLines(out, recording, [](const COleDetectionChannel& c) {
        return c.m_amplifierGainFirstImage != c.m_amplifierGainLastImage
                   ? Formatted(" : %0.2lf - %0.2lf", c.m_amplifierGainFirstImage,
                               c.m_amplifierGainLastImage)
                   : Formatted(" : %0.2lf", c.m_amplifierGainFirstImage);
    });
}

bool FormatPinholesText(CSafeString& out, COleRecording* recording) {
    if (!recording)
        return false;
    CTreeLock lock(recording->GetTreeLockTarget());
    const auto tracks = TracksByMultiplexOrder(*recording);
    if (!tracks)
        return false;
    // Has three outcomes: no value means the comparison failed, true lists one track without
    // numbers, false lists the qualifying tracks with theirs.
    const std::optional<bool> same = HaveSamePinholes(*recording, *tracks);
    if (!same) {
        // A failed comparison clears the old text here, whereas a failure to get the track list
        // above leaves the output as it was.
        out.Empty();
        return false;
    }
    return FormatPerTrackChannels(out, *recording, *tracks, *same,
                                  [](const COleDetectionChannel& c) {
                                      return Formatted(" : %.0lf \u00b5m", c.m_pinholeDiameter);
                                  });
}

bool FormatFiltersText(CSafeString& out, COleRecording* recording) {
    if (!recording)
        return false;
    CTreeLock lock(recording->GetTreeLockTarget());
    const auto tracks = TracksByMultiplexOrder(*recording);
    if (!tracks)
        return false;
    // Checked before the output is touched.
    const std::optional<bool> same = HaveSameFilters(*recording, *tracks);
    // Unlike the pinhole, beam splitter and laser line texts, this one keeps the caller's previous
    // text when the comparison fails.
    if (!same)
        return false;
    return FormatPerTrackChannels(
        out, *recording, *tracks, *same,
        [](const COleDetectionChannel& c) { return std::string(" : ") + DetectionFilterOf(c); });
}

bool FormatBeamSplittersText(CSafeString& out, COleRecording* recording) {
    if (!recording)
        return false;
    CTreeLock lock(recording->GetTreeLockTarget());
    const auto tracks = TracksByMultiplexOrder(*recording);
    if (!tracks)
        return false;
    const std::optional<bool> same = HaveSameBeamSplitters(*recording, *tracks);
    if (!same) {
        out.Empty();
        return false;
    }
    return FormatHeadedTrackItems(out, *recording, *tracks, *same, [](COleTrack& track) {
        std::vector<std::string> texts;
        for (const auto& splitter : BeamSplittersOf(track))
            texts.push_back(BeamSplitterDisplayName(splitter->m_name) + " : " +
                            BeamSplitterFilterOf(*splitter));
        return texts;
    });
}

bool FormatLaserLinesText(CSafeString& out, COleRecording* recording) {
    if (!recording)
        return false;
    CTreeLock lock(recording->GetTreeLockTarget());
    const auto tracks = TracksByMultiplexOrder(*recording);
    if (!tracks)
        return false;
    const std::optional<bool> same = HaveSameLaserLines(*recording, *tracks);
    if (!same) {
        out.Empty();
        return false;
    }
    return FormatHeadedTrackItems(out, *recording, *tracks, *same, [](COleTrack& track) {
        std::vector<std::string> texts;
        for (const auto& line : AcquiredLaserLinesOf(track, 0.0))
            texts.push_back(Formatted("%.0lf nm , %.0lf %%", line->m_wavelength, line->m_power));
        return texts;
    });
}

bool FormatPixelTimeText(CSafeString& out, COleRecording* recording) {
    if (!recording)
        return false;
    CTreeLock lock(recording->GetTreeLockTarget());
    const auto tracks = TracksByMultiplexOrder(*recording);
    if (!tracks)
        return false;
    // With several tracks a missing one fails before the output is touched.
    if (tracks->size() > 1)
        for (const TrackRef& track : *tracks)
            if (!track)
                return false;
    out.Empty();
    const COleTrack* last = nullptr;
    for (const TrackRef& track : *tracks) {
        // Reached only with a single-entry list, since longer ones were checked above; the output
        // is already empty by then.
        if (!track)
            return false;
        if (TrackAcquires(*track) && track->m_sampleObservationTime > kSmallestObservationTime)
            last = track.get();
    }
    // Finding no such track is a success with an empty text. Otherwise 1.28e-6 seconds is shown as
    // "1.28 µs".
    return !last || out.Assign(Formatted("%.2lf \u00b5s", last->m_sampleObservationTime * 1e6));
}

} // namespace ostra
