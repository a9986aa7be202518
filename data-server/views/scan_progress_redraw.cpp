// The bands a scan's progress adds, by the kind of image and of progress.
#include <data-server/views/scan_progress_redraw.h>

namespace ostra {
namespace {

// Collects the bands of one snapshot; images of one line per plane lower both bounds by one
// where they are above 0 (the last only while below the axis' count).
class BandList {
public:
    explicit BandList(const ScanProgressImage& image) : m_image(image) {}

    void Lines(std::uint32_t plane, std::uint32_t time, std::uint32_t first, std::uint32_t last) {
        Add(RedrawBand::Kind::kLines, plane, time, first, last, m_image.lines);
    }
    void Planes(std::uint32_t time, std::uint32_t first, std::uint32_t last) {
        Add(RedrawBand::Kind::kPlanes, 0, time, first, last, m_image.planes);
    }
    std::vector<RedrawBand> Take() { return std::move(m_bands); }

private:
    // With one line per plane and a count of 20, the band 5 to 10 becomes 4 to 9, while 0 to 20
    // stays as it is: 0 cannot go lower and 20 is not below the count.
    void Add(RedrawBand::Kind kind, std::uint32_t plane, std::uint32_t time, std::uint32_t first,
             std::uint32_t last, std::uint32_t count) {
        if (m_image.linePerPlane) {
            if (first > 0)
                --first;
            if (last > 0 && last < count)
                --last;
        }
        // The fields follow RedrawBand's declaration, time before plane, unlike the parameter
        // order of this method.
        m_bands.push_back({kind, time, plane, first, last});
    }

    // Only a reference, so the image must outlive the list; Follow's local list meets this.
    const ScanProgressImage& m_image;
    std::vector<RedrawBand> m_bands;
};

// The lines a scan within one time point added, with `slice` the plane (or, for a plane time
// series, the time point) it is in: the stack time series' same-time rows.
// `emit`(slice, first, last) redraws lines of one slice.
template <typename Emit>
void SameTimeLines(const Emit& emit, std::uint32_t lines, std::uint32_t slice, std::uint32_t slice0,
                   std::uint32_t line, std::uint32_t line0) {
    if (slice == slice0) {
        if (line > line0) {
            emit(slice, line0, line);
        } else if (line < line0) {
            emit(slice, line0, lines);
            emit(slice, 0, line);
        }
    } else if (slice == slice0 + 1) {
        // The slice just left is finished from its last known line, then the new one is drawn from
        // its top.
        emit(slice0, line0, lines);
        emit(slice, 0, line);
    } else if (slice > 0) {
        // For other jumps the slice before the present one is redrawn from the current line on.
        // The test above keeps the unsigned slice - 1 from wrapping.
        emit(slice - 1, line, lines);
        emit(slice, 0, line);
    }
}

void PlainProgress(BandList& out, const ScanProgressImage& image, const ScanProgressSnapshot& now,
                   const ScanProgressSnapshot& was) {
    const std::uint32_t nl = image.lines;
    const std::uint32_t np = image.planes;
    const std::uint32_t nt = image.times;
    const std::uint32_t l = now.line;
    const std::uint32_t p = now.plane;
    const std::uint32_t t = now.time;
    const std::uint32_t l0 = was.line;
    const std::uint32_t p0 = was.plane;
    const std::uint32_t t0 = was.time;
    const bool newPass = now.pass > was.pass;
    if (image.linePerPlane) {
        if (newPass) {
            // If the previous snapshot was in the last time point, that one is finished from its
            // own plane p0; otherwise the last time point is redrawn from the current plane on.
            // The new pass then starts at time point 0.
            if (nt == t0 + 1)
                out.Planes(t0, p0, np);
            else if (nt > 0)
                out.Planes(nt - 1, p, np);
            out.Planes(0, 0, p);
        } else if (t == t0) {
            if (p > p0) {
                out.Planes(t, p0, p);
            } else if (p < p0) {
                out.Planes(t, p0, np);
                out.Planes(t, 0, p);
            }
        } else if (t == t0 + 1) {
            // Moving on by one time point finishes the old one from p0 before the new one is drawn
            // from plane 0.
            out.Planes(t0, p0, np);
            out.Planes(t, 0, p);
        } else if (t > 0) {
            out.Planes(t - 1, p, np);
            out.Planes(t, 0, p);
        }
        return;
    }
    // For a time series of stacks a later time point closes the last plane of the old one. Within
    // one time point the planes are the slices.
    if (nl > 1 && np > 1 && nt > 1) {
        if (t > t0) {
            if (np == p0 + 1)
                out.Lines(p0, t0, l0, nl);
            else if (np > 0)
                out.Lines(np - 1, t0, l, nl);
            out.Lines(0, t, 0, l);
        } else if (t == t0) {
            SameTimeLines([&](std::uint32_t plane, std::uint32_t first,
                              std::uint32_t last) { out.Lines(plane, t, first, last); },
                          nl, p, p0, l, l0);
        }
        return;
    }
    // For a time series of single planes the time point takes the role of the slice, and plane
    // stays 0.
    if (nl > 1 && np < 2 && nt > 1) {
        if (newPass) {
            if (nt == t0 + 1)
                out.Lines(0, t0, l0, nl);
            else if (nt > 0)
                out.Lines(0, nt - 1, l, nl);
            out.Lines(0, 0, 0, l);
        } else {
            SameTimeLines([&](std::uint32_t time, std::uint32_t first,
                              std::uint32_t last) { out.Lines(0, time, first, last); },
                          nl, t, t0, l, l0);
        }
        return;
    }
    // What remains has no time axis to follow, so each band below is at time point 0.
    if (newPass) {
        if (np == p0 + 1)
            out.Lines(p0, 0, l0, nl);
        else if (np > 0)
            out.Lines(np - 1, 0, l, nl);
        out.Lines(0, 0, 0, l);
        return;
    }
    SameTimeLines([&](std::uint32_t plane, std::uint32_t first,
                      std::uint32_t last) { out.Lines(plane, 0, first, last); },
                  nl, p, p0, l, l0);
}

// The lines of a track-sequential scan: a band within a slice runs from the previous line, a
// new track restarts the slice, a new slice finishes the previous one.
void TrackSequentialProgress(BandList& out, const ScanProgressImage& image,
                             const ScanProgressSnapshot& now, const ScanProgressSnapshot& was) {
    const std::uint32_t nl = image.lines;
    const std::uint32_t l = now.line;
    const std::uint32_t l0 = was.line;
    const std::uint32_t t = now.time;
    const std::uint32_t t0 = was.time;
    const std::uint32_t p = now.plane;
    const std::uint32_t p0 = was.plane;
    const bool sameTrack = now.track == was.track;
    const bool nextTrack = now.track == was.track + 1;
    // After the last track the first one starts on the next slice: the previous slice is
    // finished from its own last line.
    const bool lastTrackDone =
        now.track == 0 && static_cast<std::int64_t>(image.channels) == std::int64_t{was.track} + 1;
    // A line that went back within the same track redraws from the top to the current line only;
    // an equal line adds nothing.
    const auto band = [&](std::uint32_t plane, std::uint32_t time) {
        if (l > l0)
            out.Lines(plane, time, l0, l);
        else if (l < l0)
            out.Lines(plane, time, 0, l);
    };
    // Here time points are the slices and bands go to plane 0; otherwise the planes are the
    // slices.
    const bool timeRows = (nl > 1 && image.planes < 2 && image.times > 1) ||
                          (nl == 1 && image.planes > 1 && image.times > 1);
    if (timeRows) {
        if (t == t0) {
            if (sameTrack) {
                band(0, t);
            } else if (nextTrack) {
                out.Lines(0, t, l0, nl);
                out.Lines(0, t, 0, l);
            } else if (t != 0) {
                out.Lines(0, t, 0, nl);
            }
        } else if (t == t0 + 1) {
            // With 3 channels, going from track 2 to track 0 sets lastTrackDone, as 2 + 1 == 3,
            // and the old slice is finished from l0. In other cases it is redrawn from the current
            // line.
            out.Lines(0, t0, lastTrackDone ? l0 : l, nl);
            out.Lines(0, t, 0, l);
        } else if (t > t0 + 1) {
            out.Lines(0, t0, l, nl);
            out.Lines(0, t, 0, l);
        } else {
            out.Lines(0, t, 0, l);
        }
        return;
    }
    // Time is tested before plane, because a plane index can only be compared with the previous
    // one inside the same time point.
    if (t > t0) {
        out.Lines(p0, t0, l, nl);
        out.Lines(p, t, 0, l);
    } else if (p == p0) {
        if (sameTrack) {
            band(p, t);
        } else if (nextTrack) {
            out.Lines(p, t, l0, nl);
            out.Lines(p, t, 0, l);
        } else if (p != 0) {
            out.Lines(p, t, 0, nl);
        }
    } else if (p == p0 + 1) {
        // The same choice of start line as for time points, applied to the plane just left.
        out.Lines(p0, t, lastTrackDone ? l0 : l, nl);
        out.Lines(p, t, 0, l);
    } else if (p > p0 + 1) {
        out.Lines(p0, t, l, nl);
        out.Lines(p, t, 0, l);
    } else {
        out.Lines(p, t, 0, l);
    }
}

} // namespace

std::vector<RedrawBand> CScanProgressFollower::Follow(const ScanProgressImage& image,
                                                      const ScanProgressSnapshot* progress) {
    if (!progress) {
        m_previous = {};
        m_eventsShown = 0;
        return {};
    }
    BandList out(image);
    if (progress->kind == kScanProgressPlain)
        PlainProgress(out, image, *progress, m_previous);
    else if (progress->kind == kScanProgressTrackSequential)
        TrackSequentialProgress(out, image, *progress, m_previous);
    else
        return {};
    // Stored only after the bands are made, since both functions read the previous position
    // through a reference to this member.
    m_previous = *progress;
    return out.Take();
}

bool CScanProgressFollower::NewEventOnTimePoint(const ScanProgressImage& image,
                                                std::span<const std::uint32_t> eventTimeIndices,
                                                std::uint32_t time) {
    // Only events beyond the count already looked at matter: with 3 seen and 5 in the list,
    // entries 3 and 4 are checked.
    if (image.times <= 1 || eventTimeIndices.size() <= m_eventsShown)
        return false;
    bool onTime = false;
    for (std::size_t i = m_eventsShown; i < eventTimeIndices.size() && !onTime; ++i)
        onTime = eventTimeIndices[i] == time;
    // All entries count as looked at, even when the loop ended at the first match or the new
    // events lie on other time points.
    m_eventsShown = eventTimeIndices.size();
    return onTime;
}

} // namespace ostra
