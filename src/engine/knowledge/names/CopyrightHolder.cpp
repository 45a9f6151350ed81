#include "engine/knowledge/names/CopyrightHolder.h"

#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/TextShaping.h"

namespace {

// The trimmed text before the first occurrence of `marker` (ignoring case).
Text CutBefore(TextView text, TextView marker) {
  const int32_t at = FastPosText(marker, text);
  return Trim(at > 0 ? TextView(text).substr(0, static_cast<size_t>(at - 1)) : text);
}

Text RemoveFirst(TextView text, TextView marker) {
  const int32_t at = FastPosText(marker, text);
  if (at <= 0) return Text(text);
  Text r(text);
  r.erase(static_cast<size_t>(at - 1), marker.size());
  return r;
}

}  // namespace

Text ExtractPublisherFromCopyright(TextView text) {
  Text r = RemoveFirst(RemoveFirst(Trim(text), u"\u00A9"), u"(c)");
  r = Trim(TrimCharsFromEnds(Trim(r), u" ,.", false, false));
  // The blank after a leading "Copyright".
  const size_t blank = r.size() > 9 ? r.find(u' ', 9) : Text::npos;
  if (blank == Text::npos) return Text();
  r = Trim(TrimCharsFromEnds(TextView(r).substr(blank + 1), u" -", false, false));
  r = CutBefore(r, u", ");
  // Only the end is trimmed here. It must come before the year search: in "Foo Ltd 2020" that
  // search would find the year after a blank and drop the name with it.
  r = Trim(TrimCharsFromEnds(r, u" 0123456789-,.", true, false));
  r = CutBefore(r, u"</");
  // A year of this century with whatever precedes it.
  if (const int32_t year = FastPosText(u"20", r); year > 0) {
    const char16_t before = CharAt(r, year - 1);
    // "1998-2004 Foo Ltd" has "20" at 6 after a dash, so copying from 10 leaves "Foo Ltd".
    if (year == 1 || before == u' ' || before == u'-') r = Trim(CopyFrom(r, year + 4));
  }
  r = Trim(TrimCharsFromEnds(r, u" -", false, false));
  const Text first = GetFirstWord(r);
  if (Length(first) == 4 && StrToIntDef(first, 0) > 0) r = Trim(CopyFrom(r, 5));
  r = CutBefore(CutBefore(r, u" - "), u", ");
  for (TextView web : {u"http:", u"https:", u"www."}) r = CutBefore(r, web);
  return r;
}
