/*
 * Normalises a key part, then takes its id from the memo or computes and stores it.
 */
#include "ui/translation/TransKeyToId.h"

#include "foundation/runtime/ProcessMessagesThrottled.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/TextHash.h"
#include "ui/translation/TransCaches.h"
#include "ui/translation/TransKeyId.h"

Text Trans_KeyToId(TextView keyPart) {
  ProcessMessagesThrottled(u"Trans_KeyToId");
  const Text key = FastTrimLowerCase(keyPart);
  Text id;
  if (GLOB_TransHashesCache && GLOB_TransHashesCache->TryGetValue(key, id) && !id.empty()) return id;
  // The hash is taken of the normalised key, so " Title " and "title" share one id.
  id = Trans_KeyIdFromHash(key, TextHash32(key));
  if (GLOB_TransHashesCache) GLOB_TransHashesCache->AddValue(key, id);
  return id;
}
