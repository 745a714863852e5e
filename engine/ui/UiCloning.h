#pragma once
// How a copy of a live UI object (Templates::Instantiate of a GameObject: a page copying one of
// its list rows) keeps its UI components.
//
// Copied: the rect (anchors, pivot, anchored position, size), canvases and canvas groups, the
// look of images, raw images, texts, shadows and outlines, masks, the settings of the controls
// (interactable, transition and colours, values, options, text, limits), layout groups, fitters
// and layout elements, safe areas, and the term and arguments of a Localize. Fields that point at
// other objects (a button's target graphic, a toggle's group and check mark, an input field's
// label, a slider's fill and handle, a drop-down's caption, a scroll view's content and viewport)
// point at the copies when what they point at lies inside the copied hierarchy, and stay as they
// are when it lies outside (a row's toggle stays in the page's group).
//
// Persistent listeners (the bindings a template makes) follow UIEvent::CopyPersistentListeners:
// an (object, method) binding to an object inside the copy calls the object's copy, one to an
// object outside keeps calling that object; a binding made as a plain function cannot be moved
// and is left out (with one warning per kind of event). Listeners added at run time, the entries
// of an EventTrigger, and run-time state (pointer presses, focus, scroll velocity, an open
// drop-down list) are never copied: the copy starts at rest.

namespace engine {

// Registers the copy functions of the UI components; calling it again does nothing. Every
// RectTransform calls it when attached, so it has run before any UI component can be copied.
void RegisterUiCloning();

}  // namespace engine
