/*
 * Makes the engine's components reachable by name and enters them in a Registry. Each reflect
 * function chains calls on a TypeBuilder that pair a text name with a member: setting for a field,
 * state for a running value, property for a getter and setter, op for a method.
 * registerEngineTypes then adds the types under one module name, with a summary for each. The text
 * names need not match the C++ members, as with material and sharedMaterial, so renaming a member
 * does not require renaming its text.
 */
#include "engine/register_engine.h"

#include "engine/anim/animator.h"
#include "engine/audio/audio.h"
#include "engine/gesture/gesture.h"
#include "engine/nav/nav_agent.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/rig/virtual_camera.h"
#include "engine/ui/touch_stick.h"
#include "engine/ui/ui.h"

namespace wf {

// nonNegative takes no field name, so its place in the chain matters: it stands straight after the
// setting it belongs to. Here size is limited, while center may lie on either side of the object's
// origin.
void BoxCollider::reflect(TypeBuilder<BoxCollider>& t) {
    t.base("Collider")
        .setting("center", &BoxCollider::center)
        .setting("size", &BoxCollider::size)
        .nonNegative()
        .setting("isTrigger", &BoxCollider::isTrigger);
}
void SphereCollider::reflect(TypeBuilder<SphereCollider>& t) {
    t.base("Collider")
        .setting("center", &SphereCollider::center)
        .setting("radius", &SphereCollider::radius)
        .nonNegative()
        .setting("isTrigger", &SphereCollider::isTrigger);
}
// radius and height each carry their own nonNegative. A setting added to this chain must not come
// between another setting and its rule.
void CapsuleCollider::reflect(TypeBuilder<CapsuleCollider>& t) {
    t.base("Collider")
        .setting("center", &CapsuleCollider::center)
        .setting("radius", &CapsuleCollider::radius)
        .nonNegative()
        .setting("height", &CapsuleCollider::height)
        .nonNegative()
        .setting("isTrigger", &CapsuleCollider::isTrigger);
}
void Rigidbody::reflect(TypeBuilder<Rigidbody>& t) {
    t.setting("velocity", &Rigidbody::velocity)
        .setting("useGravity", &Rigidbody::useGravity)
        .setting("isKinematic", &Rigidbody::isKinematic);
}
void Camera::reflect(TypeBuilder<Camera>& t) {
    t.setting("fieldOfView", &Camera::fieldOfView)
        .setting("nearClipPlane", &Camera::nearClipPlane)
        .setting("farClipPlane", &Camera::farClipPlane)
        .setting("backgroundColor", &Camera::backgroundColor)
        .setting("overlay", &Camera::overlay);
}
// textureOffset goes through accessors because the offset in effect lives in the renderer's own
// material once that exists; a plain field pointer would then read an old value and write one that
// is not drawn. Writing materialColor calls material(), so it makes that own copy and leaves other
// renderers that share the material unchanged.
void Renderer::reflect(TypeBuilder<Renderer>& t) {
    t.setting("mesh", &Renderer::mesh)
        .setting("material", &Renderer::sharedMaterial)
        .setting("color", &Renderer::color)
        .property("textureOffset", &Renderer::currentTextureOffset, &Renderer::setTextureOffset)
        .property("materialColor", &Renderer::materialColor, &Renderer::setMaterialColor, false);
}
// isPlaying is registered as state, apart from settings such as playOnAwake; Play and Stop are the
// operations offered for changing playback.
void AudioSource::reflect(TypeBuilder<AudioSource>& t) {
    t.setting("clip", &AudioSource::clip)
        .setting("playOnAwake", &AudioSource::playOnAwake)
        .setting("loop", &AudioSource::loop)
        .setting("volume", &AudioSource::volume)
        .state("isPlaying", &AudioSource::playing_)
        .op("Play", &AudioSource::play)
        .op("Stop", &AudioSource::stop);
}
// check takes only the function, so checkStates must stay directly behind the states setting, just
// as nonNegative stays behind blendTime and speed.
void Animator::reflect(TypeBuilder<Animator>& t) {
    t.setting("states", &Animator::states)
        .check(&Animator::checkStates)
        .setting("blendTime", &Animator::blendTime)
        .nonNegative()
        .setting("speed", &Animator::speed)
        .nonNegative()
        .setting("flashColor", &Animator::flashColor)
        .state("lastTrigger", &Animator::lastTrigger)
        .state("triggerCount", &Animator::triggerCount)
        .state("clip", &Animator::clip)
        .state("clipTime", &Animator::clipTime)
        .op("SetTrigger", &Animator::setTrigger);
}
void NavAgent::reflect(TypeBuilder<NavAgent>& t) {
    t.setting("speed", &NavAgent::speed)
        .setting("stoppingDistance", &NavAgent::stoppingDistance)
        .setting("destination", &NavAgent::destination)
        .state("hasDestination", &NavAgent::hasDestination);
}
void VirtualCamera::reflect(TypeBuilder<VirtualCamera>& t) {
    t.setting("follow", &VirtualCamera::follow)
        .setting("lookAt", &VirtualCamera::lookAt)
        .setting("offset", &VirtualCamera::offset);
}
void RectTransform::reflect(TypeBuilder<RectTransform>& t) {
    t.setting("size", &RectTransform::size);
}
void Image::reflect(TypeBuilder<Image>& t) {
    t.setting("color", &Image::color).setting("sprite", &Image::sprite);
}
void Text::reflect(TypeBuilder<Text>& t) {
    t.setting("text", &Text::text)
        .setting("fontSize", &Text::fontSize)
        .setting("color", &Text::color)
        .setting("alignment", &Text::alignment);
}
void Button::reflect(TypeBuilder<Button>& t) {
    t.setting("interactable", &Button::interactable)
        .setting("onClick", &Button::onClick)
        .op("Click", &Button::click);
}
void GestureBindings::reflect(TypeBuilder<GestureBindings>& t) {
    t.setting("onTap", &GestureBindings::onTap)
        .setting("onDoubleTap", &GestureBindings::onDoubleTap)
        .setting("onSwipe", &GestureBindings::onSwipe);
}

// Module and summary are passed here because the reflect functions above set neither. A component
// added to this set needs its own line here as well as a reflect function.
void registerEngineTypes(Registry& reg) {
    const char* m = "engine";
    registerType<BoxCollider>(reg, m, "a box collider (size scaled by the object's scale)");
    registerType<SphereCollider>(reg, m, "a sphere collider");
    registerType<CapsuleCollider>(reg, m, "a capsule collider along the object's Y axis");
    registerType<Rigidbody>(reg, m, "moves its object by its velocity every physics step");
    registerType<Camera>(reg, m, "a perspective camera; the main one is tagged MainCamera");
    registerType<Renderer>(reg, m, "draws a mesh with a material");
    registerType<AudioSource>(reg, m, "plays sound clips");
    registerType<Animator>(reg, m, "an animation controller: named triggers play procedural clips (states)");
    registerType<NavAgent>(reg, m, "walks its object to a destination");
    registerType<VirtualCamera>(reg, m, "the camera rig's follow and look-at targets");
    registerType<RectTransform>(reg, m, "a UI rectangle: position is its centre in screen pixels");
    registerType<Image>(reg, m, "a coloured (or pictured) UI rectangle");
    registerType<Text>(reg, m, "a UI text label");
    registerType<Button>(reg, m, "a UI button that runs its onClick bindings");
    registerType<GestureBindings>(reg, m, "calls bound operations on tap, double tap or swipe");
    registerType<TouchStick>(reg, m, "an on-screen stick that drives the movement axes on touch screens");
}

} // namespace wf
