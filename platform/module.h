#pragma once
// The app's loadable modules: parts it loads itself the first time they are
// needed, so that the libraries behind them are not loaded at start.
#include <QtGlobal>

namespace Platform {

// A function a module in the modules folder exports, by name; null when the
// module or the function is not there. A module once loaded stays loaded.
QFunctionPointer module_function(const char* file, const char* symbol);

} // namespace Platform
