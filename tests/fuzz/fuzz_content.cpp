// A question file through use() and the same bytes as the cached file at
// start-up. Both must agree, a file is taken or refused whole, and the report
// the publishers' tool prints must tell the same story as the result.
#include "core/content.h"
#include "core/content_report.h"
#include "core/storage.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

void fail(const char* why, long long a, long long b) {
    std::fprintf(stderr, "%s (%lld, %lld)\n", why, a, b);
    std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static char dir[] = "/tmp/maralume-fuzz-XXXXXX";
    if (!mkdtemp(dir)) std::abort();
    Storage::set_dir(dir);
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);

    // A file that is taken replaces the entries; one that is refused keeps them.
    const long long before = Content::count();
    const long long taken = Content::use(text);
    if (taken < -1) fail("use gave below -1", taken, 0);
    if (taken >= 0 && Content::count() != taken)
        fail("entries differ from use", Content::count(), taken);
    if (taken < 0 && Content::count() != before)
        fail("a refused file changed entries", Content::count(), before);
    if (taken > Content::MAX_ITEMS) fail("more entries than the limit", taken, Content::MAX_ITEMS);

    {
        std::ofstream cache(Storage::path(Content::CACHE), std::ios::binary | std::ios::trunc);
        cache.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    Content::Report report;
    const long long cached = Content::load_cached(&report);
    if (cached != taken) fail("the cache load and use disagree", cached, taken);
    if ((cached < 0) != !report.refused_file.empty())
        fail("refusal and its reason disagree", cached, 0);
    long long said_taken = 0;
    for (const auto& v : report.entries)
        if (v.verdict == "taken") ++said_taken;
    if (cached >= 0 && said_taken != cached)
        fail("the report counts other entries", said_taken, cached);
    return 0;
}
