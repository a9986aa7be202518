// The registry of the volume engines' factories, one slot per engine interface.
#include <data-server/graphics/volume/render_engines.h>

#include <mutex>
#include <new>

namespace ostra {

namespace render_engines_detail {
// Keeps one factory per engine interface in a mutex-guarded static that is built on first use, so
// registration works even during static initialisation. Creation copies the factory out of the
// slot and runs the copy.
template <class I>
struct Registry {
    std::mutex lock;
    VolumeEngineFactory<I> factory;

    static Registry& Instance() {
        static Registry registry;
        return registry;
    }
};
} // namespace render_engines_detail

template <class I>
void RegisterVolumeEngine(VolumeEngineFactory<I> factory) {
    auto& registry = render_engines_detail::Registry<I>::Instance();
    std::lock_guard guard(registry.lock);
    registry.factory = std::move(factory);
}

template <class I>
std::unique_ptr<I> CreateVolumeEngine() {
    auto& registry = render_engines_detail::Registry<I>::Instance();
    VolumeEngineFactory<I> factory;
    {
        // The lock covers the copy only: a slow factory blocks nobody, and one that uses this
        // registry itself does not deadlock.
        std::lock_guard guard(registry.lock);
        factory = registry.factory;
    }
    if (!factory)
        return nullptr;
    // Only a failed allocation becomes null; other exceptions from the factory reach the caller.
    try {
        return factory();
    } catch (const std::bad_alloc&) {
        return nullptr; // the engine could not be allocated
    }
}

// The templates are defined here alone, so a new interface needs a line in this list and in the
// header's.
#define KYR_VOLUME_ENGINE_INTERFACE(I)                                                             \
    template void RegisterVolumeEngine<I>(VolumeEngineFactory<I>);                                 \
    template std::unique_ptr<I> CreateVolumeEngine<I>();
KYR_VOLUME_ENGINE_INTERFACE(ISurfaceTriangleEngine)
KYR_VOLUME_ENGINE_INTERFACE(IPreciseSurfaceEngine)
KYR_VOLUME_ENGINE_INTERFACE(IVoxelSurfaceEngine)
KYR_VOLUME_ENGINE_INTERFACE(ITextureVolumeEngine)
KYR_VOLUME_ENGINE_INTERFACE(IVoxelTransparencyEngine)
#undef KYR_VOLUME_ENGINE_INTERFACE

} // namespace ostra
