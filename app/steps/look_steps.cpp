// Script steps and expectations on what would be seen and heard: materials, the scene's sky,
// animators and animations, the sounds played, and the analytics events recorded.
//   - mark_sounds: true                       # forget the sounds played so far
//   - expect:
//       material: { GunSkin: { shader: Mobile/Bumped Diffuse, textures: { _MainTex: "AWP 1" }, tiling: { _MainTex: [2, 1] } } }
//       sky: Dusk                             # ~ before any sky was set
//       animator: { /Deer: { state: Walk, params: { AnimState: 1 } } }
//       animation: { /Tray: QuestSlide }      # the state the Animation component played last
//       sounds: [{ clip: WoodHit, source: /SoundManager, pitch: 1, volume: 1 }]
//       analytics: ['"event":"progress"']
#include <string>

#include "platform/engine/asset.h"
#include "platform/media/animation.h"
#include "platform/media/animator.h"
#include "platform/media/audio_log.h"
#include "platform/media/material.h"
#include "platform/media/renderer.h"
#include "platform/media/scene_look.h"
#include "platform/media/shader.h"
#include "platform/media/texture.h"
#include "platform/sdk/analytics.h"
#include "script_runner.h"

namespace sniper::app {

namespace {

// A missing asset reads as "~", the same text wanted() gives for a YAML null, so a script can
// expect "nothing set" with a plain string comparison.
std::string nameOf(const std::shared_ptr<engine::Asset>& asset) { return asset ? asset->name() : "~"; }
// The expected value as text: null becomes "~" and a scalar keeps its own spelling, so a name
// written as 1 is compared as "1".
std::string wanted(const YAML::Node& v) { return v.IsNull() ? "~" : v.IsScalar() ? v.Scalar() : show(v); }

// A map with something to check: an empty one would check nothing.
const YAML::Node& mapOf(ScriptRun& run, const YAML::Node& v, const std::string& what) {
  if (!v.IsMap() || v.size() == 0) run.fail(what + " needs a map of what to check, found " + show(v));
  return v;
}

// A material by asset name, or "/Path": the main material of that object's renderer.
std::shared_ptr<media::Material> materialOf(ScriptRun& run, const std::string& key) {
  // The leading slash alone decides between an object path and an asset name. The checks below
  // rely on fail() not returning: each pointer is used right after its test.
  if (!key.empty() && key[0] == '/') {
    auto* renderer = run.object(key).getComponent<media::Renderer>();
    if (!renderer) run.fail(key + " has no Renderer");
    if (!renderer->material()) run.fail(key + "'s Renderer has no material");
    return renderer->material();
  }
  auto material = run.runtime().assets().get<media::Material>(key);
  // The failure message adds what closestOf finds for the key among the known asset names, to help
  // with a misspelt name.
  if (!material) run.fail("no material '" + key + "'" + engine::closestOf(key, run.runtime().assets().names()));
  return material;
}

// Walks three levels: material key, kind of check, then property for the per-slot kinds. The
// shader is a single name and is compared directly as text. The first mismatch ends the step
// through fail(), so later entries are not looked at.
void expectMaterial(ScriptRun& run, const YAML::Node& v) {
  for (const auto& kv : mapOf(run, v, "material")) {
    const std::string key = kv.first.Scalar();
    const auto material = materialOf(run, key);
    for (const auto& check : mapOf(run, kv.second, "material " + key)) {
      const std::string what = check.first.Scalar();
      if (what == "shader") {
        const std::string got = nameOf(material->shader());
        if (got != wanted(check.second)) run.fail("shader of " + key, wanted(check.second), got);
      } else if (what == "textures" || what == "tiling" || what == "offset") {
        for (const auto& slot : mapOf(run, check.second, what + " of " + key)) {
          const std::string property = slot.first.Scalar();
          // Both sides become YAML nodes so that one sameValue call serves names and vectors
          // alike. For tiling { _MainTex: [2, 1] } the material's Vec2 is written as a node and
          // compared with the script's list as it stands.
          YAML::Node got;
          if (what == "textures") got = YAML::Node(nameOf(material->texture(property)));
          else got = engine::FieldTraits<engine::Vec2>::write(what == "tiling" ? material->textureScale(property)
                                                                             : material->textureOffset(property));
          // Texture names pass through wanted() so that ~ turns into the text "~", which is what
          // nameOf gives for a slot without a texture.
          const YAML::Node want = what == "textures" ? YAML::Node(wanted(slot.second)) : slot.second;
          if (!sameValue(want, got)) run.fail(what + " " + property + " of " + key, show(want), show(got));
        }
      } else {
        // An unknown kind of check fails instead of being skipped, so a misspelt key cannot make
        // an expectation pass.
        run.fail("material " + key + " checks shader, textures, tiling or offset, not '" + what + "'");
      }
    }
  }
}

// With no skybox set, nameOf gives "~", so `sky: ~` passes then and any sky's name fails.
void expectSky(ScriptRun& run, const YAML::Node& v) {
  const std::string got = nameOf(run.runtime().service<media::SceneLook>().skybox());
  if (got != wanted(v)) run.fail("sky", wanted(v), got);
}

// For each object path, checks the Animator's current state name, its parameters, or both.
// Parameters are told apart by how the script writes the value, since the script does not state
// their type.
void expectAnimator(ScriptRun& run, const YAML::Node& v) {
  for (const auto& kv : mapOf(run, v, "animator")) {
    const std::string path = kv.first.Scalar();
    const auto& animator = run.componentOf<media::Animator>(path, "Animator");
    for (const auto& check : mapOf(run, kv.second, "animator of " + path)) {
      const std::string what = check.first.Scalar();
      if (what == "state") {
        if (animator.stateName() != wanted(check.second)) run.fail("state of " + path, wanted(check.second), animator.stateName());
      } else if (what == "params") {
        for (const auto& p : mapOf(run, check.second, "params of " + path)) {
          const std::string name = p.first.Scalar();
          bool flag = false;
          // Only the exact words true and false select a boolean parameter. The YAML decoder also
          // takes words such as yes and on, but those go on to the number check here.
          const bool isBool = p.second.IsScalar() && (p.second.Scalar() == "true" || p.second.Scalar() == "false");
          if (isBool && YAML::convert<bool>::decode(p.second, flag)) {
            if (animator.getBool(name) != flag) run.fail("parameter " + name + " of " + path, show(p.second), animator.getBool(name) ? "true" : "false");
            continue;
          }
          // A number matches the integer or the float parameter of that name.
          const double asInt = animator.getInteger(name), asFloat = animator.getFloat(name);
          const std::string label = "parameter " + name + " of " + path;
          // Fails only when both readings miss. With AnimState: 1, an integer reading of 1 passes
          // whatever the float reading is; a float parameter at 1 passes through the second
          // comparison.
          if (!numberMatches(p.second, asInt, 1e-4, label) && !numberMatches(p.second, asFloat, 1e-4, label))
            run.fail(label, show(p.second), std::to_string(animator.getInteger(name)) + " (int), " + std::to_string(asFloat) + " (float)");
        }
      } else {
        run.fail("animator of " + path + " checks state or params, not '" + what + "'");
      }
    }
  }
}

// Compares the Animation component's state name with the wanted text, exactly. An empty name is
// shown as "none played" in the failure message.
void expectAnimation(ScriptRun& run, const YAML::Node& v) {
  for (const auto& kv : mapOf(run, v, "animation")) {
    const std::string path = kv.first.Scalar();
    const std::string& got = run.componentOf<media::Animation>(path, "Animation").stateName();
    if (got != wanted(kv.second)) run.fail("animation of " + path, wanted(kv.second), got.empty() ? "none played" : got);
  }
}

// The step's value is not read: its presence alone clears the log that expectSounds searches.
void markSoundsStep(ScriptRun& run, const YAML::Node&) { run.runtime().service<media::AudioLog>().clear(); }

// Writes a play in the form a script uses for a sound entry. std::to_string gives six decimals, so
// a pitch of 1 shows as 1.000000.
std::string describe(const media::AudioPlay& p) {
  return "{ clip: " + p.clip + ", source: " + p.source + ", pitch: " + std::to_string(p.pitch) +
         ", volume: " + std::to_string(p.volume) + " }";
}

// Every listed sound was played since the start or the last `mark_sounds`; `[]` means none.
// An entry gives any of clip, source, pitch and volume.
void expectSounds(ScriptRun& run, const YAML::Node& v) {
  if (!v.IsSequence()) run.fail("sounds needs a list of { clip, source, pitch, volume }, found " + show(v));
  const auto& plays = run.runtime().service<media::AudioLog>().plays();
  std::string played;
  // All plays are joined into one text up front, because both failure messages below list what was
  // heard.
  for (const auto& p : plays) played += (played.empty() ? "" : ", ") + describe(p);
  if (v.size() == 0 && !plays.empty()) run.fail("sounds", "none", played);
  // Each entry searches the whole log by itself, so neither order nor count is checked: two
  // identical entries are both satisfied by a single play.
  for (const auto& want : v) {
    if (!want.IsMap() || want.size() == 0) run.fail("a sound needs any of clip, source, pitch and volume, found " + show(want));
    bool found = false;
    for (const auto& p : plays) {
      // A play starts as a match and each key given can only rule it out, so keys left out of the
      // entry are not compared. { clip: WoodHit } accepts that clip at any pitch, volume or
      // source.
      bool match = true;
      for (const auto& key : want) {
        const std::string k = key.first.Scalar();
        if (k == "clip") match = match && p.clip == wanted(key.second);
        else if (k == "source") match = match && p.source == wanted(key.second);
        else if (k == "pitch") match = match && numberMatches(key.second, p.pitch, 1e-4, "a sound's pitch");
        else if (k == "volume") match = match && numberMatches(key.second, p.volume, 1e-4, "a sound's volume");
        else run.fail("a sound is checked by clip, source, pitch and volume, not '" + k + "'");
      }
      // One play has to satisfy all keys of the entry together; a clip from one play and a pitch
      // from another do not add up to a match.
      found = found || match;
    }
    if (!found) run.fail("sound " + show(want), "played", played.empty() ? "no sound" : played);
  }
}

// Each text is contained in some recorded analytics event line; `[]` means none was recorded.
void expectAnalytics(ScriptRun& run, const YAML::Node& v) {
  const auto& lines = sdk::analytics(run.runtime()).lines();
  // A single text is wrapped into a list of one, so `analytics: abc` and `analytics: [abc]` run
  // through the same loop.
  const YAML::Node list = v.IsScalar() ? YAML::Node(std::vector<std::string>{v.Scalar()}) : v;
  if (!list.IsSequence()) run.fail("analytics needs a text or a list of texts, found " + show(v));
  // lines.front() is reached only when there is a line, and shows the first event recorded as the
  // evidence.
  if (list.size() == 0 && !lines.empty()) run.fail("analytics", "no event", lines.front());
  for (const auto& want : list) {
    // An empty text is refused because find() locates it in any line, so it would check nothing.
    if (!want.IsScalar() || want.Scalar().empty()) run.fail("analytics needs texts to look for, found " + show(want));
    bool found = false;
    // A plain, case-sensitive substring search: the text must match the recorded line character
    // for character, quotes and spacing included.
    for (const std::string& line : lines) found = found || line.find(want.Scalar()) != std::string::npos;
    if (!found) run.fail("analytics", "an event containing \"" + want.Scalar() + "\"", std::to_string(lines.size()) + " events without it");
  }
}

// Initialising this constant registers the handlers as a side effect, before any script can name
// them. The functions above are local to this file and reached only through these entries, so a
// new step or expectation needs its line here.
[[maybe_unused]] const bool registered = [] {
  registerStep("mark_sounds", markSoundsStep);
  registerExpectation("material", expectMaterial);
  registerExpectation("sky", expectSky);
  registerExpectation("animator", expectAnimator);
  registerExpectation("animation", expectAnimation);
  registerExpectation("sounds", expectSounds);
  registerExpectation("analytics", expectAnalytics);
  return true;
}();

}  // namespace

}  // namespace sniper::app
