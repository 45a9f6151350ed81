// The progress lines a long batch script prints while it runs.
#include <cstdio>

#include "foundation/runtime/ProcessMessagesThrottled.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/TextShaping.h"
#include "removal/review/ShowDataModel.h"
#include "removal/scripts/BatchScript.h"

namespace {

constexpr TextView kEchoPumpTag = u"TShowDataForm.AddProgressEchoRows";
// Rows before this one are the header's and stay.
constexpr int32_t kFirstProgressRow = 20;

// The percentage with exactly two decimals.
Text Percent(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.2f", value);
  return Text(buffer, buffer + std::char_traits<char>::length(buffer));
}

// The result is a view into `row` and must not be used after that row is changed or deleted.
TextView WithoutBlanksAndAt(TextView row) {
  size_t first = 0, last = row.size();
  auto stripped = [](char16_t c) { return c <= 32 || c == u'@'; };
  while (first < last && stripped(row[first])) ++first;
  while (last > first && stripped(row[last - 1])) --last;
  return row.substr(first, last - first);
}

}  // namespace

// Blank rows and earlier echo rows from row 20 on are removed first, so a repeated call does not
// pile up progress lines. That walk runs backwards so that a deletion does not shift rows still to
// be looked at.
void TShowDataModel::AddProgressEchoRows(TStringList& BatRows) {
  ProcessMessagesThrottled(kEchoPumpTag);
  if (BatRows.Count() < kFirstProgressRow) return;
  for (int32_t i = BatRows.Count() - 1; i >= kFirstProgressRow; --i) {
    const TextView stripped = WithoutBlanksAndAt(BatRows[i]);
    if (stripped.empty() || FastStartsText(u"echo", stripped)) BatRows.Delete(i);
  }
  const Text text =
      BatchEchoText(Tr(u"Removing data relating to the uninstalled software...", u"uninstaller.removing-data"));
  // One line per hundredth of the rows, but at least 10 rows apart. With 250 rows the step is 10
  // and the first line goes in at row 20 as 8.00%; each insertion lengthens the list, so the next
  // is 30 of 251, 11.95%.
  const int32_t step = std::max(BatRows.Count() / 100, 10);
  int32_t position = (kFirstProgressRow + step - 1) / step * step;
  while (position <= BatRows.Count() - kFirstProgressRow) {
    const double percent = 100.0 * position / BatRows.Count();
    // The doubled percent sign prints as one when the script runs.
    BatRows.Insert(position, u"@echo " + text + u" " + Percent(percent) + u"%%");
    position += step;
  }
  BatRows.Insert(position - step + 1, u"@echo " + text + u" 100.00%%");
}
