// Scene-wide services for components: tag lookups, templates, destruction, messages,
// random numbers, links and quitting.
#pragma once

#include "engine/core/object.h"
#include "engine/core/values.h"

#include <string>
#include <vector>

namespace wf::world {
/// The first active object with this exact tag, or null.
GameObject* findWithTag(const std::string& tag);
/// Every active object with this tag, in the engine's order.
std::vector<GameObject*> findAllWithTag(const std::string& tag);
/// A new root object from a template, at a world position and rotation.
GameObject* instantiate(const TemplateRef& t, const Vec3& position, const Quat& rotation);
/// Destroys at the end of the frame (or after `delay` game seconds).
void destroy(GameObject* o, float delay = 0);
/// Sends a message by name to every component of `o` that has that operation.
void sendMessage(GameObject* o, const std::string& name);
/// A uniform random integer in [minInclusive, maxExclusive); min when the range is empty.
int randomRange(int minInclusive, int maxExclusive);
/// A uniform random float in [min, max].
float randomRange(float min, float max);
/// Opens a link in the user's browser: only http and https, never through a shell.
void openUrl(const std::string& url);
void quit();
} // namespace wf::world
