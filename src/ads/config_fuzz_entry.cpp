#include "ads/config_fuzz_entry.h"

#include <unistd.h>

#include <filesystem>
#include <string>

#include "ads/ads_sequence.h"
#include "ads/promo_image.h"
#include "ads/reader.h"
#include "platform/engine/runtime.h"

namespace sniper {

int fuzzAdConfig(const uint8_t* data, size_t size) {
  const auto dir = std::filesystem::temp_directory_path() / ("sniper-fuzz-config-" + std::to_string(::getpid()));
  {
    // No server: picture addresses the document names fail at once, so nothing leaves the
    // machine and nothing is written beside the store.
    engine::Runtime rt({.dataDir = dir, .settings = {{"config_base_url", ""}}});
    rt.createObject("AdsManager").addComponent<AdsSequence>();
    auto& promo = rt.createObject("Promo");
    promo.addComponent<Promo_Image>();
    auto& reader = rt.createObject("ConfigReader").addComponent<Reader>();
    rt.step();
    reader.configureFrom(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz input");
    rt.step();
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  return 0;
}

}  // namespace sniper
