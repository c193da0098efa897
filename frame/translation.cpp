#include "frame/translation.h"

#include "frame/standin.h"

void TranslationSetup() { StandIn("TranslationSetup"); }
void TranslationLoad(const Json&) { StandIn("TranslationLoad"); }
void TranslateContent(bool) { StandIn("TranslateContent"); }
void TranslationParse(const std::string&, const Json&) { StandIn("TranslationParse"); }
void TranslationParseKeyData(const std::string&) { StandIn("TranslationParseKeyData"); }
Json LanguageByRequest(int) { return nullptr; }
