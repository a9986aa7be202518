// The engine holders: nothing is made while no factory is registered; with one, the engine is
// made once and kept.
#include <data-server/graphics/volume/render_engine_holder.h>

#include <gtest/gtest.h>

namespace ostra {
namespace {

// A texture engine that only counts how many of it live.
struct FakeTextureEngine final : ITextureVolumeEngine {
    static inline int alive = 0;
    FakeTextureEngine() { ++alive; }
    ~FakeTextureEngine() override { --alive; }
    bool SetSpeed(CImageContainer*, int) override { return true; }
    bool SetTransparency(int, float, float, float) override { return true; }
    bool SetColour(int, float, float, float) override { return true; }
    bool SetBackgroundColour(ColourWord) override { return true; }
    bool SetDrawFrame(int) override { return true; }
    bool SetCameraAngle(float) override { return true; }
    bool SetCameraDistance(float) override { return true; }
    bool RenderOpenGl(CGlLibrary*, const QRect&, CMatrix3D, CImageContainer*, int,
                      CProgressThread*) override {
        return true;
    }
    bool RenderDirect3d(CDirect3dContext*, const QRect&, CMatrix3D, CImageContainer*, int,
                        CProgressThread*) override {
        return true;
    }
    void ReleaseOpenGl(CGlLibrary*) override {}
    void ReleaseDirect3d(CDirect3dContext*) override {}
};

TEST(RenderEngineHolder, CreateFailsWithoutAFactoryAndKeepsTheEngineItMade) {
    RegisterVolumeEngine<ITextureVolumeEngine>(nullptr);
    CTextureVolumeRendererHolder holder;
    EXPECT_FALSE(holder.Create());
    EXPECT_EQ(holder.Get(), nullptr);
    // Another interface's factory makes no texture engine.
    RegisterVolumeEngine<IVoxelTransparencyEngine>(nullptr);

    int made = 0;
    RegisterVolumeEngine<ITextureVolumeEngine>([&] {
        ++made;
        return std::make_unique<FakeTextureEngine>();
    });
    EXPECT_TRUE(holder.Create());
    ITextureVolumeEngine* engine = holder.Get();
    ASSERT_NE(engine, nullptr);
    EXPECT_TRUE(holder.Create()); // kept, not made again
    EXPECT_EQ(holder.Get(), engine);
    EXPECT_EQ(made, 1);
    EXPECT_EQ(FakeTextureEngine::alive, 1);
    holder.Reset();
    EXPECT_EQ(FakeTextureEngine::alive, 0);

    // A factory that cannot make one.
    RegisterVolumeEngine<ITextureVolumeEngine>(
        [] { return std::unique_ptr<ITextureVolumeEngine>(); });
    EXPECT_FALSE(holder.Create());
    RegisterVolumeEngine<ITextureVolumeEngine>(nullptr);
    {
        CTextureVolumeRendererHolder scoped;
        RegisterVolumeEngine<ITextureVolumeEngine>(
            [] { return std::make_unique<FakeTextureEngine>(); });
        ASSERT_TRUE(scoped.Create());
    }
    EXPECT_EQ(FakeTextureEngine::alive, 0); // the holder deletes its engine
    RegisterVolumeEngine<ITextureVolumeEngine>(nullptr);
}

} // namespace
} // namespace ostra
