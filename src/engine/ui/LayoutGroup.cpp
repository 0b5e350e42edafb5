/*
 * Holds the steps that layout groups share: choosing the children that count, storing the totals
 * that layoutSizes reports, turning the alignment into a start offset and writing each child's
 * rect. The totals are kept per axis and must be set before they are read, since they start at
 * zero. Placing works on one axis per call, so a width pass and a height pass don't disturb each
 * other.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutRebuilder.h"

namespace engine {

void LayoutGroup::OnEnable() {
    LayoutRebuilder::ForceRebuildLayoutImmediate(gameObject());
}

std::vector<GameObject*> LayoutGroup::RectChildren() const {
    std::vector<GameObject*> out;
    const GameObject* o = gameObject();
    for (int i = 0; i < o->childCount(); ++i) {
        GameObject* ch = o->GetChild(i);
        if (!ch->activeSelf() || !ch->transform().hasRect()) continue;
        bool ignored = false;
        // Only an enabled ignorer counts, and one that says yes is enough, whatever the others on
        // the child answer.
        for (auto& c : ch->components())
            if (auto* ig = dynamic_cast<ILayoutIgnorer*>(c.get()); ig && c->enabled() && ig->ignoresLayout())
                ignored = true;
        if (!ignored) out.push_back(ch);
    }
    return out;
}

void LayoutGroup::SetTotals(int axis, float min, float preferred, float flexible) {
    totals_[axis] = {min, preferred, flexible};
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    int a = static_cast<int>(childAlignment);
    // Relies on TextAnchor running row by row, three to a row: MiddleRight is 5, so x gets 5 % 3 =
    // 2, giving 1, and y gets 5 / 3 = 1, giving 0.5.
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

Vec2 LayoutGroup::rectSize() const {
    return gameObject()->transform().size();
}

float LayoutGroup::StartOffset(int axis, float requiredSpace) const {
    float required = requiredSpace + (axis == 0 ? padding.horizontal() : padding.vertical());
    float available = axis == 0 ? rectSize().x : rectSize().y;
    // Width 200, left 10, right 20 and 100 of children leave 70 over; centred, they start at 10 +
    // 35 = 45. Children that don't fit make the rest negative, which moves a centred or
    // far-aligned start back past the padding.
    return (axis == 0 ? padding.left : padding.top) + (available - required) * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(GameObject* child, int axis, float pos, float size) {
    Transform& t = child->transform();
    Vec2 amin = t.anchorMin(), amax = t.anchorMax(), sd = t.sizeDelta(), ap = t.anchoredPosition();
    if (axis == 0) {
        // With both anchors on one edge, sizeDelta is the size itself.
        amin.x = amax.x = 0;
        sd.x = size;
        ap.x = pos + size * t.pivot().x;
    } else {
        amin.y = amax.y = 1;
        sd.y = size;
        // Local y points up while `pos` counts down from the top: pos 10, size 40 and pivot 0.5
        // give -10 - 20 = -30.
        ap.y = -pos - size * (1 - t.pivot().y);
    }
    t.SetAnchors(amin, amax);
    t.SetSizeDelta(sd);
    t.SetAnchoredPosition(ap);
}

void LayoutGroup::SetChildAlongAxis(GameObject* child, int axis, float pos) {
    Vec2 s = child->transform().size();
    SetChildAlongAxis(child, axis, pos, axis == 0 ? s.x : s.y);
}

void LayoutGroup::SerializeGroup(Archive& ar) {
    Field(ar, "padding", padding);
    Field(ar, "childAlignment", childAlignment);
}

bool FieldCodec<RectOffset>::Read(Archive&, std::string_view, const nlohmann::json& j, RectOffset& v) {
    if (!j.is_array() || j.size() != 4) return false;
    for (auto& e : j)
        if (!e.is_number()) return false;
    // Assigned only after all four entries pass, so a rejected value leaves `v` as it was.
    v = {j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j[3].get<float>()};
    return true;
}

nlohmann::json FieldCodec<RectOffset>::Write(Archive&, const RectOffset& v) {
    return nlohmann::json::array({detail::FloatJson(v.left), detail::FloatJson(v.right),
                                  detail::FloatJson(v.top), detail::FloatJson(v.bottom)});
}

}  // namespace engine
