// The package's registration: every component on its palette page, the property
// editors, one component editor per component and the designer commands.
#pragma once

#include <string>
#include <vector>

#include "designtime/designintf.h"

namespace designtime {

// The palette pages and their components by class name, in order.
struct TPaletteList {
    const char* page;
    std::vector<const char*> classes;
};
const std::vector<TPaletteList>& PackagePalette();

// What Register could not do: the names of the component classes it did not find in
// the class registry, each once, in the order it met them. Their palette entries,
// property editors and component editors are left out; the rest is registered.
struct TRegisterReport {
    std::vector<std::string> missingClasses;
};

// Registers the package with the registry (the process's one by default): palette
// pages, then property editors, then component editors, then the four experts. Also
// looks up the designer's main window for the help commands. Classes are looked up by
// name, so a component not built into the program is reported, not a failure. Once per
// registry: a second call raises EDesignError at the palette and registers nothing.
TRegisterReport Register(TDesignRegistry& registry);
TRegisterReport Register();

} // namespace designtime
