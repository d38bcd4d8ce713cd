// check-content FILE [--cache]: what the app would take from a question file, entry
// by entry, for whoever publishes one. With --cache the file goes through the
// start-up path of the cached copy instead. Nothing of the user's is read or written.
#include "tools/tool/command.h"

#include "core/content.h"
#include "core/content_report.h"
#include "core/record.h"
#include "core/storage.h"

#include <cstdlib>
#include <filesystem>
#include <iostream>

namespace {

int print(long long taken, const Content::Report& report) {
    if (taken < 0) {
        std::cout << Rec::dump(Record{{"refused_file", report.refused_file}}) << "\n";
        return 1;
    }
    long long refused = 0;
    for (const auto& e : report.entries) {
        std::cout << Rec::dump(Record{{"subject", e.subject},
                                      {"kind", e.kind},
                                      {"index", e.index},
                                      {"verdict", e.verdict}})
                  << "\n";
        if (e.verdict != "taken") ++refused;
    }
    std::cout << Rec::dump(Record{{"taken", taken}, {"refused", refused}}) << "\n";
    return 0;
}

Tool::Register check_content("check-content", "FILE [--cache]", [](const Tool::Args& args) {
    std::string file;
    bool cache = false;
    for (const auto& a : args) {
        if (a == "--cache")
            cache = true;
        else if (file.empty())
            file = a;
    }
    if (file.empty()) {
        std::cerr << "usage: maralume-tool check-content FILE [--cache]\n";
        return 2;
    }
    // Anything far beyond the size limit is refused unread.
    auto text = Storage::read_path(file, 64ull * 1024 * 1024);
    if (!text) {
        std::cerr << "check-content: cannot read " << file << "\n";
        return 2;
    }
    Content::Report report;
    if (!cache) return print(Content::use(*text, &report), report);

    // A private storage of our own, so that the real one is never touched.
    std::string tmpl = (std::filesystem::temp_directory_path() / "maralume-check-XXXXXX").string();
    if (!mkdtemp(tmpl.data())) {
        std::cerr << "check-content: no temporary folder\n";
        return 2;
    }
    Storage::set_dir(tmpl);
    long long taken = -1;
    if (Storage::write_atomic(Content::CACHE, *text)) taken = Content::load_cached(&report);
    std::error_code ec;
    std::filesystem::remove_all(tmpl, ec);
    return print(taken, report);
});

} // namespace
