#pragma once
// Languages and translation files. Until they exist the game speaks English only.
#include <string>

#include "engine/io/json.h"

using Json = engine::Json;

void TranslationSetup();
void TranslationLoad(const Json& language);
void TranslateContent(bool force);
void TranslationParse(const std::string& result, const Json& language);
void TranslationParseKeyData(const std::string& result);
// The language record whose request id is this one, or null.
Json LanguageByRequest(int requestId);
// Fetches the translation sheets and rewrites the language files (a developer key).
void TranslationsSync();
