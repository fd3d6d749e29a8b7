/*
 * Registers the interface components by type with the registry the caller passes in. A new
 * component needs both its header and a line in this list to be registered along with the others.
 */
#include "engine/ui/UiComponents.h"

#include "engine/data/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GridLayout.h"
#include "engine/ui/HorizontalLayout.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Slider.h"
#include "engine/ui/TextInput.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayout.h"

namespace eng::ui {

void RegisterUiComponents(data::ComponentRegistry& registry)
{
    // Selectable has no entry: it is a base with a protected constructor, and controls such as
    // Toggle and Slider describe its field through DescribeSelectable.
    registry.Register<RectTransform>();
    registry.Register<Canvas>();
    registry.Register<CanvasGroup>();
    registry.Register<Image>();
    registry.Register<Label>();
    registry.Register<Button>();
    registry.Register<Toggle>();
    registry.Register<Slider>();
    registry.Register<TextInput>();
    registry.Register<HorizontalLayout>();
    registry.Register<VerticalLayout>();
    registry.Register<GridLayout>();
    registry.Register<LayoutElement>();
    registry.Register<SafeArea>();
    registry.Register<EventSystem>();
}

}  // namespace eng::ui
