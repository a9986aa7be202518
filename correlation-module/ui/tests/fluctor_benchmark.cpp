// `fluctor_benchmark [rounds]`: painting a 16 x 24 carrier map into an image beside the same 384
// squares filled and outlined with QPainter alone; and filling the Method Selection list with 500
// methods beside reading the same rows through the method database object alone (goal for both:
// at most three times the baseline); and the Method Optimization window's checks before a
// measurement (ValidateAll with mode 1 over its three pages) beside reading the values they
// write from the measurement parameters' rows alone (goal: at most five times). All are measured
// in the same run.
#include <correlation-module/method_development.h>
#include <correlation-module/tests/develop_fixture.h>
#include <correlation-module/tests/fake_method_database.h>
#include <correlation-module/ui/carrier_map_painter.h>
#include <correlation-module/ui/method_list_ctrl.h>
#include <correlation-module/ui/method_select_dialog.h>

#include <platform/ui/application.h>

#include <QImage>
#include <QPainter>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

using Database = ostra::IOleFcsMethodDatabase;
using Clock = std::chrono::steady_clock;

// Runs `work` exactly once and returns the elapsed wall time in seconds. The steady clock cannot
// jump backwards when the system time is set, so a result is not negative. Repetition is left to
// the caller's own loop, which is why the printed figures are divided by a round count.
template <class Work>
double Seconds(Work&& work) {
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// The window of the checks: nothing is shown, every question is declined.
class SilentDevelopWindow final : public fluctor::IDevelopWindow {
public:
    void ShowMessage(std::string_view text) override { last = text; }
    bool AskOkCancel(std::string_view text) override {
        last = text;
        // False is the declining answer, so a check that hinges on a question gets a no without
        // waiting for a person.
        return false;
    }
    // The two numbers are dropped and the text is kept like that of a plain message.
    void ShowInputError(int, int, std::string_view text) override { last = text; }
    void ShowPage(int) override {}
    void PageChanged(int) override {}
    void SetCaptionSuffix(const std::string&) override {}
    void OpenAdjust() override {}
    void OpenPinhole() override {}
    void OpenLaser() override {}
    std::string DocumentBeamPath() override { return "Path"; }
    // Holds the newest text from a message, question or input error, copied because the caller's
    // view need not outlive the call. It is not cleared between checks, so empty means that
    // nothing was reported during the whole run; main appends it to the result line otherwise.
    std::string last;
};

// What the three pages write, read back row by row.
std::size_t ReadDevelopRows(const fluctor::COleFcsMeasureParametersDriver& p,
                            const fluctor::COleFcsBeamPathDriver& path) {
    using P = ostra::IOleFcsMeasureParameters;
    using B = ostra::IOleFcsBeamPath;
    // Numbers are added up and text lengths counted so that every value read flows into the
    // result; a read whose value went nowhere would invite the optimizer to drop it.
    double sum = 0;
    std::size_t texts = p.Call<P::MethodName>().size() + p.Call<P::MethodCategory>().size() +
                        p.Call<P::MethodComment>().size() + p.Call<P::MethodUser>().size();
    sum += p.Call<P::CorrelationCount>();
    // The bound is fixed at three and does not follow CorrelationCount, so the work per call stays
    // the same whatever count is stored.
    for (std::int32_t i = 0; i < 3; ++i) {
        sum += p.Call<P::CorrelationChannelA>(i) + p.Call<P::CorrelationChannelB>(i);
        sum += p.Call<P::FitNumberComponents>(i);
        sum += p.Call<P::FitDiffusionTime1>(i) + p.Call<P::FitDiffusionTime1Type>(i);
        sum += p.Call<P::FitDiffusionTime2>(i) + p.Call<P::FitDiffusionTime2Type>(i);
        sum += p.Call<P::FitDiffusionTime3>(i) + p.Call<P::FitDiffusionTime3Type>(i);
        sum += p.Call<P::FitFraction1>(i) + p.Call<P::FitFraction1Type>(i);
        sum += p.Call<P::FitFraction2>(i) + p.Call<P::FitFraction2Type>(i);
        sum += p.Call<P::FitFraction3>(i) + p.Call<P::FitFraction3Type>(i);
        sum += p.Call<P::FitNumberParticles>(i) + p.Call<P::FitNumberParticlesType>(i);
        sum += p.Call<P::FitStructureParam>(i) + p.Call<P::FitStructureParamType>(i);
        sum += p.Call<P::FitTripletFraction>(i) + p.Call<P::FitTripletFractionType>(i);
        sum += p.Call<P::FitTripletLifetime>(i) + p.Call<P::FitTripletLifetimeType>(i);
    }
    for (std::int32_t c = 0; c < 2; ++c)
        sum += path.Call<B::DetectorPinholeDiameter>(c) + path.Call<B::AttenuatorRelativePower>(c) +
               (path.Call<B::AttenuatorAcquire>(c) ? 1 : 0);
    // The laser rows follow the stored count: with 0 lasers the loop reads nothing.
    const std::int32_t lasers = p.Call<P::LaserCount>();
    for (std::int32_t i = 0; i < lasers; ++i) {
        texts += p.Call<P::LaserName>(i).size();
        sum += p.Call<P::LaserPower>(i) + p.Call<P::LaserRelativePower>(i) +
               (p.Call<P::LaserAcquire>(i) ? 1 : 0);
    }
    sum += p.Call<P::BleachTime>() + p.Call<P::MeasureTime>() + p.Call<P::MeasureRepeatCount>() +
           p.Call<P::KineticsCount>() + (p.Call<P::Kinetics>() ? 1 : 0);
    sum += p.Call<P::FitAverageType>() + p.Call<P::FitOutlierTest>() +
           p.Call<P::AutoCutPulseDensityDevLevel>() + p.Call<P::AutoPrintMode>();
    // The braced list is built before the first pass, so the ten flags are fetched in the order
    // written and then added.
    for (const bool flag :
         {p.Call<P::BaseLineCorrection>(), p.Call<P::DisplayCountRate>(),
          p.Call<P::DisplayCorrelationCurve>(), p.Call<P::DisplayCountRateHistogram>(),
          p.Call<P::DisplayPulseDensityHistogram>(), p.Call<P::AutoSaveCountRate>(),
          p.Call<P::AutoSaveCorrelationCurve>(), p.Call<P::AutoSaveCountRateHistogram>(),
          p.Call<P::AutoSavePulseDensityHistogram>(), p.Call<P::AutoSaveFitResults>()})
        sum += flag ? 1 : 0;
    // The sum shrinks to 0 or 1: texts of 40 characters in total with a non-zero sum return 41.
    // The figure shows that the reads took place and has no meaning beyond that.
    return texts + (sum != 0 ? 1 : 0);
}

} // namespace

int main(int argc, char** argv) {
    // Has to come before the application object, because Qt picks its platform plugin while that
    // is built. It replaces a value already set, so the run needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    platform::Application app(argc, argv);
    // atoi gives 0 for text that is no number, and the lower bound turns "abc", "0" or "-5" into 1
    // round, which keeps the later divisions by the round count valid.
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 500;

    fluctor::CCarrierMap map;
    map.Attach({0, 0, 508, 320}, {}, {});
    map.Load({16, 24, 0.0045, 0.0045, -1, -1});
    // Marks chambers 0, 3, 6 and so on up to 381, 128 of the 384, so the painter meets both marked
    // and unmarked ones.
    for (int i = 0; i < map.ChamberCount(); i += 3)
        map.SetMark(i, fluctor::ChamberMark::Measure);
    QImage image(508, 320, QImage::Format_RGB32);

    const double mapSeconds = Seconds([&] {
        for (int r = 0; r < rounds; ++r) {
            // A fresh painter in every round, here and in the baseline, puts the cost of beginning
            // and ending a paint on both sides of the ratio.
            QPainter painter(&image);
            fluctor::PaintCarrierMap(painter, map);
        }
    });
    const double plainSeconds = Seconds([&] {
        for (int r = 0; r < rounds; ++r) {
            QPainter painter(&image);
            painter.fillRect(0, 0, 508, 320, QColor(192, 192, 192));
            painter.setPen(Qt::black);
            painter.setBrush(Qt::white);
            for (int i = 0; i < map.ChamberCount(); ++i) {
                const fluctor::MapRect s = map.ChamberRect(i);
                // With a one pixel pen drawRect covers one pixel more than the size given: a
                // square 10 wide is passed as 9 and fills 10 pixels.
                painter.drawRect(s.left, s.top, s.width() - 1, s.height() - 1);
            }
        }
    });
    const double ratio = mapSeconds / plainSeconds;
    std::printf("carrier map 16 x 24: %.3f ms per paint, 384 plain squares %.3f ms, ratio %.2f "
                "(goal <= 3)\n",
                mapSeconds * 1e3 / rounds, plainSeconds * 1e3 / rounds, ratio);

    // 500 methods on 25 beam paths.
    fluctor::test_support::FakeMethodDatabase database;
    constexpr int kMethods = 500;
    for (int i = 0; i < 25; ++i)
        database.AddBeamPath("Path " + std::to_string(i));
    // The remainder spreads the methods evenly, 20 to a path; method 27 lands on "Path 2".
    for (int i = 0; i < kMethods; ++i)
        database.AddMethod("Method " + std::to_string(i), "Path " + std::to_string(i % 25),
                           46000.0 + i, "stored");
    // A fill handles 500 rows, so fewer rounds do: 500 become 20, and anything below 25 still
    // gives 1.
    const int listRounds = std::max(1, rounds / 25);
    // Both timed parts add to this one counter, so the printed number mixes row counts with text
    // lengths.
    std::size_t listed = 0;
    const double listSeconds = Seconds([&] {
        for (int r = 0; r < listRounds; ++r) {
            // Building and destroying the dialog falls inside the timed part, so the ratio covers
            // more than the filling itself.
            fluctor::CMethodSelectDlg dialog(nullptr);
            dialog.AttachDataServer(database.server.get());
            dialog.InitDialog();
            listed += static_cast<std::size_t>(dialog.List()->Model().rowCount());
        }
    });
    const double readSeconds = Seconds([&] {
        const auto driver = database.server->MethodDatabase().Driver();
        for (int r = 0; r < listRounds; ++r)
            for (std::int32_t i = 0; driver.Call<Database::MethodMoveIndex>(i); ++i) {
                // These calls take no index: they read the row that MethodMoveIndex has just made
                // current, so the move must come first. The loop ends when the move returns false.
                listed += driver.Call<Database::MethodName>().size() +
                          driver.Call<Database::MethodCategory>().size() +
                          driver.Call<Database::MethodUser>().size() +
                          driver.Call<Database::MethodBeamPathName>().size() +
                          driver.Call<Database::MethodStatus>().size();
                listed += driver.Call<Database::MethodDateTime>().value > 0 ? 1 : 0;
            }
    });
    const double listRatio = listSeconds / readSeconds;
    std::printf("method list of %d: %.3f ms per fill, the rows read alone %.3f ms, ratio %.2f "
                "(goal <= 3; %zu read)\n",
                kMethods, listSeconds * 1e3 / listRounds, readSeconds * 1e3 / listRounds, listRatio,
                listed);

    // The Method Optimization window's checks before a measurement, on the scripted server.
    fluctor::test_support::DevelopServer develop;
    // Declared before the model that is given it, as the server is, so both outlive the model when
    // main returns.
    SilentDevelopWindow window;
    fluctor::CMethodDevelopment model(*develop.fake.server, window,
                                      [](platform::OleDate) { return std::string("a date"); });
    // Opening and choosing the chamber happen once and outside the timing, which leaves just the
    // repeated checks to be measured.
    model.Open();
    model.Meas().SelectChamber(1);
    const int checkRounds = std::max(1, rounds * 4);
    // Counts the checks that passed. The exit code requires it to equal the rounds, so checks that
    // give up early cannot pass as fast ones.
    int accepted = 0;
    const double checkSeconds = Seconds([&] {
        for (int r = 0; r < checkRounds; ++r)
            accepted += model.ValidateAll(fluctor::kApplyBeforeMeasure) ? 1 : 0;
    });
    std::size_t read = 0;
    const double rowSeconds = Seconds([&] {
        // Both drivers are fetched once per measurement, not per round, so their cost is spread
        // over 2000 rounds by default.
        const auto parameters = develop.fake.server->MeasureParameters().Driver();
        const auto path = develop.fake.server->MeasureParameters().BeamPath().Driver();
        for (int r = 0; r < checkRounds; ++r)
            read += ReadDevelopRows(parameters, path);
    });
    const double checkRatio = checkSeconds / rowSeconds;
    std::printf("method optimization checks (mode 1, 3 pages): %.3f ms per check, the rows read "
                "alone %.3f ms, ratio %.2f (goal <= 5; %d of %d accepted%s%s; %zu read)\n",
                checkSeconds * 1e3 / checkRounds, rowSeconds * 1e3 / checkRounds, checkRatio,
                accepted, checkRounds, window.last.empty() ? "" : ", last: ", window.last.c_str(),
                read);
    // Exit code 0 needs the three ratios within their goals and every check accepted: ratios of
    // 2.5, 2.9 and 4.8 with 2000 of 2000 give 0, the same ratios with 1999 give 1.
    return ratio <= 3 && listRatio <= 3 && checkRatio <= 5 && accepted == checkRounds ? 0 : 1;
}
