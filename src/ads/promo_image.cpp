/*
 * Turns a list of store links and picture addresses into locally cached PNG pictures and shows one
 * of them at random. PromoLinks records the lists and starts GetTexture, which downloads, converts
 * and saves the pictures, then stores each file name under its position. showPopUp does not touch
 * the network: it draws a position, and showCached looks up the stored name and loads the picture
 * through LoadSprite. The position ties everything together, since the link, address, file name
 * and opened mark of one promotion share its number. playLink sets the opened mark that later
 * draws skip.
 */
#include "ads/promo_image.h"

#include <map>
#include <optional>

#include "ads/pass_counter.h"
#include "platform/engine/runtime.h"
#include "platform/net/data_files.h"
#include "platform/net/http_client.h"
#include "platform/store/progress_store.h"
#include "state/progress_keys.h"

namespace sniper {

namespace {

// The narrowing to int is harmless because positions stay below kMaxPositions (64). Position 2
// with the store link prefix gives "storeLink2".
std::string key(std::string_view prefix, size_t position) { return keys::numbered(prefix, static_cast<int>(position)); }

// The text after the address's last "/".
std::string fileNameOf(const std::string& address) { return address.substr(address.rfind('/') + 1); }

// A game that saves nothing (--no-save) caches its pictures here, for this run only, instead of
// in the data folder.
struct PicturesInMemory {
  explicit PicturesInMemory(engine::Runtime&) {}
  // PNG bytes by file name, the same names that would be used in the picture folder.
  std::map<std::string, std::vector<uint8_t>, std::less<>> files;
};

// SaveTexture and cachedBytes must both branch on this one test, or pictures would be written to
// one place and looked for in the other.
bool savesNothing(const engine::Runtime& rt) { return !rt.config().saveProgress; }

}  // namespace

std::shared_ptr<Promo_Image>& Promo_Image::ins(engine::Runtime& rt) { return engine::sharedInstance<Promo_Image>(rt); }

std::filesystem::path Promo_Image::pictureFolder(engine::Runtime& rt) { return rt.dataDir() / "pictures"; }

void Promo_Image::onStart() {
  // The shared pointer keeps this component alive after its scene is gone, which is why the
  // methods that use promoImage later check it again.
  ins(runtime()) = std::static_pointer_cast<Promo_Image>(shared_from_this());
  if (promoImage)
    promoImage->gameObject().setActive(false);
  else
    runtime().log().error("Promo_Image on " + gameObject().path() + ": promoImage is not set, so no picture can be shown");
}

void Promo_Image::PromoLinks(std::vector<std::string> storeIds, std::vector<std::string> imgLinks) {
  engine::Runtime& rt = runtime();
  if (storeIds.size() > kMaxPositions || imgLinks.size() > kMaxPositions)
    rt.log().warning("Promo_Image: only the first " + std::to_string(kMaxPositions) + " promotion links are taken");
  // Both lists are cleared and resized to what was taken, so nothing of an earlier hand-over
  // remains in them: 70 store links give 64 positions.
  store_Ids.assign(std::min(storeIds.size(), kMaxPositions), "");
  img_Links.assign(std::min(imgLinks.size(), kMaxPositions), "");
  auto& store = rt.store();
  for (size_t n = 0; n < store_Ids.size(); ++n) {
    store_Ids[n] = storeIds[n];
    store.setString(key(keys::storeLinkPrefix, n), store_Ids[n]);
    // Positions before the gap are already stored, and so is the store link of this one. With
    // three store links and two addresses, links 0 to 2 and addresses 0 and 1 are recorded, then
    // the return skips the download for all of them. In the opposite case the surplus addresses
    // stay "" and GetTexture passes over them.
    if (n >= img_Links.size()) {
      rt.log().warning("Promo_Image: store link " + std::to_string(n) +
                       " has no picture address; no picture is downloaded");
      return;
    }
    img_Links[n] = imgLinks[n];
    store.setString(key(keys::imgLinkPrefix, n), img_Links[n]);
  }
  rt.log().info("image ");
  startRoutine(GetTexture());
}

// Handles one position at a time: download, choose a name, convert, save, store the name. A
// failure at any step is confined to its position, and the loop goes on with the next.
engine::Routine Promo_Image::GetTexture() {
  engine::Runtime& rt = runtime();
  PassInFlight pass(rt.service<Passes<Promo_Image>>());
  // This pass works through the addresses of its own hand-over, even if a second one comes.
  const std::vector<std::string> links = img_Links;
  const net::HttpLimits limits = net::httpLimits(rt.settings(), "picture_max_bytes");
  // An address without a scheme is relative to the configuration server.
  std::string base = rt.settings().text("config_base_url");
  // The slash keeps the last folder of the base: a base ending in "/ads" and the address "a.png"
  // have to meet as "/ads/a.png". An empty base stays empty.
  if (!base.empty() && base.back() != '/') base += '/';
  for (size_t n = 0; n < links.size(); ++n) {
    if (links[n].empty()) continue;  // a position without an address
    auto www = rt.service<net::HttpClient>().get(net::resolveUrl(base, links[n]), limits);
    co_await net::finished(*www);
    if (www->failed()) {
      rt.log().warning("Promo_Image: " + www->error() + " (" + links[n] + ")");
      continue;
    }
    // The name is settled before the conversion, so a position that is cached already, or whose
    // name is refused, costs no decoding.
    const std::string name = cacheName(n, links[n]);
    if (name.empty()) continue;
    // Decoding and encoding a large picture would hold up frames: it runs beside them.
    auto png = net::PngConversion::start(www->body(), pictureLimits());
    co_await net::finished(*png);
    if (png->failed()) {
      rt.log().warning("Promo_Image: the picture at " + links[n] + " is not used: " + png->error());
      continue;
    }
    const std::string nameKey = key(keys::ImageNamePrefix, n);
    // The file first: a name stored for a file that was never written would never be retried.
    if (!rt.store().getString(nameKey).empty() || !SaveTexture(png->png(), name)) continue;
    rt.store().setString(nameKey, name);
    rt.log().info(name);
  }
}

std::string Promo_Image::cacheName(size_t position, const std::string& address) {
  engine::Runtime& rt = runtime();
  if (!rt.store().getString(key(keys::ImageNamePrefix, position)).empty()) return {};  // cached already
  // Without a "/" in the address, rfind gives npos and adding 1 wraps to 0, so the whole address
  // is taken as the name. An address that ends in "/" gives an empty name.
  const std::string name = fileNameOf(address);
  if (net::isPlainFileName(name)) return name;
  rt.log().warning("Promo_Image: the picture at " + address + " is not cached: '" +
                   name.substr(0, net::kMaxFileNameBytes) + "' is not a plain file name");
  return {};
}

// Used both for a fresh download and for a cached file, so a picture is held to the current pixel
// limit again each time it is loaded.
net::PictureLimits Promo_Image::pictureLimits() const {
  net::PictureLimits limits;
  limits.maxPixels = static_cast<uint64_t>(runtime().settings().wholeNumber("picture_max_pixels"));
  return limits;
}

bool Promo_Image::SaveTexture(const std::vector<uint8_t>& texture, const std::string& imgname) {
  if (savesNothing(runtime())) {
    runtime().service<PicturesInMemory>().files[imgname] = texture;
    return true;
  }
  std::string error;
  if (net::writeDataFile(pictureFolder(runtime()), imgname, texture, error)) return true;
  runtime().log().warning("Promo_Image: the picture '" + imgname + "' is not cached: " + error);
  return false;
}

// The cached bytes of `name`: nullopt with `error` empty when it is not cached, with `error`
// set when the cached file cannot be read.
std::optional<std::vector<uint8_t>> Promo_Image::cachedBytes(const std::string& name, std::string& error) {
  engine::Runtime& rt = runtime();
  if (savesNothing(rt)) {
    const auto& files = rt.service<PicturesInMemory>().files;
    const auto it = files.find(name);
    return it == files.end() ? std::nullopt : std::optional(it->second);
  }
  const std::filesystem::path folder = pictureFolder(rt);
  // Returning here with error still empty is what tells LoadSprite that the picture is merely not
  // cached, which it does not log. A name that is not plain is not looked up here and goes on to
  // readDataFile.
  if (net::isPlainFileName(name) && !std::filesystem::exists(folder / name)) return std::nullopt;
  const auto maxBytes = static_cast<size_t>(rt.settings().wholeNumber("picture_max_bytes"));
  return net::readDataFile(folder, name, maxBytes, error);
}

std::shared_ptr<media::Sprite> Promo_Image::LoadSprite(const std::string& name) {
  if (name.empty()) return nullptr;
  std::string error;
  const auto bytes = cachedBytes(name, error);
  if (!bytes && error.empty()) return nullptr;  // not cached
  // Two failures meet in the warning below: the file could not be read (bytes is empty, error set
  // by cachedBytes) or its content could not be decoded (error set by decodePicture).
  if (auto picture = bytes ? net::decodePicture(*bytes, pictureLimits(), error) : std::nullopt) {
    auto texture = std::make_shared<media::Texture>(name, picture->width, picture->height, std::move(picture->rgba));
    return std::make_shared<media::Sprite>(name, std::move(texture));
  }
  runtime().log().warning("Promo_Image: the cached picture is not used: " + error);
  return nullptr;
}

void Promo_Image::showPopUp() {
  engine::Runtime& rt = runtime();
  rt.log().info("In");
  const int count = static_cast<int>(img_Links.size());
  if (count == 0) return;  // no links handed over yet
  // Draws until an unopened position comes up. The loop ends because clicked grows with every
  // opened position drawn and is not reset between calls: with 3 positions and clicked at 2, one
  // more such draw makes it 3 and returns, leaving the picture object as it was. From then on a
  // call gives up at its first opened draw, but still shows an unopened one if that is drawn.
  for (;;) {
    random_No = rt.random().range(0, count);
    if (rt.store().getInt(key(keys::ImageclickPrefix, static_cast<size_t>(random_No))) != 1) {
      rt.log().info("Not Clicked");
      showCached(random_No);
      return;
    }
    rt.log().info("Clicked");
    if (++clicked >= count) return;
  }
}

void Promo_Image::showCached(int position) {
  // A position without a stored name yields "", for which LoadSprite returns null, so nothing on
  // screen changes.
  auto sprite = LoadSprite(runtime().store().getString(key(keys::ImageNamePrefix, static_cast<size_t>(position))));
  if (!sprite || !promoImage) return;  // not cached yet, or the picture object is gone
  promoImage->gameObject().setActive(true);
  promoImage->setSprite(std::move(sprite));
}

void Promo_Image::destroyPopUp() {
  if (!promoImage) {
    runtime().log().warning("Promo_Image: the picture object no longer exists");
    return;
  }
  promoImage->gameObject().setActive(false);
}

void Promo_Image::playLink(std::string) {
  // Before any hand-over store_Ids is empty, so even the initial random_No of 0 is out of range
  // and no page is opened.
  if (random_No < 0 || random_No >= static_cast<int>(store_Ids.size())) return;
  runtime().device().openUrl(store_Ids[static_cast<size_t>(random_No)]);
  // The mark has to be stored before showPopUp draws again, or the picture just opened could be
  // offered once more.
  runtime().store().setInt(key(keys::ImageclickPrefix, static_cast<size_t>(random_No)), 1);
  showPopUp();
}

void Promo_Image::bind(engine::TypeBuilder<Promo_Image>& t) {
  using Self = Promo_Image;
  // Scenes refer to these members by name, setting promoImage and calling playLink from the
  // button, so renaming one means changing the scenes as well.
  t.field(SNIPER_M(promoImage))
      .state(SNIPER_M(store_Ids))
      .state(SNIPER_M(img_Links))
      .state(SNIPER_M(random_No))
      .state(SNIPER_M(clicked))
      .op(SNIPER_M(showPopUp))
      .op(SNIPER_M(destroyPopUp))
      .op(SNIPER_M(playLink));
}

SNIPER_REGISTER_COMPONENT(Promo_Image)

}  // namespace sniper
