#pragma once
// Played ads: the stand-in ad networks as a person meets them (setting `stand_in_ads`). The
// content's own ad configuration (its `ads/` folder) is served on 127.0.0.1 as the
// configuration server, unless `config_base_url` names one; every network fills; and each
// shown ad plays on the ad screen (platform/sdk/ad_screen.h) until the player leaves it.
namespace sniper::engine {
class Runtime;
}

namespace sniper::app {

// Whether `rt` plays its ads: `stand_in_ads` is `played`, or `auto` and `personPlays` (the
// window without a script).
bool adsPlayed(const engine::Runtime& rt, bool personPlays);
// Sets the played ads up; before the first scene, so that the configuration feed finds its
// server. A folder that cannot be served is logged, and the feed then falls back on the
// identifiers stored by an earlier start.
void playAds(engine::Runtime& rt);

}  // namespace sniper::app
