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

// A name that can stand as one plain part of a path: not empty, no separator ('/' or '\\'),
// not "." or "..", no leading dot. `why` gets the reason when it cannot.
bool PathPartIsPlain(std::string_view name, std::string* why = nullptr);
// The parts joined with '/' (no part is checked: check names read from outside first).
std::string PathJoin(std::string_view a, std::string_view b);

// A read-only folder ("assets", "strings"): beside the executable, then in the executable's
// parent folder, then in the source tree. "" when none holds it.
std::string FindReadOnlyDir(std::string_view name);

// Creates the folder and its parents; true when it exists afterwards.
bool EnsureDir(const std::string& dir);

}  // namespace engine
