#pragma once
// The game's own files in the data folder (the game save, the data file). One that is there but
// cannot be read whole (no permission, a folder, a FIFO or other non-plain file, larger than
// engine::kMaxReadBytes) is never waited on and never replaced: it is kept as found for the
// run, the log names it and why, and the player is told once. Whoever fixes the cause gets the
// file back, untouched, at the next start.
#include <optional>
#include <string>
#include <string_view>

enum class OwnFileRead { kRead, kMissing, kKept };

// Reads `name` of the data folder into `text`. `what` names it in the log ("game save");
// `unreadableNotice` (a string-table key) tells the player it was kept, `writeFailedNotice`
// that a later write of it failed (see OwnFilesWatchWrites). The text is every byte of the file.
OwnFileRead OwnFileLoad(const std::string& name, std::string& text, std::string_view what,
                        std::string_view unreadableNotice, std::string_view writeFailedNotice);
// What of the text a parser reads: up to its first zero byte, as the game's buffer reads
// always did.
inline std::string_view OwnFileTextPart(const std::string& text) {
  return std::string_view(text).substr(0, text.find('\0'));
}
// True when `name` is kept as found in this run: nothing writes or deletes it.
bool OwnFileIsKept(const std::string& name);
// Keeps `text` (what `name` held) aside as name + suffix, or the first free numbered name after
// it (".2", ".3", ...), never over an earlier copy. The name written, or nullopt (logged).
std::optional<std::string> OwnFileKeepAside(const std::string& name, std::string_view suffix,
                                            std::string_view text);
// `name`, which could not be used (`why` says so in the log: "game save could not be used"),
// kept aside as OwnFileKeepAside does; when even that fails the file itself is kept as found
// for the run and the player is told (`notice`).
void OwnFileSetAside(const std::string& name, std::string_view suffix, std::string_view text,
                     std::string_view why, std::string_view notice);
// Once a frame: a write of an own file that failed tells the player (each notice once a run).
void OwnFilesWatchWrites();
// Forgets the files watched (tests that change the data folder).
void OwnFilesForget();
