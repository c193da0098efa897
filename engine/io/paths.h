#pragma once
// Where the game's files live: one writable data folder for everything the game writes, and
// the read-only folders (strings/, assets/) found beside the executable or in the source tree.
#include <string>
#include <string_view>

namespace engine {

// The data folder to use: the command-line option when given, else $FENNODRIP_DATA, else the
// user's data directory ($XDG_DATA_HOME/fennodrip, else ~/.local/share/fennodrip).
std::string ResolveDataDir(const std::string& cliOption);

void SetDataDir(const std::string& dir);
// The folder set with SetDataDir; until then ResolveDataDir("").
const std::string& DataDir();
// `name` inside the data folder. A name that is absolute, empty or holds ".." is logged and
// cut down to its plain parts, so the result never leaves the data folder.
std::string DataPath(std::string_view name);

// A read-only folder ("assets", "strings"): beside the executable, then in the executable's
// parent folder, then in the source tree. "" when none holds it.
std::string FindReadOnlyDir(std::string_view name);

// Creates the folder and its parents; true when it exists afterwards.
bool EnsureDir(const std::string& dir);

}  // namespace engine
