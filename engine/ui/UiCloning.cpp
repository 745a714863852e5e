/*
 * Teaches CloneRegistry how to carry the settings of UI components over to their copies.
 * RegisterUiCloning() is the way in; it registers a copier per type, or a blank entry where no
 * settings go across. Plain values pass from getter to setter, while references to other objects
 * go through MapObject, so that a copied control works on its own copied parts. Events are filled
 * last, through CopyListeners, so none of the moved listeners can run while the copy is still
 * being set up. A setting added to a component needs a line in its copier too, or copies keep the
 * default.
 */
#include "engine/ui/UiCloning.h"

#include <set>
#include <string>

#include "engine/assets/CloneRegistry.h"
#include "engine/log/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Localize.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Outline.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {

namespace {

// The copy of an object inside the copied hierarchy, the object itself outside it, and null for
// a component inside it that has no copy (its type is not copied): pointing the copy at the
// original's part would tie the two together.
Object* MapObject(const Object* original, const CloneContext& c) {
    Object* o = const_cast<Object*>(original);
    // Map() gives back its argument when it knows no copy, so a different result is the copy
    // itself.
    Object* mapped = c.Map(o);
    if (mapped != o) return mapped;
    // An unchanged result is ambiguous: the component may lie outside the hierarchy, or inside
    // with no copy. Its object settles it. For a component of an unregistered type on a copied
    // button, Map(component) returns the component but Map(go) returns the new object, so the
    // answer is null. If the object maps to itself too, the component is outside and is shared as
    // it is.
    if (auto* component = dynamic_cast<const Component*>(original))
        if (GameObject* go = component->gameObject(); go && c.Map(go) != go) return nullptr;
    return mapped;
}

// The cast is unchecked and relies on a copy having the same type as its original. Null comes out
// both for an unset field and for a part without a copy, so the setters fed from here receive null
// in either case.
template <class T>
T* MapField(T* original, const CloneContext& c) {
    return original ? static_cast<T*>(MapObject(original, c)) : nullptr;
}

// Appends to `to` without clearing it, so it must run once per new component: a second run would
// bind every moved listener twice.
template <class... A>
void CopyListeners(const UIEvent<A...>& from, UIEvent<A...>& to, const CloneContext& c, const char* which) {
    // A button bound to a method of its page shows the cases: with the page outside the hierarchy,
    // the copied button calls the same page; with the page copied along, it calls the new page;
    // with no copy of the page to be had, the binding is dropped and counted.
    size_t leftOut = to.CopyPersistentListeners(from, [&c](const Object* o) { return MapObject(o, c); });
    if (leftOut == 0) return;
    // Keyed by event name, not by object: a list row instantiated 50 times with such a button logs
    // one warning. The name passed in must therefore tell control and event apart from the others.
    static std::set<std::string> warned;
    if (warned.insert(which).second)
        Debug::LogWarning(std::string("Instantiate: persistent listeners of ") + which +
                          " bound to a function (or to an object the copy lacks) cannot be moved to a copy; "
                          "copies are made without them");
}

void CopyRect(const RectTransform& from, RectTransform& to, const CloneContext&) {
    to.SetPivot(from.pivot());
    to.SetDrivenPlacement(from.anchorMin(), from.anchorMax(), from.sizeDelta(), from.anchoredPosition());
}

void CopyGraphic(const Graphic& from, Graphic& to) {
    to.SetColor(from.color());
    to.SetRaycastTarget(from.raycastTarget());
}

// The part shared by Button, Toggle, InputField, Slider and Dropdown. The target graphic has to be
// mapped, or the copy would refer to the graphic of the original.
void CopySelectable(const Selectable& from, Selectable& to, const CloneContext& c) {
    to.SetInteractable(from.interactable());
    to.SetTransition(from.transition());
    to.SetColors(from.colors());
    to.SetTargetGraphic(MapField(from.targetGraphic(), c));
}

// Serves Outline as well as Shadow through the base reference. A setting that only Outline had
// would not pass through here and would need a copier of its own.
void CopyShadow(const Shadow& from, Shadow& to, const CloneContext&) {
    to.SetEffectColor(from.effectColor());
    to.SetEffectDistance(from.effectDistance());
    to.SetUseGraphicAlpha(from.useGraphicAlpha());
}

void CopyLayoutGroup(const LayoutGroup& from, LayoutGroup& to) {
    to.SetPadding(from.padding());
    to.SetChildAlignment(from.childAlignment());
}

// One copier for rows and columns: the direction is not among the settings, it follows from the
// type of the component being made.
void CopyLine(const HorizontalOrVerticalLayoutGroup& from, HorizontalOrVerticalLayoutGroup& to,
              const CloneContext&) {
    CopyLayoutGroup(from, to);
    to.SetSpacing(from.spacing());
    to.SetChildForceExpandWidth(from.childForceExpandWidth());
    to.SetChildForceExpandHeight(from.childForceExpandHeight());
    to.SetChildControlWidth(from.childControlWidth());
    to.SetChildControlHeight(from.childControlHeight());
    to.SetChildScaleWidth(from.childScaleWidth());
    to.SetChildScaleHeight(from.childScaleHeight());
    to.SetReverseArrangement(from.reverseArrangement());
}

// None of these copiers uses the context, as they carry over no reference to another UI object. A
// field that points at one would have to go through MapField, as in the controls below.
void RegisterPlacementAndLook() {
    CloneRegistry::Register<RectTransform>(&CopyRect);
    CloneRegistry::Register<Canvas>([](const Canvas& from, Canvas& to, const CloneContext&) {
        to.SetScaleMode(from.scaleMode());
        to.SetScaleFactor(from.scaleFactor());  // kept only for a constant pixel size
        to.SetReferenceResolution(from.referenceResolution());
        to.SetMatchWidthOrHeight(from.matchWidthOrHeight());
        to.SetRenderMode(from.renderMode());
        to.SetSortingOrder(from.sortingOrder());
        to.SetOverrideSorting(from.overrideSorting());
    });
    CloneRegistry::Register<CanvasGroup>([](const CanvasGroup& from, CanvasGroup& to, const CloneContext&) {
        to.SetAlpha(from.alpha());
        to.SetInteractable(from.interactable());
        to.SetBlocksRaycasts(from.blocksRaycasts());
        to.SetIgnoreParentGroups(from.ignoreParentGroups());
    });
    CloneRegistry::Register<Image>([](const Image& from, Image& to, const CloneContext&) {
        CopyGraphic(from, to);
        to.SetSprite(from.sprite());
        to.SetType(from.type());
        to.SetFillAmount(from.fillAmount());
        to.SetFillMethod(from.fillMethod());
        to.SetFillOrigin(from.fillOrigin());
        to.SetFillClockwise(from.fillClockwise());
        to.SetPreserveAspect(from.preserveAspect());
    });
    CloneRegistry::Register<RawImage>([](const RawImage& from, RawImage& to, const CloneContext&) {
        CopyGraphic(from, to);
        to.SetTexture(from.texture());
        to.SetRenderTexture(from.renderTexture());
        to.SetUvRect(from.uvRect());
    });
    CloneRegistry::Register<Text>([](const Text& from, Text& to, const CloneContext&) {
        CopyGraphic(from, to);
        // The raw text, not visibleText(): the tags have to survive, or the copy would lose its
        // coloured parts. The cached sizes are not carried over, the copy measures itself.
        to.SetText(from.text());
        to.SetFont(from.font());
        to.SetFontSize(from.fontSize());
        to.SetFontStyle(from.fontStyle());
        to.SetAlignment(from.alignment());
        to.SetSupportRichText(from.supportRichText());
        to.SetLineSpacing(from.lineSpacing());
        to.SetHorizontalOverflow(from.horizontalOverflow());
        to.SetVerticalOverflow(from.verticalOverflow());
        to.SetResizeTextForBestFit(from.resizeTextForBestFit());
    });
    CloneRegistry::Register<Shadow>(&CopyShadow);
    CloneRegistry::Register<Outline>(&CopyShadow);
    CloneRegistry::Register<Mask>([](const Mask& from, Mask& to, const CloneContext&) {
        to.SetShowMaskGraphic(from.showMaskGraphic());
    });
    // A blank entry gives the copy the component in its starting state.
    CloneRegistry::RegisterBlank<RectMask2D>();
    CloneRegistry::RegisterBlank<SafeArea>();  // it fits the copy to the screen when enabled
    CloneRegistry::Register<Localize>([](const Localize& from, Localize& to, const CloneContext&) {
        to.SetTerm(from.term());
        to.SetFormatArgs(from.formatArgs());
    });
}

void RegisterControls() {
    CloneRegistry::Register<Button>([](const Button& from, Button& to, const CloneContext& c) {
        CopySelectable(from, to, c);
        // Only persistent bindings come along. Code that calls AddListener on a button at run time
        // has to do so again for each copy.
        CopyListeners(from.onClick, to.onClick, c, "Button.onClick");
    });
    CloneRegistry::Register<Toggle>([](const Toggle& from, Toggle& to, const CloneContext& c) {
        CopySelectable(from, to, c);
        // Set before the group is joined. A new toggle starts on, and in a group where no other is
        // on, switching it off would put it straight back on. Without a group the value simply
        // holds. A copy that is on and shares an outside group with its original turns that
        // original off once it is enabled and joins.
        to.SetIsOnWithoutNotify(from.isOn());
        to.SetGraphic(MapField(from.graphic(), c));
        // Joins when the copy is enabled; a group outside the copy then has one toggle more.
        to.SetGroup(MapField(from.group(), c));
        CopyListeners(from.onValueChanged, to.onValueChanged, c, "Toggle.onValueChanged");
    });
    // The list of toggles is not copied: copied toggles get the mapped group through SetGroup and
    // register themselves when enabled.
    CloneRegistry::Register<ToggleGroup>([](const ToggleGroup& from, ToggleGroup& to, const CloneContext&) {
        to.SetAllowSwitchOff(from.allowSwitchOff());
    });
    CloneRegistry::Register<InputField>([](const InputField& from, InputField& to, const CloneContext& c) {
        CopySelectable(from, to, c);
        to.SetContentType(from.contentType());
        to.SetLineType(from.lineType());
        to.SetCharacterLimit(from.characterLimit());
        to.SetTextComponent(MapField(from.textComponent(), c));
        to.SetPlaceholder(MapField(from.placeholder(), c));
        // Comes after the content type, the limit and the text component, so the setter finds all
        // of them in place.
        to.SetTextWithoutNotify(from.text());
        CopyListeners(from.onValueChanged, to.onValueChanged, c, "InputField.onValueChanged");
        CopyListeners(from.onEndEdit, to.onEndEdit, c, "InputField.onEndEdit");
    });
    CloneRegistry::Register<Slider>([](const Slider& from, Slider& to, const CloneContext& c) {
        CopySelectable(from, to, c);
        to.SetDirection(from.direction());
        to.SetFillRect(MapField(from.fillRect(), c));
        to.SetHandleRect(MapField(from.handleRect(), c));
        // The copy has no listeners yet: the range changes below report to nobody.
        to.SetWholeNumbers(from.wholeNumbers());
        to.SetMinValue(from.minValue());
        to.SetMaxValue(from.maxValue());
        // Comes after both bounds, so the value meets the copied range and not the one a new
        // slider starts with.
        to.SetValueWithoutNotify(from.value());
        CopyListeners(from.onValueChanged, to.onValueChanged, c, "Slider.onValueChanged");
    });
    CloneRegistry::Register<Dropdown>([](const Dropdown& from, Dropdown& to, const CloneContext& c) {
        CopySelectable(from, to, c);
        // The options go in before the value, which is then set against the copied list and not an
        // empty or default one.
        to.SetOptions(from.options());
        to.SetCaptionText(MapField(from.captionText(), c));
        to.SetCaptionImage(MapField(from.captionImage(), c));
        to.SetValueWithoutNotify(from.value());
        CopyListeners(from.onValueChanged, to.onValueChanged, c, "Dropdown.onValueChanged");
    });
    CloneRegistry::Register<ScrollRect>([](const ScrollRect& from, ScrollRect& to, const CloneContext& c) {
        // Content and viewport are mapped so that dragging the copy does not scroll the original's
        // content. Motion under way is not carried over, only the settings that govern it.
        to.SetContent(MapField(from.content(), c));
        to.SetViewport(MapField(from.viewport(), c));
        to.SetHorizontal(from.horizontal());
        to.SetVertical(from.vertical());
        to.SetMovementType(from.movementType());
        to.SetElasticity(from.elasticity());
        to.SetInertia(from.inertia());
        to.SetDecelerationRate(from.decelerationRate());
        CopyListeners(from.onValueChanged, to.onValueChanged, c, "ScrollRect.onValueChanged");
    });
    // Its entries are bound at run time by the code that made them: a copy takes pointer events
    // as the original does (keeping them from its parents) but answers none of them.
    CloneRegistry::RegisterBlank<EventTrigger>();
}

// Settings only: the copiers here ignore the context, and no computed sizes or positions are
// handed over.
void RegisterLayout() {
    CloneRegistry::Register<HorizontalLayoutGroup>(&CopyLine);
    CloneRegistry::Register<VerticalLayoutGroup>(&CopyLine);
    CloneRegistry::Register<GridLayoutGroup>(
        [](const GridLayoutGroup& from, GridLayoutGroup& to, const CloneContext&) {
            CopyLayoutGroup(from, to);
            to.SetStartCorner(from.startCorner());
            to.SetStartAxis(from.startAxis());
            to.SetCellSize(from.cellSize());
            to.SetSpacing(from.spacing());
            to.SetConstraint(from.constraint());
            to.SetConstraintCount(from.constraintCount());
        });
    CloneRegistry::Register<ContentSizeFitter>(
        [](const ContentSizeFitter& from, ContentSizeFitter& to, const CloneContext&) {
            to.SetHorizontalFit(from.horizontalFit());
            to.SetVerticalFit(from.verticalFit());
        });
    CloneRegistry::Register<LayoutElement>(
        [](const LayoutElement& from, LayoutElement& to, const CloneContext&) {
            to.SetIgnoreLayout(from.ignoreLayout());
            to.SetMinWidth(from.minWidth());
            to.SetMinHeight(from.minHeight());
            to.SetPreferredWidth(from.preferredWidth());
            to.SetPreferredHeight(from.preferredHeight());
            to.SetFlexibleWidth(from.flexibleWidth());
            to.SetFlexibleHeight(from.flexibleHeight());
            to.SetLayoutPriority(from.layoutPriority());
        });
}

}  // namespace

// Has to run before the first UI hierarchy is copied. Later calls return at once, so several
// start-up paths may call it. The flag is a plain bool without a lock, which means calls must come
// from one thread.
void RegisterUiCloning() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterPlacementAndLook();
    RegisterControls();
    RegisterLayout();
}

}  // namespace engine
