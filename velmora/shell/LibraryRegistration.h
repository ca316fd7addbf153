#pragma once
#include <string>
#include <vector>

// The component libraries that ship beside the program are registered in
// the per-user key store, as an installer would, so that a class is found
// by its entry without loading every library to search it. The program
// registers at start any of them that the store does not name.
namespace vl {

// The file names of the component libraries in the program folder.
const std::vector<std::string>& componentLibraryNames();

// Registers each library of the program folder whose path no class entry
// of the key store names; answers the paths registered. A library that
// fails to register is left for the next start.
std::vector<std::string> RegisterMissingLibraries();

} // namespace vl
