// Any bytes given as a projects file are either read or refused with a
// reason, never a crash; an accepted file, written and read again, writes the
// very same bytes a second time.

#include "models/ProjectJson.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <time.h>

namespace {

// Fixed, so that a file without "updatedAt" reads the same twice.
const vellumo::Timestamp kReadTime = vellumo::Timestamp::fromMicroseconds(1'780'000'000'123'456);

[[noreturn]] void finding(const char *what, const QByteArray &detail)
{
    std::fprintf(stderr, "%s\n%s\n", what, detail.constData());
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // A zone with summer time, so that local times in its gaps are read too.
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    using namespace vellumo;
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));

    const Result<QList<Project>> parsed = ProjectJson::decodeProjects(bytes, kReadTime);
    if (!parsed) {
        if (parsed.errorText().isEmpty())
            finding("refused without a reason", bytes);
        return 0;
    }

    const QByteArray written = ProjectJson::encodeProjects(parsed.value());
    const Result<QList<Project>> reread = ProjectJson::decodeProjects(written, kReadTime);
    if (!reread)
        finding("a written file is refused:", reread.errorText().toUtf8() + '\n' + written);
    const QByteArray rewritten = ProjectJson::encodeProjects(reread.value());
    if (rewritten != written)
        finding("a written file reads back different:", written + '\n' + rewritten);
    return 0;
}
