#pragma once
// Two buttons' worth of shortcuts: load the first or the second scene of the build list.
#include "platform/engine/registry.h"

namespace sniper {

class test : public engine::Component {
 public:
  void Scene();   // loads build index 0
  void Scene1();  // loads build index 1

  static void bind(engine::TypeBuilder<test>& t);
};

}  // namespace sniper
