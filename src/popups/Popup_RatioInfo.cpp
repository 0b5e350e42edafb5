/*
 * Builds one row per equipment entry of a box, reading the entries from the box table and the
 * names from the equipment table. Each call destroys the rows of the last one first, so the popup
 * can be shown again for another box.
 */
#include "popups/Popup_RatioInfo.h"

#include <charconv>

#include "data/TableManager.h"
#include "engine/Log.h"
#include "engine/core/GameObject.h"
#include "engine/data/Archive.h"
#include "engine/data/TypeRegistry.h"
#include "engine/render/RichText.h"
#include "engine/resources/Templates.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "popups/PopupsTypes.h"
#include "profile/GameManager.h"

void RegisterPopup_RatioInfo() { engine::TypeRegistry::Register<Popup_RatioInfo>("Popup_RatioInfo"); }

void Popup_RatioInfo::Serialize(engine::Archive& ar) {
    engine::Field(ar, "pfItem", pfItem);
    engine::Field(ar, "scroll", scroll);
}

std::string Popup_RatioInfo::FormatRatio(float ratio) {
    char buf[64];
    // Fixed format avoids exponents, so 0.00001 reads "0.00001%" and not "1e-05%". Any finite
    // float fits in the buffer.
    const auto end = std::to_chars(buf, buf + sizeof buf, ratio, std::chars_format::fixed).ptr;
    return std::string(buf, end) + "%";
}

namespace {
// The row's texts in child order: name, then chance.
std::vector<engine::Text*> RowTexts(engine::GameObject& row) {
    std::vector<engine::Text*> out;
    // Only direct children count, and those without a text are skipped, so an icon between them
    // does not shift the order.
    for (int i = 0; i < row.childCount(); ++i)
        if (engine::Text* t = row.GetChild(i)->GetComponent<engine::Text>()) out.push_back(t);
    return out;
}
}  // namespace

void Popup_RatioInfo::ShowPopup_RatioInfo(int boxIdx) {
    for (const engine::Ref<engine::GameObject>& row : rows)
        if (row) engine::GameObject::Destroy(row.Get());
    rows.clear();
    engine::GameObject* content = scroll && scroll->content ? scroll->content.Get() : gameObject();
    for (const TableInfo::BoxInfo& info : TableManager::Data_Box.GetInfoList(boxIdx)) {
        const RewardData& reward = info.GetRewardData();
        const TableInfo::EquipmentInfo* equip = TableManager::Data_Equipment.GetInfo(reward.GetIdx());
        if (!equip) continue;
        engine::GameObject* row = engine::Templates::Instantiate(pfItem, content);
        if (!row) {
            engine::LogErrorOnce("Popup_RatioInfo.Item", "Popup_RatioInfo: no row template at " + pfItem);
            // Later rows use the same template, so the list stops here.
            return;
        }
        row->SetActive(true);
        // Recorded before the text check, so a row with too few texts is still destroyed on the
        // next show.
        rows.emplace_back(row);
        const std::vector<engine::Text*> texts = RowTexts(*row);
        if (texts.size() < 2) continue;
        texts[0]->SetText(equip->GetName());
        // A colour that does not parse leaves the template's own.
        if (auto c = engine::RichText::ParseColor(GameManager::GetEquipGradeTextColor(reward.GetGrade())))
            texts[0]->color = *c;
        texts[1]->SetText(FormatRatio(info.GetRatio()));
    }
    // Lays out the new rows now rather than at a later layout pass.
    engine::LayoutRebuilder::ForceRebuildLayoutImmediate(content);
}
