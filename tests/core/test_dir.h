/*
 * Points Storage at a new temporary folder for the object's lifetime, while its helpers reach the
 * files there directly, without going through Storage.
 */
#pragma once
// A fresh private storage directory for one test, removed afterwards.
#include "core/storage.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

struct TestDir {
    std::string path;
    TestDir() {
        // mkdtemp writes the final name into this array, so it cannot be a string literal.
        char tmpl[] = "/tmp/maralume-test-XXXXXX";
        path = mkdtemp(tmpl);
        Storage::set_dir(path);
    }
    ~TestDir() {
        // With an error code, a failed removal does not throw out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    void write(const std::string& name, const std::string& bytes) const {
        std::ofstream(path + "/" + name, std::ios::binary) << bytes;
    }
    std::string read(const std::string& name) const {
        std::ifstream in(path + "/" + name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    std::size_t files() const {
        std::size_t n = 0;
        for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(path)) ++n;
        return n;
    }
};
