#pragma once
// The manifest tests' fixture: a runtime over a content folder whose assets.yaml a test writes.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/engine/engine_fixture.h"
#include "platform/engine/load_context.h"
#include "platform/engine/runtime.h"

namespace sniper::testing {

class ManifestFixture : public ::testing::Test {
 protected:
  // A runtime reading `manifest` as its content's assets.yaml.
  std::unique_ptr<engine::Runtime> load(const std::string& manifest) {
    writeFile(content.path() / "assets.yaml", manifest);
    return std::make_unique<engine::Runtime>(
        engine::RuntimeConfig{.contentDir = content.path(), .dataDir = data.path()});
  }
  // The message of the load error `manifest` causes, or "" when it loads.
  std::string errorOf(const std::string& manifest) {
    try {
      load(manifest);
    } catch (const engine::LoadError& e) {
      return e.what();
    }
    return "";
  }

  ContentFolder content{{"Main"}};
  TempDir data;
};

}  // namespace sniper::testing
