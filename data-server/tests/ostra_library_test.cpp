// Tests that libostra exports what its users call and hides its internals.
#include <gtest/gtest.h>

#include <dlfcn.h>

namespace {

TEST(OstraLibrary, ExportsItsInterfaceAndHidesInternals) {
    void* library = dlopen("libostra.so", RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    // ostra::ReportError(unsigned int, ...) and ostra::FindResourceText(unsigned int)
    EXPECT_NE(dlsym(library, "_ZN5ostra11ReportErrorEjz"), nullptr);
    EXPECT_NE(dlsym(library, "_ZN5ostra16FindResourceTextEj"), nullptr);
    // The library's entry points: ostra::DataServerInitInstance(ostra::IDataServerHost*),
    // ostra::DllCanUnloadNow() and ostra::DllRegisterServer().
    EXPECT_NE(dlsym(library, "_ZN5ostra22DataServerInitInstanceEPNS_15IDataServerHostE"), nullptr);
    EXPECT_NE(dlsym(library, "_ZN5ostra15DllCanUnloadNowEv"), nullptr);
    EXPECT_NE(dlsym(library, "_ZN5ostra17DllRegisterServerEv"), nullptr);
    // ostra::CMessageDialogHost's table of virtual functions: the host services on its own windows.
    EXPECT_NE(dlsym(library, "_ZTVN5ostra18CMessageDialogHostE"), nullptr);
    // Internals of the error reporting stay hidden.
    EXPECT_EQ(dlsym(library, "_ZN5ostra12_GLOBAL__N_19hostStateEv"), nullptr);
    dlclose(library);
}

} // namespace
