/*
 * Gives the clone registry one function per component type, each copying settings from the source
 * to the copy through the public getters and setters. Renderers and text meshes reach this when
 * attached, so the functions are in place before such a component can be cloned. A setting not
 * listed here is not carried over by these functions, so a new one needs a line of its own.
 */
#include "engine/render/RenderCloning.h"

#include "engine/assets/CloneRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/MotionBlur.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"

namespace engine {

void RegisterRenderCloning() {
    // Attaching happens many times in a run; the flag lets only the first call register.
    static bool registered = false;
    if (registered) return;
    registered = true;
    CloneRegistry::Register<Camera>([](const Camera& from, Camera& to, const CloneContext&) {
        to.SetFieldOfView(from.fieldOfView());
        to.SetClearFlags(from.clearFlags());
        to.SetBackgroundColor(from.backgroundColor());
        to.SetTargetTexture(from.targetTexture());
        to.SetDepth(from.depth());
        to.SetCullingMask(from.cullingMask());
        to.SetOrthographic(from.orthographic());
        to.SetOrthographicSize(from.orthographicSize());
        to.SetNearClipPlane(from.nearClipPlane());
        to.SetFarClipPlane(from.farClipPlane());
    });
    CloneRegistry::Register<Light>([](const Light& from, Light& to, const CloneContext&) {
        to.SetType(from.type());
        to.SetIntensity(from.intensity());
        to.SetColor(from.color());
        to.SetShadows(from.shadows());
        to.SetShadowStrength(from.shadowStrength());
        to.SetRange(from.range());
    });
    CloneRegistry::Register<MotionBlur>([](const MotionBlur& from, MotionBlur& to, const CloneContext&) {
        to.SetEnabled(from.enabled());
        to.blurAmount = from.blurAmount;
    });
    // For a plain Renderer; the mesh and sprite functions below copy the enabled flag themselves
    // as well.
    CloneRegistry::Register<Renderer>(
        [](const Renderer& from, Renderer& to, const CloneContext&) { to.SetEnabled(from.enabled()); });
    CloneRegistry::Register<MeshRenderer>([](const MeshRenderer& from, MeshRenderer& to, const CloneContext&) {
        to.SetEnabled(from.enabled());
        to.SetMaterialName(from.materialName());
    });
    CloneRegistry::Register<SpriteRenderer>(
        [](const SpriteRenderer& from, SpriteRenderer& to, const CloneContext&) {
            to.SetEnabled(from.enabled());
            // Both renderers then share one immutable sprite, since SpritePtr is a shared pointer
            // to const.
            to.SetSprite(from.sprite());
        });
    // No enabled flag here: TextMesh is a Component, not a Renderer.
    CloneRegistry::Register<TextMesh>([](const TextMesh& from, TextMesh& to, const CloneContext&) {
        to.SetText(from.text());
        to.SetFontName(from.fontName());
    });
}

}  // namespace engine
