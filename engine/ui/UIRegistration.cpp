/*
 * Tells the component registry under which name each UI component is known and how its fields are
 * read and written. RegisterUIComponents runs RegisterAll once, which chains Property calls on the
 * builder that Register returns, while templates add the fields that several components share. The
 * macros use the accessor's name as the field's key, so renaming an accessor also renames the key,
 * and documents written with the old one no longer match. Current values of controls go in through
 * the WithoutNotify setters, so loading them does not raise change events.
 */
#include "engine/ui/UIRegistration.h"

#include <string>
#include <vector>

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventBinding.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/InputModule.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/MeshEffects.h"
#include "engine/ui/PhysicsRaycaster.h"
#include "engine/ui/Raycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {

namespace {

// Getter/setter pair of a component property, for the registry.
#define ORBIT_PROP(Type, name, Setter) \
    #name, [](const Type& c) { return c.name(); }, [](Type& c, auto v) { c.Setter(v); }
// For links to other objects: the getter wraps the raw pointer in a Ref and the setter unwraps it,
// so an empty Ref reaches the component as nullptr. Like ORBIT_PROP it expands to three arguments,
// so it must stand alone inside Property(...).
#define ORBIT_REF(Type, Target, name, Setter) \
    #name, [](const Type& c) { return Ref<Target>(c.name()); }, [](Type& c, Ref<Target> v) { c.Setter(v.get()); }

// Fields shared by Image, RawImage and Text. This is a template because the accessor lambdas take
// the concrete component type, the same T as the builder.
template <class T>
void GraphicFields(ComponentRegistry::Builder<T>& b) {
    b.Property(ORBIT_PROP(T, color, SetColor))
        .Property(ORBIT_REF(T, Material, material, SetMaterial))
        .Property(ORBIT_PROP(T, raycastTarget, SetRaycastTarget));
}

// Fields shared by Button, Toggle, Slider, Scrollbar, InputField and Dropdown. A field added here
// appears on all of them, so each must offer its accessors.
template <class T>
void SelectableFields(ComponentRegistry::Builder<T>& b) {
    // transition travels as the enum's integer value, so changing the numbers of
    // Selectable::Transition would change what saved documents mean.
    b.Property(ORBIT_PROP(T, interactable, SetInteractable))
        .Property("transition", [](const T& c) { return static_cast<int>(c.transition()); },
                  [](T& c, int v) { c.SetTransition(static_cast<Selectable::Transition>(v)); })
        .Property(ORBIT_REF(T, Graphic, targetGraphic, SetTargetGraphic));
}

// Fields shared by Shadow and Outline. Each still needs a builder of its own, because
// Builder<Shadow> and Builder<Outline> are different types.
template <class T>
void ShadowFields(ComponentRegistry::Builder<T>& b) {
    b.Property(ORBIT_PROP(T, effectColor, SetEffectColor))
        .Property(ORBIT_PROP(T, effectDistance, SetEffectDistance))
        .Property(ORBIT_PROP(T, useGraphicAlpha, SetUseGraphicAlpha));
}

template <class T>
void PaddingAndAlignment(ComponentRegistry::Builder<T>& b) {
    // Padding travels as a list in the order left, right, top, bottom. Getter and setter must
    // agree on it, and it must match the member order of RectOffset, which the braces fill by
    // position.
    b.Property(
         "padding",
         [](const T& c) {
             const RectOffset& p = c.padding();
             return std::vector<int>{p.left, p.right, p.top, p.bottom};
         },
         [](T& c, std::vector<int> v) {
             // Forces exactly four entries, so the indexing below stays in range: {5, 6} becomes
             // left 5, right 6, top 0, bottom 0. An empty list clears the padding and a fifth
             // entry is dropped.
             v.resize(4, 0);
             c.SetPadding(RectOffset{v[0], v[1], v[2], v[3]});
         })
        .Property(ORBIT_PROP(T, childAlignment, SetChildAlignment));
}

// Adds padding and alignment, then what the horizontal and vertical groups alone have in common.
// The grid group calls PaddingAndAlignment directly and registers its own spacing, so it gets none
// of the child sizing fields.
template <class T>
void LinearGroupFields(ComponentRegistry::Builder<T>& b) {
    PaddingAndAlignment(b);
    b.Property(ORBIT_PROP(T, spacing, SetSpacing))
        .Property(ORBIT_PROP(T, childForceExpandWidth, SetChildForceExpandWidth))
        .Property(ORBIT_PROP(T, childForceExpandHeight, SetChildForceExpandHeight))
        .Property(ORBIT_PROP(T, childControlWidth, SetChildControlWidth))
        .Property(ORBIT_PROP(T, childControlHeight, SetChildControlHeight))
        .Property(ORBIT_PROP(T, reverseArrangement, SetReverseArrangement));
}

void RegisterAll() {
    // Anchors and size before the anchored position, which depends on them.
    ComponentRegistry::Register<RectTransform>("RectTransform")
        .Property(ORBIT_PROP(RectTransform, anchorMin, SetAnchorMin))
        .Property(ORBIT_PROP(RectTransform, anchorMax, SetAnchorMax))
        .Property(ORBIT_PROP(RectTransform, pivot, SetPivot))
        .Property(ORBIT_PROP(RectTransform, sizeDelta, SetSizeDelta))
        .Property(ORBIT_PROP(RectTransform, anchoredPosition, SetAnchoredPosition));

    ComponentRegistry::Register<Canvas>("Canvas")
        .Property(ORBIT_PROP(Canvas, renderMode, SetRenderMode))
        .Property(ORBIT_PROP(Canvas, planeDistance, SetPlaneDistance))
        .Property(ORBIT_PROP(Canvas, sortingOrder, SetSortingOrder))
        .Property(ORBIT_PROP(Canvas, overrideSorting, SetOverrideSorting))
        .Property(ORBIT_PROP(Canvas, sortingLayerID, SetSortingLayerID))
        .Property(ORBIT_REF(Canvas, Camera, worldCamera, SetWorldCamera));
    ComponentRegistry::Register<CanvasScaler>("CanvasScaler")
        .Property(ORBIT_PROP(CanvasScaler, uiScaleMode, SetUiScaleMode))
        .Property(ORBIT_PROP(CanvasScaler, referenceResolution, SetReferenceResolution))
        .Property(ORBIT_PROP(CanvasScaler, screenMatchMode, SetScreenMatchMode))
        .Property(ORBIT_PROP(CanvasScaler, matchWidthOrHeight, SetMatchWidthOrHeight))
        .Property(ORBIT_PROP(CanvasScaler, scaleFactor, SetScaleFactor))
        .Property(ORBIT_PROP(CanvasScaler, referencePixelsPerUnit, SetReferencePixelsPerUnit));
    ComponentRegistry::Register<GraphicRaycaster>("GraphicRaycaster")
        .Property(ORBIT_PROP(GraphicRaycaster, ignoreReversedGraphics, SetIgnoreReversedGraphics));
    ComponentRegistry::Register<PhysicsRaycaster>("PhysicsRaycaster")
        .Property(ORBIT_PROP(PhysicsRaycaster, eventMask, SetEventMask));
    ComponentRegistry::Register<CanvasGroup>("CanvasGroup")
        .Property(ORBIT_PROP(CanvasGroup, alpha, SetAlpha))
        .Property(ORBIT_PROP(CanvasGroup, interactable, SetInteractable))
        .Property(ORBIT_PROP(CanvasGroup, blocksRaycasts, SetBlocksRaycasts))
        .Property(ORBIT_PROP(CanvasGroup, ignoreParentGroups, SetIgnoreParentGroups));

    {
        // The builder needs a named variable because GraphicFields takes it by non-const
        // reference, which a temporary cannot bind to. The braces let the next component reuse the
        // name.
        auto b = ComponentRegistry::Register<Image>("Image");
        GraphicFields(b);
        // For example, an entry with "type": "Image", "imageType": 3 and "fillAmount": 0.5 creates
        // an Image whose kind is Filled and whose fill amount is 0.5. The builder throws
        // std::logic_error for a field named "type" or "id".
        b.Property(ORBIT_REF(Image, Sprite, sprite, SetSprite))
            // "type" names the component in documents, so the image kind goes by another name.
            .Property("imageType", [](const Image& c) { return c.type(); }, [](Image& c, auto v) { c.SetType(v); })
            .Property(ORBIT_PROP(Image, preserveAspect, SetPreserveAspect))
            .Property(ORBIT_PROP(Image, fillCenter, SetFillCenter))
            .Property(ORBIT_PROP(Image, fillMethod, SetFillMethod))
            .Property(ORBIT_PROP(Image, fillOrigin, SetFillOrigin))
            .Property(ORBIT_PROP(Image, fillAmount, SetFillAmount))
            .Property(ORBIT_PROP(Image, fillClockwise, SetFillClockwise))
            .Property(ORBIT_PROP(Image, pixelsPerUnitMultiplier, SetPixelsPerUnitMultiplier));
    }
    {
        auto b = ComponentRegistry::Register<RawImage>("RawImage");
        GraphicFields(b);
        b.Property(ORBIT_REF(RawImage, Texture, texture, SetTexture)).Property(ORBIT_PROP(RawImage, uvRect, SetUvRect));
    }
    {
        auto b = ComponentRegistry::Register<Text>("Text");
        GraphicFields(b);
        b.Property(ORBIT_PROP(Text, text, SetText))
            .Property(ORBIT_PROP(Text, font, SetFont))
            .Property(ORBIT_PROP(Text, fontSize, SetFontSize))
            .Property(ORBIT_PROP(Text, fontStyle, SetFontStyle))
            .Property(ORBIT_PROP(Text, lineSpacing, SetLineSpacing))
            .Property(ORBIT_PROP(Text, alignment, SetAlignment))
            .Property(ORBIT_PROP(Text, horizontalOverflow, SetHorizontalOverflow))
            .Property(ORBIT_PROP(Text, verticalOverflow, SetVerticalOverflow))
            .Property(ORBIT_PROP(Text, resizeTextForBestFit, SetResizeTextForBestFit))
            .Property(ORBIT_PROP(Text, resizeTextMinSize, SetResizeTextMinSize))
            .Property(ORBIT_PROP(Text, resizeTextMaxSize, SetResizeTextMaxSize))
            .Property(ORBIT_PROP(Text, supportRichText, SetSupportRichText));
    }
    {
        auto b = ComponentRegistry::Register<Shadow>("Shadow");
        ShadowFields(b);
        auto o = ComponentRegistry::Register<Outline>("Outline");
        ShadowFields(o);
    }
    ComponentRegistry::Register<Mask>("Mask").Property(ORBIT_PROP(Mask, showMaskGraphic, SetShowMaskGraphic));
    // Registered without fields: documents can name the component, but no settings of it are
    // stored. StandaloneInputModule and EventTrigger below are the same.
    ComponentRegistry::Register<RectMask2D>("RectMask2D");

    {
        // Button has nothing beyond the shared fields. No component here registers its UIEvent
        // listeners, so those added in code are not carried by documents.
        auto b = ComponentRegistry::Register<Button>("Button");
        SelectableFields(b);
    }
    {
        auto b = ComponentRegistry::Register<Toggle>("Toggle");
        SelectableFields(b);
        // group comes before isOn, so a toggle loaded as on already has its group when Set runs;
        // if both are active, the other members go off, also silently. A new toggle starts off, so
        // loading false changes nothing.
        b.Property(ORBIT_REF(Toggle, Graphic, graphic, SetGraphic))
            .Property(ORBIT_REF(Toggle, ToggleGroup, group, SetGroup))
            .Property("isOn", [](const Toggle& t) { return t.isOn(); }, [](Toggle& t, bool v) { t.SetIsOnWithoutNotify(v); });
    }
    // The setter only stores the flag. A group that forbids switching off gets its one selected
    // member from EnsureValidState, which Start calls.
    ComponentRegistry::Register<ToggleGroup>("ToggleGroup").Property(ORBIT_PROP(ToggleGroup, allowSwitchOff, SetAllowSwitchOff));
    {
        auto b = ComponentRegistry::Register<Slider>("Slider");
        SelectableFields(b);
        // value stands last so that the range and wholeNumbers are in place when it is set. A new
        // field that affects the value belongs above it.
        b.Property(ORBIT_REF(Slider, RectTransform, fillRect, SetFillRect))
            .Property(ORBIT_REF(Slider, RectTransform, handleRect, SetHandleRect))
            .Property(ORBIT_PROP(Slider, direction, SetDirection))
            .Property(ORBIT_PROP(Slider, minValue, SetMinValue))
            .Property(ORBIT_PROP(Slider, maxValue, SetMaxValue))
            .Property(ORBIT_PROP(Slider, wholeNumbers, SetWholeNumbers))
            .Property("value", [](const Slider& s) { return s.value(); }, [](Slider& s, float v) { s.SetValueWithoutNotify(v); });
    }
    {
        auto b = ComponentRegistry::Register<Scrollbar>("Scrollbar");
        SelectableFields(b);
        // Again value follows the settings, here size and numberOfSteps, and is set without
        // notifying.
        b.Property(ORBIT_REF(Scrollbar, RectTransform, handleRect, SetHandleRect))
            .Property(ORBIT_PROP(Scrollbar, direction, SetDirection))
            .Property(ORBIT_PROP(Scrollbar, size, SetSize))
            .Property(ORBIT_PROP(Scrollbar, numberOfSteps, SetNumberOfSteps))
            .Property("value", [](const Scrollbar& s) { return s.value(); }, [](Scrollbar& s, float v) { s.SetValueWithoutNotify(v); });
    }
    // Holds settings and links to other objects; the current scroll offset has no field of its
    // own.
    ComponentRegistry::Register<ScrollRect>("ScrollRect")
        .Property(ORBIT_REF(ScrollRect, RectTransform, content, SetContent))
        .Property(ORBIT_REF(ScrollRect, RectTransform, viewport, SetViewport))
        .Property(ORBIT_PROP(ScrollRect, horizontal, SetHorizontal))
        .Property(ORBIT_PROP(ScrollRect, vertical, SetVertical))
        .Property(ORBIT_PROP(ScrollRect, movementType, SetMovementType))
        .Property(ORBIT_PROP(ScrollRect, elasticity, SetElasticity))
        .Property(ORBIT_PROP(ScrollRect, inertia, SetInertia))
        .Property(ORBIT_PROP(ScrollRect, decelerationRate, SetDecelerationRate))
        .Property(ORBIT_PROP(ScrollRect, scrollSensitivity, SetScrollSensitivity))
        .Property(ORBIT_REF(ScrollRect, Scrollbar, horizontalScrollbar, SetHorizontalScrollbar))
        .Property(ORBIT_REF(ScrollRect, Scrollbar, verticalScrollbar, SetVerticalScrollbar));
    {
        auto b = ComponentRegistry::Register<InputField>("InputField");
        SelectableFields(b);
        // text follows contentType, lineType and characterLimit, so these are already set when the
        // text arrives.
        b.Property(ORBIT_REF(InputField, Text, textComponent, SetTextComponent))
            .Property(ORBIT_REF(InputField, Graphic, placeholder, SetPlaceholder))
            .Property(ORBIT_PROP(InputField, contentType, SetContentType))
            .Property(ORBIT_PROP(InputField, lineType, SetLineType))
            .Property(ORBIT_PROP(InputField, characterLimit, SetCharacterLimit))
            .Property(ORBIT_PROP(InputField, readOnly, SetReadOnly))
            .Property("text", [](const InputField& f) { return f.text(); },
                      [](InputField& f, std::string v) { f.SetTextWithoutNotify(v); });
    }
    {
        auto b = ComponentRegistry::Register<Dropdown>("Dropdown");
        SelectableFields(b);
        // options must precede value, which is an index into them: with value first, index 2 would
        // be set before the third option exists.
        b.Property(ORBIT_REF(Dropdown, Text, captionText, SetCaptionText))
            .Property(ORBIT_REF(Dropdown, Image, captionImage, SetCaptionImage))
            .Property(
                "options",
                [](const Dropdown& d) {
                    // An option is represented by its text alone, so two options A and B are
                    // written as a list of two strings.
                    std::vector<std::string> texts;
                    for (const auto& o : d.options()) texts.push_back(o.text);
                    return texts;
                },
                [](Dropdown& d, std::vector<std::string> texts) {
                    // Clearing first makes the loaded list replace the present options instead of
                    // adding to them.
                    d.ClearOptions();
                    d.AddOptions(texts);
                })
            .Property("value", [](const Dropdown& d) { return d.value(); }, [](Dropdown& d, int v) { d.SetValueWithoutNotify(v); });
    }

    ComponentRegistry::Register<LayoutElement>("LayoutElement")
        .Property(ORBIT_PROP(LayoutElement, ignoreLayout, SetIgnoreLayout))
        .Property(ORBIT_PROP(LayoutElement, minWidth, SetMinWidth))
        .Property(ORBIT_PROP(LayoutElement, minHeight, SetMinHeight))
        .Property(ORBIT_PROP(LayoutElement, preferredWidth, SetPreferredWidth))
        .Property(ORBIT_PROP(LayoutElement, preferredHeight, SetPreferredHeight))
        .Property(ORBIT_PROP(LayoutElement, flexibleWidth, SetFlexibleWidth))
        .Property(ORBIT_PROP(LayoutElement, flexibleHeight, SetFlexibleHeight))
        .Property(ORBIT_PROP(LayoutElement, layoutPriority, SetLayoutPriority));
    {
        auto h = ComponentRegistry::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
        LinearGroupFields(h);
        auto v = ComponentRegistry::Register<VerticalLayoutGroup>("VerticalLayoutGroup");
        LinearGroupFields(v);
        auto g = ComponentRegistry::Register<GridLayoutGroup>("GridLayoutGroup");
        PaddingAndAlignment(g);
        g.Property(ORBIT_PROP(GridLayoutGroup, cellSize, SetCellSize))
            .Property(ORBIT_PROP(GridLayoutGroup, spacing, SetSpacing))
            .Property(ORBIT_PROP(GridLayoutGroup, startCorner, SetStartCorner))
            .Property(ORBIT_PROP(GridLayoutGroup, startAxis, SetStartAxis))
            .Property(ORBIT_PROP(GridLayoutGroup, constraint, SetConstraint))
            .Property(ORBIT_PROP(GridLayoutGroup, constraintCount, SetConstraintCount));
    }
    ComponentRegistry::Register<ContentSizeFitter>("ContentSizeFitter")
        .Property(ORBIT_PROP(ContentSizeFitter, horizontalFit, SetHorizontalFit))
        .Property(ORBIT_PROP(ContentSizeFitter, verticalFit, SetVerticalFit));

    ComponentRegistry::Register<EventSystem>("EventSystem")
        .Property(ORBIT_PROP(EventSystem, pixelDragThreshold, SetPixelDragThreshold));
    ComponentRegistry::Register<StandaloneInputModule>("StandaloneInputModule");
    ComponentRegistry::Register<EventTrigger>("EventTrigger");
    // Field takes member pointers, so these values are written straight into the component and no
    // setter runs. The three members must therefore stay accessible from here.
    ComponentRegistry::Register<EventBinding>("EventBinding")
        .Field("target", &EventBinding::target)
        .Field("method", &EventBinding::method)
        .Field("onlyWhenOn", &EventBinding::onlyWhenOn);
}

#undef ORBIT_PROP
#undef ORBIT_REF

}  // namespace

void RegisterUIComponents() {
    // The initialiser of a local static runs on the first call only, and concurrent first calls
    // wait for it. RegisterAll returns void, so the comma operator supplies the bool. If
    // RegisterAll throws, the static stays uninitialised and the next call runs it again from the
    // start.
    static const bool done = (RegisterAll(), true);
    (void)done;
}

}  // namespace engine
