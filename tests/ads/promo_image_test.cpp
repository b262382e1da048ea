// The promotion popup against a real server: pictures are downloaded once, cached as PNG
// files in the data folder's pictures/, drawn at random until opened, and nothing a server
// sends (a lying header, a cut file, a name that leaves the folder) is written or shown.
#include "ads/promo_image.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "ads/feed_fixture.h"
#include "support/pictures.h"

namespace sniper::testing {
namespace {

using ::testing::ElementsAre;

class PromoImageTest : public FeedFixture {
 protected:
  void SetUp() override {
    server.put("/pics/a.png", pngFile(gradient(16, 8, 1)));
    server.put("/pics/b.jpg", jpegFile(gradient(24, 16, 2)));
    server.put("/pics/c.png", pngFile(gradient(8, 8, 3)));
    start();
    rt->step();  // first frames: the popup is the shared instance, the feed has no server document
    ASSERT_TRUE(settle());
  }

  std::string pic(const std::string& name) { return server.url("/pics/" + name); }
  void handOver(const std::vector<std::string>& pictures) {
    std::vector<std::string> stores;
    for (size_t n = 0; n < pictures.size(); ++n) stores.push_back("market://details?id=game" + std::to_string(n));
    popup->PromoLinks(stores, pictures);
    ASSERT_TRUE(settle());
  }
  std::filesystem::path folder() { return dir.path() / "data" / "pictures"; }
  // The names of the files in the data folder, pictures/ included, but not the store's own.
  std::set<std::string> filesWritten() {
    std::set<std::string> out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir.path()))
      if (e.is_regular_file() && e.path().filename().string().rfind("progress.db", 0) != 0)
        out.insert(std::filesystem::relative(e.path(), dir.path() / "data").string());
    return out;
  }
  std::string shown() {
    return image->gameObject().activeSelf() && image->sprite() ? image->sprite()->name() : "";
  }
};

TEST_F(PromoImageTest, PicturesAreCachedOnceAsPngUnderTheirAddressesNames) {
  handOver({pic("a.png"), pic("b.jpg"), pic("c.png")});
  EXPECT_THAT(filesWritten(), ::testing::UnorderedElementsAre("pictures/a.png", "pictures/b.jpg", "pictures/c.png"));
  std::ifstream jpegName(folder() / "b.jpg", std::ios::binary);
  std::string head(8, '\0');
  jpegName.read(head.data(), 8);
  EXPECT_EQ(head, "\x89PNG\r\n\x1a\n");  // PNG content whatever the name says
  EXPECT_EQ(store().getString("ImageName_1"), "b.jpg");
  EXPECT_EQ(store().getString("storeLink2"), "market://details?id=game2");
  EXPECT_EQ(store().getString("imgLink0"), pic("a.png"));
  EXPECT_TRUE(loggedLine("image "));
  EXPECT_TRUE(loggedLine("b.jpg"));

  auto sprite = popup->LoadSprite("a.png");
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->texture()->width(), 16u);
  EXPECT_EQ(sprite->texture()->pixels(), gradient(16, 8, 1).rgba);
}

// A game that saves nothing keeps its pictures for the run and writes no file.
TEST_F(PromoImageTest, AGameThatSavesNothingShowsItsPicturesAndWritesNoFile) {
  rt.reset();
  std::filesystem::remove_all(dir.path() / "data");
  start(settings(), true, false);
  rt->step();
  ASSERT_TRUE(settle());
  handOver({pic("a.png")});
  popup->showPopUp();
  EXPECT_EQ(shown(), "a.png");
  EXPECT_EQ(store().getString("ImageName_0"), "a.png");
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "data"));
}

TEST_F(PromoImageTest, ThePictureShownIsDrawnAtRandomAmongTheCachedOnes) {
  EXPECT_FALSE(image->gameObject().activeSelf());  // hidden on the first frame
  popup->showPopUp();
  EXPECT_EQ(shown(), "");  // no links handed over yet
  handOver({pic("a.png"), pic("b.jpg"), pic("c.png")});
  std::set<std::string> seen;
  for (int i = 0; i < 30; ++i) {
    popup->showPopUp();
    const char* names[] = {"a.png", "b.jpg", "c.png"};
    EXPECT_EQ(shown(), names[popup->random_No]);
    seen.insert(shown());
  }
  EXPECT_EQ(seen.size(), 3u);
  EXPECT_EQ(popup->clicked, 0);
}

TEST_F(PromoImageTest, AnOpenedPictureIsDrawnAgainUntilThreeHits) {
  handOver({pic("a.png"), pic("b.jpg"), pic("c.png")});
  store().setInt("Imageclick_1", 1);
  for (int i = 0; i < 40; ++i) {
    const int before = popup->clicked;
    image->gameObject().setActive(false);
    popup->showPopUp();
    if (popup->random_No == 1) {
      EXPECT_GE(popup->clicked, 3);  // a draw may end on the opened picture only past three hits
      EXPECT_EQ(shown(), "");
    } else {
      EXPECT_NE(shown(), "");
      EXPECT_LE(popup->clicked - before, 3);
    }
  }
  EXPECT_GE(popup->clicked, 3);
}

TEST_F(PromoImageTest, WithEveryPictureOpenedNothingIsShown) {
  handOver({pic("a.png"), pic("b.jpg"), pic("c.png")});
  for (int n = 0; n < 3; ++n) store().setInt("Imageclick_" + std::to_string(n), 1);
  popup->showPopUp();
  EXPECT_EQ(popup->clicked, 3);
  popup->showPopUp();
  EXPECT_EQ(popup->clicked, 4);  // ends at its first draw
  EXPECT_EQ(shown(), "");
}

TEST_F(PromoImageTest, OpeningTheLinkRemembersItAndDrawsAgain) {
  handOver({pic("a.png"), pic("b.jpg"), pic("c.png")});
  popup->showPopUp();
  const int drawn = popup->random_No;
  popup->playLink("ignored");
  EXPECT_THAT(rt->device().openedUrls(), ElementsAre("market://details?id=game" + std::to_string(drawn)));
  EXPECT_EQ(store().getInt("Imageclick_" + std::to_string(drawn)), 1);
  EXPECT_NE(shown(), "");  // the new draw, or the picture already up
}

TEST_F(PromoImageTest, HostilePicturesAreNeitherCachedNorShown) {
  server.put("/pics/huge.png", pngClaiming(20000, 20000));
  server.put("/pics/huge.jpg", jpegClaiming(20000, 20000));
  const std::string png = pngFile(gradient(64, 64));
  server.put("/pics/cut.png", png.substr(0, png.size() / 2));
  server.put("/pics/page.png", "<html>oops</html>");
  server.put("/pics/big.png", std::string(200001, 'x'));
  server.put("/pics/many.png", pngFile(gradient(600, 500)));  // over 250000 pixels
  server.put("/pics/..", png);
  server.put("/pics/..\\x.png", png);
  handOver({pic("huge.png"), pic("huge.jpg"), pic("cut.png"), pic("page.png"), pic("big.png"), pic("many.png"),
            pic(".."), pic("..\\x.png"), pic(""), server.url("/status/500"), server.url("/hang"),
            "ftp://127.0.0.1/x.png", pic("a.png")});
  EXPECT_THAT(filesWritten(), ElementsAre("pictures/a.png"));  // the last one, still downloaded
  for (int n = 0; n < 12; ++n) EXPECT_EQ(store().getString("ImageName_" + std::to_string(n)), "") << n;
  EXPECT_EQ(store().getString("ImageName_12"), "a.png");
  EXPECT_TRUE(logged("over the limit"));
  EXPECT_TRUE(logged("not a PNG or JPEG picture"));
  EXPECT_TRUE(logged("larger than 200000 bytes"));
  EXPECT_TRUE(logged("is not a plain file name"));
}

TEST_F(PromoImageTest, StoredNamesThatLeaveTheFolderAreNotRead) {
  handOver({pic("a.png"), pic("b.jpg")});
  std::filesystem::copy_file(folder() / "a.png", dir.path() / "data" / "x.png");
  for (const char* name : {"../x.png", "/etc/x", "a/b.png", "..", "."}) {
    store().setString("ImageName_0", name);
    store().setString("ImageName_1", name);
    EXPECT_FALSE(popup->LoadSprite(name)) << name;
    popup->showPopUp();
    EXPECT_EQ(shown(), "") << name;
  }
}

TEST_F(PromoImageTest, FewerPictureAddressesThanLinksStopsBeforeAnyDownload) {
  popup->PromoLinks({"s0", "s1", "s2"}, {pic("a.png"), pic("b.jpg")});
  ASSERT_TRUE(settle());
  EXPECT_EQ(store().getString("storeLink2"), "s2");
  EXPECT_FALSE(store().hasKey("imgLink2"));
  EXPECT_FALSE(loggedLine("image "));
  EXPECT_EQ(rt->service<Passes<Promo_Image>>().started, 0);
  EXPECT_EQ(store().getString("ImageName_0"), "");
}

TEST_F(PromoImageTest, APositionOnceCachedIsNeverReplaced) {
  handOver({pic("a.png")});
  handOver({pic("c.png")});
  EXPECT_EQ(store().getString("ImageName_0"), "a.png");
  EXPECT_FALSE(std::filesystem::exists(folder() / "c.png"));
  EXPECT_EQ(server.requests("/pics/c.png"), 1);  // every pass downloads again
}

TEST_F(PromoImageTest, TheSharedPopupOutlivesItsScene) {
  handOver({pic("a.png")});
  rt->destroy(popup->gameObject());
  rt->step();
  auto& shared = Promo_Image::ins(*rt);
  ASSERT_TRUE(shared);
  shared->showPopUp();  // quietly nothing: the picture object is gone
  shared->destroyPopUp();
  EXPECT_TRUE(logged("the picture object no longer exists"));
  EXPECT_THAT(shared->img_Links, ElementsAre(pic("a.png")));
}

}  // namespace
}  // namespace sniper::testing
