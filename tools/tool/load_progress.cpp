// load-progress FILE: what the app makes of a saved progress file, printed as the
// saved object on one line. Reads FILE only; never writes anywhere.
#include "tools/tool/command.h"

#include "core/app.h"
#include "core/record.h"
#include "core/storage.h"

#include <iostream>

namespace {
Tool::Register load_progress("load-progress", "FILE", [](const Tool::Args& args) {
    if (args.empty()) {
        std::cerr << "usage: maralume-tool load-progress FILE\n";
        return 2;
    }
    Store store;
    if (auto text = Storage::read_path(args[0])) store.load_text(*text);
    std::cout << Rec::dump(store.saved()) << "\n";
    return 0;
});
} // namespace
