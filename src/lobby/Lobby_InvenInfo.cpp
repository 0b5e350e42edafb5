#include "lobby/Lobby_InvenInfo.h"

#include <vector>

#include "data/TableManager.h"
#include "engine/core/GameObject.h"
#include "engine/data/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "lobby/BottomUI.h"
#include "profile/UserData.h"
#include "lobby/LobbyTypes.h"

void RegisterLobby_InvenInfo() {
    engine::TypeRegistry::Register<Lobby_InvenInfo>("Lobby_InvenInfo");
}

void Lobby_InvenInfo::SetBottomUI(BottomUI* bar) {
    bottomUI_ = bar;
}

void Lobby_InvenInfo::SetInfo() {
    // The panel's last rebuild step; the tiles themselves come with the equipment screens.
    CheckEquipAlarm();
}

void Lobby_InvenInfo::RemoveData() {}

int Lobby_InvenInfo::GradeFourInSlotType(int idx) const {
    const TableInfo::EquipmentInfo* row = TableManager::Data_Equipment.GetInfo(idx);
    if (!row) return -1;
    int sum = 0;
    for (const TableInfo::EquipmentInfo* same :
         TableManager::Data_Equipment.GetEquipTypeList(static_cast<E_EQUIP_ORDER>(row->GetEquipType()))) {
        const auto it = alarm_equip.find(same->GetIdx());
        if (it == alarm_equip.end()) continue;
        if (const auto g = it->second.find(4); g != it->second.end()) sum += g->second;
    }
    return sum;
}

void Lobby_InvenInfo::CheckEquipAlarm() {
    alarm_equip.clear();
    bool show = false;
    UserEquipData& equip = UserData::Instance().EquipData();
    for (const UserEquipData::Item& item : equip.GetEquipList()) {
        if (!item) continue;
        auto& grades = alarm_equip[item->GetIdx()];
        if (!grades.count(item->GetGrade())) grades[item->GetGrade()] = 1;
    }
    for (const UserEquipData::Item& item : equip.GetInvenList())
        if (item) ++alarm_equip[item->GetIdx()][item->GetGrade()];
    // The dots promise a merge: they light only for an owned item the merge screen would offer, so grades
    // past the last merge and lone high grades without material stay dark.
    for (const UserEquipData::Item& item : equip.GetInvenList())
        if (item && IsEquipAlarm(item->GetIdx(), item->GetGrade())) show = true;
    alarmShown_ = show;
    if (BottomUI* bar = bottomUI_.Get())
        if (bar->spStatAlarm) bar->spStatAlarm->gameObject()->SetActive(show);
}

bool Lobby_InvenInfo::IsEquipAlarm(int idx, int grade) const {
    if (grade >= 7) return false;
    if (grade == 4 || grade == 5) return GradeFourInSlotType(idx) > 1;
    const auto it = alarm_equip.find(idx);
    if (it == alarm_equip.end()) return false;
    const auto g = it->second.find(grade);
    return g != it->second.end() && g->second > 2;
}
