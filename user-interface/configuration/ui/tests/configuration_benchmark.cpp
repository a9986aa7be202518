// Two figures of "Configuration Control", each beside a baseline measured in the same run:
//   1. a full refresh (DisplayAllData) of a recording of 4 tracks on a 4-detector instrument,
//      against the same automation calls made directly on the same objects by their rows, as
//      any client makes them;
//   2. a repaint of the beam-path diagram on its frame, against a paint of the bare frame;
//   3. filling the dye window's list from a dye table of 10,000 rows, read through the table's
//      automation members, against filling the same list from the same texts held in memory.
// The objects are the configuration tests' fake track server, in this process, so that the
// first figure is the windows' own cost over the calls they must make.
//   configuration_benchmark [rounds] [refresh|repaint|dyes]
#include <user-interface/configuration/beam_path_control_model.h>
#include <user-interface/configuration/beam_path_drawing_model.h>
#include <user-interface/configuration/tests/track_server_shell.h>
#include <user-interface/configuration/ui/beam_path_diagram_view.h>
#include <user-interface/configuration/ui/dye_db_display.h>
#include <user-interface/scan/mavik_aom_model.h>

#include <platform/ui/pack_controls.h>
#include <platform/ui/twips.h>

#include <automation/interface/kyr7_rows.h>
#include <automation/interface/ostra_list_object_rows.h>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTreeWidget>

#include <algorithm>
#include <array>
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

// A dye table as lean as an in-process table can be: Count, Select and the current record's
// fields answered from memory.
class BenchDyeTable final : public platform::IDispatch {
public:
    using Dyes = kyr7vba::IOstraFluorescenseDatabase;
    explicit BenchDyeTable(int rows) {
        for (int i = 0; i < rows; ++i)
            m_rows.push_back({"Invented dye " + std::to_string(i),
                              {400 + i % 200, 420 + i % 200, 0, 0, 500 + i % 300, 0, 0, 0}});
    }
    platform::Expected<platform::DispId> GetIDsOfNames(std::string_view name) override {
        return platform::automationError(platform::DISP_E_UNKNOWNNAME, std::string(name));
    }
    platform::Status Invoke(platform::DispId id, platform::InvokeKind /*kind*/,
                            std::span<Variant> args, Variant* result) override {
        if (id == Dyes::Count.id) {
            *result = Variant(static_cast<std::int32_t>(m_rows.size()));
        } else if (id == Dyes::Select.id) {
            m_current = static_cast<std::size_t>(args[0].deref().toI4().valueOr(0));
            *result = Variant(m_current < m_rows.size());
        } else if (id == Dyes::Name.id) {
            *result = Variant(m_rows[m_current].name);
        } else if (id >= Dyes::Excitation1From.id && id <= Dyes::Emission2To.id) {
            *result = Variant(m_rows[m_current].ends[id - Dyes::Excitation1From.id]);
        }
        return {};
    }

private:
    struct Row {
        std::string name;
        std::array<std::int32_t, 8> ends;
    };
    std::vector<Row> m_rows;
    std::size_t m_current = 0;
};

void DyeFigure(int rounds) {
    constexpr int kRows = 10000;
    TrackServerShell shell;
    auto table = platform::makeCom<BenchDyeTable>(kRows);
    shell.root->values[kyr7vba::IKyr7::OpenFluorescenceDatabase.id] =
        Variant(platform::ComPtr<platform::IDispatch>(table));
    QTreeWidget list;
    list.setColumnCount(5);
    list.resize(600, 400);
    list.setAttribute(Qt::WA_DontShowOnScreen);
    list.show();
    // The baseline's texts: those the window lists, made once beforehand.
    std::vector<QStringList> texts;
    for (const DyeRow& row : ReadDyeRows(shell.state)) {
        QStringList cells{QString::fromStdString(row.name)};
        for (const std::string& range : row.ranges)
            cells << QString::fromStdString(range);
        texts.push_back(cells);
    }
    const int rowRounds = std::max(3, rounds / 20);
    const double fill = Seconds([&] { FillDyeList(list, shell.state); }, rowRounds);
    const double baseline = Seconds(
        [&] {
            list.clear();
            QList<QTreeWidgetItem*> items;
            for (const QStringList& cells : texts)
                items.append(new QTreeWidgetItem(cells));
            list.addTopLevelItems(items);
        },
        rowRounds);
    const double read = Seconds([&] { (void)ReadDyeRows(shell.state); }, rowRounds);
    const std::vector<DyeRow> rows = ReadDyeRows(shell.state);
    const double show = Seconds([&] { ShowDyeRows(list, rows); }, rowRounds);
    std::printf("dye window fill, %d rows (%d listed)\n", kRows, list.topLevelItemCount());
    std::printf("  reading the table %.2f ms (%d automation calls), listing what it read %.2f ms\n",
                read * 1e3, kRows * 10 + 1, show * 1e3);
    std::printf("  from the table %.2f ms, from texts in memory %.2f ms, ratio %.2f (goal <= 2)\n",
                fill * 1e3, baseline * 1e3, fill / baseline);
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
    if (only.empty() || only == "dyes")
        DyeFigure(rounds);
    return 0;
}
