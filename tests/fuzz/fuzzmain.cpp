// The libFuzzer entry of one target; the build compiles it once per harness with
// KESTRIX_FUZZ_TARGET set to the harness's name.
#include "harness.h"

#include <QCoreApplication>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Some readers ask the application object for folders and codecs; one exists as in the program.
    static QCoreApplication application(*argc, *argv);
    if (!kx::fuzz::findTarget(KESTRIX_FUZZ_TARGET)) {
        std::fprintf(stderr, "no fuzz target named %s\n", KESTRIX_FUZZ_TARGET);
        std::exit(2);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const kx::fuzz::Target* target = kx::fuzz::findTarget(KESTRIX_FUZZ_TARGET);
    target->run({data, size});
    return 0;
}
