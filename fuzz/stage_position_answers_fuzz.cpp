// Fuzz target: what the stage and focus drive answer the Carrier Position dialog — positions of
// any value, reads and moves that fail, busy flags — while a carrier of any grid is loaded and
// the person clicks chambers, orientates, sets the sliders and steps the focus, and stage and
// focus events arrive.
//
// Input: 2 int32 (rows, columns), 4 doubles (row and column distance, reference x and y, metres),
// 3 doubles (stage x, y and focus z, metres), then steps of 9 bytes (what to do, flags, a double).
// What must hold: the model's positions are finite numbers; every move sent to the data server
// and every reference written to the carrier is a finite number; the focus text is a number.
#include "fuzz_check.h"

#include <correlation-module/carrier_position_model.h>
#include <correlation-module/tests/fake_method_database.h>
#include <correlation-module/tests/fake_stage.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

using platform::Variant;
using Carrier = ostra::IOleFcsSampleCarrier;

template <class T>
T Take(const std::uint8_t*& data, std::size_t& size) {
    T value{};
    if (size >= sizeof(T)) {
        std::memcpy(&value, data, sizeof(T));
        data += sizeof(T);
        size -= sizeof(T);
    } else {
        size = 0;
    }
    return value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fluctor::test_support::FakeMethodDatabase fake;
    fluctor::test_support::FakeStage stage;
    stage.Install(*fake.ostra);
    auto carrier = fake.AddCarrier("Fuzz");
    carrier->Set(Carrier::Rows.id, Variant(Take<std::int32_t>(data, size) % 64));
    carrier->Set(Carrier::Columns.id, Variant(Take<std::int32_t>(data, size) % 64));
    carrier->Set(Carrier::RowGap.id, Variant(Take<double>(data, size)));
    carrier->Set(Carrier::ColumnGap.id, Variant(Take<double>(data, size)));
    const double referenceX = Take<double>(data, size);
    const double referenceY = Take<double>(data, size);
    carrier->Set(Carrier::ReferencePositionX.id, Variant(referenceX));
    carrier->Set(Carrier::ReferencePositionY.id, Variant(referenceY));
    stage.x = Take<double>(data, size);
    stage.y = Take<double>(data, size);
    stage.z = Take<double>(data, size);

    fluctor::CCarrierPositionModel model(*fake.server, [](std::string_view) {});
    model.Map().Attach({0, 0, 360, 240}, {0, 0}, {});
    const auto check = [&](const std::string& step) {
        FUZZ_CHECK(std::isfinite(model.CurrentX()) && std::isfinite(model.CurrentY()) &&
                       std::isfinite(model.CurrentZ()),
                   step);
        for (const auto& [x, y] : stage.moves)
            FUZZ_CHECK(std::isfinite(x) && std::isfinite(y), step + ": a stage move");
        for (const double z : stage.focusMoves)
            FUZZ_CHECK(std::isfinite(z), step + ": a focus move");
        const double rx = carrier->Value(Carrier::ReferencePositionX.id).toR8().valueOr(0);
        const double ry = carrier->Value(Carrier::ReferencePositionY.id).toR8().valueOr(0);
        FUZZ_CHECK((std::isfinite(rx) || !std::isfinite(referenceX)) &&
                       (std::isfinite(ry) || !std::isfinite(referenceY)),
                   step + ": a reference");
        const fluctor::CarrierPositionView view = model.View();
        FUZZ_CHECK(view.focusText.find_first_not_of("-0123456789.") == std::string::npos,
                   step + ": focus text " + view.focusText);
    };
    model.Open(fluctor::kNoStoredZ);
    model.LoadCarrier("Fuzz");
    model.HoldStageAndMirror();
    check("open");
    while (size >= 10) {
        const std::uint8_t what = Take<std::uint8_t>(data, size);
        const std::uint8_t flags = Take<std::uint8_t>(data, size);
        const double value = Take<double>(data, size);
        stage.readFails = (flags & 1) != 0;
        stage.moveFails = (flags & 2) != 0;
        stage.focusReadFails = (flags & 4) != 0;
        stage.focusMoveFails = (flags & 8) != 0;
        stage.stageBusy = (flags & 16) != 0;
        stage.focusBusy = (flags & 32) != 0;
        switch (what % 8) {
        case 0:
            stage.x = value;
            model.OnPropertyEvent("Stage", 1 + (flags >> 7));
            break;
        case 1:
            stage.z = value;
            model.OnPropertyEvent("Focus", 1);
            break;
        case 2:
            model.MouseDown(1, std::isfinite(value) ? static_cast<int>(std::fmod(value, 400.0)) : 0,
                            static_cast<int>(flags));
            break;
        case 3:
            model.ToggleOrientation();
            break;
        case 4:
            model.SliderSet((flags & 64) != 0 ? fluctor::StageAxis::Y : fluctor::StageAxis::X,
                            value);
            break;
        case 5:
            (flags & 64) != 0 ? model.FocusUp() : model.FocusDown();
            break;
        case 6:
            model.StoreZ();
            model.ReuseStoredZ();
            break;
        case 7:
            stage.y = value;
            model.OnPropertyEvent("stage", 2);
            break;
        }
        check("step " + std::to_string(what % 8));
    }
    model.Close();
    return 0;
}
