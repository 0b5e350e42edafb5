/*
 * Measures and places children along one axis, for a row or a column alike. A layout pass first
 * runs CalcAlongAxis, which adds up the children's sizes and stores the totals, then
 * SetChildrenAlongAxis, which reads those totals back to share out the real size, so the order
 * matters for each axis. Both get a child's minimum, preferred and flexible size from ChildSizes,
 * so measuring and placing agree.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutUtility.h"

namespace engine {

void HorizontalOrVerticalLayoutGroup::ChildSizes(GameObject* child, int axis, float& min, float& preferred,
                                                 float& flexible) const {
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    // An uncontrolled child reports its present size as both minimum and preferred, so it is never
    // squeezed.
    if (!control) {
        Vec2 s = child->transform().size();
        min = preferred = axis == 0 ? s.x : s.y;
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Runs after both branches, so an uncontrolled child also takes a share of the surplus, as
    // empty space around it.
    if (expand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const float pad = axis == 0 ? padding.horizontal() : padding.vertical();
    float totalMinSize = pad, totalPref = pad, totalFlex = 0;
    // Across the row only the largest child counts; along it they add up.
    const bool across = isVertical != (axis == 1);
    auto children = RectChildren();
    for (GameObject* ch : children) {
        float mn, pref, flex;
        ChildSizes(ch, axis, mn, pref, flex);
        if (across) {
            totalMinSize = std::max(mn + pad, totalMinSize);
            totalPref = std::max(pref + pad, totalPref);
            totalFlex = std::max(flex, totalFlex);
        } else {
            totalMinSize += mn + spacing;
            totalPref += pref + spacing;
            totalFlex += flex;
        }
    }
    // The loop added a gap after the last child too. Three children of 100 with spacing 10 reach
    // 330, and the true length is 320.
    if (!across && !children.empty()) {
        totalMinSize -= spacing;
        totalPref -= spacing;
    }
    // Preferred is kept at or above the minimum, which SetChildrenAlongAxis relies on when it
    // divides by their difference.
    SetTotals(axis, totalMinSize, std::max(totalMinSize, totalPref), totalFlex);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    const float size = axis == 0 ? rectSize().x : rectSize().y;
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const float align = AlignmentOnAxis(axis);
    const bool across = isVertical != (axis == 1);
    auto children = RectChildren();
    if (across) {
        const float inner = size - (axis == 0 ? padding.horizontal() : padding.vertical());
        for (GameObject* ch : children) {
            float mn, pref, flex;
            ChildSizes(ch, axis, mn, pref, flex);
            // A flexible child fills the padded inner size, others stop at their preferred size. A
            // minimum larger than the inner size wins and the child overflows. The inner max keeps
            // the upper bound from falling below the lower one, which std::clamp requires.
            float space = std::clamp(inner, mn, std::max(mn, flex > 0 ? size : pref));
            float start = StartOffset(axis, space);
            if (control) {
                SetChildAlongAxis(ch, axis, start, space);
            } else {
                Vec2 s = ch->transform().size();
                SetChildAlongAxis(ch, axis, start + (space - (axis == 0 ? s.x : s.y)) * align);
            }
        }
        return;
    }
    float pos = axis == 0 ? padding.left : padding.top;
    float flexMultiplier = 0;
    // With size 400 and a preferred total of 300 the surplus is 100. Flexible sizes summing to 2
    // give a multiplier of 50, and with no flexible size the whole row is shifted by the alignment
    // instead.
    const float surplus = size - totalPreferred(axis);
    if (surplus > 0) {
        if (totalFlexible(axis) <= 0)
            pos = StartOffset(axis,
                              totalPreferred(axis) - (axis == 0 ? padding.horizontal() : padding.vertical()));
        else
            flexMultiplier = surplus / totalFlexible(axis);
    }
    // Says how far children grow from minimum to preferred: size 250 between totals of 200 and 300
    // gives 0.5. Equal totals skip the division by zero.
    float minMaxLerp = 0;
    if (totalMin(axis) != totalPreferred(axis))
        minMaxLerp = Clamp01((size - totalMin(axis)) / (totalPreferred(axis) - totalMin(axis)));
    for (GameObject* ch : children) {
        float mn, pref, flex;
        ChildSizes(ch, axis, mn, pref, flex);
        float childSize = Lerp(mn, pref, minMaxLerp) + flex * flexMultiplier;
        if (control) {
            SetChildAlongAxis(ch, axis, pos, childSize);
        } else {
            Vec2 s = ch->transform().size();
            SetChildAlongAxis(ch, axis, pos + (childSize - (axis == 0 ? s.x : s.y)) * align);
        }
        // Advances by the allotted slot, not by the child's own size, which is what spreads
        // uncontrolled children apart.
        pos += childSize + spacing;
    }
}

void HorizontalOrVerticalLayoutGroup::Serialize(Archive& ar) {
    SerializeGroup(ar);
    Field(ar, "spacing", spacing);
    Field(ar, "childControlWidth", childControlWidth);
    Field(ar, "childControlHeight", childControlHeight);
    Field(ar, "childForceExpandWidth", childForceExpandWidth);
    Field(ar, "childForceExpandHeight", childForceExpandHeight);
}

}  // namespace engine
