#pragma once
// Promo_Image: the cross-promotion popup, a picture of one of the publisher's other games
// that opens its store page when pressed. The configuration feed hands it the store links and
// picture addresses; it downloads each picture in the background and keeps it as a PNG file
// in the data folder's `pictures/`, so later starts show it without waiting for the network
// (a game that saves nothing, --no-save, keeps it in memory for the run and writes no file).
// A picture whose store page the player has opened is not offered again.
//
//   - name: Promo                              # stays active: the downloads run on it
//     components:
//       - type: Promo_Image
//         promoImage: /Canvas/Promo/Picture
//     children:
//       - name: Picture                        # hidden until a picture is shown
//         components:
//           - type: Image
//           - type: Button
//             onClick: [{ target: /Canvas/Promo#Promo_Image, call: playLink, arg: "" }]
//
// Rules:
// - The popup whose first frame ran last is the shared instance `ins`; it is never cleared,
//   so it outlives its scene: its lists stay usable while its picture object is gone.
// - A cached file's name is the last part of the picture's address, used only when it is a
//   plain file name; any other is refused and logged, and nothing is written.
// - A position is saved the first time its picture arrives and never replaced.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/registry.h"
#include "platform/media/sprite.h"
#include "platform/net/picture.h"
#include "platform/ui/image.h"

namespace sniper {

class Promo_Image : public engine::Component {
 public:
  // The positions taken from one hand-over; each costs stored keys and a download.
  static constexpr size_t kMaxPositions = 64;

  engine::Ref<ui::Image> promoImage;   // the picture shown; its object is hidden until then
  std::vector<std::string> store_Ids;  // store links, by position
  std::vector<std::string> img_Links;  // picture addresses, by position
  int random_No = 0;                   // position drawn last
  int clicked = 0;                     // draws that hit an opened picture, over this popup's life

  // The shared instance of this runtime; empty until a popup's first frame.
  static std::shared_ptr<Promo_Image>& ins(engine::Runtime& rt);
  // Where the cached pictures live: the data folder's `pictures/`.
  static std::filesystem::path pictureFolder(engine::Runtime& rt);

  void onStart() override;

  // Takes the links, stores them under "storeLink<n>" and "imgLink<n>" and starts downloading
  // the pictures. Stops at the first position without a picture address (nothing downloaded).
  void PromoLinks(std::vector<std::string> storeIds, std::vector<std::string> imgLinks);
  // Shows a random picture whose store page was not opened yet, if it is cached.
  void showPopUp();
  // Hides the picture object (logged when that object is gone).
  void destroyPopUp();
  // The picture's button: opens the store link of the picture drawn last, remembers that it
  // was opened, and draws again. `link` is not used.
  void playLink(std::string link);
  // Downloads every picture address in turn and caches the ones not cached yet.
  engine::Routine GetTexture();
  // The cached picture called `name`, or null.
  std::shared_ptr<media::Sprite> LoadSprite(const std::string& name);
  // Writes `texture` (a PNG file's bytes) under `imgname`; false (logged) when it cannot. A
  // game that saves nothing keeps it in memory for the run instead.
  bool SaveTexture(const std::vector<uint8_t>& texture, const std::string& imgname);

  static void bind(engine::TypeBuilder<Promo_Image>& t);

 private:
  std::optional<std::vector<uint8_t>> cachedBytes(const std::string& name, std::string& error);
  // The file name to cache position `position`'s picture under, or "" when the position is
  // cached already or the address's last part is not a plain name (logged).
  std::string cacheName(size_t position, const std::string& address);
  net::PictureLimits pictureLimits() const;
  void showCached(int position);
};

}  // namespace sniper
