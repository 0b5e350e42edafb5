/*
 * Registers the test components by name during static initialisation, and binds two methods of
 * Probe so that data can refer to them.
 */
#include "engine/data/TestComponents.h"

namespace {

const bool registered = engine::TypeRegistry::Register<test::Probe>("Test_Probe")
                            .Method("Ping", &test::Probe::Ping)
                            .Method("Say", &test::Probe::Say) &&
                        engine::TypeRegistry::Register<test::SpecialProbe>("Test_SpecialProbe") &&
                        engine::TypeRegistry::Register<test::Linker>("Test_Linker");

}  // namespace
