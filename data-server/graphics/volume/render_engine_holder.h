// CRenderEngineHolder: the owner of one engine of a render mode (render_engines.h). The view
// controller keeps one per mode and the render passes use one to delete their engine on every
// way out. Create makes the engine through the registered factory; it fails while none is
// registered or the engine cannot be made.
#pragma once

#include <data-server/graphics/volume/render_engines.h>

#include <memory>

namespace ostra {

template <class Engine>
class CRenderEngineHolder {
public:
    CRenderEngineHolder() = default;
    virtual ~CRenderEngineHolder() = default;
    CRenderEngineHolder(const CRenderEngineHolder&) = delete;
    CRenderEngineHolder& operator=(const CRenderEngineHolder&) = delete;

    // True when an engine exists, else makes one; false when it cannot be made.
    virtual bool Create() {
        if (!m_engine)
            m_engine = CreateVolumeEngine<Engine>();
        return m_engine != nullptr;
    }
    Engine* Get() const { return m_engine.get(); }
    Engine* operator->() const { return m_engine.get(); }
    explicit operator bool() const { return m_engine != nullptr; }
    // Deletes the engine.
    void Reset() { m_engine.reset(); }

private:
    std::unique_ptr<Engine> m_engine;
};

// The holders of the five engines, by the engines' names.
using CSurfaceTriangleRendererHolder = CRenderEngineHolder<ISurfaceTriangleEngine>;
using CTextureVolumeRendererHolder = CRenderEngineHolder<ITextureVolumeEngine>;
using CVoxelSurfaceRendererHolder = CRenderEngineHolder<IVoxelSurfaceEngine>;
using CVoxelTransparencyRendererHolder = CRenderEngineHolder<IVoxelTransparencyEngine>;
using CPreciseSurfaceRendererHolder = CRenderEngineHolder<IPreciseSurfaceEngine>;

} // namespace ostra
