/*
 * Builds small runtimes from YAML text and checks what the media components do in them: manifest
 * loading, renderers, sound, animators and cameras. The manifest tests write assets.yaml and
 * construct a Runtime over it, while the scene-based ones first put assets into the library and
 * then add a scene that refers to them by name. Time moves through runFrames, so durations are
 * counted in frames and not waited for. Results are read back from the components, the AudioLog
 * service, the runtime's log or a recording observer. gtest builds a new fixture for each test, so
 * changes to shared assets do not leak between tests.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/engine_fixture.h"
#include "platform/engine/load_context.h"
#include "platform/engine/runtime.h"
#include "platform/media/animation.h"
#include "platform/media/animator.h"
#include "platform/media/audio_log.h"
#include "platform/media/audio_source.h"
#include "platform/media/camera.h"
#include "platform/media/material.h"
#include "platform/media/renderer.h"
#include "platform/media/scene_look.h"
#include "platform/media/skinned_mesh_renderer.h"
#include "platform/media/sound_clip.h"
#include "platform/media/sprite.h"

namespace sniper::media {
namespace {

using engine::GameObject;
using engine::Runtime;
using engine::Vec2;
using testing::addScene;
using testing::ContentFolder;
using testing::TempDir;
using testing::writeFile;

// ---- the asset manifest ----------------------------------------------------------------

class ManifestTest : public ::testing::Test {
 protected:
  // A runtime reading `manifest` as its content's assets.yaml.
  std::unique_ptr<Runtime> load(const std::string& manifest) {
    // Must come before the Runtime is made, because constructing it is what reads the manifest. A
    // second call in the same test replaces the text of the first, which lets one test try many
    // manifests.
    writeFile(content.path() / "assets.yaml", manifest);
    return std::make_unique<Runtime>(engine::RuntimeConfig{.contentDir = content.path(), .dataDir = data.path()});
  }
  // The message of the load error `manifest` causes, or "" when it loads.
  std::string errorOf(const std::string& manifest) {
    try {
      // The runtime is dropped at once, since only the exception matters here. An exception of
      // another type is not caught and fails the test.
      load(manifest);
    } catch (const engine::LoadError& e) {
      // Copied into a std::string here, because the text belongs to the exception and ends with
      // it.
      return e.what();
    }
    return "";
  }

  // Both folders outlive a runtime held in a test's local variable, since gtest destroys the
  // fixture after the test body has returned.
  ContentFolder content{{"Main"}};
  TempDir data;
};

// The materials come first and name a shader and textures that are declared further down, so a
// loader that resolved names while reading from top to bottom would fail here.
TEST_F(ManifestTest, EverySectionLoadsWithItsSettingsWhateverTheirOrderInTheFile) {
  auto rt = load(R"(
materials:
  GunSkin:
    shader: Mobile/Bumped Diffuse
    textures: { _MainTexture: AWP 0 }
    tiling: { _MainTexture: [2, 1] }
    offset: { _MainTexture: [0, 0.5] }
  Plain: ~
skies:
  - name: Dusk
    textures: { _MainTex: DuskTex }
sprites:
  - SoundOn
  - { name: SoundOff, texture: DuskTex }
textures: [AWP 0, DuskTex]
shaders: [Mobile/Bumped Diffuse]
clips:
  WoodHit: { length: 0.4 }
  Blast: ~
controllers:
  Walker: { states: [Idle, { name: Walk, length: 0.8 }] }
  FollowCam: ~
)");
  const engine::AssetLibrary& assets = rt->assets();
  auto gun = assets.get<Material>("GunSkin");
  ASSERT_TRUE(gun);
  EXPECT_EQ(gun->shader(), assets.get<Shader>("Mobile/Bumped Diffuse"));
  EXPECT_EQ(gun->texture("_MainTexture"), assets.get<Texture>("AWP 0"));
  EXPECT_EQ(gun->textureScale("_MainTexture"), Vec2(2, 1));
  EXPECT_EQ(gun->textureOffset("_MainTexture"), Vec2(0, 0.5f));
  // "Plain: ~" has a null record, which still makes an asset, only one without settings.
  auto plain = assets.get<Material>("Plain");
  ASSERT_TRUE(plain);
  EXPECT_FALSE(plain->shader());
  // Entries under skies become ordinary Material assets, looked up in the same way as those under
  // materials.
  auto sky = assets.get<Material>("Dusk");
  ASSERT_TRUE(sky);
  EXPECT_EQ(sky->texture(Material::kMainTex), assets.get<Texture>("DuskTex"));
  // A bare name makes a sprite without a texture; the record form below is needed to give it one.
  ASSERT_TRUE(assets.get<Sprite>("SoundOn"));
  EXPECT_FALSE(assets.get<Sprite>("SoundOn")->texture());
  EXPECT_EQ(assets.get<Sprite>("SoundOff")->texture(), assets.get<Texture>("DuskTex"));
  EXPECT_DOUBLE_EQ(assets.get<SoundClip>("WoodHit")->length(), 0.4);
  // A null record falls back to the default length, while WoodHit's own 0.4 is kept.
  EXPECT_DOUBLE_EQ(assets.get<SoundClip>("Blast")->length(), SoundClip::kDefaultLength);
  auto walker = assets.get<AnimatorController>("Walker");
  ASSERT_TRUE(walker);
  ASSERT_EQ(walker->states().size(), 2u);
  EXPECT_EQ(walker->defaultState()->name, "Idle");
  EXPECT_DOUBLE_EQ(walker->findState("Walk")->length, 0.8);
  // Walker lists its states, so an unlisted name is turned down. FollowCam lists none and accepts
  // "Still" although nothing declares it.
  EXPECT_FALSE(walker->accepts("Run"));
  EXPECT_TRUE(assets.get<AnimatorController>("FollowCam")->accepts("Still"));
}

// Each manifest holds one mistake, and the error must carry every listed fragment. A manifest that
// loads by mistake fails too, because errorOf then returns "" and no fragment is found in it.
TEST_F(ManifestTest, MistakesAreRefusedNamingFileLineAndAsset) {
  struct Case {
    const char* manifest;
    std::vector<std::string> mentions;
  };
  // The number after the file name is the line of the mistake, counted from 1: in the first case
  // "shader: Nope" is the fourth line. "wrong kind" means that the name exists but as something
  // else, here a shader used as a texture. The last case shows that names are unique across these
  // kinds: the sprite Logo collides with the texture Logo and is reported at the sprite's line, 2.
  const std::vector<Case> cases = {
      {"shaders: [Standard]\nmaterials:\n  Gun:\n    shader: Nope\n",
       {"assets.yaml:4:", "materials/Gun", "unknown asset 'Nope'"}},
      {"materials:\n  Gun: { textures: { _MainTex: Missing } }\n",
       {"assets.yaml:2:", "materials/Gun", "textures._MainTex", "unknown asset 'Missing'"}},
      {"shaders: [Standard]\nmaterials:\n  Gun: { textures: { _MainTex: Standard } }\n",
       {"assets.yaml:3:", "materials/Gun", "wrong kind"}},
      {"textures: [A]\nmaterials:\n  Gun:\n    colur: red\n", {"assets.yaml:4:", "materials/Gun", "unknown key 'colur'"}},
      {"textures:\n  - { name: A, size: 3 }\n", {"assets.yaml:2:", "textures/A", "unknown key 'size'"}},
      {"materials:\n  Gun: { tiling: { _MainTex: 2 } }\n", {"assets.yaml:2:", "tiling._MainTex", "[x, y]"}},
      {"clips:\n  Hit: { length: 0 }\n", {"assets.yaml:2:", "clips/Hit", "more than 0"}},
      {"sprites:\n  Logo: LogoTexture\n", {"assets.yaml:2:", "sprites/Logo", "expected a record"}},
      {"controllers:\n  Walker: { states: [Idle, Idle] }\n", {"assets.yaml:2:", "controllers/Walker", "listed twice"}},
      {"textures: [Logo]\nsprites: [Logo]\n", {"assets.yaml:2:", "sprites/Logo", "already used by the texture"}},
  };
  for (const Case& c : cases) {
    const std::string error = errorOf(c.manifest);
    // Prints the manifest beside the message it produced, as the cases share one loop and could
    // not be told apart otherwise.
    for (const std::string& m : c.mentions) EXPECT_NE(error.find(m), std::string::npos) << c.manifest << "\n-> " << error;
  }
}

// ---- materials and renderers -----------------------------------------------------------

class RendererTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The assets go in before the scene, which refers to them by name.
    rt.assets().add(std::make_shared<Material>("Paint"));
    rt.assets().add(std::make_shared<Material>("Rust"));
    rt.assets().add(std::make_shared<Texture>("Camo"));
    addScene(rt, R"(
objects:
  - name: Car
    components: [{ type: Renderer, materials: [Paint, Rust] }]
  - name: Person
    components: [{ type: Renderer, materials: [Paint] }]
    children:
      - name: Head
        components: [{ type: SkinnedMeshRenderer, materials: [Rust] }]
      - name: Legs
        active: false
        components: [{ type: SkinnedMeshRenderer }]
)");
  }
  // The path must lead to an object with a Renderer, as neither lookup is checked. A
  // SkinnedMeshRenderer is found as well, which is how "/Person/Head" works.
  Renderer& rendererOf(const char* path) { return *rt.findByPath(path)->getComponent<Renderer>(); }

  Runtime rt;
};

TEST_F(RendererTest, MaterialsAreSharedSoAChangeShowsOnEveryRendererUsingThem) {
  // Paint is the first material of both Car and Person, so a change made through one must be
  // visible through the other and in the library. Head uses Rust and must stay without a texture.
  rendererOf("/Car").material()->setTexture("_MainTexture", rt.assets().get<Texture>("Camo"));
  EXPECT_EQ(rendererOf("/Person").material()->texture("_MainTexture"), rt.assets().get<Texture>("Camo"));
  EXPECT_EQ(rt.assets().get<Material>("Paint")->texture("_MainTexture"), rt.assets().get<Texture>("Camo"));
  EXPECT_EQ(rendererOf("/Person/Head").material()->texture("_MainTexture"), nullptr);
}

TEST_F(RendererTest, SetMaterialReplacesOnlyTheFirstOrFillsAnEmptyList) {
  auto rust = rt.assets().get<Material>("Rust");
  auto paint = rt.assets().get<Material>("Paint");
  Renderer& car = rendererOf("/Car");
  // Car goes from [Paint, Rust] to [Rust, Rust]: slot 0 changes and the length stays 2.
  car.setMaterial(rust);
  EXPECT_EQ(car.materials(), (Renderer::Materials{rust, rust}));
  Renderer& legs = *rt.findByPath("/Person/Legs")->getComponent<Renderer>();
  // Legs names no materials, so material() gives null for the empty list, and setMaterial has to
  // add an entry where there is none to replace.
  EXPECT_EQ(legs.material(), nullptr);
  legs.setMaterial(paint);
  EXPECT_EQ(legs.materials(), Renderer::Materials{paint});
}

TEST_F(RendererTest, SkinnedRenderersAreFoundApartFromPlainOnes) {
  GameObject& person = *rt.findByPath("/Person");
  // Passing true includes inactive objects. Person has a plain renderer of its own, Head and Legs
  // a skinned one each: 2 skinned, 3 in all, because a skinned renderer also counts as a Renderer.
  EXPECT_EQ(person.getComponentsInChildren<SkinnedMeshRenderer>(true).size(), 2u);
  EXPECT_EQ(person.getComponentsInChildren<SkinnedMeshRenderer>().size(), 1u);  // Legs is inactive
  EXPECT_EQ(person.getComponentsInChildren<Renderer>(true).size(), 3u);
  // The reverse does not hold: the plain renderer on Person is no match for the derived type.
  EXPECT_EQ(person.getComponent<SkinnedMeshRenderer>(), nullptr);
}

TEST(MaterialTiling, TilingAndOffsetDefaultPerPropertyAndChangeSeparately) {
  Material m("Strip");
  EXPECT_EQ(m.textureScale(Material::kMainTex), Vec2(1, 1));
  EXPECT_EQ(m.textureOffset(Material::kMainTex), Vec2(0, 0));
  // Only the scale of one property is changed, so the offset of the same property and the scale of
  // "_BumpMap", which was never set, must still give their defaults.
  m.setTextureScale(Material::kMainTex, Vec2(19, 1));
  EXPECT_EQ(m.textureScale(Material::kMainTex), Vec2(19, 1));
  EXPECT_EQ(m.textureScale("_BumpMap"), Vec2(1, 1));
  EXPECT_EQ(m.texture(Material::kMainTex), nullptr);  // tiling alone sets no texture
  EXPECT_EQ(m.textureOffset(Material::kMainTex), Vec2(0, 0));
}

TEST(SceneLookSky, TheSkyIsSetAndReadPerRuntime) {
  // Two runtimes live side by side, so a sky kept in a global would show up in b.
  Runtime a, b;
  EXPECT_EQ(a.service<SceneLook>().skybox(), nullptr);
  auto dusk = std::make_shared<Material>("Dusk");
  a.service<SceneLook>().setSkybox(dusk);
  EXPECT_EQ(a.service<SceneLook>().skybox(), dusk);
  EXPECT_EQ(b.service<SceneLook>().skybox(), nullptr);
}

// ---- sound ---------------------------------------------------------------------------

class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Lengths are in seconds: at pitch 1 and 60 frames a second Hit lasts 60 frames and Blast 180.
    rt.assets().add(std::make_shared<SoundClip>("Hit", 1.0));
    rt.assets().add(std::make_shared<SoundClip>("Blast", 3.0));
    addScene(rt, R"(
objects:
  - name: Target
    components: [{ type: AudioSource, clip: Hit, volume: 0.5 }]
)");
  }
  AudioSource& source() { return *rt.findByPath("/Target")->getComponent<AudioSource>(); }
  // A reference to the log's own list, so it shows plays made after the call as well.
  const std::deque<AudioPlay>& plays() { return rt.service<AudioLog>().plays(); }

  Runtime rt;  // 60 frames a second
};

TEST_F(AudioTest, APlayLastsTheClipLengthOverThePitchInRealTime) {
  struct Case {
    float pitch;
    int stillPlayingAfter;  // frames
    int doneAfter;
  };
  // Hit lasts 1 s, so the play should take 60 / |pitch| frames: 60, 120, 30 and again 30 for -2,
  // as the sign does not matter. Each case checks one frame before and one after that point, so
  // rounding in the summed frame times cannot decide the result.
  for (const Case& c : {Case{1, 59, 61}, Case{0.5f, 119, 121}, Case{2, 29, 31}, Case{-2, 29, 31}}) {
    source().setPitch(c.pitch);
    source().play();
    rt.runFrames(c.stillPlayingAfter);
    EXPECT_TRUE(source().isPlaying()) << "pitch " << c.pitch;
    rt.runFrames(c.doneAfter - c.stillPlayingAfter);
    EXPECT_FALSE(source().isPlaying()) << "pitch " << c.pitch;
  }
}

TEST_F(AudioTest, SoundIgnoresTheTimeScaleAndPitchZeroHoldsIt) {
  // With scaled time the clock would stand still and the clip would never end; 61 frames are one
  // more than its length.
  rt.time().setTimeScale(0);
  source().play();
  rt.runFrames(61);
  EXPECT_FALSE(source().isPlaying());
  // Dividing the length by a pitch of zero gives no end, so the play is still going after ten
  // seconds and only stop() ends it.
  source().setPitch(0);
  source().play();
  rt.runFrames(600);
  EXPECT_TRUE(source().isPlaying());
  source().stop();
  EXPECT_FALSE(source().isPlaying());
}

TEST_F(AudioTest, PitchIsTakenWhenThePlayStarts) {
  source().play();
  source().setPitch(0.1f);  // too late for this play
  // At pitch 0.1 the play would need 600 frames, so its end by frame 61 shows that the pitch of 1
  // from the start was kept.
  rt.runFrames(61);
  EXPECT_FALSE(source().isPlaying());
  EXPECT_FLOAT_EQ(plays().back().pitch, 1);
}

TEST_F(AudioTest, ALoopPlaysUntilStopped) {
  source().setLoop(true);
  source().play();
  // Ten times the clip's length.
  rt.runFrames(600);
  EXPECT_TRUE(source().isPlaying());
  source().stop();
  EXPECT_FALSE(source().isPlaying());
}

TEST_F(AudioTest, OneShotsPlayOverTheClipAndEveryPlayIsRecorded) {
  // At 0.95 Hit takes about 63 frames and Blast about 189. The checks at frames 120 and 240
  // therefore fall between the two ends and after both.
  source().setPitch(0.95f);
  source().play();
  source().playOneShot(rt.assets().get<SoundClip>("Blast"));
  ASSERT_EQ(plays().size(), 2u);
  EXPECT_EQ(plays()[0].clip, "Hit");
  EXPECT_EQ(plays()[0].source, "/Target");
  EXPECT_FLOAT_EQ(plays()[0].pitch, 0.95f);
  EXPECT_FLOAT_EQ(plays()[0].volume, 0.5f);
  EXPECT_FALSE(plays()[0].oneShot);
  EXPECT_EQ(plays()[1].clip, "Blast");
  EXPECT_TRUE(plays()[1].oneShot);
  EXPECT_EQ(source().clip()->name(), "Hit");  // the one-shot leaves the clip alone
  rt.runFrames(120);                          // the clip is over, the blast is not
  EXPECT_TRUE(source().isPlaying());
  rt.runFrames(120);
  EXPECT_FALSE(source().isPlaying());
}

TEST_F(AudioTest, AnOffSourceRefusesToPlayAndSwitchingOffStopsIt) {
  source().play();
  source().setEnabled(false);
  EXPECT_FALSE(source().isPlaying());
  source().play();
  source().playOneShot(rt.assets().get<SoundClip>("Blast"));
  EXPECT_FALSE(source().isPlaying());
  // Only the play made before switching off counts, as a refused one leaves no record, just a line
  // in the log.
  EXPECT_EQ(plays().size(), 1u);
  EXPECT_TRUE(rt.log().contains("/Target#AudioSource: play refused"));

  source().setEnabled(true);
  source().play();
  // Deactivating the object has to stop the sound just as disabling the component does.
  source().gameObject().setActive(false);
  EXPECT_FALSE(source().isPlaying());
}

TEST_F(AudioTest, PlayingWithoutAClipIsRefused) {
  // Covers both ways to have no clip: none set on the source for play(), and a null argument for
  // playOneShot().
  source().setClip(nullptr);
  source().play();
  source().playOneShot(nullptr);
  EXPECT_FALSE(source().isPlaying());
  EXPECT_TRUE(plays().empty());
  EXPECT_TRUE(rt.log().contains("there is no clip"));
}

TEST_F(AudioTest, PlayOnAwakePlaysEachTimeTheSourceComesOn) {
  GameObject& blast = rt.createObject("BlastEffect");
  // The object is switched off before the source is added, so the clip and the flag are in place
  // when it first comes on.
  blast.setActive(false);
  AudioSource& s = blast.addComponent<AudioSource>();
  s.setClip(rt.assets().get<SoundClip>("Blast"));
  s.setPlayOnAwake(true);
  blast.setActive(true);
  EXPECT_TRUE(s.isPlaying());
  blast.setActive(false);
  blast.setActive(true);
  // One play for each of the two activations; the deactivation between them adds none.
  EXPECT_EQ(plays().size(), 2u);
}

TEST_F(AudioTest, ACopyOfAPlayingSourceStartsSilent) {
  // Looping keeps the original playing, so the copy's silence cannot come from a clip that has run
  // out. Settings such as loop and volume are copied, the running play is not.
  source().setLoop(true);
  source().play();
  GameObject& copy = rt.instantiate(*rt.findByPath("/Target"));
  AudioSource& copied = *copy.getComponent<AudioSource>();
  EXPECT_FALSE(copied.isPlaying());
  EXPECT_TRUE(copied.loop());
  EXPECT_FLOAT_EQ(copied.volume(), 0.5f);
}

// ---- animation -----------------------------------------------------------------------

// Writes what an animator tells it to `heard`.
class RecordingObserver : public AnimatorObserver {
 public:
  std::vector<std::string> heard;
  std::vector<float> progress;
  void onStateEnter(Animator&, std::string_view state) override { heard.push_back("enter " + std::string(state)); }
  void onStateUpdate(Animator&, std::string_view state, float normalizedTime) override {
    heard.push_back("update " + std::string(state));
    progress.push_back(normalizedTime);
  }
  void onIK(Animator& animator, int layer) override {
    heard.push_back("ik " + std::to_string(layer));
    // Targets are set from inside the callback, and the weight is above 1 on purpose: the first
    // animator test expects it to be read back as 1.
    animator.setIKPosition(IKGoal::LeftHand, {1, 2, 3});
    animator.setIKPositionWeight(IKGoal::LeftHand, 1.5f);
  }
};

class AnimatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The order of the states matters, as the first one listed is where an animator starts. The
    // numbers are lengths in seconds.
    rt.assets().add(std::make_shared<AnimatorController>(
        "Land", std::vector<AnimatorState>{{"Idle", 0.5}, {"Walk", 1}}));
    rt.assets().add(std::make_shared<AnimatorController>("Swim", std::vector<AnimatorState>{{"Float", 1}}));
    addScene(rt, "objects: [{ name: Char, components: [{ type: Animator, controller: Land }] }]");
    animator().addObserver(observer);
  }
  Animator& animator() { return *rt.findByPath("/Char")->getComponent<Animator>(); }

  Runtime rt;
  // Shared, so that a test can drop the fixture's reference while the animator lives on.
  std::shared_ptr<RecordingObserver> observer = std::make_shared<RecordingObserver>();
};

TEST_F(AnimatorTest, TheFirstStateIsEnteredOnTheFirstFrameThenUpdatedBeforeTheIKPass) {
  // Nothing is entered until a frame has run, so the name is still empty here.
  EXPECT_EQ(animator().stateName(), "");
  rt.runFrames(2);
  EXPECT_EQ(animator().stateName(), "Idle");
  // The first frame gives enter, update and ik; the second gives only update and ik, since the
  // state is already entered.
  EXPECT_EQ(observer->heard, (std::vector<std::string>{"enter Idle", "update Idle", "ik 0", "update Idle", "ik 0"}));
  ASSERT_EQ(observer->progress.size(), 2u);
  EXPECT_NEAR(observer->progress[1], (2.0 / 60) / 0.5, 1e-5);  // two frames of a half-second state
  EXPECT_EQ(animator().ikTarget(IKGoal::LeftHand).position, engine::Vec3(1, 2, 3));
  EXPECT_EQ(animator().ikTarget(IKGoal::LeftHand).positionWeight, 1.0f);
  EXPECT_EQ(animator().ikTarget(IKGoal::RightHand).positionWeight, 0.0f);
}

TEST_F(AnimatorTest, PlayEntersAListedStateOnceAndRefusesOthers) {
  rt.runFrames(1);
  // Forgets the first frame's calls, so that only what play() causes is compared.
  observer->heard.clear();
  animator().play("Walk");
  animator().play("Walk");  // already current: goes on
  animator().play("Run");
  EXPECT_EQ(animator().stateName(), "Walk");
  // No frame runs after play(), so the enter call comes from play() itself. The repeated "Walk"
  // adds no second call, and the refused "Run" leaves Walk current.
  EXPECT_EQ(observer->heard, std::vector<std::string>{"enter Walk"});
  EXPECT_TRUE(rt.log().contains("/Char#Animator: no state 'Run'"));
}

TEST_F(AnimatorTest, TriggersStaySetUntilResetAndParametersDefaultToZero) {
  EXPECT_FALSE(animator().triggerSet("Still"));
  EXPECT_EQ(animator().getInteger("AnimState"), 0);
  animator().setTrigger("Still");
  animator().setInteger("AnimState", 1);
  animator().setFloat("Speed", 2.5f);
  animator().setBool("Grounded", true);
  // Frames pass to show that a trigger is not used up by an update; resetTrigger is what clears it
  // here.
  rt.runFrames(3);
  EXPECT_TRUE(animator().triggerSet("Still"));
  EXPECT_EQ(animator().getInteger("AnimState"), 1);
  EXPECT_FLOAT_EQ(animator().getFloat("Speed"), 2.5f);
  EXPECT_TRUE(animator().getBool("Grounded"));
  animator().resetTrigger("Still");
  EXPECT_FALSE(animator().triggerSet("Still"));
}

TEST_F(AnimatorTest, SwappingTheControllerStartsOverInTheNewFirstState) {
  rt.runFrames(1);
  animator().play("Walk");
  animator().setInteger("AnimState", 1);
  animator().setTrigger("Still");
  // Changing the controller clears parameters and triggers at once, while the new first state is
  // entered on the next frame.
  animator().setController(rt.assets().get<AnimatorController>("Swim"));
  EXPECT_EQ(animator().getInteger("AnimState"), 0);
  EXPECT_FALSE(animator().triggerSet("Still"));
  rt.runFrames(1);
  EXPECT_EQ(animator().stateName(), "Float");
  EXPECT_EQ(animator().controller()->name(), "Swim");
  // That frame ends the list with enter, update and ik, so the enter call is the third from the
  // end.
  EXPECT_EQ(observer->heard[observer->heard.size() - 3], "enter Float");
}

TEST_F(AnimatorTest, ADisabledAnimatorStandsStillAndAGoneObserverIsSkipped) {
  animator().setEnabled(false);
  rt.runFrames(3);
  EXPECT_TRUE(observer->heard.empty());
  // Released while the animator is still disabled, so the first state is entered with this
  // observer already let go.
  observer.reset();
  animator().setEnabled(true);
  rt.runFrames(1);  // nobody left to tell; nothing breaks
  EXPECT_EQ(animator().stateName(), "Idle");
}

TEST_F(AnimatorTest, ACopiedAnimatorStartsOverWithoutObservers) {
  rt.runFrames(1);
  animator().setInteger("AnimState", 1);
  GameObject& copy = rt.instantiate(*rt.findByPath("/Char"));
  Animator& copied = *copy.getComponent<Animator>();
  EXPECT_EQ(copied.getInteger("AnimState"), 0);
  EXPECT_EQ(copied.controller()->name(), "Land");
  observer->heard.clear();
  rt.runFrames(1);
  EXPECT_EQ(copied.stateName(), "Idle");
  // The copy enters Idle in this very frame, so an observer carried over to it would have heard
  // "enter Idle" as well.
  EXPECT_EQ(observer->heard, (std::vector<std::string>{"update Idle", "ik 0"}));  // the original's only
}

TEST(AnimationPlay, PlayRecordsTheState) {
  Runtime rt;
  Animation& anim = rt.createObject("Tray").addComponent<Animation>();
  EXPECT_EQ(anim.stateName(), "");
  // Neither name is declared anywhere; play() just keeps the latest one.
  anim.play("QuestSlide");
  anim.play("QuestSlideR");
  EXPECT_EQ(anim.stateName(), "QuestSlideR");
}

// ---- cameras -------------------------------------------------------------------------

TEST(MainCamera, IsTheFirstEnabledCameraOnAnActiveObjectTaggedMainCamera) {
  Runtime rt;
  EXPECT_EQ(mainCamera(rt), nullptr);
  // The first three objects each miss one condition: no tag, a disabled component, an inactive
  // object. Scope comes last, so taking the first camera without checking all three would return
  // the wrong one.
  addScene(rt, R"(
objects:
  - name: Untagged
    components: [{ type: Camera }]
  - name: Off
    tag: MainCamera
    components: [{ type: Camera, enabled: false }]
  - name: Hidden
    tag: MainCamera
    active: false
    components: [{ type: Camera }]
  - name: Scope
    tag: MainCamera
    components: [{ type: Camera, fieldOfView: 20 }]
)");
  Camera* main = mainCamera(rt);
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->gameObject().name(), "Scope");
  EXPECT_FLOAT_EQ(main->fieldOfView(), 20);
  // Untagged gives no fieldOfView and so shows the default of 60.
  EXPECT_FLOAT_EQ(rt.findByPath("/Untagged")->getComponent<Camera>()->fieldOfView(), 60);
  // With Scope off no camera qualifies, and the answer is null, not one of the passed-over
  // cameras.
  main->setEnabled(false);
  EXPECT_EQ(mainCamera(rt), nullptr);
}

}  // namespace
}  // namespace sniper::media
