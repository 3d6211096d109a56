// What the objects of one running game share: the stamps that let caches see what changed,
// and the observers of transform changes. Each engine owns one, so two games in one process
// never see each other's changes.
#pragma once

#include <algorithm>
#include <vector>

namespace wf {

class Transform;

class ObjectSpace {
  public:
    /// What a change did: a Turn changed only the transform's own rotation (its position
    /// and scale, and its ancestors, are as they were); anything else is a Pose change.
    enum class Change { Pose, Turn };
    /// Told of every change of any transform of this space, at once: lets a service
    /// (physics) follow what moved without looking at everything.
    class Observer {
      public:
        virtual ~Observer() = default;
        /// `t` changed, and with it the world pose of everything below it.
        virtual void transformChanged(const Transform& t, Change what) = 0;
    };
    void addObserver(Observer* o) { observers_.push_back(o); }
    void removeObserver(Observer* o) {
        observers_.erase(std::remove(observers_.begin(), observers_.end(), o), observers_.end());
    }
    void transformChanged(const Transform& t, Change what) {
        for (Observer* o : observers_)
            o->transformChanged(t, what);
    }

    /// A new transform stamp: grows with every change of a transform.
    unsigned long long nextTransformStamp() { return ++transformStamp_; }
    /// Grows whenever an active flag or a parent changes anywhere.
    unsigned long long hierarchyStamp() const { return hierarchyStamp_; }
    void hierarchyChanged() { ++hierarchyStamp_; }
    /// Grows whenever the object list of a scene changes (objects built, destroyed or
    /// unloaded, components added): lets a service keep a list derived from it and rebuild
    /// it only then.
    unsigned long long listStamp() const { return listStamp_; }
    void listChanged() { ++listStamp_; }

  private:
    std::vector<Observer*> observers_;
    unsigned long long transformStamp_ = 0;
    unsigned long long hierarchyStamp_ = 1;
    unsigned long long listStamp_ = 0;
};

} // namespace wf
