// A gun dressed in its variant: texture and numbers, once per scene.
#include "view/ready_gun.h"

#include <gtest/gtest.h>

#include "platform/engine/engine_fixture.h"
#include "platform/engine/runtime.h"
#include "platform/kits/weapon.h"

namespace sniper {
namespace {

// Checks how ReadyGun applies a variant, whose number picks a texture for the material and scales
// the Weapon on the same object. The fixture builds the gun in code with known base numbers and
// three textures, so expected values can be worked out by hand. Tests call ReadyGunNow directly
// and read back material, weapon and log without stepping a frame. An accepted call uses up the
// gun's one readying.
class ReadyGunTest : public ::testing::Test {
 protected:
  engine::Runtime rt_;
  std::shared_ptr<media::Material> skin_ = std::make_shared<media::Material>("Skin");
  // The gun and its components come from rt_, so rt_ must stay declared above them: members are
  // initialised in declaration order.
  engine::GameObject& gun_ = rt_.createObject("AWP");
  kits::Weapon& weapon_ = gun_.addComponent<kits::Weapon>();
  ReadyGun& ready_ = gun_.addComponent<ReadyGun>();

  void SetUp() override {
    weapon_.setDamage(40);
    weapon_.setRange(300);
    weapon_.setRoundsPerClip(5);
    weapon_.setRoundsLeft(4);
    weapon_.setRoundsPerReload(5);
    ready_.MainMat = skin_;
    for (const char* name : {"AWP 0", "AWP 1", "AWP 2"}) ready_.Textures.push_back(std::make_shared<media::Texture>(name));
  }
};

struct VariantCase {
  int variant;
  bool shotgun;
  int damage;
  float range;
  int clip;
  int left;
  int reload;
};
// GoogleTest finds this through argument-dependent lookup, so it must stay in the namespace of
// VariantCase.
void PrintTo(const VariantCase& c, std::ostream* os) {
  *os << "variant: " << ::testing::PrintToString(c.variant) << ", "
      << "shotgun: " << ::testing::PrintToString(c.shotgun) << ", "
      << "damage: " << ::testing::PrintToString(c.damage) << ", "
      << "range: " << ::testing::PrintToString(c.range) << ", "
      << "clip: " << ::testing::PrintToString(c.clip) << ", "
      << "left: " << ::testing::PrintToString(c.left) << ", "
      << "reload: " << ::testing::PrintToString(c.reload);
}

// ReadyGunTest is a plain fixture; WithParamInterface adds GetParam() without making its other
// tests parameterised.
class ReadiesVariant : public ReadyGunTest, public ::testing::WithParamInterface<VariantCase> {};

TEST_P(ReadiesVariant, WithItsTextureAndScaledNumbers) {
  const VariantCase c = GetParam();
  ready_.isShotGun = c.shotgun;
  ready_.ReadyGunNow(c.variant);
  EXPECT_EQ(skin_->texture("_MainTexture"), ready_.Textures[static_cast<size_t>(c.variant)]);
  EXPECT_EQ(weapon_.damage(), c.damage);
  EXPECT_FLOAT_EQ(weapon_.range(), c.range);
  EXPECT_EQ(weapon_.roundsPerClip(), c.clip);
  EXPECT_EQ(weapon_.roundsLeft(), c.left);
  EXPECT_EQ(weapon_.roundsPerReload(), c.reload);
}

// Damage, clip and rounds left are multiplied by variant + 1 and range gains 50 + variant: variant
// 2 gives 40 * 3 = 120 and 300 + 52 = 352. Reload scales too, 5 * 3 = 15, but the shotgun case
// gives 2, not 10. Test names use the variant alone, so it must differ between cases.
INSTANTIATE_TEST_SUITE_P(Variants, ReadiesVariant,
                         ::testing::Values(VariantCase{0, false, 40, 350, 5, 4, 5},
                                           VariantCase{2, false, 120, 352, 15, 12, 15},
                                           VariantCase{1, true, 80, 351, 10, 8, 2}),
    [](const ::testing::TestParamInfo<VariantCase>& info) { return "Variant" + std::to_string(info.param.variant); });

TEST_F(ReadyGunTest, ASecondCallInTheSameSceneChangesNothing) {
  ready_.ReadyGunNow(1);
  ready_.ReadyGunNow(2);
  // 80 is the first call's 40 * 2; the second would have changed it.
  EXPECT_EQ(weapon_.damage(), 80);
  EXPECT_EQ(skin_->texture("_MainTexture")->name(), "AWP 1");
  EXPECT_TRUE(rt_.log().contains("/AWP: ReadyGun was already readied"));
}

TEST_F(ReadyGunTest, AVariantWithoutATextureLeavesTheGunAsItIs) {
  ready_.Textures[1] = nullptr;
  // -1 and 3 fall outside the three textures and 1 is a null entry; each is refused before
  // material or weapon is touched.
  for (int variant : {-1, 1, 3}) ready_.ReadyGunNow(variant);
  EXPECT_EQ(skin_->texture("_MainTexture"), nullptr);
  EXPECT_EQ(weapon_.damage(), 40);
  EXPECT_TRUE(rt_.log().contains("/AWP: ReadyGun has no texture for variant 3"));
  ready_.ReadyGunNow(0);  // a refused call does not use up the gun's one readying
  EXPECT_FLOAT_EQ(weapon_.range(), 350);
}

TEST_F(ReadyGunTest, WithoutAWeaponOnlyTheTextureChanges) {
  engine::GameObject& model = rt_.createObject("Model");
  ReadyGun& bare = model.addComponent<ReadyGun>();
  bare.MainMat = skin_;
  bare.Textures = ready_.Textures;
  bare.ReadyGunNow(2);
  EXPECT_EQ(skin_->texture("_MainTexture")->name(), "AWP 2");
}

TEST_F(ReadyGunTest, ScalingNearTheIntRangeSaturates) {
  // Three times this passes INT_MAX, so the result must be clamped, not wrapped.
  weapon_.setDamage(INT_MAX / 2);
  ready_.ReadyGunNow(2);
  EXPECT_EQ(weapon_.damage(), INT_MAX);
}

}  // namespace
}  // namespace sniper
