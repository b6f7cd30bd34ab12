#pragma once

// The fuzz harnesses: one function per parser of outside input. The same functions run under
// libFuzzer (the fuzz build) and in the replay test of the ordinary build, which feeds them every
// seed and every input that once failed.

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace kx::fuzz {

// A harness returns normally for every input. A fault it finds (a crash, an exception the parser
// does not promise, a broken round trip) ends the process through failed(), so libFuzzer and the
// replay test both see it.
using Harness = void (*)(std::span<const std::uint8_t> input);

struct Target
{
    const char* name;
    Harness run;
};

std::span<const Target> targets();
const Target* findTarget(std::string_view name);

// Prints what broke and aborts.
[[noreturn]] void failed(const char* target, const QString& what);

// Several answers in one input (services that are called more than once per command): they are
// separated by this marker, which no real answer contains.
inline constexpr char kAnswerSeparator[] = "\n\x1E\x1E\n";
QList<QByteArray> splitAnswers(const QByteArray& input);

} // namespace kx::fuzz
