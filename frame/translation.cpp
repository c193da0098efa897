/*
 * Fills the shared string table with the texts of one language, and rebuilds language files from
 * sheets fetched over HTTP. TranslationSetup comes first: it empties the language list and
 * registers English, the fallback of TranslationLoad. Loading merges a language's table with the
 * English one key by key, then titles the content lists in Config. In a sync, TranslationsSync
 * stores request ids in the language records, LanguageByRequest finds the record for a reply, and
 * TranslationParse and TranslationSave turn the reply into files in the formats
 * TranslationReadStrings reads.
 */
#include "frame/translation.h"
#include "frame/utils.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "engine/engine.h"
#include "engine/gfx/draw.h"
#include "engine/io/files.h"
#include "engine/io/http.h"
#include "engine/io/paths.h"
#include "frame/config.h"
#include "frame/log.h"
#include "frame/strings.h"

namespace {

// The sync's settings live outside the program: an environment variable, else the data
// folder's translation_sync.json ({"sheetAddress", "docs": {ID: doc}, "targetDir"}).
constexpr const char* kSyncSettingsFile = "translation_sync.json";

// Reads the file anew on each call, so an edit counts from the next lookup on. A missing,
// unreadable or malformed file gives an empty object, which lets callers look up fields without a
// test of their own.
Json SyncSettings() {
  const std::string path = engine::DataPath(kSyncSettingsFile);
  if (!engine::FileExists(path)) return Json::object();
  auto text = engine::FileReadText(path);
  if (!text) return Json::object();
  auto j = engine::JsonParse(*text);
  if (!j || !j->is_object()) {
    Log("translation: " + path + " is not an object of settings; ignored");
    return Json::object();
  }
  return *j;
}

std::string SyncSetting(const char* env, const char* field) {
  // A variable that is set but empty counts as not set, and the file's field is used instead.
  if (const char* v = std::getenv(env); v && *v) return v;
  return engine::JsonString(SyncSettings(), field, "");
}

// The sheet document of a language: the record's own, else the settings' "docs".
std::string SyncDoc(const Json& language) {
  std::string doc = engine::JsonString(language, "doc", "");
  if (!doc.empty()) return doc;
  // Held in a local because docs points into it and must stay valid for the lookup of the id.
  const Json settings = SyncSettings();
  const std::string id = engine::JsonString(language, "ID", "");
  if (const Json* docs = engine::JsonFind(settings, "docs"))
    return engine::JsonString(*docs, id, "");
  return "";
}


// Letters, digits and the few marks a key, a language or a document id is made of: what goes
// into a path or an address stays inside it.
bool PlainName(std::string_view text, std::string_view marks) {
  // all_of is true for an empty range, so an empty name has to be refused separately.
  if (text.empty()) return false;
  return std::all_of(text.begin(), text.end(), [&](char ch) {
    // isalnum is undefined for negative values, which a plain char can hold for bytes above 127;
    // hence the cast.
    return std::isalnum(static_cast<unsigned char>(ch)) || marks.find(ch) != std::string_view::npos;
  });
}
bool PlainKey(std::string_view key) { return PlainName(key, "_"); }
bool PlainLanguage(std::string_view id) { return PlainName(id, "_-") && id.size() <= 16; }

// Keeps empty pieces and returns at least one: "a|b|" split at "|" gives "a", "b" and "". The
// separator must not be empty, since from would then never advance and the loop would not end.
std::vector<std::string> Split(std::string_view text, std::string_view sep) {
  std::vector<std::string> pieces;
  std::size_t from = 0;
  for (;;) {
    const std::size_t at = text.find(sep, from);
    if (at == std::string_view::npos) {
      pieces.emplace_back(text.substr(from));
      return pieces;
    }
    pieces.emplace_back(text.substr(from, at - from));
    from = at + sep.size();
  }
}

std::string Without(std::string text, char drop) {
  text.erase(std::remove(text.begin(), text.end(), drop), text.end());
  return text;
}

// The folder the game reads its string files from.
std::string StringsDir() {
  std::string dir = engine::Options().stringsDir;
  if (dir.empty()) dir = engine::FindReadOnlyDir("strings");
  return dir;
}

// The file of a language's table of texts in `dir` (English's is the base table).
std::string TableFile(const std::string& dir, const std::string& id) {
  // "en" is stored in english.json and "de" in DE.json. The text file has no such exception:
  // English goes to EN.txt there.
  return dir + "/" + (id == "en" ? std::string("english") : string_upper(id)) + ".json";
}
std::string TextFile(const std::string& dir, const std::string& id) {
  return dir + "/" + string_upper(id) + ".txt";
}

// Titles one content list: each record's `field` becomes the text of its `idField`.
void TitleRecords(Json& list, const char* idField, const char* field, bool check) {
  auto title = [&](Json& record) {
    if (!record.is_object()) return;
    const Json* id = engine::JsonFind(record, idField);
    // Records without a string id stay as they are; the get_ref below relies on this test of the
    // type.
    if (!id || !id->is_string()) return;
    // The title's member first: adding it may move the others, the id among them. The id is
    // then read in place, with no copy of it per record.
    Json& slot = engine::JsonMember(record, field);
    id = engine::JsonFind(record, idField);
    const std::string_view key = id->get_ref<const std::string&>();
    const std::string_view text = StringView(key);
    if (check && text.find("(!)") != std::string_view::npos) Log(std::string(key));
    // Titled again with the same text on every language load: no new string then.
    if (!slot.is_string() || slot.get_ref<const std::string&>() != text)
      engine::JsonAssignText(slot, text);
  };
  if (list.is_array()) {
    for (Json& record : list) title(record);
  } else if (list.is_object()) {
    for (auto& [key, record] : list.items()) title(record);
  }
}

}  // namespace

Json Language(const std::string& id, const std::string& name, const std::string& doc,
              const std::string& font, const std::string& code, bool full) {
  return Json{{"ID", id},     {"name", name}, {"doc", doc},  {"request", -1},
              {"font", font}, {"code", code}, {"full", full}};
}

void LanguageAdd(const Json& language) {
  if (Config* c = GetConfig()) {
    if (!c->languages.is_array()) c->languages = Json::array();
    c->languages.push_back(language);
  }
}

// Returns a copy, so changing the result does not change the list. An unknown id gives a null
// Json, which TranslationLoad tests for.
Json LanguageById(std::string_view id) {
  Config* c = GetConfig();
  if (!c || !c->languages.is_array()) return nullptr;
  for (const Json& lang : c->languages)
    if (lang.is_object() && engine::JsonString(lang, "ID", "") == id) return lang;
  return nullptr;
}

std::string LanguageGetDefault() {
  std::string device;
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    // The name is copied out before the list is freed. The first preferred locale alone counts,
    // and just its language part: a device set to Canadian French is compared as "fr".
    if (locales[0].language) device = locales[0].language;
    SDL_free(locales);
  }
  device = string_lower(device);
  if (Config* c = GetConfig(); c && c->languages.is_array()) {
    for (const Json& lang : c->languages)
      if (engine::JsonString(lang, "code", "") == device)
        return engine::JsonString(lang, "ID", "en");
  }
  return "en";
}

void TranslationSetup() {
  Config* c = GetConfig();
  if (!c) return;
  c->strings = Json::object();
  c->languages = Json::array();
  // The English sheet's document is a setting: nothing of it is built in.
  std::string doc;
  if (const Json* docs = engine::JsonFind(SyncSettings(), "docs"))
    doc = engine::JsonString(*docs, "en", "");
  // SyncDoc prefers the doc in the record, so a value from this variable also wins over the
  // settings file during a sync.
  if (const char* v = std::getenv("FENNODRIP_SHEET_DOC_EN"); v && *v) doc = v;
  LanguageAdd(Language("en", "English", doc, "font_main", "en", true));
}

Json TranslationReadStrings(const std::string& id) {
  if (id == "en") return StringsEN();
  Json table = Json::object();
  // The id becomes part of a file name below. A refused id gives an empty table, with which
  // TranslationLoad shows the English text for each key.
  if (!PlainLanguage(id)) return table;
  const std::string dir = StringsDir();
  if (dir.empty()) return table;
  // A table of texts written by the sync stands for a built-in one.
  const std::string tableFile = TableFile(dir, id);
  if (engine::FileExists(tableFile)) return StringsLoadFile(tableFile);
  const std::string path = TextFile(dir, id);
  Log(path, true);
  auto text = engine::FileReadText(path);
  if (!text) return table;
  // Takes one line per round; a last line without a line break is read too, after which rest is
  // empty and the loop ends.
  for (std::string_view rest = *text; !rest.empty();) {
    const std::size_t end = rest.find('\n');
    const std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    // "PLAY|Jouer|" splits into "PLAY", "Jouer" and "". Pieces after the second are ignored, so a
    // carriage return behind the closing mark stays out of the text. A key that occurs twice keeps
    // its later text.
    const std::vector<std::string> pieces = Split(line, "|");
    if (pieces.size() >= 2) table[pieces[0]] = pieces[1];
  }
  return table;
}

// The result says whether the requested language was known, not whether texts were loaded: an
// unknown id loads English and still gives false. A value that is not a string is looked up as an
// empty id.
bool TranslationLoad(const Json& language) {
  Config* c = GetConfig();
  Json& strings = StringsTable();
  strings = Json::object();
  std::string id = language.is_string() ? language.get<std::string>() : std::string();
  Json record = LanguageById(id);
  const bool known = !record.is_null();
  if (!known) {
    Log("translation: no language \"" + id + "\"; English is shown");
    id = "en";
    record = LanguageById(id);
  }
  if (c) c->language = id;
  if (record.is_null()) return false;  // not even English: every key shows as itself
  engine::gfx::SetFont(engine::gfx::FontFind(engine::JsonString(record, "font", "font_main")));

  const Json english = TranslationReadStrings("en");
  const Json own = id == "en" ? Json() : TranslationReadStrings(id);
  // English decides which keys exist: a key found just in the other table is dropped, and a
  // translation that is absent, empty or not a string gives way to the English text.
  for (const auto& [key, base] : english.items()) {
    const Json* text = own.is_object() ? engine::JsonFind(own, key) : nullptr;
    if (!text || !text->is_string() || text->get_ref<const std::string&>().empty()) text = &base;
    if (!text->is_string()) continue;
    std::string value = text->get<std::string>();
    // In the tables "#" marks a line break, so "Ready#Go" is stored as two lines. This comes after
    // the choice of text and therefore applies to translations and English alike.
    std::replace(value.begin(), value.end(), '#', '\n');
    strings[key] = std::move(value);
  }
  // Has to come after the loop, because the titles are taken from the new texts.
  TranslateContent(false);
  return known;
}

void TranslateContent(bool check) {
  Config* c = GetConfig();
  if (!c) return;
  TitleRecords(c->items, "itemId", "itemTitle", check);
  // With check off here, keys already logged from items are not logged a second time.
  TitleRecords(c->itemStruct, "itemId", "itemTitle", false);  // the same records, by id
  TitleRecords(c->skills, "ID", "name", check);
  TitleRecords(c->features, "itemId", "itemTitle", check);
  TitleRecords(c->enemies, "enemyID", "enemyName", check);
}

std::string TranslationTargetDir() {
  // TranslationReadStrings looks in StringsDir, so files synced into a different target folder are
  // not picked up by it.
  std::string dir = SyncSetting("FENNODRIP_STRINGS_TARGET", "targetDir");
  if (dir.empty()) dir = StringsDir();
  return dir;
}

// Returns the id of the HTTP request, or -1 when a setting, the document or the sheet name rules
// the request out. TranslationsSync stores either value in the language record.
int TranslationRequestSheet(const std::string& doc, const std::string& sheet) {
  const std::string address = SyncSetting("FENNODRIP_SHEET_ADDRESS", "sheetAddress");
  if (address.empty()) {
    Log("translation: no sheet address set (sheetAddress in " + std::string(kSyncSettingsFile) +
        "); nothing requested");
    return -1;
  }
  if (!PlainName(doc, "-_") || !PlainLanguage(sheet)) {
    Log("translation: sheet \"" + sheet + "\" has no usable document id; nothing requested");
    return -1;
  }
  // Slashes at the end of the address are dropped, since the path appended afterwards begins with
  // its own.
  std::string url = address;
  while (!url.empty() && url.back() == '/') url.pop_back();
  url += "/spreadsheets/d/" + doc + "/gviz/tq?tqx=out:csv&sheet=" + string_upper(sheet);
  Log(url, true);
  return engine::HttpGet(url);
}

void TranslationsSync() {
  Config* c = GetConfig();
  if (!c || !c->languages.is_array()) return;
  for (Json& lang : c->languages) {
    if (!lang.is_object()) continue;
    const std::string id = engine::JsonString(lang, "ID", "");
    // This record is passed over and keeps the request value it already had.
    if (id == "ar") continue;
    // A later sync replaces the stored id, so a reply to the earlier request may no longer find
    // its language.
    lang["request"] = TranslationRequestSheet(SyncDoc(lang), id);
  }
}

// Drops line breaks anywhere in the text, not just at its ends; spaces stay.
std::string string_strip(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char ch : text)
    if (ch != '\r' && ch != '\n') out.push_back(ch);
  return out;
}

// The line "PLAY","Play","Jouer" is cut at each comma followed by a quote, and the leftover quotes
// are removed; piece 2 then pairs PLAY with Jouer. Lines with too few pieces still add an unfilled
// row, so that the row numbers TranslationSave logs keep step with the lines after the header.
std::vector<TranslationRow> TranslationParseRows(const std::string& text, int piece) {
  std::vector<TranslationRow> rows;
  const std::vector<std::string> lines = Split(text, "\n");
  for (std::size_t i = 1; i < lines.size(); ++i) {
    TranslationRow row;
    const std::vector<std::string> pieces = Split(lines[i], ",\"");
    if (static_cast<int>(pieces.size()) > piece) {
      row.filled = true;
      row.pair.first = string_strip(Without(pieces[0], '"'));
      row.pair.second = string_strip(Without(pieces[static_cast<std::size_t>(piece)], '"'));
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

void TranslationParse(const std::string& result, const Json& language) {
  // A record without an ID becomes "?", which TranslationSave refuses as a file name, so nothing
  // is written for it.
  const std::string id = engine::JsonString(language, "ID", "?");
  Log("TranslationParse: " + id + ", " + std::to_string(result.size()) + " bytes");
  // A sheet export is a header of quoted fields; anything else (an error page, a sign-in
  // page) is not a sheet, and the files that are there stay.
  const std::size_t start = result.find_first_not_of(" \t\r\n");
  if (start == std::string::npos || result[start] != '"' ||
      result.find('\n') == std::string::npos) {
    Log("translation: the reply for " + id + " is not a sheet; nothing written");
    return;
  }
  // The English text is taken from the piece right after the key, that of other languages from the
  // one after it.
  TranslationSave(id, TranslationParseRows(result.substr(start), id == "en" ? 1 : 2));
}

// Writes the table of texts that stands for a built-in table (the game's own strings format,
// every text escaped by the writer).
bool TranslationWriteScriptFile(const std::string& id, const Json& table) {
  // Does not create the folder; TranslationSave does that before calling.
  const std::string dir = TranslationTargetDir();
  if (dir.empty() || !PlainLanguage(id)) return false;
  const std::string path = TableFile(dir, id);
  Log("TranslationWriteScriptFile");
  Log("_path: " + path);
  return engine::FileWriteText(path, engine::JsonDump(table, 2) + "\n");
}

bool TranslationSave(const std::string& id, const std::vector<TranslationRow>& rows) {
  if (!PlainLanguage(id)) {
    Log("translation: language \"" + id + "\" cannot name a file; nothing written");
    return false;
  }
  const std::string dir = TranslationTargetDir();
  if (dir.empty()) {
    Log("translation: no folder to write " + id + " into; nothing written");
    return false;
  }
  std::string text;
  Json table = Json::object();
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const TranslationRow& row = rows[i];
    if (!row.filled) {
      Log("NOT A NARRAY row " + std::to_string(i + 1));
      continue;
    }
    const auto& [key, value] = row.pair;
    // A row without a text is left out, and TranslationLoad then falls back on English for that
    // key.
    if (key.empty() || value.empty()) continue;
    if (!PlainKey(key)) {
      Log("translation: " + id + ": row " + std::to_string(i + 1) + " has no usable key; skipped");
      continue;
    }
    // The file format has no escape for its separator.
    std::string safe = Without(value, '|');
    if (safe.size() != value.size()) Log("translation: " + id + ": \"|\" dropped from " + key);
    if (safe.empty()) continue;
    // For a repeated key the text file gets both lines while the table keeps the later text;
    // reading either one back gives the later text.
    text += key + "|" + safe + "|\n";
    table[key] = safe;
  }
  // Returning here leaves the files of an earlier sync in place.
  if (table.empty()) {
    Log("translation: the sheet for " + id + " has no rows; nothing written");
    return false;
  }
  const std::string path = TextFile(dir, id);
  Log("Saving translation to: " + path);
  engine::EnsureDir(dir);
  // Both writes are made before their results are combined, so a failed table does not keep the
  // text file from being written.
  const bool tableOk = TranslationWriteScriptFile(id, table);
  const bool textOk = engine::FileWriteText(path, text);
  return tableOk && textOk;
}

bool TranslationWriteKeys(const std::vector<std::string>& keys,
                          const std::vector<std::string>& texts) {
  const std::string dir = TranslationTargetDir();
  if (dir.empty()) return false;
  const std::string path = dir + "/string_keys.json";
  Log("TranslationWriteKeys");
  Log(path);
  // Data, not code: the key list with each text, last key first.
  Json table = Json::object();
  // The index is unsigned, so it is tested before it is lowered: three keys are visited as 2, 1,
  // 0. For a repeated key the earliest entry is assigned last and wins. Keys beyond the end of
  // texts get an empty text.
  for (std::size_t i = keys.size(); i-- > 0;) table[keys[i]] = i < texts.size() ? texts[i] : "";
  engine::EnsureDir(dir);
  return engine::FileWriteText(path, engine::JsonDump(table, 2) + "\n");
}

void TranslationParseKeyData(const std::string& result) {
  Log("TranslationParseKeyData: " + std::to_string(result.size()) + " bytes");
  const std::vector<std::string> lines = Split(result, "\n");
  // This count serves the log alone. The loop below also visits the empty last line, which yields
  // a single piece and is skipped.
  std::size_t count = lines.size();
  if (count > 0 && lines.back().empty()) --count;  // the line break that ends the text
  Log("ParseKeyData " + std::to_string(count));
  std::vector<std::string> keys;
  std::vector<std::string> texts;
  // Starts at 1 to pass the header line. Splitting at the quotes and comma between two fields
  // leaves one quote at the start of the key, which Without removes.
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::vector<std::string> pieces = Split(lines[i], "\",\"");
    if (pieces.size() < 2) continue;
    const std::string key = string_strip(Without(pieces[0], '"'));
    if (key.find("#REF!") != std::string::npos || !PlainKey(key)) continue;
    keys.push_back(key);
    texts.push_back(string_strip(Without(pieces[1], '"')));
  }
  // Without a usable key the existing string_keys.json stays untouched.
  if (!keys.empty()) TranslationWriteKeys(keys, texts);
}

Json LanguageByRequest(int requestId) {
  Config* c = GetConfig();
  // Records with no request sent hold -1, and a missing field is read as -1 too, so a negative id
  // would match a language that has no reply.
  if (requestId < 0 || !c || !c->languages.is_array()) return nullptr;
  for (const Json& lang : c->languages)
    if (lang.is_object() && engine::JsonNumber(lang, "request", -1) == requestId) return lang;
  return nullptr;
}
