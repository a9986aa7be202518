// Tests that libkyr7vba exports what its users call and hides its internals.
#include <gtest/gtest.h>

#include <dlfcn.h>

namespace {

TEST(Kyr7VbaLibrary, ExportsItsEntryPointsAndHidesInternals) {
    void* library = dlopen("libkyr7vba.so", RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(library, nullptr) << dlerror();
    // kyr7vba::Kyr7VbaLibraryVersion()
    EXPECT_NE(dlsym(library, "_ZN7kyr7vba21Kyr7VbaLibraryVersionEv"), nullptr);
    // The server's own classes stay inside: kyr7vba::CConstants::Reset().
    EXPECT_EQ(dlsym(library, "_ZN7kyr7vba10CConstants5ResetEv"), nullptr);
    dlclose(library);
}

} // namespace
