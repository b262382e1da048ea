/*
 * Fetches the ad configuration, an XML document, and distributes its contents to the mediation and
 * the promotion popup. onStart calls seturl, which requests the document if the device is online;
 * WaitForRequest then passes the body to configureFrom, which logs, parses and keeps it, and
 * getIDs applies its IDs elements. A failed download leads to setUpOffline instead, while a
 * malformed document changes nothing. The AdsSequence and the popup are looked up when the data is
 * applied, so they must exist by then.
 */
#include "ads/reader.h"

#include <algorithm>
#include <cctype>

#include "ads/ads_sequence.h"
#include "ads/pass_counter.h"
#include "ads/promo_image.h"
#include "platform/engine/runtime.h"
#include "platform/net/reachability.h"
#include "platform/net/xml_document.h"

namespace sniper {

namespace {

// The document's identifier attributes, by identifier index (0 to 12).
constexpr std::array<const char*, 13> kIdAttributes = {
    "AdmobInterstitialAdUnitID", "AdmobRewardedVideoAdUnitID", "AdmobBannerAdUnitID",
    "AdmobNativeAdUnitID",       "ApplovinID",                 "UnityadsAppID",
    "StartappApplicationId",     "FacebookInterstitialUnitId", "FacebookRewardedUnitId",
    "FacebookNativeId",          "FacebookBannerId",           "ChartboostAppID",
    "ChartboostAppSignature",
};

// The interstitial lists, by attribute and slot.
constexpr std::pair<const char*, int> kInterstitialSlots[] = {
    {"MainMenu", 0}, {"OnSuccess", 1}, {"OnFailure", 2}, {"LoadingScene1", 4}};

// The value of this attribute is masked in the log. The spelling must match the last entry of
// kIdAttributes, which is the name the value is read by.
constexpr std::string_view kSecretAttribute = "ChartboostAppSignature";
constexpr std::string_view kRedacted = "(redacted)";

// The document last parsed in a runtime, and its root.
struct ConfigDocument {
  explicit ConfigDocument(engine::Runtime&) {}
  // Null until a first well-formed document arrives; a malformed one leaves the previous document
  // in place.
  std::shared_ptr<const pugi::xml_document> document;
};

// The document's address from the settings.
std::string configurationUrl(const engine::Settings& settings) {
  std::string base = settings.text("config_base_url");
  const std::string package = settings.text("package_id");  // an identifier: it cannot change the path
  // A base ending in "/conf" gives "/conf/AdsXML/", then the package and ".xml". An empty base
  // leaves a bare relative path.
  if (!base.empty() && base.back() != '/') base += '/';
  return base + "AdsXML/" + package + ".xml";
}

}  // namespace

// Gives one item more than there are commas, so positions in parallel lists stay aligned. "a,,b"
// yields "a", "" and "b", and an empty text yields a single empty item, not an empty list. Blanks
// around an item are kept.
std::vector<std::string> splitList(std::string_view list) {
  std::vector<std::string> items;
  size_t start = 0;
  for (;;) {
    const size_t comma = list.find(',', start);
    items.emplace_back(list.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
    if (comma == std::string_view::npos) return items;
    start = comma + 1;
  }
}

// Works on the raw text, not on parsed XML, so it also covers documents that turn out to be
// malformed. For ChartboostAppSignature="abc" the name is 22 characters long, the value starts at
// 24 and the closing quote is at 27: the first 24 characters are copied, the mask is added, and
// copying resumes at 27 with the quote.
std::string redactSecrets(std::string_view document) {
  std::string out;
  size_t from = 0;
  size_t at = 0;
  while ((at = document.find(kSecretAttribute, at)) != std::string_view::npos) {
    size_t p = at + kSecretAttribute.size();
    // The cast to unsigned char matters because isspace is undefined for negative values, which
    // bytes above 127 can be where char is signed.
    auto skipBlanks = [&] {
      while (p < document.size() && std::isspace(static_cast<unsigned char>(document[p]))) ++p;
    };
    skipBlanks();
    const bool assigned = p < document.size() && document[p] == '=';
    if (assigned) ++p;
    skipBlanks();
    if (!assigned || p >= document.size() || (document[p] != '"' && document[p] != '\'')) {
      // The name appears here without a quoted value. Only the search moves on; from stays, so
      // this stretch is copied unchanged with the next piece.
      at = p;
      continue;
    }
    // Up to the closing quote, or to the end of a document cut short inside the value.
    const size_t open = p + 1;
    const size_t close = std::min(document.find(document[p], open), document.size());
    out.append(document.substr(from, open - from)).append(kRedacted);
    from = at = close;
  }
  out.append(document.substr(from));
  return out;
}

// The node is a handle into the stored document and owns nothing, so it must not be used after
// configureFrom has replaced that document. Without a document it is a null node, which has no
// children to visit.
pugi::xml_node Reader::xmlObj(engine::Runtime& rt) {
  const auto& doc = rt.service<ConfigDocument>().document;
  return doc ? doc->document_element() : pugi::xml_node();
}

void Reader::onStart() {
  seturl();
  // The response cannot arrive before a later frame, so the array is fresh when it is filled.
  Adids = {};
}

void Reader::seturl() {
  engine::Runtime& rt = runtime();
  auto ads = AdsSequence::instance(rt);
  url = configurationUrl(rt.settings());
  limits_ = net::httpLimits(rt.settings(), "config_max_bytes");
  if (rt.service<net::NetworkState>().reachability() != net::Reachability::NotReachable) {
    SendRequest();
    if (ads) ads->NoInternet = false;
  } else {
    // Nothing is downloaded on this path, but a pass is still counted as started and ended, so
    // whoever waits for the reader to finish does not wait forever.
    PassInFlight pass(rt.service<Passes<Reader>>());
    rt.log().info("Internet Not Available...");
    if (ads) ads->NoInternet = true;
  }
}

void Reader::SendRequest() {
  startRoutine(WaitForRequest(runtime().service<net::HttpClient>().get(url, limits_)));
}

engine::Routine Reader::WaitForRequest(std::shared_ptr<const net::Download> www) {
  engine::Runtime& rt = runtime();
  PassInFlight pass(rt.service<Passes<Reader>>());
  // Waiting a frame first, even if the download has already finished, keeps the document from
  // being applied inside the call that requested it. onStart relies on this when it clears Adids
  // after seturl.
  co_await engine::NextFrame{};
  co_await net::finished(*www);
  if (www->failed()) {
    rt.log().info("Error");
    // Running without a configuration server is a choice (the default), not a fault.
    const bool serverSet = !rt.settings().text("config_base_url").empty();
    rt.log().write(serverSet ? engine::LogLevel::Warning : engine::LogLevel::Info,
                   "Reader: the ad configuration could not be downloaded from " + www->url() + ": " + www->error() +
                       (serverSet ? "" : " (no configuration server: config_base_url is empty)"));
    setUpOffline();
    co_return;
  }
  configureFrom(www->body(), www->url());
}

void Reader::configureFrom(std::string_view body, const std::string& origin) {
  engine::Runtime& rt = runtime();
  rt.log().info(redactSecrets(body));
  std::string error;
  auto document = net::parseXml(body, error);
  if (!document) {
    rt.log().warning("Reader: the ad configuration from " + origin + " is not well-formed XML, " + error +
                     "; nothing is configured");
    return;
  }
  // The document has to be stored before getIDs runs, because getIDs reads it back through xmlObj.
  rt.service<ConfigDocument>().document = std::move(document);
  getIDs();
}

// AdsIdsInit_withoutNet reads the "ID_" keys that AdsIdsInit writes, so a configuration applied in
// an earlier run can still supply the identifiers.
void Reader::setUpOffline() {
  const auto& ads = AdsSequence::instance(runtime());
  if (!ads) return;
  ads->InspectorInterstitialAdsInit_Withoutnet();
  ads->InspectorRewardAdsInit_Withoutnet();
  ads->InspectorNativeAdsInit_Withoutnet();
  ads->AdsIdsInit_withoutNet();
}

// Elements are applied in document order, so a later one replaces the lists set by an earlier one.
// The first that cannot be applied completely ends the loop.
void Reader::getIDs() {
  for (pugi::xml_node ids : xmlObj(runtime()).children("IDs"))
    if (!applyIDs(ids)) return;
}

void Reader::handPromoLinks(pugi::xml_node ids) {
  const pugi::xml_attribute stores = ids.attribute("storeLink");
  const pugi::xml_attribute pictures = ids.attribute("imgLinks");
  const auto& popup = Promo_Image::ins(runtime());
  // Promotion links are optional: if either attribute or the popup is absent, they are skipped
  // without a message and the ad set-up goes on.
  if (!stores || !pictures || !popup) return;
  popup->PromoLinks(splitList(stores.value()), splitList(pictures.value()));
}

// Applies one element step by step and does not roll back. If "OnFailure" is missing, slots 0 and
// 1 already have their new lists, slots 2 and 4 keep their old ones, and no identifier is passed
// on. False tells getIDs to stop.
bool Reader::applyIDs(pugi::xml_node ids) {
  engine::Runtime& rt = runtime();
  // An exception from the promotion links is contained here so that it cannot keep the ads from
  // being configured.
  try {
    handPromoLinks(ids);
  } catch (const std::exception& e) {
    rt.log().warning(std::string("Reader: the promotion links were not taken: ") + e.what());
  }
  const auto ads = AdsSequence::instance(rt);
  // Tells a missing attribute (null, which ends the set-up) from an empty one (""), which is
  // accepted and becomes a list with one empty name.
  auto attribute = [&](const char* name) -> const char* {
    const pugi::xml_attribute a = ids.attribute(name);
    if (!a)
      rt.log().error(std::string("Reader: an IDs element of the ad configuration has no attribute '") + name +
                     "'; the rest of the configuration is not applied");
    return a ? a.value() : nullptr;
  };
  if (!ads) {
    rt.log().error("Reader: there is no AdsSequence to configure");
    return false;
  }
  for (const auto& [name, slot] : kInterstitialSlots) {
    const char* value = attribute(name);
    if (!value) return false;
    ads->InspectorInterstitialAdsInit(splitList(value), slot);
  }
  const char* rewarded = attribute("onReward");
  if (!rewarded) return false;
  ads->InspectorRewardAdsInit(splitList(rewarded), AdsSequence::kRewardedSlot);
  const char* native = attribute("onNative");
  if (!native) return false;
  ads->InspectorNativeAdsInit(splitList(native), AdsSequence::kRewardedSlot);
  if (const pugi::xml_attribute unit = ids.attribute(kIdAttributes[ad_id::AdmobInterstitial])) rt.log().info(unit.value());
  // The table index is the identifier index, so the order of kIdAttributes matters. This fills 0
  // to 12 of the 15 identifiers that AdsIdsInit stores. AdsIdsInit is called after the loop, so a
  // missing attribute means no network is set up from a half-read set.
  for (size_t n = 0; n < kIdAttributes.size(); ++n) {
    const char* value = attribute(kIdAttributes[n]);
    if (!value) return false;
    Adids[n] = value;
  }
  ads->AdsIdsInit(Adids);
  return true;
}

void Reader::bind(engine::TypeBuilder<Reader>& t) {
  using Self = Reader;
  // Called by name, getIDs applies the kept document again without a download, and SendRequest
  // reuses the address and limits that seturl worked out last.
  t.state(SNIPER_M(url)).state(SNIPER_M(Adids)).op(SNIPER_M(seturl)).op(SNIPER_M(SendRequest)).op(SNIPER_M(getIDs));
}

SNIPER_REGISTER_COMPONENT(Reader)

}  // namespace sniper
