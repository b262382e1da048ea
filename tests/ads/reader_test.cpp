// The configuration feed against a real server: a good document configures the mediation and
// the popup, a failed download falls back to the stored identifiers, a broken document
// configures nothing, and a hostile server never stalls or stops the game.
#include "ads/reader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ads/feed_fixture.h"
#include "platform/net/reachability.h"
#include "platform/sdk/ad_journal.h"

namespace sniper::testing {
namespace {

using ::testing::ElementsAre;

// Adds feed helpers to the fixture. No runtime exists until a test calls start(), so each test
// first chooses what the server serves and which settings apply.
class ReaderTest : public FeedFixture {
 protected:
  // Serves `doc` as the configuration and runs the pass to its end.
  void configureFrom(const std::string& doc) {
    server.put(kDocument, doc);
    start();
    // A failed assertion here leaves only this helper, and the calling test goes on to its own
    // checks.
    ASSERT_TRUE(settle());
  }
  // Asks for the presence of ID_0 to ID_14, not for their values, so an identifier stored as empty
  // text counts as stored.
  bool anyIdStored() {
    for (int n = 0; n < 15; ++n)
      if (store().hasKey("ID_" + std::to_string(n))) return true;
    return false;
  }
  // The state after a failed download: every interstitial slot holds four codes, and the rewarded
  // and native lists are filled too. NoInternet stays false, because that flag belongs to a game
  // that was offline at its start.
  void expectOfflineSetUp() {
    // Compares whole lines, so a longer message that merely contains the word does not count.
    EXPECT_TRUE(loggedLine("Error"));
    EXPECT_FALSE(ads->NoInternet);
    for (int slot = 0; slot < 5; ++slot) EXPECT_EQ(interstitials(slot).size(), 4u) << slot;
    EXPECT_THAT(rewarded(), ElementsAre(0, 1, 2));
    EXPECT_THAT(natives(), ElementsAre(0, 1));
  }
};

TEST_F(ReaderTest, ADocumentFillsTheSlotsTheIdentifiersAndThePopup) {
  configureFrom(document(idsElement()));
  EXPECT_EQ(reader->url, server.url("/AdsXML/game.xml"));
  // Codes keep the order of the attribute's names: ADMOBINTERSTITIAL gives 2, then UNITYADS gives
  // 1.
  EXPECT_THAT(interstitials(0), ElementsAre(2, 1));
  EXPECT_THAT(interstitials(1), ElementsAre(0));        // "" is one empty item
  EXPECT_THAT(interstitials(2), ElementsAre(2, 0));     // " UNITYADS" matches no name
  // No interstitial attribute feeds slot 3; it is the slot whose rewarded and native lists are
  // checked below.
  EXPECT_THAT(interstitials(3), ElementsAre());
  EXPECT_THAT(interstitials(4), ElementsAre(3, 5, 0));  // "EMPTY" is not among codes 0 and up
  // The second name ends in the digit 0 instead of the letter O.
  EXPECT_THAT(rewarded(), ElementsAre(1, 0));           // a misspelt name is Unity Ads' code
  EXPECT_THAT(natives(), ElementsAre(1));
  EXPECT_EQ(ads->AdIdList.AdmobInterstitialAdUnitID, "int-unit");
  EXPECT_EQ(ads->AdIdList.ChartboostAppSignature, "cb-secret-signature");
  EXPECT_EQ(store().getString("ID_0"), "int-unit");
  EXPECT_EQ(store().getString("ID_10"), "fb-banner");
  EXPECT_EQ(store().getString("ID_12"), "cb-secret-signature");
  EXPECT_TRUE(store().hasKey("ID_14"));
  EXPECT_FALSE(reader->Adids[13].has_value());
  EXPECT_EQ(Reader::xmlObj(*rt).name(), std::string("Ads"));
  EXPECT_THAT(popup->store_Ids, ElementsAre("store://a", "store://b"));
  EXPECT_EQ(store().getString("imgLink1"), "http://127.0.0.1:1/b.png");
  EXPECT_FALSE(ads->NoInternet);
  // Other identifiers do appear in the log; only the signature is masked, as the next test shows.
  EXPECT_TRUE(logged("int-unit"));
}

// Finding the masked attribute first proves that the document was logged at all, so the missing
// signature means something.
TEST_F(ReaderTest, TheSignatureNeverReachesTheLog) {
  configureFrom(document(idsElement()));
  EXPECT_TRUE(logged("ChartboostAppSignature=\"(redacted)\""));
  EXPECT_FALSE(logged("cb-secret-signature"));
}

// The mask replaces only the value and keeps the quote character and the spacing around the equals
// sign. A value without a closing quote is masked to the end of the text, and the bare name with
// no value stays as it is.
TEST_F(ReaderTest, RedactionCoversEveryQuotingAndACutShortValue) {
  EXPECT_EQ(redactSecrets("<IDs ChartboostAppSignature = 'abc' x=\"1\"/>"),
            "<IDs ChartboostAppSignature = '(redacted)' x=\"1\"/>");
  EXPECT_EQ(redactSecrets("a ChartboostAppSignature=\"s1\" ChartboostAppSignature=\"s2\""),
            "a ChartboostAppSignature=\"(redacted)\" ChartboostAppSignature=\"(redacted)\"");
  EXPECT_EQ(redactSecrets("<IDs ChartboostAppSignature=\"cut-sho"), "<IDs ChartboostAppSignature=\"(redacted)");
  EXPECT_EQ(redactSecrets("ChartboostAppSignature is mentioned"), "ChartboostAppSignature is mentioned");
}

// A text with n commas gives n + 1 items: "a,,b," has three commas and four items, two of them
// empty. Spaces are kept, which is why " UNITYADS" matches no name.
TEST_F(ReaderTest, ListsSplitAtEveryCommaAndKeepTheirItems) {
  EXPECT_THAT(splitList(""), ElementsAre(""));
  EXPECT_THAT(splitList("a,,b,"), ElementsAre("a", "", "b", ""));
  EXPECT_THAT(splitList(" a , b"), ElementsAre(" a ", " b"));
}

TEST_F(ReaderTest, TheSecondIdsElementWinsAndThePopupHearsBoth) {
  configureFrom(document(idsElement() + idsElement({{"MainMenu", "UNITYADS"},
                                                     {"storeLink", "store://c"},
                                                     {"imgLinks", "http://127.0.0.1:1/c.png"},
                                                     {"AdmobInterstitialAdUnitID", "second-unit"}})));
  EXPECT_THAT(interstitials(0), ElementsAre(1));
  EXPECT_EQ(store().getString("ID_0"), "second-unit");
  EXPECT_THAT(popup->store_Ids, ElementsAre("store://c"));
  // The second hand-over has a single link, so it writes position 0 only and the stored position 1
  // survives, while the popup's own list is replaced whole.
  EXPECT_EQ(store().getString("storeLink1"), "store://b");  // from the first hand-over
}

// Lists read before the missing attribute stay applied, but the identifiers and the second element
// are never reached. Had that element been applied, slot 0 would hold 1 alone.
TEST_F(ReaderTest, AMissingAttributeEndsTheDocumentThere) {
  configureFrom(document(idsElement({}, "onNative") + idsElement({{"MainMenu", "UNITYADS"}})));
  EXPECT_THAT(interstitials(0), ElementsAre(2, 1));  // the second element is not applied
  EXPECT_THAT(interstitials(4), ElementsAre(3, 5, 0));
  EXPECT_THAT(rewarded(), ElementsAre(1, 0));
  EXPECT_THAT(natives(), ElementsAre());
  EXPECT_FALSE(reader->Adids[0].has_value());
  EXPECT_FALSE(anyIdStored());
  EXPECT_TRUE(logged("no attribute 'onNative'"));
  EXPECT_TRUE(rt->service<sdk::AdJournal>().calls().empty());  // no network set up
}

// Identifiers are read in index order, so 8 is filled and 9 is not. None reaches the store,
// although several were read before the gap.
TEST_F(ReaderTest, AMissingIdentifierKeepsTheListsAndStoresNothing) {
  configureFrom(document(idsElement({}, "FacebookNativeId")));
  EXPECT_THAT(natives(), ElementsAre(1));
  EXPECT_EQ(reader->Adids[8], "fb-rew");
  EXPECT_FALSE(reader->Adids[9].has_value());
  EXPECT_FALSE(anyIdStored());
}

TEST_F(ReaderTest, WithoutPromotionLinksTheAdConfigurationIsComplete) {
  configureFrom(document(idsElement({}, "storeLink")));
  EXPECT_EQ(store().getString("ID_12"), "cb-secret-signature");
  EXPECT_TRUE(popup->store_Ids.empty());
  EXPECT_FALSE(store().hasKey("storeLink0"));
}

TEST_F(ReaderTest, WithoutAPopupTheFeedStillConfigures) {
  server.put(kDocument, document(idsElement()));
  // Without the popup, the fixture's popup and image pointers stay null, so this test looks only
  // at the mediation and the store.
  start(settings(), false);
  ASSERT_TRUE(settle());
  EXPECT_THAT(interstitials(0), ElementsAre(2, 1));
  EXPECT_FALSE(store().hasKey("storeLink0"));
}

// Being offline is not a failed download: the rewarded list stays empty instead of getting the
// fallback codes 0, 1, 2.
TEST_F(ReaderTest, OfflineAtStartNothingIsAskedOrStored) {
  server.put(kDocument, document(idsElement()));
  auto offline = settings();
  offline["reachability"] = "none";
  start(offline);
  ASSERT_TRUE(settle());
  EXPECT_TRUE(ads->NoInternet);
  EXPECT_TRUE(logged("Internet Not Available..."));
  EXPECT_EQ(server.requests(kDocument), 0);
  EXPECT_FALSE(anyIdStored());
  EXPECT_THAT(rewarded(), ElementsAre());
}

TEST_F(ReaderTest, CarrierDataCountsAsOnline) {
  server.put(kDocument, document(idsElement()));
  start();
  // start() runs no frame, so this takes effect before the reader's first one.
  rt->service<net::NetworkState>().setReachability(net::Reachability::ReachableViaCarrierDataNetwork);
  ASSERT_TRUE(settle());
  EXPECT_EQ(server.requests(kDocument), 1);
  EXPECT_THAT(interstitials(0), ElementsAre(2, 1));
}

// Each base address goes in front of AdsXML/game.xml and makes the server fail in its own way. The
// half-second time-outs of the fixture keep the hanging and slow cases short.
TEST_F(ReaderTest, AFailedDownloadSetsUpFromTheStoredIdentifiers) {
  const std::pair<const char*, const char*> cases[] = {
      {"/hang/", "timed out"},        {"/slow/", "timed out"},     {"/status/500/", "HTTP 500"},
      {"/loop/", "redirects followed"}, {"/cut/", "transfer closed"}, {"/nothing-here/", "HTTP 404"}};
  for (const auto& [base, error] : cases) {
    SCOPED_TRACE(base);
    auto s = settings();
    s["config_base_url"] = server.url(base);
    start(s);
    // The store belongs to the runtime, so the identifier can be planted only after start(), and
    // must be there before settle() runs the pass.
    store().setString("ID_0", "stored-unit");
    ASSERT_TRUE(settle());
    expectOfflineSetUp();
    EXPECT_TRUE(logged(error));
    EXPECT_EQ(ads->AdIdList.AdmobInterstitialAdUnitID, "stored-unit");
    // The runtime goes before its data folder is deleted, and the next case starts with an empty
    // store.
    rt.reset();
    std::filesystem::remove_all(dir.path() / "data");
  }
}

TEST_F(ReaderTest, ADocumentOverTheCapIsAFailedDownload) {
  // The padding is a well-formed comment inside the root element, so size alone (over 9000 bytes
  // against a cap of 8192) makes the download fail.
  configureFrom(document(idsElement() + "<!--" + std::string(9000, 'x') + "-->"));
  expectOfflineSetUp();
  EXPECT_TRUE(logged("larger than 8192 bytes"));
}

TEST_F(ReaderTest, NoServerSetMeansAFailedDownloadAndNothingContacted) {
  auto s = settings();
  s.erase("config_base_url");
  start(s);
  ASSERT_TRUE(settle());
  expectOfflineSetUp();
  // With no base address the url is just the relative path.
  EXPECT_EQ(reader->url, "AdsXML/game.xml");
}

// The package id becomes the file name in the configuration's path, so it is refused inside
// start(), before any frame or request.
TEST_F(ReaderTest, APackageIdThatCouldLeaveTheFolderStopsTheGameAtStart) {
  auto s = settings();
  s["package_id"] = "../../secret";
  EXPECT_THROW(start(s), engine::SettingsError);
  EXPECT_EQ(server.requests(kDocument), 0);
}

// These downloads succeed, so there is no "Error" line and no fallback to the stored identifiers,
// unlike after a failed download.
TEST_F(ReaderTest, ABrokenDocumentConfiguresNothing) {
  const std::string bodies[] = {
      "<Ads><IDs MainMenu=\"UNITYADS\"",  // cut short
      "not xml at all",
      "<Ads><IDs MainMenu=\"a\"></Ads>",  // mismatched tags
      "",
  };
  for (const std::string& body : bodies) {
    SCOPED_TRACE(body);
    configureFrom(body);
    EXPECT_FALSE(loggedLine("Error"));
    EXPECT_TRUE(logged("is not well-formed XML"));
    EXPECT_THAT(interstitials(0), ElementsAre());
    EXPECT_THAT(rewarded(), ElementsAre());
    EXPECT_FALSE(anyIdStored());
    rt.reset();
    std::filesystem::remove_all(dir.path() / "data");
  }
}

// Nine levels of ten references each would expand &lol9; to 10^9 copies of "lol", about 3 GB. The
// document itself stays under the 8192-byte cap, so it does reach the parser.
TEST_F(ReaderTest, AnEntityBombStaysSmall) {
  std::string bomb = "<?xml version=\"1.0\"?>\n<!DOCTYPE Ads [\n  <!ENTITY lol \"lol\">\n";
  for (int n = 1; n <= 9; ++n)
    bomb += "  <!ENTITY lol" + std::to_string(n) + " \"" + [&] {
      std::string ten;
      // Level 1 refers to the base entity lol, and each later level to the one before it.
      for (int k = 0; k < 10; ++k) ten += "&lol" + (n == 1 ? std::string() : std::to_string(n - 1)) + ";";
      return ten;
    }() + "\">\n";
  bomb += "]>\n<Ads>\n" + idsElement({{"MainMenu", "&lol9;"}}) + "</Ads>\n";
  configureFrom(bomb);
  EXPECT_THAT(interstitials(0), ElementsAre(0));  // the reference is left as written: no name
  EXPECT_EQ(store().getString("ID_0"), "int-unit");
}

TEST_F(ReaderTest, FramesGoOnWhileTheServerHangs) {
  auto s = settings();
  s["config_base_url"] = server.url("/hang/");
  // A minute, instead of the fixture's half second, keeps the download from timing out while the
  // frames run.
  s["http_timeout_s"] = "60";
  start(s);
  for (int i = 0; i < 30; ++i) rt->step();  // each returns: nothing waits for the server
  EXPECT_TRUE(configPasses().running());
  EXPECT_EQ(rt->time().frameCount(), 30u);
  rt.reset();  // ends with the download still hanging
}

TEST_F(ReaderTest, ASecondStartMakesASecondPass) {
  server.put(kDocument, document(idsElement()));
  start();
  ASSERT_TRUE(settle());
  server.put(kDocument, document(idsElement({{"MainMenu", "APPLOVININTERSTITIAL"}})));
  rt->createObject("SecondReader").addComponent<Reader>();
  // settle() steps once before it asks whether a pass is running, which gives the new reader a
  // frame to begin in.
  ASSERT_TRUE(settle());
  EXPECT_EQ(configPasses().ended, 2);
  // The second pass replaces the slot's earlier codes 2 and 1 instead of adding to them.
  EXPECT_THAT(interstitials(0), ElementsAre(3));
}

}  // namespace
}  // namespace sniper::testing
