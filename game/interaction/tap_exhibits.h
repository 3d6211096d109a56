// The exhibits' tap receivers: on the tap message each opens its own video panel through
// its `objectPick` VideoManager, then logs "Tapped: " and its own object's name.
//
//   TapDinosoure -> Dynosoure (Video3)    Tapeboat -> Boat (Video2)
//   TapeElephant -> Elephant (Video4)     TapeTample -> Temple (Video5)
//   Tapphaaction -> Anacunda (Video)
#pragma once

#include "engine/core/component.h"
#include "engine/core/reflect.h"
#include "game/interaction/video_manager.h"

namespace wf {

class ExhibitReceiver : public Component {
  public:
    Ref<VideoManager> objectPick;
    /// The tap message.
    void OnTap();

  protected:
    explicit ExhibitReceiver(VideoManager::Panel panel) : panel_(panel) {}
    template <class T> static void reflectInto(TypeBuilder<T>& t) {
        t.setting("objectPick", &ExhibitReceiver::objectPick).op("OnTap", &ExhibitReceiver::OnTap);
    }

  private:
    VideoManager::Panel panel_;
};

class TapDinosoure final : public ExhibitReceiver {
    WF_COMPONENT(TapDinosoure)
    TapDinosoure() : ExhibitReceiver(VideoManager::Panel::Dinosaur) {}
};

class Tapeboat final : public ExhibitReceiver {
    WF_COMPONENT(Tapeboat)
    Tapeboat() : ExhibitReceiver(VideoManager::Panel::Boat) {}
};

class TapeElephant final : public ExhibitReceiver {
    WF_COMPONENT(TapeElephant)
    TapeElephant() : ExhibitReceiver(VideoManager::Panel::Elephant) {}
};

class TapeTample final : public ExhibitReceiver {
    WF_COMPONENT(TapeTample)
    TapeTample() : ExhibitReceiver(VideoManager::Panel::Temple) {}
};

class Tapphaaction final : public ExhibitReceiver {
    WF_COMPONENT(Tapphaaction)
    Tapphaaction() : ExhibitReceiver(VideoManager::Panel::Anaconda) {}
};

} // namespace wf
