// The main of a folder's Qt Test program: runs the one test named first on the command line and
// passes the rest of the line to Qt Test (`-functions`, a test function's name, `-o`...).

#include "qtestmain.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

namespace kestrix::qtests {
namespace {

std::map<std::string, Runner>& tests()
{
    static std::map<std::string, Runner> registered;
    return registered;
}

} // namespace

bool registerTest(const char* name, Runner runner)
{
    if (!tests().emplace(name, runner).second) {
        std::fprintf(stderr, "two tests are called %s\n", name);
        std::abort();
    }
    return true;
}

} // namespace kestrix::qtests

int main(int argc, char** argv)
{
    const auto& tests = kestrix::qtests::tests();
    const auto found = argc > 1 ? tests.find(argv[1]) : tests.end();
    if (found == tests.end()) {
        std::fprintf(stderr, "usage: %s TEST [Qt Test options]\ntests:\n", argc > 0 ? argv[0] : "qtests");
        for (const auto& [name, runner] : tests) {
            std::fprintf(stderr, "  %s\n", name.c_str());
        }
        return 2;
    }
    // The test sees the program name and its own options, as it did as a program of its own.
    for (int i = 1; i + 1 < argc; ++i) {
        argv[i] = argv[i + 1];
    }
    argv[argc - 1] = nullptr;
    return found->second(argc - 1, argv);
}
