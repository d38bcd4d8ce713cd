// Build-time tool: writes a C++ source that holds the given files as byte
// arrays, named by their path relative to a base directory.
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

// Returns 2 for wrong usage, 1 when a file can't be read or the output can't be written, and 0
// otherwise. With no files it still writes a table, holding just the null entry.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: embed OUT.cpp BASE [FILE...]\n";
        return 2;
    }
    std::string base = argv[2];
    // The slash keeps base "res" from matching "resources/a".
    if (!base.empty() && base.back() != '/') base += '/';
    std::ostringstream out;
    out << "#include \"core/embedded.h\"\n\nnamespace {\n";
    std::ostringstream table;
    int count = 0;
    for (int i = 3; i < argc; ++i) {
        std::string file = argv[i];
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            std::cerr << "embed: cannot read " << file << "\n";
            return 1;
        }
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // With base "res/", "res/a.png" becomes "a.png"; a path outside the base keeps its full
        // name.
        std::string rel = file.rfind(base, 0) == 0 ? file.substr(base.size()) : file;
        out << "const char d" << count << "[] =\n\"";
        int col = 0;
        for (unsigned char c : bytes) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02x", c);
            out << buf;
            // Starts a new literal after 40 bytes; the compiler joins neighbouring ones into one
            // array.
            if (++col == 40) {
                out << "\"\n\"";
                col = 0;
            }
        }
        out << "\";\n";
        table << "    {\"" << rel << "\", d" << count << ", " << bytes.size() << "},\n";
        ++count;
    }
    out << "} // namespace\n\nnamespace Embedded {\nconst Entry ENTRIES[] = {\n"
        << table.str() << "    {nullptr, nullptr, 0}};\nconst std::size_t ENTRY_COUNT = " << count
        << ";\n} // namespace Embedded\n";
    std::string text = out.str();
    std::ifstream old(argv[1], std::ios::binary);
    std::string prev((std::istreambuf_iterator<char>(old)), std::istreambuf_iterator<char>());
    // Leaves an identical output untouched, so its time stamp doesn't set off a rebuild.
    if (prev == text) return 0;
    std::ofstream o(argv[1], std::ios::binary);
    o << text;
    return o ? 0 : 1;
}
