#pragma once
// Languages and translation files. English is the base: its table gives the key set and every
// text a translation lacks. A developer key fetches the translation sheets and rewrites the
// language files from them.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/io/json.h"

using Json = engine::Json;

// One key and its text from a sheet row; a row with too few fields leaves its place empty.
using TranslationPair = std::pair<std::string, std::string>;
struct TranslationRow {
  bool filled = false;
  TranslationPair pair;
};

// Empty string table, and a language list holding English only.
void TranslationSetup();
// A language record: ID, name, doc, request (-1), font, code, full.
Json Language(const std::string& id, const std::string& name, const std::string& doc,
              const std::string& font, const std::string& code, bool full = false);
void LanguageAdd(const Json& language);
// The first record with this ID, or null.
Json LanguageById(std::string_view id);
// The language whose device code is the device's, else "en".
std::string LanguageGetDefault();

// Rebuilds the string table for the language and titles the content. A language the list
// lacks loads English instead (one log line) and returns false.
bool TranslationLoad(const Json& language);
// A language's own table: its built-in table when there is one, else its translation file.
Json TranslationReadStrings(const std::string& id);
// Titles every cosmetic item (and the inherited content lists) from the string table. With
// `check`, items whose title still holds "(!)" are logged.
void TranslateContent(bool check = false);

// The developer sync: requests every language's sheet.
void TranslationsSync();
// Starts one sheet request and returns its id; -1 when the address settings are missing or
// unsafe.
int TranslationRequestSheet(const std::string& doc, const std::string& sheet);
// A language sheet reply: parsed and saved, or (malformed) logged and dropped.
void TranslationParse(const std::string& result, const Json& language);
// The rows of a language sheet, by row: key and the column of `piece`.
std::vector<TranslationRow> TranslationParseRows(const std::string& text, int piece);
// Writes the language's translation file and its table of texts; false when nothing was
// worth writing (the old files stay).
bool TranslationSave(const std::string& id, const std::vector<TranslationRow>& rows);
// Writes the language's table of texts (the game's own strings format, every text escaped).
bool TranslationWriteScriptFile(const std::string& id, const Json& table);
// A key sheet reply: keys and texts go to TranslationWriteKeys.
void TranslationParseKeyData(const std::string& result);
bool TranslationWriteKeys(const std::vector<std::string>& keys,
                          const std::vector<std::string>& texts);
// The text with every carriage return and line feed removed.
std::string string_strip(std::string_view text);

// Where the sync writes: the folder of shipped string files, from the sync settings, else the
// folder the game reads its strings from.
std::string TranslationTargetDir();
// The language record whose request id is this one, or null.
Json LanguageByRequest(int requestId);
