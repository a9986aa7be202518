// Signal-processor loads from the hardware control program.
#include <data-server/recording/mavik_dsp_load_source.h>

#include <platform/automation/variant.h>

namespace ostra {

// Reads three load figures from the first signal processor, which Connect finds by walking from a
// new client through the hardware object and which Read then calls through the kept driver.
CMavikDspLoadSource::CMavikDspLoadSource(DocumentFactory createDocument)
    : m_createDocument(std::move(createDocument)) {}

bool CMavikDspLoadSource::Connect() {
    const auto hardware = NewClientHardware(m_createDocument);
    const auto dsps = hardware.Step<MavikDspFace, mavik::IHardware::pDsps>();
    m_dsp = dsps.Step<MavikDspFace, MavikDspFace::pItem>(platform::Variant(std::int32_t{0}));
    return static_cast<bool>(m_dsp);
}

std::optional<DspLoads> CMavikDspLoadSource::Read() {
    const auto dsp = m_dsp.Call<mavik::IDsp::GetSystemLoad>();
    const auto input = m_dsp.Call<mavik::IDsp::GetIQueueLoad>();
    const auto output = m_dsp.Call<mavik::IDsp::GetOQueueLoad>();
    // The figures are handed on as a set, so one failed call discards the other two.
    if (!dsp || !input || !output)
        return std::nullopt;
    return DspLoads{*dsp, *input, *output};
}

} // namespace ostra
