// The script steps that steer the stand-in ad networks, and the expectations about what the
// game asked of them and what came back:
//
//   - ads: { network: AdmobRewarded, ready: true, loads: fail, next: skipped }
//   - expect:
//       ads_requests: ["AdmobRewarded.isLoaded", "AdmobRewarded.show"]   # since the last such check
//       rewarded_completed: 1                                            # completion events raised
//       rewarded_loaded: { AdmobRewardLoaded: true }                     # availability flags
#include <algorithm>
#include <optional>
#include <set>

#include "ads/ads_sequence.h"
#include "ads/rewarded_availability.h"
#include "platform/sdk/ad_journal.h"
#include "platform/sdk/admob_network.h"
#include "platform/sdk/applovin_network.h"
#include "platform/sdk/unity_ads_network.h"
#include "script_runner.h"

namespace sniper::app {

namespace {

using sdk::AdmobFormat;
using sdk::VideoOutcome;

// Where the last `ads_requests` check ended, per runtime.
struct AdsRequestMark {
  // Takes the runtime although it needs nothing from it: Runtime::service hands this object out,
  // and ScriptHttpServer in the feed steps has the same constructor shape.
  explicit AdsRequestMark(engine::Runtime&) {}
  // Journal position up to which calls were already checked. It starts at 0, so the first check
  // sees everything the game has asked since the run began.
  size_t seen = 0;
};

constexpr const char* kNetworks = "AdmobInterstitial, AdmobRewarded, AdmobBanner, UnityAds or AppLovin";

// Any scalar is accepted in its written spelling, so a bare word and a quoted one read the same.
// Lists, maps and null end the step.
std::string scalar(ScriptRun& run, const YAML::Node& v, const std::string& what) {
  if (!v.IsScalar()) run.fail(what + " needs a value, found " + show(v));
  return v.Scalar();
}

// Decoding follows yaml-cpp, so yes/no and on/off work as well as true/false. The initial false is
// never returned for bad input, because fail does not return.
bool flag(ScriptRun& run, const YAML::Node& v, const std::string& what) {
  bool b = false;
  if (!v.IsScalar() || !YAML::convert<bool>::decode(v, b)) run.fail(what + " needs true or false, found " + show(v));
  return b;
}

// The control values of one `ads` step; each is optional.
struct AdsControls {
  // Optional keeps "not mentioned" apart from false: ready: false must reach the network, while a
  // missing ready must leave it as it was. Test the optional for presence and dereference it for
  // the value.
  std::optional<bool> ready;
  std::optional<bool> loads;
  std::optional<VideoOutcome> next;
  std::optional<std::string> placement;
};

// Turns the step's map into typed controls without touching a network. Whether a control suits the
// chosen network is decided later by the steer functions.
AdsControls readControls(ScriptRun& run, const YAML::Node& v) {
  static const std::set<std::string> known = {"network", "ready", "loads", "next", "placement"};
  // Unknown keys are refused first, so a misspelt control fails the step instead of being silently
  // ignored. "network" is in the set because adsStep passes the whole map.
  for (const auto& kv : v)
    if (!known.count(kv.first.Scalar()))
      run.fail("ads: unknown key '" + kv.first.Scalar() + "' (network, ready, loads, next, placement)");
  AdsControls c;
  if (v["ready"]) c.ready = flag(run, v["ready"], "ads' ready");
  if (v["loads"]) {
    const std::string loads = scalar(run, v["loads"], "ads' loads");
    if (loads != "succeed" && loads != "fail") run.fail("ads' loads", "succeed or fail", "\"" + loads + "\"");
    // Only the two accepted words get this far, so anything but "succeed" means fail. With loads:
    // fail the optional holds false, which is still a given control.
    c.loads = loads == "succeed";
  }
  if (v["next"]) {
    const std::string next = scalar(run, v["next"], "ads' next");
    c.next = sdk::videoOutcomeNamed(next);
    if (!c.next) run.fail("ads' next", "finished, skipped, closed, failed or clicked", "\"" + next + "\"");
  }
  if (v["placement"]) c.placement = scalar(run, v["placement"], "ads' placement");
  return c;
}

// Compares against the names the SDK itself gives its formats, so no second spelling is kept here.
// An empty result is no error: adsStep then tries the other networks.
std::optional<AdmobFormat> admobFormatNamed(std::string_view name) {
  for (AdmobFormat f : {AdmobFormat::Interstitial, AdmobFormat::Rewarded, AdmobFormat::Banner})
    if (sdk::networkName(f) == name) return f;
  return std::nullopt;
}

// Fails the step when a control was given that the network cannot honour, rather than dropping it.
// Does nothing when `given` is false.
void refuse(ScriptRun& run, bool given, const std::string& network, const std::string& why) {
  if (given) run.fail("ads: " + network + " " + why);
}

// The refusals stand before the first setter, so a refused step leaves the network unchanged. For
// example, AdmobBanner with ready: true and next: skipped fails without setting ready. Keep that
// order when adding controls.
void steerAdmob(ScriptRun& run, AdmobFormat format, const AdsControls& c) {
  const std::string name(sdk::networkName(format));
  refuse(run, c.placement.has_value(), name, "has no placements (only UnityAds has)");
  refuse(run, c.next && format == AdmobFormat::Banner, name, "plays no videos: 'next' does not apply");
  auto& admob = run.runtime().service<sdk::AdmobNetwork>();
  if (c.ready) admob.setReady(format, *c.ready);
  if (c.loads) admob.setLoadsSucceed(format, *c.loads);
  if (c.next) admob.setOutcome(format, *c.next);
}

void steerUnity(ScriptRun& run, const AdsControls& c) {
  refuse(run, c.loads.has_value(), "UnityAds", "loads by itself: use 'ready'");
  // A placement only says where `ready` applies, so without `ready` there would be nothing to set.
  refuse(run, c.placement && !c.ready, "UnityAds", "needs 'ready' with 'placement'");
  auto& unity = run.runtime().service<sdk::UnityAdsNetwork>();
  // This line and the next exclude each other: with a placement only that placement's readiness is
  // set, without one the call that takes no placement is used.
  if (c.ready && c.placement) unity.setReady(*c.placement, *c.ready);
  if (c.ready && !c.placement) unity.setReady(*c.ready);
  if (c.next) unity.setOutcome(*c.next);
}

void steerAppLovin(ScriptRun& run, const AdsControls& c) {
  refuse(run, c.placement.has_value(), "AppLovin", "has no placements (only UnityAds has)");
  refuse(run, c.next.has_value(), "AppLovin", "plays no videos: 'next' does not apply");
  auto& applovin = run.runtime().service<sdk::AppLovinNetwork>();
  if (c.ready) applovin.setReady(*c.ready);
  if (c.loads) applovin.setLoadsSucceed(*c.loads);
}

// Checks the shape, reads the controls, then picks the network by name. Controls are read before
// the name is recognised, so an unknown key is reported ahead of an unknown network.
void adsStep(ScriptRun& run, const YAML::Node& v) {
  if (!v.IsMap()) run.fail("ads needs a map such as { network: AdmobRewarded, ready: true }");
  if (!v["network"]) run.fail("ads needs a network: " + std::string(kNetworks));
  const std::string network = scalar(run, v["network"], "ads' network");
  const AdsControls controls = readControls(run, v);
  if (auto format = admobFormatNamed(network))
    steerAdmob(run, *format, controls);
  else if (network == "UnityAds")
    steerUnity(run, controls);
  else if (network == "AppLovin")
    steerAppLovin(run, controls);
  else
    run.fail("ads' network", kNetworks, "\"" + network + "\"");
}

// ---- expectations ----

void expectAdsRequests(ScriptRun& run, const YAML::Node& v) {
  if (!v.IsSequence()) run.fail("ads_requests needs a list such as [\"AdmobRewarded.show\"]");
  // Must stay a reference: the new position is written back through it, and a copy would make each
  // check start from 0 again.
  auto& mark = run.runtime().service<AdsRequestMark>();
  const auto& journal = run.runtime().service<sdk::AdJournal>();
  const std::vector<std::string> found = journal.since(mark.seen);
  // Moved before the comparison, so calls are consumed once read. If 3 calls were journalled at
  // the first check and 2 more follow, the second check sees just those 2. An empty list therefore
  // asserts that nothing was asked since the last check.
  mark.seen = journal.total();
  YAML::Node actual(YAML::NodeType::Sequence);
  for (const std::string& call : found) actual.push_back(call);
  if (!sameValue(v, actual)) run.fail("ads_requests since the last check", show(v), show(actual));
}

void expectRewardedCompleted(ScriptRun& run, const YAML::Node& v) {
  long long want = 0;
  if (!v.IsScalar() || !YAML::convert<long long>::decode(v, want))
    run.fail("rewarded_completed needs a whole number, found " + show(v));
  // The count is read and not reset here, so unlike ads_requests a later check does not start
  // afresh: after one completion, then another, the checks read 1 and then 2.
  const int got = AdsSequence::onRewardedVideoAdCompletedEvent(run.runtime()).raisedCount();
  if (got != want) run.fail("rewarded_completed", std::to_string(want), std::to_string(got));
}

void expectRewardedLoaded(ScriptRun& run, const YAML::Node& v) {
  if (!v.IsMap()) run.fail("rewarded_loaded needs a map such as { AdmobRewardLoaded: true }");
  const auto& flags = run.runtime().service<RewardedAvailability>();
  // Pairs each script name with the flag's value at this moment. A new availability flag needs a
  // row here before scripts can name it.
  const std::pair<const char*, bool> actual[] = {{"UnityRewardLoaded", flags.UnityRewardLoaded},
                                                 {"AdmobRewardLoaded", flags.AdmobRewardLoaded},
                                                 {"FbRewardLoaded", flags.FbRewardLoaded}};
  // Only flags named in the map are compared; the others may hold either value, and an empty map
  // passes.
  for (const auto& kv : v) {
    const std::string name = kv.first.Scalar();
    const bool want = flag(run, kv.second, "rewarded_loaded " + name);
    const auto* it = std::find_if(std::begin(actual), std::end(actual), [&](const auto& a) { return name == a.first; });
    // Has to come before the comparison below, which dereferences the iterator.
    if (it == std::end(actual)) run.fail("rewarded_loaded: unknown flag '" + name + "'");
    if (it->second != want) run.fail("rewarded_loaded " + name, want ? "true" : "false", it->second ? "true" : "false");
  }
}

// Everything above is in an unnamed namespace, so this initialiser is what makes the handlers
// reachable. It runs during static initialisation, and its value is only there to give the lambda
// something to initialise.
[[maybe_unused]] const bool registered = [] {
  registerStep("ads", adsStep);
  registerExpectation("ads_requests", expectAdsRequests);
  registerExpectation("rewarded_completed", expectRewardedCompleted);
  registerExpectation("rewarded_loaded", expectRewardedLoaded);
  return true;
}();

}  // namespace

}  // namespace sniper::app
