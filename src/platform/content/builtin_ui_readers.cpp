// Readers of the user-interface kinds: Canvas, RectTransform, Image and Text.
#include "platform/content/builtin_readers.h"
#include "platform/core/engine.h"
#include "platform/core/ui.h"
#include "platform/core/words.h"

namespace velmora {
namespace {

// The edges and corners an element can keep to, in the order of their names in ReadAnchor.
constexpr Vec2 ANCHORS[] = {{0, 0},  {-1, 0}, {1, 0},   {0, 1}, {0, -1},
                            {-1, 1}, {1, 1},  {-1, -1}, {1, -1}};

// The name's index picks the anchor: "topRight" is number 6, which gives {1, 1}. A name added or
// moved in one list has to be added or moved in the other. An absent or unknown name leaves the
// anchor as the component had it.
void ReadAnchor(const nlohmann::json& entry, const ReadContext& context, RectTransform& rect,
                std::vector<FieldError>& errors) {
    int choice = 0;
    if (context.ReadChoice(entry, "anchor",
                           {"center", "left", "right", "top", "bottom", "topLeft", "topRight",
                            "bottomLeft", "bottomRight"},
                           choice, errors))
        rect.anchor = ANCHORS[choice];
}

// Error unless value lies in 0..1.
void CheckUnit(const std::string& key, float value, std::vector<FieldError>& errors) {
    // Only reports: the callers store the value whether or not it passes.
    if (value < 0 || value > 1) errors.push_back({key, "expected a value from 0 to 1"});
}

std::vector<FieldError> ReadCanvas(const nlohmann::json& entry, const ReadContext& context,
                                   GameObject& object) {
    std::vector<FieldError> errors;
    context.CheckKeys(entry, {"layer", "order"}, errors);
    auto* canvas = object.AddComponent<Canvas>();
    // Only a layer the entry names is checked; without the key the canvas keeps its own default
    // layer, unchecked.
    if (context.ReadKey(entry, "layer", canvas->sortingLayer, errors))
        context.CheckSortingLayer("layer", canvas->sortingLayer, errors);
    context.ReadKey(entry, "order", canvas->sortingOrder, errors);
    return errors;
}

std::vector<FieldError> ReadRectTransform(const nlohmann::json& entry, const ReadContext& context,
                                          GameObject& object) {
    std::vector<FieldError> errors;
    context.CheckKeys(entry, {"size", "anchor", "stretch"}, errors);
    auto* rect = object.AddComponent<RectTransform>();
    rect->size = {0, 0};  // until the object's image tells it
    // A faulty size leaves the zero in place just as an absent one does, so
    // FinishBuiltinComponents still gives the rectangle a size, besides the error reported here.
    ReadSize(entry, "size", rect->size, context, errors);
    ReadAnchor(entry, context, *rect, errors);
    context.ReadKey(entry, "stretch", rect->stretch, errors);
    return errors;
}

void ReadFill(const nlohmann::json& entry, const ReadContext& context, Image& image,
              std::vector<FieldError>& errors) {
    // One variable serves both choices, because ReadChoice writes it only on a match and it is
    // used only then.
    int choice = 0;
    // The index is cast straight to the enum, so the names must stand in the order of the
    // enumerators' values; the same goes for fillMethod below.
    if (context.ReadChoice(entry, "imageType", {"simple", "filled"}, choice, errors))
        image.type = static_cast<Image::Type>(choice);
    if (context.ReadChoice(entry, "fillMethod", {"horizontal", "vertical"}, choice, errors))
        image.fillMethod = static_cast<Image::FillMethod>(choice);
    // ReadKey stands first in the condition, so the range is tested only on a value that was
    // really read from the entry.
    if (context.ReadKey(entry, "fillOrigin", image.fillOrigin, errors) && image.fillOrigin != 0 &&
        image.fillOrigin != 1)
        errors.push_back({"fillOrigin", "expected 0 (left or bottom) or 1 (right or top)"});
    // The amount goes through SetFillAmount rather than into a field, hence the local. The check
    // looks at the number as the file gives it; an absent key leaves the image's own amount alone.
    float amount = 1;
    if (context.ReadKey(entry, "fillAmount", amount, errors)) {
        CheckUnit("fillAmount", amount, errors);
        image.SetFillAmount(amount);
    }
}

std::vector<FieldError> ReadImage(const nlohmann::json& entry, const ReadContext& context,
                                  GameObject& object) {
    std::vector<FieldError> errors;
    context.CheckKeys(entry,
                      {"sprite", "color", "imageType", "fillMethod", "fillOrigin", "fillAmount",
                       "raycastTarget", "alphaHitTestMinimumThreshold", "preserveAspect"},
                      errors);
    auto* image = object.AddComponent<Image>();
    // The result is not needed: an image without a sprite is no fault. If its path stays empty,
    // ImageSize falls back to 100 by 100 for a rectangle that has no size.
    ReadSprite(entry, "sprite", image->sprite, context, errors);
    context.ReadKey(entry, "color", image->color, errors);
    ReadFill(entry, context, *image, errors);
    context.ReadKey(entry, "raycastTarget", image->raycastTarget, errors);
    if (context.ReadKey(entry, "alphaHitTestMinimumThreshold", image->alphaHitTestMinimumThreshold,
                        errors))
        CheckUnit("alphaHitTestMinimumThreshold", image->alphaHitTestMinimumThreshold, errors);
    context.ReadKey(entry, "preserveAspect", image->preserveAspect, errors);
    return errors;
}

// The key's words in the language in use; an error when the tables lack the key. An engine
// without tables (a test's own) shows the key itself.
void ReadWords(GameObject& object, Text& text, std::vector<FieldError>& errors) {
    const Words* words = object.GetEngine().Service<Words>();
    if (!words) {
        text.text = text.key;
        return;
    }
    // A missing key is reported but does not end the function: the text still gets whatever Get
    // returns for it.
    if (!words->Has(text.key))
        errors.push_back({"key", "no string \"" + text.key + "\" in content/words/" +
                                     Words::FALLBACK + ".json"});
    text.text = words->Get(text.key);
}

std::vector<FieldError> ReadText(const nlohmann::json& entry, const ReadContext& context,
                                 GameObject& object) {
    std::vector<FieldError> errors;
    // "text" is let through here although it is refused below, so that the author gets the message
    // about string tables instead of a plain "unknown key".
    context.CheckKeys(entry, {"key", "text", "fontSize", "color", "alignment"}, errors);
    auto* text = object.AddComponent<Text>();
    if (entry.contains("text"))
        errors.push_back({"text",
                          "a Text names its words by \"key\", a key of the string "
                          "tables in content/words/ (docs/words.md), never the words"});
    // Words are looked up only when the entry gives a key; without one the text stays as the
    // component starts, and no error is raised.
    if (context.ReadKey(entry, "key", text->key, errors)) ReadWords(object, *text, errors);
    // Read into a local so that a size of 0 or -5 is reported while the component keeps its
    // default font size.
    float size = text->fontSize;
    if (context.ReadKey(entry, "fontSize", size, errors)) {
        if (size > 0) {
            text->fontSize = size;
        } else {
            errors.push_back({"fontSize", "a font size must be above zero"});
        }
    }
    context.ReadKey(entry, "color", text->color, errors);
    // As with the image's choices, the index becomes the enum value, so left, center and right
    // must match the order of Text::Align. An absent alignment keeps the component's own.
    int align = 0;
    if (context.ReadChoice(entry, "alignment", {"left", "center", "right"}, align, errors))
        text->alignment = static_cast<Text::Align>(align);
    return errors;
}

}  // namespace

// Called from RegisterBuiltinReaders, so these kinds enter the registry together with the sprite,
// collider and button. The strings are the type names that ComponentReaders::Find looks up.
void RegisterUiReaders(const RegisterReader& add) {
    add("Canvas", ReadCanvas);
    add("RectTransform", ReadRectTransform);
    add("Image", ReadImage);
    add("Text", ReadText);
}

}  // namespace velmora
