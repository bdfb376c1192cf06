// OrbitEngine.UI: the engine's UI controls, layout, graphics and mesh effects, and the event
// classes of Button, Toggle and Scrollbar in modules named after them. Modes and directions
// without an enumeration table cross as their numbers.

#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Layout.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/MeshEffects.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "lua/engine/UiEvents.h"
#include "lua/engine/Wraps.h"

namespace lua::engine_wrap {

namespace {
using namespace engine;
}  // namespace

// Registers the UI classes one function at a time, each opening its table on the base that holds
// its shared members. Button, for one, adds just its event, because its interaction state is
// listed under Selectable. Events are exposed as fields that return a pointer to the control's
// event object, and the event classes themselves are registered by the short functions at the end.
// The order of the definitions sets no order of registration; that lies with the caller.
void RegisterButton(LuaState& s) {
    BeginComponent<Button, Selectable>(s, "Button");
    // Takes the address so that the script works on the control's own event and not on a copy. The
    // pointer does not own the event.
    Var<[](Button& b) { return &b.onClick(); }>(s, "onClick");
    s.EndClass();
}

void RegisterToggle(LuaState& s) {
    BeginComponent<Toggle, Selectable>(s, "Toggle");
    // A separate entry from the isOn field, whose assignment goes through SetIsOn instead.
    Fn<&Toggle::SetIsOnWithoutNotify>(s, "SetIsOnWithoutNotify");
    Var<&Toggle::isOn, &Toggle::SetIsOn>(s, "isOn");
    Var<&Toggle::group, &Toggle::SetGroup>(s, "group");
    Var<&Toggle::graphic, &Toggle::SetGraphic>(s, "graphic");
    // Reads as a field and gives a pointer to the toggle's event. No setter is bound, so the event
    // object cannot be replaced.
    Var<[](Toggle& t) { return &t.onValueChanged(); }>(s, "onValueChanged");
    s.EndClass();
}

// The group is based on UIBehaviour and not on Selectable, so it has none of the interaction
// members its toggles have.
void RegisterToggleGroup(LuaState& s) {
    BeginComponent<ToggleGroup, UIBehaviour>(s, "ToggleGroup");
    Fn<&ToggleGroup::AnyTogglesOn>(s, "AnyTogglesOn");
    Fn<&ToggleGroup::ActiveToggles>(s, "ActiveToggles");
    Fn<&ToggleGroup::GetFirstActiveToggle>(s, "GetFirstActiveToggle");
    // Without an argument the engine decides about sending, and a given bool is passed on as send.
    s.RegFunction("SetAllTogglesOff",
                  Overloads<Method<[](ToggleGroup& g) { g.SetAllTogglesOff(); }>,
                            Method<[](ToggleGroup& g, bool send) { g.SetAllTogglesOff(send); }>>::Call);
    Var<&ToggleGroup::allowSwitchOff, &ToggleGroup::SetAllowSwitchOff>(s, "allowSwitchOff");
    s.EndClass();
}

namespace {
// Spacing and the child flags live on the shared horizontal/vertical base, which has no table of
// its own: both concrete groups list them.
template <class G>
void HorizontalOrVerticalMembers(LuaState& s) {
    // Through the concrete class: the shared base has no class node to read the object as.
    Var<[](G& g) { return g.spacing(); }, [](G& g, float v) { g.SetSpacing(v); }>(s, "spacing");
    // The lambdas also state the value types, bool here and float for spacing, so the script
    // argument is converted to that type before the setter runs.
    Var<[](G& g) { return g.childForceExpandWidth(); }, [](G& g, bool v) { g.SetChildForceExpandWidth(v); }>(
        s, "childForceExpandWidth");
    Var<[](G& g) { return g.childForceExpandHeight(); }, [](G& g, bool v) { g.SetChildForceExpandHeight(v); }>(
        s, "childForceExpandHeight");
    Var<[](G& g) { return g.childControlWidth(); }, [](G& g, bool v) { g.SetChildControlWidth(v); }>(
        s, "childControlWidth");
    Var<[](G& g) { return g.childControlHeight(); }, [](G& g, bool v) { g.SetChildControlHeight(v); }>(
        s, "childControlHeight");
    // Scale flags follow the same pattern as the expand and control flags. A new member of the
    // shared base needs just one entry in this template to reach both groups.
    Var<[](G& g) { return g.childScaleWidth(); }, [](G& g, bool v) { g.SetChildScaleWidth(v); }>(s, "childScaleWidth");
    Var<[](G& g) { return g.childScaleHeight(); }, [](G& g, bool v) { g.SetChildScaleHeight(v); }>(
        s, "childScaleHeight");
}
}  // namespace

// The helper opens no class itself, so it must be called between BeginComponent and EndClass. Its
// template argument has to be the same class that was opened.
void RegisterHorizontalLayoutGroup(LuaState& s) {
    BeginComponent<HorizontalLayoutGroup, LayoutGroup>(s, "HorizontalLayoutGroup");
    HorizontalOrVerticalMembers<HorizontalLayoutGroup>(s);
    s.EndClass();
}

// Differs from the horizontal group just in the class and its name; the member list is shared.
void RegisterVerticalLayoutGroup(LuaState& s) {
    BeginComponent<VerticalLayoutGroup, LayoutGroup>(s, "VerticalLayoutGroup");
    HorizontalOrVerticalMembers<VerticalLayoutGroup>(s);
    s.EndClass();
}

void RegisterGridLayoutGroup(LuaState& s) {
    using G = GridLayoutGroup;
    BeginComponent<G, LayoutGroup>(s, "GridLayoutGroup");
    Var<&G::cellSize, &G::SetCellSize>(s, "cellSize");
    // Bound directly and not through HorizontalOrVerticalMembers, which treats spacing as a single
    // float and adds child flags that are not listed for the grid.
    Var<&G::spacing, &G::SetSpacing>(s, "spacing");
    Var<&G::constraintCount, &G::SetConstraintCount>(s, "constraintCount");
    s.EndClass();
}

// The base of the three concrete groups. Its four sizes have no setters, so a script reads them
// from the group and cannot force them here.
void RegisterLayoutGroup(LuaState& s) {
    BeginComponent<LayoutGroup, UIBehaviour>(s, "LayoutGroup");
    Var<&LayoutGroup::minWidth>(s, "minWidth");
    Var<&LayoutGroup::preferredWidth>(s, "preferredWidth");
    Var<&LayoutGroup::minHeight>(s, "minHeight");
    Var<&LayoutGroup::preferredHeight>(s, "preferredHeight");
    s.EndClass();
}

// Carries the same size names as LayoutGroup, but here they are settable, and the flexible sizes
// are added. A script that wants to impose a size does it on this component.
void RegisterLayoutElement(LuaState& s) {
    using L = LayoutElement;
    BeginComponent<L, UIBehaviour>(s, "LayoutElement");
    Var<&L::ignoreLayout, &L::SetIgnoreLayout>(s, "ignoreLayout");
    Var<&L::minWidth, &L::SetMinWidth>(s, "minWidth");
    Var<&L::minHeight, &L::SetMinHeight>(s, "minHeight");
    Var<&L::preferredWidth, &L::SetPreferredWidth>(s, "preferredWidth");
    Var<&L::preferredHeight, &L::SetPreferredHeight>(s, "preferredHeight");
    Var<&L::flexibleWidth, &L::SetFlexibleWidth>(s, "flexibleWidth");
    Var<&L::flexibleHeight, &L::SetFlexibleHeight>(s, "flexibleHeight");
    s.EndClass();
}

void RegisterSlider(LuaState& s) {
    BeginComponent<Slider, Selectable>(s, "Slider");
    // Stands beside the value field, whose assignment goes through SetValue instead.
    Fn<&Slider::SetValueWithoutNotify>(s, "SetValueWithoutNotify");
    Var<&Slider::minValue, &Slider::SetMinValue>(s, "minValue");
    Var<&Slider::maxValue, &Slider::SetMaxValue>(s, "maxValue");
    Var<&Slider::wholeNumbers, &Slider::SetWholeNumbers>(s, "wholeNumbers");
    Var<&Slider::value, &Slider::SetValue>(s, "value");
    // Uses its own engine getter and setter. The binding does no conversion between this and
    // value, so the range arithmetic stays in the engine.
    Var<&Slider::normalizedValue, &Slider::SetNormalizedValue>(s, "normalizedValue");
    Var<&Slider::direction, &Slider::SetDirection>(s, "direction");
    Var<&Slider::fillRect, &Slider::SetFillRect>(s, "fillRect");
    Var<&Slider::handleRect, &Slider::SetHandleRect>(s, "handleRect");
    // Gives a pointer to the slider's own event, as the other controls do.
    Var<[](Slider& sl) { return &sl.onValueChanged(); }>(s, "onValueChanged");
    s.EndClass();
}

// Each field here can be read and written. The two mode fields have no enumeration table in this
// module, so scripts use their numbers.
void RegisterCanvasScaler(LuaState& s) {
    using C = CanvasScaler;
    BeginComponent<C, UIBehaviour>(s, "CanvasScaler");
    Var<&C::referenceResolution, &C::SetReferenceResolution>(s, "referenceResolution");
    Var<&C::matchWidthOrHeight, &C::SetMatchWidthOrHeight>(s, "matchWidthOrHeight");
    Var<&C::scaleFactor, &C::SetScaleFactor>(s, "scaleFactor");
    Var<&C::uiScaleMode, &C::SetUiScaleMode>(s, "uiScaleMode");
    Var<&C::screenMatchMode, &C::SetScreenMatchMode>(s, "screenMatchMode");
    s.EndClass();
}

// Text entry with its limits, linked components, events and a script validator. The validator is
// the one member registered with RegVar directly, because it has a setter but no getter.
void RegisterInputField(LuaState& s) {
    using I = InputField;
    BeginComponent<I, Selectable>(s, "InputField");
    // The lambda holds the text as its own std::string, so the call does not depend on the storage
    // of the Lua string.
    s.RegFunction("SetTextWithoutNotify", Method<[](I& f, std::string t) { f.SetTextWithoutNotify(t); }>::Call);
    // The getter is the engine's own, while the setter is a lambda that fixes the argument as a
    // std::string.
    Var<&I::text, [](I& f, std::string t) { f.SetText(t); }>(s, "text");
    Var<&I::characterLimit, &I::SetCharacterLimit>(s, "characterLimit");
    Var<&I::contentType, &I::SetContentType>(s, "contentType");
    Var<&I::lineType, &I::SetLineType>(s, "lineType");
    Var<&I::characterValidation, &I::SetCharacterValidation>(s, "characterValidation");
    Var<&I::readOnly, &I::SetReadOnly>(s, "readOnly");
    // These two have getters alone. Of the line settings, lineType is the one a script can assign.
    Var<&I::multiLine>(s, "multiLine");
    Var<&I::isFocused>(s, "isFocused");
    Var<&I::textComponent, &I::SetTextComponent>(s, "textComponent");
    Var<&I::placeholder, &I::SetPlaceholder>(s, "placeholder");
    Var<&I::caretPosition, &I::SetCaretPosition>(s, "caretPosition");
    // The field exposes three separate events, each as a pointer to the object held by the
    // control, so a handler added to one is not added to the others.
    Var<[](I& f) { return &f.onValueChanged(); }>(s, "onValueChanged");
    Var<[](I& f) { return &f.onEndEdit(); }>(s, "onEndEdit");
    Var<[](I& f) { return &f.onSubmit(); }>(s, "onSubmit");
    // A script validator, write-only: the delegate made from its function, or nil to clear.
    s.RegVar("onValidateInput", nullptr, &Setter<[](I& f, Delegate<char16_t(std::string, int, char16_t)> d) {
                 // An empty delegate is handled apart. Wrapping it would install a validator that
                 // has nothing to call, whereas nullptr leaves the field without one.
                 if (!d) {
                     f.SetOnValidateInput(nullptr);
                     return;
                 }
                 // The delegate is captured by copy because d is a parameter and ends with this
                 // setter, while the field keeps the closure for later calls. A reference would
                 // dangle. The script function gets the text, a position and one char16_t, and its
                 // result is returned to the field. A char16_t is one UTF-16 unit, so a character
                 // beyond the basic plane does not fit in a single call.
                 f.SetOnValidateInput([d](const std::string& text, int i, char16_t c) { return d(text, i, c); });
             }>::Call);
    s.EndClass();
}

void RegisterScrollbar(LuaState& s) {
    BeginComponent<Scrollbar, Selectable>(s, "Scrollbar");
    // Separate from assigning value, which goes through SetValue.
    Fn<&Scrollbar::SetValueWithoutNotify>(s, "SetValueWithoutNotify");
    Var<&Scrollbar::value, &Scrollbar::SetValue>(s, "value");
    Var<&Scrollbar::size, &Scrollbar::SetSize>(s, "size");
    Var<&Scrollbar::numberOfSteps, &Scrollbar::SetNumberOfSteps>(s, "numberOfSteps");
    Var<&Scrollbar::direction, &Scrollbar::SetDirection>(s, "direction");
    Var<&Scrollbar::handleRect, &Scrollbar::SetHandleRect>(s, "handleRect");
    // Points to the scrollbar's own event; RegisterScrollbarEvents below registers the event class
    // with one float argument.
    Var<[](Scrollbar& b) { return &b.onValueChanged(); }>(s, "onValueChanged");
    s.EndClass();
}

void RegisterImage(LuaState& s) {
    BeginComponent<Image, MaskableGraphic>(s, "Image");
    // Graphic registers a function of the same name. This entry names it through Image, so the
    // Image table has its own.
    Fn<&Image::SetNativeSize>(s, "SetNativeSize");
    Var<&Image::sprite, &Image::SetSprite>(s, "sprite");
    // Bound to its own getter and setter, so assigning it does not go through SetSprite.
    Var<&Image::overrideSprite, &Image::SetOverrideSprite>(s, "overrideSprite");
    Var<&Image::type, &Image::SetType>(s, "type");
    Var<&Image::preserveAspect, &Image::SetPreserveAspect>(s, "preserveAspect");
    Var<&Image::fillCenter, &Image::SetFillCenter>(s, "fillCenter");
    // The method and origin of the fill are enumerations without a table here, so scripts assign
    // numbers. fillAmount is a separate field with its own setter.
    Var<&Image::fillMethod, &Image::SetFillMethod>(s, "fillMethod");
    Var<&Image::fillAmount, &Image::SetFillAmount>(s, "fillAmount");
    Var<&Image::fillClockwise, &Image::SetFillClockwise>(s, "fillClockwise");
    Var<&Image::fillOrigin, &Image::SetFillOrigin>(s, "fillOrigin");
    s.EndClass();
}

// Shows a texture where Image shows a sprite, so it has a uvRect in place of Image's sprite and
// fill settings.
void RegisterRawImage(LuaState& s) {
    BeginComponent<RawImage, MaskableGraphic>(s, "RawImage");
    Fn<&RawImage::SetNativeSize>(s, "SetNativeSize");
    Var<&RawImage::texture, &RawImage::SetTexture>(s, "texture");
    Var<&RawImage::uvRect, &RawImage::SetUvRect>(s, "uvRect");
    s.EndClass();
}

// Scrolling container based on UIBehaviour. Its scrollbars are linked as objects through fields,
// and its event is exposed by pointer like those of the controls.
void RegisterScrollRect(LuaState& s) {
    using R = ScrollRect;
    BeginComponent<R, UIBehaviour>(s, "ScrollRect");
    Fn<&R::StopMovement>(s, "StopMovement");
    Var<&R::content, &R::SetContent>(s, "content");
    Var<&R::viewport, &R::SetViewport>(s, "viewport");
    Var<&R::horizontal, &R::SetHorizontal>(s, "horizontal");
    Var<&R::vertical, &R::SetVertical>(s, "vertical");
    Var<&R::movementType, &R::SetMovementType>(s, "movementType");
    Var<&R::elasticity, &R::SetElasticity>(s, "elasticity");
    Var<&R::inertia, &R::SetInertia>(s, "inertia");
    Var<&R::decelerationRate, &R::SetDecelerationRate>(s, "decelerationRate");
    Var<&R::scrollSensitivity, &R::SetScrollSensitivity>(s, "scrollSensitivity");
    Var<&R::velocity, &R::SetVelocity>(s, "velocity");
    // SetNormalizedPosition is overloaded, and a template argument must be one function, so the
    // cast selects the form that takes a single Vector2.
    Var<&R::normalizedPosition, static_cast<void (R::*)(const Vector2&)>(&R::SetNormalizedPosition)>(
        s, "normalizedPosition");
    // The single-axis fields let a script move one direction without building a vector. Each has
    // its own engine setter.
    Var<&R::horizontalNormalizedPosition, &R::SetHorizontalNormalizedPosition>(s, "horizontalNormalizedPosition");
    Var<&R::verticalNormalizedPosition, &R::SetVerticalNormalizedPosition>(s, "verticalNormalizedPosition");
    Var<&R::horizontalScrollbar, &R::SetHorizontalScrollbar>(s, "horizontalScrollbar");
    Var<&R::verticalScrollbar, &R::SetVerticalScrollbar>(s, "verticalScrollbar");
    // Has no setter, so a script can see that a drag is going on but cannot start or end one
    // through this field. StopMovement is the function offered for halting motion.
    Var<&R::dragging>(s, "dragging");
    Var<[](R& r) { return &r.onValueChanged(); }>(s, "onValueChanged");
    s.EndClass();
}

void RegisterText(LuaState& s) {
    BeginComponent<Text, MaskableGraphic>(s, "Text");
    // The string arrives by value and is moved on, which saves a second copy of a long text.
    Var<&Text::text, [](Text& t, std::string v) { t.SetText(std::move(v)); }>(s, "text");
    // The font is assigned as a string, not as a font object.
    Var<&Text::font, [](Text& t, std::string v) { t.SetFont(std::move(v)); }>(s, "font");
    Var<&Text::fontSize, &Text::SetFontSize>(s, "fontSize");
    Var<&Text::fontStyle, &Text::SetFontStyle>(s, "fontStyle");
    Var<&Text::lineSpacing, &Text::SetLineSpacing>(s, "lineSpacing");
    Var<&Text::alignment, &Text::SetAlignment>(s, "alignment");
    Var<&Text::horizontalOverflow, &Text::SetHorizontalOverflow>(s, "horizontalOverflow");
    Var<&Text::verticalOverflow, &Text::SetVerticalOverflow>(s, "verticalOverflow");
    Var<&Text::resizeTextForBestFit, &Text::SetResizeTextForBestFit>(s, "resizeTextForBestFit");
    // The preferred sizes have getters alone. On LayoutElement, fields of the same names can be
    // assigned.
    Var<&Text::preferredWidth>(s, "preferredWidth");
    Var<&Text::preferredHeight>(s, "preferredHeight");
    s.EndClass();
}

// Outline has no members of its own here. Colour, distance and alpha use are listed under Shadow,
// its base, so a change there reaches both effects.
void RegisterOutline(LuaState& s) {
    BeginComponent<Outline, Shadow>(s, "Outline");
    s.EndClass();
}

// Holds the effect settings for itself and for Outline.
void RegisterShadow(LuaState& s) {
    BeginComponent<Shadow, BaseMeshEffect>(s, "Shadow");
    Var<&Shadow::effectColor, &Shadow::SetEffectColor>(s, "effectColor");
    Var<&Shadow::effectDistance, &Shadow::SetEffectDistance>(s, "effectDistance");
    Var<&Shadow::useGraphicAlpha, &Shadow::SetUseGraphicAlpha>(s, "useGraphicAlpha");
    s.EndClass();
}

// The base named by Button, Toggle, Slider, InputField and Scrollbar. A member added here is meant
// for all five, so it does not belong in their own lists.
void RegisterSelectable(LuaState& s) {
    BeginComponent<Selectable, UIBehaviour>(s, "Selectable");
    // IsInteractable is a function and interactable is a field, and they are bound to different
    // engine members. Just the field can be assigned, so the two should not be merged.
    Fn<&Selectable::IsInteractable>(s, "IsInteractable");
    Fn<&Selectable::IsPressed>(s, "IsPressed");
    Fn<&Selectable::IsHighlighted>(s, "IsHighlighted");
    Var<&Selectable::interactable, &Selectable::SetInteractable>(s, "interactable");
    Var<&Selectable::transition, &Selectable::SetTransition>(s, "transition");
    Var<&Selectable::targetGraphic, &Selectable::SetTargetGraphic>(s, "targetGraphic");
    // Has no setter. The graphic that the control acts on is assigned through targetGraphic.
    Var<&Selectable::image>(s, "image");
    s.EndClass();
}

// The link between Graphic and the three drawable classes Image, RawImage and Text, adding one
// flag to what Graphic lists.
void RegisterMaskableGraphic(LuaState& s) {
    BeginComponent<MaskableGraphic, Graphic>(s, "MaskableGraphic");
    Var<&MaskableGraphic::maskable, &MaskableGraphic::SetMaskable>(s, "maskable");
    s.EndClass();
}

// Root of the drawable classes. What is registered here is shared by Image, RawImage and Text
// through MaskableGraphic.
void RegisterGraphic(LuaState& s) {
    BeginComponent<Graphic, UIBehaviour>(s, "Graphic");
    // Four separate dirty calls let a script mark just the part it changed, or everything at once
    // with SetAllDirty.
    Fn<&Graphic::SetAllDirty>(s, "SetAllDirty");
    Fn<&Graphic::SetVerticesDirty>(s, "SetVerticesDirty");
    Fn<&Graphic::SetMaterialDirty>(s, "SetMaterialDirty");
    Fn<&Graphic::SetLayoutDirty>(s, "SetLayoutDirty");
    Fn<&Graphic::SetNativeSize>(s, "SetNativeSize");
    Fn<&Graphic::CrossFadeAlpha>(s, "CrossFadeAlpha");
    // The lambda fixes the call at four arguments, so a script has to give both flags, and it
    // takes the colour by value. CrossFadeAlpha above is bound by address instead.
    s.RegFunction("CrossFadeColor", Method<[](Graphic& g, Color c, float d, bool ignoreScale, bool useAlpha) {
                      g.CrossFadeColor(c, d, ignoreScale, useAlpha);
                  }>::Call);
    Var<&Graphic::color, &Graphic::SetColor>(s, "color");
    Var<&Graphic::raycastTarget, &Graphic::SetRaycastTarget>(s, "raycastTarget");
    Var<&Graphic::material, &Graphic::SetMaterial>(s, "material");
    // Texture, canvas and depth have getters alone, so scripts read them from the graphic and
    // cannot assign them here.
    Var<&Graphic::mainTexture>(s, "mainTexture");
    Var<&Graphic::canvas>(s, "canvas");
    Var<&Graphic::depth>(s, "depth");
    s.EndClass();
}

// An empty table that gives Shadow, and through it Outline, a registered base.
void RegisterBaseMeshEffect(LuaState& s) {
    BeginComponent<BaseMeshEffect, UIBehaviour>(s, "BaseMeshEffect");
    s.EndClass();
}

// The empty argument list means that a click carries no value. These event classes have their own
// functions, apart from the controls, so that they can be registered in a different module.
void RegisterButtonEvents(LuaState& s) { RegisterUiEvent<>(s, "ButtonClickedEvent"); }
// The one bool matches the type of the toggle's on state.
void RegisterToggleEvents(LuaState& s) { RegisterUiEvent<bool>(s, "ToggleEvent"); }
// The one float is what a handler of the scrollbar's event receives.
void RegisterScrollbarEvents(LuaState& s) { RegisterUiEvent<float>(s, "ScrollEvent"); }

}  // namespace lua::engine_wrap
