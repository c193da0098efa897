#include "frame/translation.h"

#include "frame/config.h"
#include "frame/log.h"
#include "frame/standin.h"
#include "frame/strings.h"

void TranslationSetup() { StandIn("TranslationSetup"); }
// English only until translation files are read: the table comes from strings/english.json.
void TranslationLoad(const Json&) {
  StandIn("TranslationLoad");
  if (Config* c = GetConfig()) c->strings = StringsEN();
}
void TranslateContent(bool) { StandIn("TranslateContent"); }
void TranslationParse(const std::string& result, const Json& language) {
  StandIn("TranslationParse");
  Log("TranslationParse: " + engine::JsonString(language, "ID", "?") + ", " +
      std::to_string(result.size()) + " bytes");
}
void TranslationParseKeyData(const std::string& result) {
  StandIn("TranslationParseKeyData");
  Log("TranslationParseKeyData: " + std::to_string(result.size()) + " bytes");
}
Json LanguageByRequest(int requestId) {
  Config* c = GetConfig();
  if (!c || !c->languages.is_array()) return nullptr;
  for (const Json& lang : c->languages)
    if (lang.is_object() && engine::JsonNumber(lang, "request", -1) == requestId) return lang;
  return nullptr;
}
void TranslationsSync() { StandIn("TranslationsSync"); }
