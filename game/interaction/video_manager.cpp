/*
 * Opening and closing both reach the panels through one ordered array of pointers to the settings,
 * and setShown does the switching. Its result is what open returns and what decides whether
 * closeVideo goes on.
 */
#include "game/interaction/video_manager.h"

#include "game/interaction/carrying.h"

namespace wf {

void VideoManager::reflect(TypeBuilder<VideoManager>& t) {
    t.module("engine")
        .summary("opens the exhibits' five video panels and closes them all")
        .setting("Video", &VideoManager::Video)
        .setting("Video2", &VideoManager::Video2)
        .setting("Video3", &VideoManager::Video3)
        .setting("Video4", &VideoManager::Video4)
        .setting("Video5", &VideoManager::Video5)
        .op("Anacunda", &VideoManager::Anacunda)
        .op("Boat", &VideoManager::Boat)
        .op("Dynosoure", &VideoManager::Dynosoure)
        .op("Elephant", &VideoManager::Elephant)
        .op("Temple", &VideoManager::Temple)
        .op("closeVideo", &VideoManager::closeVideo);
}

// The order must match Panel, whose value is the index: Panel::Dinosaur is 2 and picks Video3.
std::array<Ref<GameObject>*, 5> VideoManager::panels() {
    return {&Video, &Video2, &Video3, &Video4, &Video5};
}

bool VideoManager::open(Panel p) {
    return carrying::setShown(panels()[static_cast<int>(p)]->get(), true);
}

// The first failed setShown ends the loop: with Video3 missing, Video and Video2 are hidden while
// Video4 and Video5 stay as they were.
void VideoManager::closeVideo() {
    for (Ref<GameObject>* panel : panels())
        if (!carrying::setShown(panel->get(), false)) return;
}

} // namespace wf
