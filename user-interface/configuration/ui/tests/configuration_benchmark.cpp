// Two figures of "Configuration Control", each beside a baseline measured in the same run:
//   1. a full refresh (DisplayAllData) of a recording of 4 tracks on a 4-detector instrument,
//      against the same automation calls made directly on the same objects by their rows, as
//      any client makes them;
//   2. a repaint of the beam-path diagram on its frame, against a paint of the bare frame.
// The objects are the configuration tests' fake track server, in this process, so that the
// first figure is the windows' own cost over the calls they must make.
//   configuration_benchmark [rounds] [refresh|repaint]
#include <user-interface/configuration/beam_path_control_model.h>
#include <user-interface/configuration/beam_path_drawing_model.h>
#include <user-interface/configuration/tests/track_server_shell.h>
#include <user-interface/configuration/ui/beam_path_diagram_view.h>
#include <user-interface/scan/mavik_aom_model.h>

#include <platform/ui/pack_controls.h>
#include <platform/ui/twips.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace kyr710;
using namespace kyr710::test_support;
using Clock = std::chrono::steady_clock;

double Seconds(const std::function<void()>& run, int rounds) {
    std::vector<double> times;
    for (int r = 0; r < rounds; ++r) {
        const auto start = Clock::now();
        run();
        times.push_back(std::chrono::duration<double>(Clock::now() - start).count());
    }
    // The median: a shared machine has slow moments that say nothing about the code.
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The instrument and recording of the figures, with the models of the window over them.
struct Bench : TrackServerShell {
    Bench() {
        state.pmtCount = 4;
        info->values[kyr7vba::IKyr7Info::IsVeltan.id] = Variant(false);
        filterSets->sets["EF"] = {1, {{"BP 505-530", 515}, {"LP 560", 600}, {"BP 420-480", 450}}};
        filterSets->sets["NT"] = {1, {{"NFT 545", 545}, {"NFT 635", 635}}};
        using D = kyr7vba::IOstraDetectionChannel;
        for (int t = 1; t <= 4; ++t) {
            FakeTrack& track = recording->AddOrdinary("Track" + std::to_string(t));
            for (int n = 1; n <= 4; ++n) {
                track.AddChannel("Ch" + std::to_string(n), n != 3, true);
                track.Detection(n).values[D::FilterSet1.id] = Variant("EF");
                track.Detection(n).values[D::Filter1.id] = Variant("LP 560");
            }
            track.AddChannel("ChM", true, true, 5);
            track.AddChannel("ChT", true, true, 6);
            for (int j = 0; j < 4; ++j)
                track.AddSplitter("NT", "NFT 545");
            track.AddLine(488, true);
            track.AddLine(543, false);
        }
        model.Load();
        model.Opened();
        model.ChooseMode(kMultiTrackRadio);
    }

    MavikAomModel panel{state};
    BeamPathDrawingModel picture{state, shellTools, scanFkt, model, panel};
    BeamPathControlModel model{state, shellTools, scanFkt, picture};
};

// The row of the call's member in the interface its object serves.
template <class Interface>
void AddRows(std::map<std::pair<const FakeServerObject*, platform::DispId>,
                      const platform::MemberInfo*>& rows,
             const FakeServerObject* object) {
    for (const platform::MemberInfo* row : Interface::kRows)
        rows[{object, row->id}] = row;
}

std::map<std::pair<const FakeServerObject*, platform::DispId>, const platform::MemberInfo*>
RowsOf(const Bench& bench) {
    std::map<std::pair<const FakeServerObject*, platform::DispId>, const platform::MemberInfo*>
        rows;
    AddRows<kyr7vba::IOstraRecording>(rows, bench.recording.get());
    AddRows<kyr7vba::IKyr7Tools>(rows, bench.tools.get());
    AddRows<kyr7vba::IKyr7Info>(rows, bench.info.get());
    AddRows<kyr7vba::IMavikScancontrol>(rows, bench.scancontrol.get());
    AddRows<kyr7vba::IMavikFilterSets>(rows, bench.filterSets.get());
    std::vector<const FakeTrack*> tracks{bench.recording->bleach.get(),
                                         bench.recording->ratio.get()};
    for (const auto& track : bench.recording->ordinary)
        tracks.push_back(track.get());
    for (const FakeTrack* track : tracks) {
        AddRows<kyr7vba::IOstraTrack>(rows, track);
        for (const auto& item : track->detection)
            AddRows<kyr7vba::IOstraDetectionChannel>(rows, item.get());
        for (const auto& item : track->data)
            AddRows<kyr7vba::IOstraDataChannel>(rows, item.get());
        for (const auto& item : track->lines)
            AddRows<kyr7vba::IOstraIlluminationChannel>(rows, item.get());
        for (const auto& item : track->splitters)
            AddRows<kyr7vba::IOstraBeamSplitter>(rows, item.get());
    }
    return rows;
}

void RefreshFigure(int rounds) {
    Bench bench;
    // The calls of one refresh, made again directly by their rows.
    bench.log->clear();
    bench.model.DisplayAllData();
    const FakeServerObject::Log calls = *bench.log;
    const auto rows = RowsOf(bench);
    struct Direct {
        platform::IDispatch* object;
        const platform::MemberInfo* row;
        bool put;
        std::vector<Variant> args;
    };
    std::vector<Direct> replay;
    for (const FakeServerObject::Call& call : calls) {
        const auto row = rows.find({call.object, call.id});
        if (row == rows.end()) {
            std::fprintf(stderr, "no row for %s DISPID %d\n", call.object->name().c_str(),
                         static_cast<int>(call.id));
            std::exit(1);
        }
        replay.push_back({const_cast<FakeServerObject*>(call.object), row->second,
                          call.kind == platform::InvokeKind::PropertyPut, call.args});
    }
    // Each call as a typed client makes it: its arguments made, its out-arguments passed by
    // reference, its answer converted to the row's type.
    const auto direct = [&] {
        for (const Direct& call : replay) {
            std::vector<Variant> args = call.args;
            std::vector<Variant> outs(args.size());
            const auto parameters = call.row->parameters();
            for (std::size_t i = 0; i < args.size() && i < parameters.size(); ++i)
                if (parameters[i].byRef)
                    args[i] = Variant::byRef(outs[i]);
            if (call.put) {
                (void)platform::dispatch_detail::putRow(call.object, *call.row, std::move(args));
                continue;
            }
            const auto answer =
                platform::dispatch_detail::callRow(call.object, *call.row, std::move(args));
            if (answer)
                (void)answer->changeType(call.row->result);
        }
    };
    // The log grows with every call: each run starts from the same length.
    const double refresh = Seconds(
        [&] {
            bench.log->clear();
            bench.model.DisplayAllData();
        },
        rounds);
    const double baseline = Seconds(
        [&] {
            bench.log->clear();
            direct();
        },
        rounds);
    std::printf("full refresh, 4 tracks, 4 detectors: %zu automation calls\n", calls.size());
    std::printf(
        "  refresh %.1f us, the same calls made directly %.1f us, ratio %.2f (goal <= 1.5)\n",
        refresh * 1e6, baseline * 1e6, refresh / baseline);
}

void RepaintFigure(int rounds) {
    Bench bench;
    const int width = beam_path_geometry::kFrameWidth;
    const int height = DiagramHeightFor(4);
    platform::PackFrame diagramFrame;
    platform::PackFrame bareFrame;
    for (platform::PackFrame* frame : {&diagramFrame, &bareFrame}) {
        frame->setCaption(QString::fromStdString(bench.picture.DiagramCaption()));
        platform::placeTwips(*frame, 0, 0, width, height);
        frame->setAttribute(Qt::WA_DontShowOnScreen);
        frame->show();
    }
    BeamPathDiagramView view;
    view.Build(diagramFrame, bench.picture.Diagram(), [](DiagramPart, int) {});
    QImage image(diagramFrame.size(), QImage::Format_ARGB32_Premultiplied);
    const auto paint = [&](QWidget& frame) {
        return [&] {
            for (int i = 0; i < 20; ++i)
                frame.render(&image);
        };
    };
    const double diagram = Seconds(paint(diagramFrame), rounds);
    const double bare = Seconds(paint(bareFrame), rounds);
    std::printf("diagram repaint (%d x %d pixels, %zu elements)\n", diagramFrame.width(),
                diagramFrame.height(), bench.picture.Diagram().Elements().size());
    std::printf("  diagram %.1f us, bare frame %.1f us, ratio %.2f (goal <= 2)\n",
                diagram / 20 * 1e6, bare / 20 * 1e6, diagram / bare);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(3, std::atoi(argv[1])) : 201;
    const std::string only = argc > 2 ? argv[2] : "";
    if (only.empty() || only == "refresh")
        RefreshFigure(rounds);
    if (only.empty() || only == "repaint")
        RepaintFigure(rounds);
    return 0;
}
