// The world's ambient loops: which vehicles hum or chop, and the wind.
#include "platform/window/sound/ambient_sounds.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/engine/engine_fixture.h"
#include "platform/kits/vehicle_driver.h"
#include "platform/kits/weapon.h"
#include "platform/media/model.h"

namespace sniper::window {
namespace {

// Builds small scenes and compares what ambientLoops returns for them, written by heard as strings
// whose order counts. The constructor registers clips and models before load adds a scene that
// names the models. Changes to a brake, the time scale or a weapon's wind must show in the next
// call of heard without another step.
class AmbientSoundsTest : public ::testing::Test {
 protected:
  AmbientSoundsTest() {
    for (const char* name : {"EngineHum", "RotorChop", "Wind"}) rt_.assets().add(std::make_shared<media::SoundClip>(name));
    addModels(rt_);
  }
  // Static and given its runtime, so that a test can also fill a second one that lacks the clips.
  static void addModels(engine::Runtime& rt) {
    // The parts differ just in how they move: the wheel rolls, the rotor spins about y, the
    // propeller about z, and the envelope not at all.
    media::ModelPart wheel, rotor, envelope, propeller;
    wheel.roll = true;
    rotor.spin = {0, 720, 0};
    propeller.spin = {0, 0, 900};
    const auto model = [&rt](const char* name, std::vector<media::ModelPart> parts) {
      rt.assets().add(std::make_shared<media::Model>(name, std::move(parts)));
    };
    model("Sedan", {envelope, wheel});
    model("Heli", {envelope, rotor});
    model("Balloon", {envelope});
    model("Airship", {envelope, propeller});
  }
  void load(const std::string& yaml) {
    testing::addScene(rt_, yaml);
    rt_.step();
  }
  // Each loop as "clip from object at volume".
  std::vector<std::string> heard() {
    std::vector<std::string> out;
    for (const AmbientLoop& l : ambientLoops(rt_)) {
      char volume[16];
      std::snprintf(volume, sizeof volume, "%.2f", l.volume);
      out.push_back(l.clip->name() + " " + (l.from ? l.from->gameObject().name() : std::string("everywhere")) + " " + volume);
    }
    return out;
  }
  engine::Runtime rt_;
};

const char* const kTraffic = R"(objects:
  - { name: Car, components: [{ type: VehicleDriver, forwardSpeed: 8 }, { type: Renderer, model: Sedan }] }
  - { name: Heli, components: [{ type: VehicleDriver, forwardSpeed: 7 }, { type: Renderer, model: Heli }] }
  - { name: Balloon, components: [{ type: VehicleDriver, forwardSpeed: 3 }, { type: Renderer, model: Balloon }] }
  - { name: Airship, components: [{ type: VehicleDriver, forwardSpeed: 3 }, { type: Renderer, model: Airship }] }
  - { name: Bare, components: [{ type: VehicleDriver, forwardSpeed: 3 }] }
  - { name: Parked, components: [{ type: VehicleDriver, forwardSpeed: 0 }, { type: Renderer, model: Sedan }] }
  - name: Level
    active: false
    children: [{ name: Waiting, components: [{ type: VehicleDriver, forwardSpeed: 8 }] }]
)";

TEST_F(AmbientSoundsTest, VehiclesUnderWayHumOrChopByWhatTheirModelsShow) {
  load(kTraffic);
  // Balloon is missing since its model has no moving part, Parked since its speed is 0 and Waiting
  // since Level is inactive. Bare, with no model to go by, still hums.
  EXPECT_EQ(heard(), (std::vector<std::string>{"EngineHum Car 0.50", "RotorChop Heli 0.80", "EngineHum Airship 0.50",
                                               "EngineHum Bare 0.50"}));
}

TEST_F(AmbientSoundsTest, ABrakedVehicleFallsSilentAndNothingSoundsWhileTheGameStandsStill) {
  load(kTraffic);
  rt_.findByPath("/Car")->getComponent<kits::VehicleDriver>()->setBrake(true);
  // Car led the list before, so its silence brings Heli to the front.
  EXPECT_EQ(heard().front(), "RotorChop Heli 0.80");
  rt_.time().setTimeScale(0);
  EXPECT_TRUE(heard().empty());
}

TEST_F(AmbientSoundsTest, TheWindOfThePlayersGunBlowsEverywhereAndLouderTheStronger) {
  load(R"(objects:
  - name: Player
    components: [{ type: PlayerController }]
    children:
      - name: Weapons
        components: [{ type: WeaponManager, weaponOrder: [/Player/Weapons/Rifle] }]
        children: [{ name: Rifle, components: [{ type: Weapon, wind: [3, 0, 4] }] }]
  - { name: Car, components: [{ type: VehicleDriver, forwardSpeed: 8 }] }
)");
  // The wind [3, 0, 4] has a length of 5 and sounds at 0.83; a length of 30 below reaches 1.00,
  // and 0.2 gives no loop at all. The wind comes before the vehicles, which the front() check
  // below relies on.
  EXPECT_EQ(heard(), (std::vector<std::string>{"Wind everywhere 0.83", "EngineHum Car 0.50"}));
  rt_.findByPath("/Player/Weapons/Rifle")->getComponent<kits::Weapon>()->setWind({0, 0, 30});
  EXPECT_EQ(heard().front(), "Wind everywhere 1.00");
  rt_.findByPath("/Player/Weapons/Rifle")->getComponent<kits::Weapon>()->setWind({0.2f, 0, 0});
  EXPECT_EQ(heard(), (std::vector<std::string>{"EngineHum Car 0.50"}));
}

TEST_F(AmbientSoundsTest, AContentWithoutTheClipsPlaysNone) {
  engine::Runtime bare;
  addModels(bare);
  // The same traffic and models as in the tests above, so the absent clips alone explain the empty
  // list.
  testing::addScene(bare, kTraffic);
  bare.step();
  EXPECT_TRUE(ambientLoops(bare).empty());
}

}  // namespace
}  // namespace sniper::window
