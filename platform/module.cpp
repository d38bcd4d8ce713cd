/*
 * Finds an exported function by name in a library from the modules folder.
 */
#include "platform/module.h"

#include "platform/platform.h"

#include <QLibrary>

namespace Platform {

QFunctionPointer module_function(const char* file, const char* symbol) {
    QLibrary module(modules_dir() + "/" + QString::fromLatin1(file));
    // Resolving loads the library if needed; destroying the QLibrary does not unload it.
    return module.resolve(symbol);
}

} // namespace Platform
