#pragma once
// The app's loadable modules: parts it loads itself the first time they are
// needed, so that the libraries behind them are not loaded at start.
#include <QtGlobal>

namespace Platform {

// A function a module in the modules folder exports, by name; null when the
// module or the function is not there. A module once loaded stays loaded.
QFunctionPointer module_function(const char* file, const char* symbol);

// The function table a module offers through its `const Api* symbol()`, when
// it is there and of the version the app speaks; null otherwise.
template <typename Api> const Api* module_api(const char* file, const char* symbol, int version) {
    using Entry = const Api* (*)();
    auto entry = reinterpret_cast<Entry>(module_function(file, symbol));
    const Api* found = entry ? entry() : nullptr;
    return found && found->version == version ? found : nullptr;
}

} // namespace Platform
