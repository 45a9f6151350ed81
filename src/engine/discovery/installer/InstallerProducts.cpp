// The installer's product, feature and dependency keys.
#include <algorithm>
#include <iterator>
#include <unordered_set>
#include <vector>

#include "engine/discovery/installer/InstallerPasses.h"
#include "engine/discovery/passes/PassRegistry.h"
#include "engine/discovery/registry/RegistryPass.h"
#include "engine/knowledge/facts/RegPathExistence.h"
#include "engine/knowledge/globals/EngineGlobals.h"
#include "engine/knowledge/globals/ScanMode.h"
#include "engine/knowledge/paths/EnvironmentExpansion.h"
#include "engine/model/index/AppIndex.h"
#include "engine/model/record/App.h"
#include "foundation/runtime/ProcessMessagesThrottled.h"
#include "foundation/search/FastStringSearchUtils.h"
#include "foundation/text/FastStringCaseUtils.h"
#include "foundation/text/TextShaping.h"

namespace {

using platform::RegRoot;

constexpr int32_t kShortestProductCode = 16;
constexpr int32_t kShortestFeature = 3;
// Compared with the number of all values under the feature key, skipped ones included: three taken
// features and two generic ones make five, so that key is not offered.
constexpr int32_t kMostFeaturesOfOneProgram = 4;

const TRegPassKey kProductKeys[] = {{RegRoot::CurrentUser, u"Software\\Microsoft\\Installer\\Products\\", true},
                                    {RegRoot::ClassesRoot, u"Installer\\Products\\", true}};
const TRegPassKey kDependencyKeys[] = {
    {RegRoot::ClassesRoot, u"Installer\\Dependencies\\", true},
    {RegRoot::Users, u".DEFAULT\\Software\\Classes\\Installer\\Dependencies\\", false}};
const TRegPassKey kFeatureKeys[] = {{RegRoot::ClassesRoot, u"Installer\\Features\\", true},
                                    {RegRoot::Users, u".DEFAULT\\Software\\Classes\\Installer\\Features\\", false}};

// Such a feature is not offered, and its presence also keeps the whole feature key from being
// offered. The generic lists below skip just the feature itself.
const Text kSystemFeatureStarts[] = {u"ms-", u"Microsoft", u"windows"};
const Text kGenericFeatures[] = {u"MainFeature", u"DefaultFeature", u"Provider", u"Servicing_Key"};
// Asked after kSystemFeatureStarts: "windows-tools" has already marked the list as a system one
// there, while "winhelp" is merely skipped here.
const Text kGenericFeatureStarts[] = {u"common", u"ms_", u"vc_", u"win", u"gm_"};
const Text kGenericFeatureEnds[] = {u"_id", u"_enu"};

// The product's other installer keys, by the order of their CallerIDs.
struct TProductKeyPlace {
  RegRoot FRoot;
  const char16_t* FPath;
  // Ends in a backslash, since TieProduct appends the product code directly.
  const char16_t* FPrefix;  // the path as items write it
  const char16_t* FCallerID;
};
// A place's index here is also the index of its listing in TProductPlaceListings. It must name the
// same key in FPath and FPrefix, because the first is listed and the second is looked up and
// stored.
const TProductKeyPlace kProductKeyPlaces[] = {
    {RegRoot::CurrentUser, u"SOFTWARE\\Microsoft\\Installer\\Features",
     u"HKEY_CURRENT_USER\\SOFTWARE\\Microsoft\\Installer\\Features\\", u"FindApps_Registry_Installer_Products-2"},
    {RegRoot::CurrentUser, u"SOFTWARE\\Microsoft\\Installer\\Products",
     u"HKEY_CURRENT_USER\\SOFTWARE\\Microsoft\\Installer\\Products\\", u"FindApps_Registry_Installer_Products-3"},
    {RegRoot::LocalMachine, u"SOFTWARE\\Microsoft\\Installer\\Features",
     u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Installer\\Features\\", u"FindApps_Registry_Installer_Products-4"},
    {RegRoot::LocalMachine, u"SOFTWARE\\Microsoft\\Installer\\Products",
     u"HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Installer\\Products\\", u"FindApps_Registry_Installer_Products-5"},
};

bool IsAsciiText(TextView text) {
  return std::all_of(text.begin(), text.end(), [](char16_t c) { return c < 0x80; });
}

// The subkeys of each product key place, listed once per run: most places
// hold few products or none, and probing each product's key in each would
// cost the registry's server a call per product and place. One run's
// listings; not safe across threads.
class TProductPlaceListings {
 public:
  TProductPlaceListings() {
    for (const TProductKeyPlace& place : kProductKeyPlaces) {
      TListing& listing = FListings.emplace_back();
      std::vector<std::u16string> names;
      // The names are usable only when this status is Ok. MayHold asks for the status first, so a
      // listing that broke off halfway cannot rule out a product.
      listing.FStatus = GLOB_Registry->EnumSubKeys(place.FRoot, place.FPath, names);
      for (const Text& name : names) {
        // A name beyond ASCII is not kept, as lower-casing it might not match the registry's own
        // case folding. The flag then makes MayHold answer true for this place whatever the code.
        if (IsAsciiText(name))
          listing.FLowerNames.insert(FastLowerCase(name));
        else
          listing.FOtherNames = true;
      }
    }
  }
  // Whether the place may hold the product's key: a failed listing rules
  // nothing out, nor do names that fold beyond ASCII.
  bool MayHold(size_t place, TextView code) const {
    const TListing& listing = FListings[place];
    // NotFound means the place's key does not exist, so no product can be under it. After another
    // failure, such as a denied access, the answer is true and the caller has to look for the key
    // itself.
    if (listing.FStatus != platform::Status::Ok) return listing.FStatus != platform::Status::NotFound;
    return !IsAsciiText(code) || listing.FOtherNames || listing.FLowerNames.count(FastLowerCase(code)) > 0;
  }

 private:
  struct TListing {
    platform::Status FStatus = platform::Status::NotFound;
    std::unordered_set<Text> FLowerNames;
    bool FOtherNames = false;
  };
  std::vector<TListing> FListings;
};

// Ties a product to the program found by its ProductName, then adds the product's keys in the
// other places to that program. Products with a short code, no readable name or no matching
// program are left alone, without an entry in GLOB_AllInstallerProductIDs.
void TieProduct(const TRegSubKey& product, const TProductPlaceListings& places) {
  const Text& code = product.FName;
  if (Length(code) < kShortestProductCode) return;
  platform::RegValue value;
  if (GLOB_Registry->ReadValue(product.FRoot, product.Path(), u"ProductName", value) != platform::Status::Ok) return;
  const Text name = CleanRegValuePath(RegValueTextView(value));
  if (Length(name) < 3) return;
  TApp* app = FindApp_ByName(name, u"");
  // The same code can turn up under both roots of kProductKeys, so a program that already has this
  // code is accepted again. One that has a different code keeps it, and this product is not tied.
  if (!app || !(app->InstallerProductID().empty() || FastSameText(app->InstallerProductID(), code))) return;
  // Entered only once the program is certain: the component pass takes a client product found here
  // as owned and looks up the program by this ID.
  GLOB_AllInstallerProductIDs->AddValue(FastLowerCase(code), app->AppID());
  app->SetInstallerProductID(code);
  {
    // The inner block ends the just-read mark before the loop below, whose keys have not been read
    // here.
    const Text item = product.Item();
    const TRegItemJustRead read(item);
    app->AddData(item, TPathType::ptRegKey, u"FindApps_Registry_Installer_Products-1", false);
  }
  for (size_t i = 0; i < std::size(kProductKeyPlaces); ++i) {
    // A true answer only means "perhaps", so the existence check below still decides. A false one
    // saves that check.
    if (!places.MayHold(i, code)) continue;
    const Text key = Text(kProductKeyPlaces[i].FPrefix) + code + u"\\";
    if (RegPathExistsCached(key)) app->AddData(key, TPathType::ptRegKey, kProductKeyPlaces[i].FCallerID, false);
  }
}

void OfferDependency(const TRegSubKey& dependency) {
  const Text raw = ReadKeyText(dependency.FRoot, dependency.Path(), u"DisplayName");
  if (raw.empty()) return;
  const Text name = CleanRegValuePath(raw);
  // Cleaned and raw text are tested as one string, so a marker that the cleaning took away still
  // rejects the dependency.
  if (name.empty() || GLOB_MSWindowsMarkers->HasMatch(name + raw)) return;
  OfferRegItem(raw, name, dependency.Item(), TPathType::ptRegKey, TDataType::dtAppName,
               u"FindApps_Registry_Installer_Dependencies");
}

bool IsGenericFeature(TextView name) {
  return FastSameTextAny(name, kGenericFeatures) || FastStartsWithAnyText(kGenericFeatureStarts, name) ||
         FastEndsWithAnyText(kGenericFeatureEnds, name);
}

// A product's features: each to the owner of its name or value; the product's
// feature key to the one owner of a short, wholly owned, non-Windows list.
void OfferFeatures(const TRegSubKey& product) {
  const Text keyItem = product.Item();
  const std::vector<platform::RegValue> features = KeyValues(product.FRoot, product.Path());
  bool system = false;
  bool anyTaken = false;
  // The owner term shared by the features taken so far. Empty after a first take means that they
  // disagreed.
  Text common;
  Text item;  // one room for every feature's item
  for (const platform::RegValue& feature : features) {
    // Length, system and generic tests all use the trimmed name, so blanks around a name cannot
    // hide its start or end.
    const TextView name = TrimmedView(feature.name);
    if (Length(name) < kShortestFeature) continue;
    if (FastStartsWithAnyText(kSystemFeatureStarts, name)) {
      system = true;
      continue;
    }
    if (IsGenericFeature(name)) continue;
    RegValueItemInto(item, keyItem, name);
    // The item names the value as read unless its name was trimmed.
    const auto offer = name.size() == feature.name.size() ? OfferReadRegItem : OfferRegItem;
    // A view of the name or of `data`, which outlives its use below.
    TextView taken;
    Text data;
    if (offer(name, name, item, TPathType::ptRegEntry, TDataType::dtAppName, u"FindApps_Registry_Installer_Features-1")) {
      taken = name;
    } else {
      // The value's text is tried only when nobody took the name. With "Core" and "Help" both
      // holding "Editor Suite", and neither name taken but both texts taken, the common term
      // becomes "Editor Suite".
      data = CleanRegValuePath(RegValueTextView(feature));
      if (!data.empty() && offer(data, data, item, TPathType::ptRegEntry, TDataType::dtAppName,
                                 u"FindApps_Registry_Installer_Features-2"))
        taken = data;
    }
    if (taken.empty()) continue;
    // A disagreement is final: "Editor", "Viewer", "Editor" gives "Editor", then empty, and stays
    // empty, because anyTaken bars a new first assignment and a taken term is not empty.
    if (!anyTaken) common = taken;
    else if (!FastSameText(common, taken)) common.clear();
    anyTaken = true;
  }
  // The limit counts all values as read, so a long list is refused even if its taken features
  // agree. One system feature is enough to refuse the key too.
  if (!system && anyTaken && !common.empty() && static_cast<int32_t>(features.size()) <= kMostFeaturesOfOneProgram)
    OfferReadRegItem(common, common, keyItem, TPathType::ptRegKey, TDataType::dtAppName,
                     u"FindApps_Registry_Installer_Features-3");
}

// Each product while the scan stays a normal one.
template <typename Read>
void ReadProducts(std::span<const TRegPassKey> table, TextView callerID, Read read) {
  if (!IsNormalScanMode()) return;
  ForEachRegSubKey(table, [&](const TRegSubKey& key) {
    // Asked again before each key, so a change of mode during the walk stops it at the next key.
    if (!IsNormalScanMode()) return false;
    ProcessMessagesThrottled(callerID);
    read(key);
    return true;
  });
}

}  // namespace

void FindApps_Registry_Installer_Products() {
  // ReadProducts asks this as well, but the listings below enumerate four registry keys as soon as
  // they are constructed, which would be wasted work outside a normal scan.
  if (!IsNormalScanMode()) return;
  const TProductPlaceListings places;
  ReadProducts(kProductKeys, u"FindApps_Registry_Installer_Products",
               [&places](const TRegSubKey& product) { TieProduct(product, places); });
}

void FindApps_Registry_Installer_Dependencies() {
  ReadProducts(kDependencyKeys, u"FindApps_Registry_Installer_Dependencies", OfferDependency);
}

void FindApps_Registry_Installer_Features() {
  ReadProducts(kFeatureKeys, u"FindApps_Registry_Installer_Features", OfferFeatures);
}
