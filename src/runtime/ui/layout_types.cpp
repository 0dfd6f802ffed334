/*
 * Describes the layout groups, and the enums and padding type their properties use, to the type
 * registry under fixed names, then registers the groups with the component adders. All of it runs
 * inside one call_once, with the value types entered ahead of the groups that refer to them. Group
 * properties go through the ordinary setters, so a write by name has the same effects as a call
 * from C++.
 */
#include <mutex>

#include "runtime/types/component_adders.h"
#include "runtime/types/type_registry.h"
#include "runtime/ui/grid_layout_group.h"
#include "runtime/ui/horizontal_layout_group.h"

namespace rt {

void RegisterLayoutTypes() {
  // Concurrent first callers wait here until the registration is complete, so none of them returns
  // to a half-filled registry. Should the lambda throw, the flag stays unset and the next call
  // runs it again.
  static std::once_flag once;
  std::call_once(once, [] {
    TypeRegistry::RegisterEnum<TextAnchor>("rt.TextAnchor")
        .Value("UpperLeft", TextAnchor::UpperLeft)
        .Value("UpperCenter", TextAnchor::UpperCenter)
        .Value("UpperRight", TextAnchor::UpperRight)
        .Value("MiddleLeft", TextAnchor::MiddleLeft)
        .Value("MiddleCenter", TextAnchor::MiddleCenter)
        .Value("MiddleRight", TextAnchor::MiddleRight)
        .Value("LowerLeft", TextAnchor::LowerLeft)
        .Value("LowerCenter", TextAnchor::LowerCenter)
        .Value("LowerRight", TextAnchor::LowerRight);
    using Grid = GridLayoutGroup;
    // The grid's nested enums carry the class name in their registered name as well, which keeps a
    // general word such as Axis apart from other types.
    TypeRegistry::RegisterEnum<Grid::Corner>("rt.GridLayoutGroup.Corner")
        .Value("UpperLeft", Grid::Corner::UpperLeft)
        .Value("UpperRight", Grid::Corner::UpperRight)
        .Value("LowerLeft", Grid::Corner::LowerLeft)
        .Value("LowerRight", Grid::Corner::LowerRight);
    TypeRegistry::RegisterEnum<Grid::Axis>("rt.GridLayoutGroup.Axis")
        .Value("Horizontal", Grid::Axis::Horizontal)
        .Value("Vertical", Grid::Axis::Vertical);
    TypeRegistry::RegisterEnum<Grid::Constraint>("rt.GridLayoutGroup.Constraint")
        .Value("Flexible", Grid::Constraint::Flexible)
        .Value("FixedColumnCount", Grid::Constraint::FixedColumnCount)
        .Value("FixedRowCount", Grid::Constraint::FixedRowCount);
    // The fields are bound directly, without setters, so writing one lays nothing out by itself.
    // Assigning a whole offset to a group's padding property runs SetPadding, which lays the
    // children out at once.
    TypeRegistry::Register<RectOffset>("rt.RectOffset")
        .Factory()
        .Property("left", &RectOffset::left)
        .Property("right", &RectOffset::right)
        .Property("top", &RectOffset::top)
        .Property("bottom", &RectOffset::bottom);

    using H = HorizontalLayoutGroup;
    // Padding and childAlignment are inherited from LayoutGroup but listed for each group
    // separately, so a new shared setting has to be added to both lists.
    TypeRegistry::Register<H>("rt.HorizontalLayoutGroup")
        .Property("padding", &H::padding, &H::SetPadding)
        .Property("childAlignment", &H::childAlignment, &H::SetChildAlignment)
        .Property("spacing", &H::spacing, &H::SetSpacing)
        .Property("childControlWidth", &H::childControlWidth, &H::SetChildControlWidth)
        .Property("childControlHeight", &H::childControlHeight, &H::SetChildControlHeight)
        .Property("childForceExpandWidth", &H::childForceExpandWidth, &H::SetChildForceExpandWidth)
        .Property("childForceExpandHeight", &H::childForceExpandHeight,
                  &H::SetChildForceExpandHeight)
        .Property("reverseArrangement", &H::reverseArrangement, &H::SetReverseArrangement);
    TypeRegistry::Register<Grid>("rt.GridLayoutGroup")
        .Property("padding", &Grid::padding, &Grid::SetPadding)
        .Property("childAlignment", &Grid::childAlignment, &Grid::SetChildAlignment)
        .Property("startCorner", &Grid::startCorner, &Grid::SetStartCorner)
        .Property("startAxis", &Grid::startAxis, &Grid::SetStartAxis)
        .Property("cellSize", &Grid::cellSize, &Grid::SetCellSize)
        .Property("spacing", &Grid::spacing, &Grid::SetSpacing)
        .Property("constraint", &Grid::constraint, &Grid::SetConstraint)
        .Property("constraintCount", &Grid::constraintCount, &Grid::SetConstraintCount);
    // Describing a type and making it addable are separate steps, so a new group needs an entry
    // here besides its Register call above.
    ComponentAdders::Register<H>();
    ComponentAdders::Register<Grid>();
  });
}

}  // namespace rt
