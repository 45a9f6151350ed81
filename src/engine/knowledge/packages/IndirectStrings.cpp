/*
 * Turns a Store package's resource reference into the text it stands for. One entry point derives
 * a resource name and its kind from the reference alone and passes them to the other, which can
 * also be called directly. That one normalises the reference, builds one key from package and kind
 * and one from package and resource name, and asks the platform once three look-ups have missed.
 */
#include "engine/knowledge/packages/IndirectStrings.h"

#include <exception>

#include "engine/knowledge/globals/InstalledAppsHelper.h"
#include "foundation/runtime/ProcessMessagesThrottled.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/CharClass.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/TextShaping.h"
#include "platform/Machine.h"

namespace {

constexpr int32_t kMaxResName = 255;
constexpr size_t kMaxResult = 254;  // what a buffer of 255 holds with its terminator

bool IsPackageReference(TextView ref) {
  return !FastStartsText(u"ms-resource", ref) &&
         (FastContainsText(u"_neutral", ref) || FastContainsText(u"_x", ref));
}

// The publisher endings are tested before the name endings because "PublisherDisplayName" also
// holds "Name" and would otherwise count as "AppName".
Text KindOf(TextView resName) {
  if (FastEndsText(u".png", resName) || FastContainsText(u"icon", resName)) return u"Icon";
  const Text pubEnds[] = {u"PublisherDisplayName", u"PublisherName", u"VendorName"};
  if (FastEndsWithAnyText(TextList(pubEnds), resName) || FastContainsText(u"Publisher", resName) ||
      FastContainsText(u"vender", resName))
    return u"AppPub";
  const Text nameEnds[] = {u"Title", u"Name", u"description", u"package"};
  if (FastEndsWithAnyText(TextList(nameEnds), resName) || FastContainsText(u"Name", resName)) return u"AppName";
  return Text();
}

// Cut before the first `marker` found from position 5 on, when it stands after position 5.
Text CutAtMarkerAfterFive(Text text, TextView marker) {
  const int32_t at = FastPosText(marker, text, 5);
  return at > 5 ? Trim(Copy(text, 1, at - 1)) : text;
}

// A failed status and a thrown std::exception both end as empty text, which the caller stores as a
// failure.
Text AskPlatform(const Text& source) {
  try {
    std::u16string text;
    if (platform::Current().resourceStrings().LoadIndirect(source, text) != platform::Status::Ok) return Text();
    if (text.size() > kMaxResult) text.resize(kMaxResult);
    return Trim(text);
  } catch (const std::exception&) {
    return Text();
  }
}

}  // namespace

Text ResolveAppxResourceString(TextView Ref) {
  ProcessMessagesThrottled(u"ResolveAppxResourceString");
  if (!IsPackageReference(Ref)) return Text();
  // The searches answer 0 or -1 for "not found".
  int32_t at = FastLastPosText(u"/Files/", Ref);
  if (at <= 0) at = FastLastPosText(u"/Resources/", Ref);
  if (at <= 0) {
    const int32_t scheme = FastLastPosText(u"://", Ref);
    if (scheme > 0) at = FastPosText(u"/", Ref, scheme + 3);
  }
  if (at <= 0) return Text();
  Text resName = Copy(Ref, at, kMaxResName);
  if (resName.size() <= 4) return Text();
  if (resName.back() == u'}') resName.pop_back();
  if (resName.empty() || !IsLetter(resName.back())) return Text();
  return ResolveIndirectString(Ref, resName, KindOf(resName));
}

Text ResolveIndirectString(TextView Ref, TextView ResName, TextView Kind) {
  ProcessMessagesThrottled(u"ResolveIndirectString");
  if (Ref.size() <= 7 || !IsPackageReference(Ref)) return Text();

  Text source = Trim(Ref);
  if (const size_t bang = source.find(u'!'); bang != Text::npos) source = Trim(source.substr(0, bang));
  if (!FastStartsText(u"@{", source)) source = u"@{" + source;
  // Comes after the cut at "!", which may have taken the closing brace with it.
  if (!FastEndsText(u"}", source)) source += u'}';

  Text package = FastTrimLowerCase(CopyFrom(source, 3));
  package = CutAtMarkerAfterFive(package, u"?");
  package = CutAtMarkerAfterFive(package, u"_");

  const Text byKind = package + u":" + FastTrimLowerCase(Kind);
  const Text byRef = package + Text(ResName);
  Text answer;
  if (GLOB_BuiltinWinMsResData->TryGetValue(byKind, answer)) return answer;
  if (GLOB_MSResStrCache2->TryGetValue(byKind, answer)) return answer;
  if (GLOB_MSResStrCache1->TryGetValue(byRef, answer)) return answer;

  answer = AskPlatform(source);
  // An empty answer is kept under the resource's key to spare a second platform call, but not
  // under the kind's key, where it would hide the answer of another resource of the same package.
  GLOB_MSResStrCache1->AddValue(byRef, answer);
  if (!answer.empty()) GLOB_MSResStrCache2->AddValue(byKind, answer);
  return answer;
}
