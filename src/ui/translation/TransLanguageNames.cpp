/*
 * Holds the built-in languages' names and turns an English name into its saved form. The loader
 * looks for that form in brackets as a section header, so a changed spelling no longer finds its
 * texts.
 */
#include "ui/translation/TransLanguageNames.h"

// The count is fixed in the header: a row too many does not compile, a row too few leaves an empty
// name at the end.
const std::array<TTransLanguageName, TransLanguageCount> Trans_LanguageNames = {{
    {u"Chinese Simplified", u"简体中文"},
    {u"Chinese Traditional", u"繁體中文"},
    {u"Czech", u"Čeština"},
    {u"Danish", u"Dansk"},
    {u"Dutch", u"Nederlands"},
    {u"English", u"English"},
    {u"Filipino", u"Filipino"},
    {u"Finnish", u"Suomi"},
    {u"French", u"Français"},
    {u"German", u"Deutsch"},
    {u"Greek", u"Ελληνικά"},
    {u"Hindi", u"हिन्दी"},
    {u"Hungarian", u"Magyar"},
    {u"Indonesian", u"Bahasa Indonesia"},
    {u"Italian", u"Italiano"},
    {u"Japanese", u"日本語"},
    {u"Korean", u"한국어"},
    {u"Malay", u"Melayu"},
    {u"Norwegian", u"Norsk"},
    {u"Polish", u"Polski"},
    {u"Portuguese", u"Português"},
    {u"Romanian", u"Română"},
    {u"Slovak", u"Slovenský"},
    {u"Spanish", u"Español"},
    {u"Swedish", u"Svenska"},
    {u"Thai", u"ภาษาไทย"},
    {u"Turkish", u"Türkçe"},
    {u"Ukrainian", u"український"},
    {u"Vietnamese", u"Tiếng Việt"},
}};

Text Trans_SavedLanguageName(TextView englishName) {
  Text saved(englishName);
  for (char16_t& c : saved)
    if (c == u' ') c = u'_';
  return saved;
}
