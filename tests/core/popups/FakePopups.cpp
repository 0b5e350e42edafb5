/*
 * Registers the four fake popup classes by name during static initialization; the bools exist just
 * to make those calls happen.
 */
#include "core/popups/FakePopups.h"

#include "engine/data/TypeRegistry.h"

namespace {
const bool fake = engine::TypeRegistry::Register<FakePopup>("Test_FakePopup");
const bool levelUp = engine::TypeRegistry::Register<FakeLevelUp>("Test_FakeLevelUp");
const bool pause = engine::TypeRegistry::Register<FakePause>("Test_FakePause");
const bool stubborn = engine::TypeRegistry::Register<StubbornPopup>("Test_StubbornPopup");
}  // namespace
