// Scene management: loads take effect at the end of the frame; the last request wins.
#pragma once

#include <string>

namespace wf::scenes {
void load(const std::string& name);
void load(int buildIndex);
int activeBuildIndex();
std::string activeName();
} // namespace wf::scenes
