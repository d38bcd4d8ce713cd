// progress.json as the store loads it at start-up, then saved and loaded again:
// whatever the first load made of the bytes, the saved text must load back to
// the same state, or the app would change the child's progress between starts.
#include "core/app.h"
#include "core/clock.h"
#include "core/record.h"
#include "core/storage.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static char dir[] = "/tmp/maralume-fuzz-XXXXXX";
    if (!mkdtemp(dir)) std::abort();
    Storage::set_dir(dir);
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    });
    Clock::set_fake(1772668800.0 + 18 * 3600, 0); // a fixed day, so days age alike
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    // The parse that reads the review queues on several threads, split however
    // small the file, must read every text as the plain parse does.
    const Record plain = Rec::parse(text);
    Rec::PartTexts texts;
    const Record spread = Rec::parse_spread(text, "review", 0, &texts);
    if (plain.is_discarded() != spread.is_discarded() ||
        (!plain.is_discarded() && Rec::dump(plain) != Rec::dump(spread))) {
        std::fprintf(stderr, "the spread parse differs from the plain one\n");
        std::abort();
    }
    // The texts it gives, which a store writes again as they stand, read as
    // the values they are the texts of.
    if (!texts.whole.empty()) {
        const Record& part = spread.at("review");
        bool same = Rec::dump(Rec::parse(texts.whole)) == Rec::dump(part) &&
                    texts.members.size() == part.size();
        for (const auto& [key, value] : texts.members)
            same = same && part.contains(key) &&
                   Rec::dump(Rec::parse(value)) == Rec::dump(part.at(key));
        if (!same) {
            std::fprintf(stderr, "the review's texts read otherwise than the review\n");
            std::abort();
        }
    }
    Store first;
    first.load_text(text);
    const std::string saved = first.saved_text();

    Store second;
    second.load_text(saved);
    const std::string again = second.saved_text();
    if (again != saved) {
        std::fprintf(stderr, "load -> save -> load changed the file:\n%s\n---\n%s\n", saved.c_str(),
                     again.c_str());
        std::abort();
    }
    return 0;
}
