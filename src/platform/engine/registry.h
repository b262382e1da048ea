#pragma once
// The registry: every component type's name, its designer fields in declaration order and the
// operations a button or a script may call. Scene loading, button bindings and the script runner
// go through it alone.
//
// Registration sits beside each class, in its .cpp, each member named once:
//
//   void QuestManager::bind(TypeBuilder<QuestManager>& t) {
//     using Self = QuestManager;
//     t.field(SNIPER_M(Player))        // designer-set: scene files and scripts may set it
//      .state(SNIPER_M(TimeLeft))      // run-time state: scripts read and set it, scenes may not
//      .op(SNIPER_M(NextQuest));
//   }
//   SNIPER_REGISTER_COMPONENT(QuestManager)
//
// SNIPER_M_(x) names a member `x_` under the field name "x" (the platform's own style).
// Records (plain structs inside fields) have `static constexpr const char* kRecordName` and
// `static void bind(RecordBuilder<R>&)`; enums are declared with SNIPER_ENUM (named_enum.h),
// which gives them their names. Field types understood:
// bool, integers, floats, strings, enums, Vec2/Vec3, Ref<GameObject>, Ref<SomeComponent>,
// shared_ptr<SomeAsset>, Prefab, Binding, records, and std::vector / std::array of these.
//
// The registry is in three parts, each its own header: the table of types (type_table.h), the
// traits of field values (field_traits.h) and the builder that bind() uses (type_builder.h).
// This header gives all three.
#include "platform/engine/field_traits.h"
#include "platform/engine/type_builder.h"
#include "platform/engine/type_table.h"
