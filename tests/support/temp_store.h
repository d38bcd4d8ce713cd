#pragma once
// A fresh store in a private storage folder of its own for one test, removed
// afterwards, so no test reads or touches a person's data.
#include "core/app.h"
#include "core/storage.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

struct TempStore {
    std::string path;

    TempStore() {
        char tmpl[] = "/tmp/maralume-test-XXXXXX";
        const char* made = mkdtemp(tmpl);
        path = made ? made : "";
        Storage::set_dir(path);
        App = Store{};
    }
    ~TempStore() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
    TempStore(const TempStore&) = delete;
    TempStore& operator=(const TempStore&) = delete;

    bool valid() const { return !path.empty(); }
    void write(const std::string& name, const std::string& bytes) const {
        std::ofstream(path + "/" + name, std::ios::binary) << bytes;
    }
    std::string read(const std::string& name) const {
        std::ifstream in(path + "/" + name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    bool exists(const std::string& name) const {
        return std::filesystem::exists(path + "/" + name);
    }
    std::size_t files() const {
        std::size_t n = 0;
        for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(path)) ++n;
        return n;
    }
    // The saved progress file as a record (null when it was never written).
    Record saved_file() const {
        auto text = Storage::read(Store::SAVE_PATH);
        return text ? Rec::parse(*text) : Record();
    }
};
