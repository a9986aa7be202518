// The signal side of the controller for device tests.
#include <hardware-control/testing/signal_bench.h>

#include <hardware-control/devices/device_lookup.h>

#include <string>

namespace mavik::test_support {

// Wires the bench together: the link dspLink finds its processor through a callback, and root
// receives the three links and the processor under their names. The callback captures this and
// returns the address of a member, so it must not be called after the bench is gone.
SignalBench::SignalBench() {
    auto environment = std::make_shared<LinkEnvironment>();
    environment->findSignalProcessor = [this]() -> ISignalProcessorPort* { return &dsp; };
    dspLink = platform::makeCom<CiDsp>(std::move(environment));
    root.AddLink("Dsp", dspLink.get());
    root.AddLink("CANI", can.get());
    root.AddLink("NULL", nullLink.get());
    root.AddObject(device_table::kDsps, kSignalProcessorName, &dsp);
}

SignalBench::~SignalBench() = default;

// The arguments go into the SQL unescaped, and values brings its own parentheses: columns "A, B"
// with values "(1, 2), (3, 4)" inserts two rows.
void SignalBench::ReplaceRows(std::string_view table, std::string_view columns,
                              std::string_view values) {
    const std::string name(table);
    root.Sql("DELETE FROM \"" + name + "\"");
    root.Sql("INSERT INTO \"" + name + "\" (" + std::string(columns) + ") VALUES " +
             std::string(values));
}

} // namespace mavik::test_support
