/*
 * Builds the count texts around the list from plain numbers and captions, with the wording taken
 * from the translation table. The numbers go in as an array whose order must match the
 * placeholders {1}, {2} and {3}.
 */
#include "ui/applist/AppListCounts.h"

#include "foundation/text/TextShaping.h"
#include "ui/translation/TransTranslate.h"

TStatusLine UI_BuildStatusLine(const TAppListCounts& counts, std::span<const Text> checkedFilterCaptions) {
  TStatusLine line;
  // Both conditions are needed: a checked filter that hides nothing gives the short text. With 120
  // rows and 100 visible, the third value is 20.
  if (!checkedFilterCaptions.empty() && counts.Visible != counts.All) {
    line.Filters = u" - " + Trim(Trans_Translate(u"Filters:", u"Uninstaller.Filters")) + u" ";
    for (size_t i = 0; i < checkedFilterCaptions.size(); ++i)
      line.Filters += (i > 0 ? u", " : u"") + checkedFilterCaptions[i];
    const Text values[] = {IntToStr(counts.Selected), IntToStr(counts.Visible),
                           IntToStr(static_cast<int64_t>(counts.All) - counts.Visible)};
    line.Main = Trans_Translate(u"{1} selected out of {2} - {3} items hidden with filters",
                                u"Uninstaller.selected-with-filters", values);
  } else {
    const Text values[] = {IntToStr(counts.Selected), IntToStr(counts.Visible)};
    line.Main = Trans_Translate(u"{1} selected out of {2}", u"Uninstaller.selected-counts", values);
  }
  return line;
}

Text CaptionWithCount(TextView caption, int64_t count) {
  const size_t bracket = caption.find(u" (");
  // A bracket at the very start is kept, as cutting there would leave no caption.
  const TextView bare = bracket != TextView::npos && bracket > 0 ? caption.substr(0, bracket) : caption;
  return Trim(bare) + u" (" + IntToStr(count) + u")";
}

Text TopBarCountCaption(TextView lead, int32_t checked, int32_t total, bool wide) {
  Text counts = IntToStr(checked) + u" / " + IntToStr(total);
  return wide ? Text(lead) + u" " + counts : counts;
}
