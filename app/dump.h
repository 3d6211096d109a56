// The state dump: frame, time, scene, preferences, class counters, materials and every
// object of the active scene with every field of every component.
#pragma once

#include "engine/core/values.h"

namespace wf {
class Engine;
Json dumpState(Engine& e);
/// `wayfinder components`: every registered type with its fields and operations.
Json describeComponents();
} // namespace wf
