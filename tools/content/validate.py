#!/usr/bin/env python3
"""Checks the shipped design data against the rules the game code relies on.

Reads assets/Data/*.json, assets/ColorData/ColorData.json and, when they exist,
the atlas indexes under assets/Atlas and the boards under assets/Prefabs/Peg_Map.
Exit status 0 when every rule holds; otherwise each broken rule is printed.

Usage: tools/content/validate.py [--root DIR] [--strict-assets]
  --strict-assets  also fail when an atlas index or board folder is missing
"""

import argparse
import json
import os
import re
import sys
from decimal import Decimal

# ---------------------------------------------------------------- schema

INT, DEC, TEXT, KEY, DATE = "int", "dec", "text", "key", "date"


def cols(text):
    out = []
    for part in text.split():
        name, kind = part.split(":")
        out.append((name, kind))
    return out


def numbered(prefixes, count, kind):
    return " ".join(f"{p}{n}:{kind if not isinstance(kind, dict) else kind[p]}" for n in range(1, count + 1)
                    for p in prefixes)


EQUIP_UP = cols("level:int price_coin:int price_scroll:int value_normal:int value_great:int value_rare:int "
                "value_elite:int value_elite1:int value_elite2:int value_ancient:int")
SCHEMA = {
    "Define": cols("idx:text value:dec"),
    "Time": cols("idx:text value:date"),
    "Level": cols("level:int exp:int reward_gem:int reward_energy:int"),
    "Monster": cols("idx:int atk_type:int pos_type:int name:text atk_boundary:int move_value:int move_turn:int "
                    "atk_turn:int monster_hp:int monster_atk:int kill_coin:int kill_exp:int img:text"),
    "MonsterGroup": cols("stage:int monster_idx:int position:int"),
    "Stage": cols("chapter:int stage:int name:int map_idx:int clear_reward_select:int clear_reward_relic:int "
                  "road_1:text road_2:text road_3:text"),
    "Ball": cols("idx:int chapter_limit:int name:key img:text mass:dec gravity:dec bounce:dec friction:dec "
                 "scale:dec ratio:int force:dec "
                 + numbered(["atk_", "cri_", "abil_value_", "abil_text_"], 3,
                            {"atk_": INT, "cri_": INT, "abil_value_": INT, "abil_text_": KEY})),
    "Relic": cols("idx:int name:key img:text abil_type:int value:int ratio:int"),
    "Ability": cols("type:int text:key icon:text"),
    "Chapter": cols("chapter:int energy_value:int first_clear_exp:int clear_exp:int clear_scroll:int name:key "
                    "img:text offline_coin:int offline_exp:int offline_scroll:int offline_equip:int "
                    "offline_equip_random_group:int fast_offline_equip_value:int"),
    "Box": cols("idx:int reward_type:int reward_idx:int reward_grade:int ratio:dec"),
    "Shop": cols("idx:int reward_type:int reward_idx:int reward_value:int price_type:int price_value:int "
                 "purchase_key:text img:text name:key"),
    "ShopDaily": cols("idx:int reward_type:int reward_idx:int reward_value_min:int reward_value_max:int"),
    "Random": cols("idx:int reward_type:int reward_idx:int reward_grade:int price_type:int price_value:int "
                   "ratio:dec name:key"),
    "ShopChapterPack": cols("idx:int name:key frame_img:text purchase_key:text "
                            + numbered(["r_type_", "r_idx_", "r_value_"], 4, INT)),
    "SevenDay_MissionList": cols("day:int quest_type:int value1:int order:int reward_gem:int reward_point:int"),
    "SevenDay_Reward": cols("order:int point:int reward_type:int reward_idx:int reward_grade:int "
                            "reward_value:int"),
    "SkillTree_Type": cols("idx:int abil_type:int value:int lv_max:int ratio:int img:text desc:key"),
    "SkillTree_Level": cols("order:int limit_lv:int price_coin:int"),
    "Gempass": cols("level:int " + numbered(["r_idx_", "r_value_"], 3, INT)),
    "Equipment": cols("grade_type:int grade_value:int type:int equip_type:int idx:int img:text name:key "
                      "a_g_2_t:int a_g_2_v:int a_g_3_t:int a_g_3_v:int a_g_4_t:int a_g_4_v:int "
                      "a_g_7_t:int a_g_7_v:int"),
    "EquipUp_Weapon": EQUIP_UP, "EquipUp_Gloves": EQUIP_UP, "EquipUp_NeckLace": EQUIP_UP,
    "EquipUp_Cap": EQUIP_UP, "EquipUp_Armor": EQUIP_UP, "EquipUp_Shoes": EQUIP_UP,
    "Gold_Dungeon": cols("level:int name:key bg:text map_idx:int mon_idx:int mon_hp:int base_gold:int "
                         "hp_gold:int"),
}
EQUIP_UP_ORDER = ["EquipUp_Weapon", "EquipUp_Gloves", "EquipUp_NeckLace", "EquipUp_Cap", "EquipUp_Armor",
                  "EquipUp_Shoes"]
UNIQUE_KEY = {"Level": "level", "Monster": "idx", "Ball": "idx", "Relic": "idx", "Ability": "type",
              "Chapter": "chapter", "Shop": "idx", "ShopDaily": "idx", "ShopChapterPack": "idx",
              "SkillTree_Type": "idx", "SkillTree_Level": "order", "Equipment": "idx", "Gold_Dungeon": "level",
              **{r: "level" for r in EQUIP_UP_ORDER}}
# Cells that may be empty (read as -1 = "none").
OPTIONAL = {("Stage", "clear_reward_relic"), ("Shop", "purchase_key"), ("ShopChapterPack", "purchase_key"),
            ("Ability", "icon"), ("Gold_Dungeon", "bg")}
OPTIONAL |= {("Equipment", f"a_g_{g}_{s}") for g in (2, 3, 4, 7) for s in "tv"}

# ---------------------------------------------------------------- rules the code wires by number

RELIC_WIRING = {101: 2, 102: 6, 103: 7, 104: 5, 105: 101, 106: 110, 107: 111, 108: 112, 109: 10027, 110: 10026,
                111: 114, 112: 115, 113: 116, 114: 113, 201: 102, 202: 103, 203: 104, 204: 5, 205: 105,
                206: 106, 207: 8, 208: 117, 301: 107, 302: 108, 303: 109}
SKILL_WIRING = {1: 2, 2: 1, 3: 4, 4: 3, 5: 9, 6: 10}
# Equipment bonuses added to a relic whose value is a count or a cost: they must be negative.
LINKED_COUNT_BONUS = {10022: 205, 10007: 206, 10014: 302, 10009: 303}
BALL_LEVEL_ABILITIES = {10015, 10016, 10017, 10018, 10019}
KNOWN_ABILITIES = (set(range(1, 11)) | set(range(101, 118)) | set(range(10001, 10023))
                   | set(range(10024, 10039)))
QUEST_TYPES = {1, 2, 3, 4, 7, 8, 9, 10, 11, 12, 13, 14, 101, 102, 103, 104, 201, 202, 203, 204, 205, 206, 207}
DEFINE_KEYS = ["character_hp", "character_atk", "hp_hilling", "energy_max", "energy_stage_use",
               "energy_charge_time", "energy_charge_value", "bomb_atk", "energy_get_gem_price",
               "energy_get_gem_value", "energy_get_gem_dailycnt", "energy_get_ads_value", "energy_get_ads_dailycnt",
               "refresh_pin_value", "critical_pin_value", "ads_shop_box1_cooltime", "ads_shop_box2_cooltime",
               "offline_open_chapter", "offline_max_time", "quick_offline_open_chapter", "quick_offline_cnt",
               "quick_offline_energy_value", "quick_offline_ads", "discount_percent_20", "discount_percent_30",
               "discount_percent_40", "discount_percent_50", "discount_percent_60", "discount_percent_70",
               "discount_percent_80", "sevenday_open_chapter", "first_buy_reward_equip", "first_buy_reward_gem",
               "first_buy_reward_gold"]
MAP_RANGE = range(1, 21)
MAX_GRANT_GRADE = 7  # grades 8-11 have no stat column
GOODS, EXP, BOX, EQUIP, SCROLL = 0, 1, 2, 3, 4

# Keys the code itself asks for (literal, or built from a prefix and the data).
CODE_KEYS = [
    "str_exit", "str_notice", "str_ingame_continue", "str_pause_gohome", "str_stage_number", "str_stage_boss",
    "str_stage_bigboss", "str_chapter", "str_chapter_title", "str_clear_hp_value", "str_reload",
    "str_hit_defence", "str_gem", "str_gold", "str_energy", "str_sliver_key", "str_gold_key", "str_atk",
    "str_hp", "str_sort_level", "str_sort_grade", "str_sort_equip", "str_levelup", "str_maxlevel",
    "str_need_userlevel", "str_skill_upgrade_count", "str_box_desc_3", "str_shop_box_freetime",
    "str_special_desc_3", "str_special_desc_4", "str_popup_sevenday_remaintime", "str_dailyshop_refresh",
    "str_free", "str_get", "str_energy_buy_count", "str_boxopen_continue", "str_boxopen_exit", "str_data_save",
    "str_data_load", "str_popup_lvup_desc", "str_popup_chapterunlocked_title", "str_popup_chapter_lockopen",
    "str_popup_offline_desc2", "str_popup_offline_desc3", "str_popup_offline_quick_cnt", "str_popup_term_toast",
    "str_popup_unlock_shop", "str_popup_unlock_skill", "str_popup_unlock_equipment", "str_toast_lock_menu",
    "str_toast_lock_equip", "str_toast_needgem", "str_toast_needgold", "str_toast_needlevel",
    "str_toast_skillmax", "str_toast_sevenday_date_lock", "str_toast_not_login", "str_toast_save_success",
    "str_toast_save_fail", "str_toast_load_fail",
] + [f"str_scroll_{k}" for k in (1, 2, 3, 4, 5, 6, 100)] + [f"str_grade_{g}" for g in range(1, 12)] \
    + [f"str_sevenday_mission_desc_{q}" for q in sorted(QUEST_TYPES)]
# Keys whose text is a format with one argument.
ONE_ARG_KEYS = {"str_stage_number", "str_chapter_title", "str_clear_hp_value", "str_need_userlevel",
                "str_skill_upgrade_count", "str_box_desc_3", "str_shop_box_freetime", "str_special_desc_3",
                "str_special_desc_4", "str_popup_sevenday_remaintime", "str_dailyshop_refresh",
                "str_energy_buy_count", "str_popup_lvup_desc", "str_popup_chapterunlocked_title",
                "str_popup_chapter_lockopen", "str_popup_offline_desc3", "str_popup_offline_quick_cnt",
                "str_chapterpack_title"} | {f"str_sevenday_mission_desc_{q}" for q in QUEST_TYPES}

INT_RE = re.compile(r"-?\d+")
DEC_RE = re.compile(r"-?\d+(\.\d+)?")
DATE_RES = [(re.compile(r"\d{4}-\d{2}-\d{2}"), "%Y-%m-%d"),
            (re.compile(r"\d{4}-\d{2}-\d{2}-\d{2}-\d{2}-\d{2}"), "%Y-%m-%d-%H-%M-%S")]
ROAD_RE = re.compile(r"stage_([0-9]+)")


class Checker:
    def __init__(self, root, strict_assets):
        self.root = root
        self.strict = strict_assets
        self.errors = []
        self.notes = []
        self.raw = {}
        self.t = {}  # resource -> list of typed rows
        self.keys_used = {}  # localization key -> where
        self.sprites_used = {}  # (atlas, name) -> where

    def err(self, msg):
        self.errors.append(msg)

    # -- loading and cell types
    def load_json(self, rel):
        path = os.path.join(self.root, rel)
        if not os.path.exists(path):
            self.err(f"{rel}: missing")
            return None
        try:
            with open(path, encoding="utf-8") as f:
                return json.load(f)
        except (OSError, ValueError) as e:
            self.err(f"{rel}: not valid JSON ({e})")
            return None

    def load_tables(self):
        for name, schema in SCHEMA.items():
            data = self.load_json(f"assets/Data/{name}.json")
            if data is None:
                self.t[name] = []
                continue
            if not isinstance(data, list):
                self.err(f"{name}: not a JSON array")
                self.t[name] = []
                continue
            rows = []
            for i, row in enumerate(data):
                where = f"{name}[{i}]"
                if not isinstance(row, dict):
                    self.err(f"{where}: not an object")
                    continue
                typed = {}
                for key, value in row.items():
                    if not isinstance(value, str):
                        self.err(f"{where}.{key}: cell is not a string ({value!r})")
                for col, kind in schema:
                    if col not in row:
                        self.err(f"{where}: missing column {col}")
                        continue
                    typed[col] = self.cell(where, name, col, kind, row[col])
                rows.append(typed)
            self.t[name] = rows
            key = UNIQUE_KEY.get(name)
            if key:
                seen = set()
                for i, r in enumerate(rows):
                    if r.get(key) in seen:
                        self.err(f"{name}[{i}]: repeated {key} {r.get(key)}")
                    seen.add(r.get(key))

    def cell(self, where, table, col, kind, text):
        if not isinstance(text, str):
            text = "" if text is None else str(text)
        if text == "":
            if (table, col) not in OPTIONAL:
                self.err(f"{where}.{col}: empty cell")
            return None
        if kind == INT:
            if not INT_RE.fullmatch(text) or not -2 ** 31 <= int(text) < 2 ** 31:
                self.err(f"{where}.{col}: '{text}' is not a 32-bit integer")
                return 0
            return int(text)
        if kind == DEC:
            if not DEC_RE.fullmatch(text):
                self.err(f"{where}.{col}: '{text}' is not a plain decimal")
                return Decimal(0)
            return Decimal(text)
        if kind == DATE:
            import datetime
            for rx, fmt in DATE_RES:
                if rx.fullmatch(text):
                    try:
                        return datetime.datetime.strptime(text, fmt)
                    except ValueError:
                        break
            self.err(f"{where}.{col}: '{text}' is neither yyyy-MM-dd nor yyyy-MM-dd-HH-mm-ss")
            return None
        if kind == KEY:
            self.keys_used.setdefault(text, f"{where}.{col}")
        return text

    def by(self, table, key):
        return {r.get(key): r for r in self.t[table]}

    def groups(self, table, key):
        out = {}
        for r in self.t[table]:
            out.setdefault(r.get(key), []).append(r)
        return out

    def sprite(self, atlas, name, where):
        if name:
            self.sprites_used.setdefault((atlas, name), where)

    # ---------------------------------------------------------------- rules
    def check_contiguous(self, table, key, start=1):
        values = [r.get(key) for r in self.t[table]]
        if values != list(range(start, start + len(values))):
            self.err(f"{table}: {key} must run {start}..{start + len(values) - 1} in file order, got {values[:12]}...")

    def check_defines(self):
        define = {}
        for r in self.t["Define"]:
            define.setdefault(r.get("idx"), r.get("value"))
        self.define = define
        for k in DEFINE_KEYS:
            if k not in define:
                self.err(f"Define: key {k} missing")
        for k, v in define.items():
            if v is not None and v < 0:
                self.err(f"Define: {k} is negative")
        if define.get("bomb_atk", 0) <= 20:
            self.err("Define: bomb_atk must be above 20 (relics 202 and 112 take 20 off)")
        if define.get("energy_charge_value") != 1:
            self.err("Define: energy_charge_value must be 1 (the away catch-up adds 1 per interval)")
        for k in ("energy_get_gem_dailycnt", "energy_get_ads_dailycnt"):
            if define.get(k) != 3:
                self.err(f"Define: {k} must be 3 (a new profile starts with 3)")
        for k in ("energy_max", "energy_stage_use", "energy_charge_time", "offline_max_time", "character_hp"):
            if define.get(k, 0) < 1:
                self.err(f"Define: {k} must be at least 1")
        if define.get("energy_stage_use", 0) > define.get("energy_max", 0):
            self.err("Define: a run costs more energy than the cap")
        if sum(define.get(f"discount_percent_{p}", 0) for p in range(20, 90, 10)) <= 0:
            self.notes.append("Define: every discount weight is 0 (daily deals never discounted)")
        times = {r.get("idx") for r in self.t["Time"]}
        if "shop_s_pack" not in times:
            self.err("Time: shop_s_pack missing")

    def check_levels(self):
        self.check_contiguous("Level", "level")
        rows = self.t["Level"]
        for r in rows[:-1]:
            if (r.get("exp") or 0) < 1:
                self.err(f"Level {r.get('level')}: exp must be at least 1")
        for r in rows:
            if (r.get("reward_gem") or 0) < 0 or (r.get("reward_energy") or 0) < 0:
                self.err(f"Level {r.get('level')}: negative reward")

    def check_monsters(self):
        for r in self.t["Monster"]:
            w = f"Monster {r.get('idx')}"
            if r.get("atk_type") not in (1, 2):
                self.err(f"{w}: atk_type must be 1 (melee) or 2 (ranged)")
            if r.get("pos_type") not in (1, 2):
                self.err(f"{w}: pos_type must be 1 (ground) or 2 (sky)")
            if (r.get("monster_hp") or 0) < 1:
                self.err(f"{w}: monster_hp must be at least 1")
            for c in ("move_turn", "atk_turn"):
                if (r.get(c) or 0) < 1:
                    self.err(f"{w}: {c} must be at least 1")
            if not 1 <= (r.get("atk_boundary") or 0) <= 6:
                self.err(f"{w}: atk_boundary must be 1..6")
            for c in ("move_value", "monster_atk", "kill_coin", "kill_exp"):
                if (r.get(c) or 0) < 0:
                    self.err(f"{w}: {c} is negative")
            self.sprite("Atlas_Monster", r.get("img"), w)

    def check_stages(self):
        chapters = self.by("Chapter", "chapter")
        monsters = self.by("Monster", "idx")
        spawns = self.groups("MonsterGroup", "stage")
        stages = self.t["Stage"]
        seen = {}
        for r in stages:
            sid = r.get("stage")
            w = f"Stage {sid}"
            if sid in seen:
                self.err(f"{w}: stage id used twice (spawns are keyed by the id alone)")
            seen[sid] = r
            if r.get("chapter") not in chapters:
                self.err(f"{w}: chapter {r.get('chapter')} has no Chapter row")
            if r.get("map_idx") not in MAP_RANGE:
                self.err(f"{w}: map_idx {r.get('map_idx')} outside 1..20")
            if sid not in spawns:
                self.err(f"{w}: no MonsterGroup rows")
            if r.get("name") != 999 and r.get("clear_reward_select") not in (1, 2):
                self.err(f"{w}: clear_reward_select must be 1 or 2")
            for n in (1, 2, 3):
                road = r.get(f"road_{n}") or ""
                if road in ("relic", "fire"):
                    continue
                m = ROAD_RE.fullmatch(road)
                if not m:
                    self.err(f"{w}: road_{n} '{road}' is not relic, fire or stage_N")
        by_chapter = self.groups("Stage", "chapter")
        for ch, rows in by_chapter.items():
            ids = {r.get("stage"): r for r in rows}
            first = rows[0].get("stage")
            if ch == 1 and 101 not in ids:
                self.err("Stage: chapter 1 has no stage 101")
            if ch == 1 and first != 101:
                self.err("Stage: chapter 1 must open with stage 101 (tutorials are tied to it)")
            finals = [r.get("stage") for r in rows if r.get("name") == 999]
            if not finals:
                self.err(f"Stage: chapter {ch} has no final boss (name 999)")
            # Walk the road graph from the opener.
            state = {}

            def visit(sid, path):
                if state.get(sid) == "done":
                    return
                if state.get(sid) == "open":
                    self.err(f"Stage: chapter {ch} roads loop through {path + [sid]}")
                    return
                state[sid] = "open"
                row = ids[sid]
                if row.get("name") != 999:
                    targets = []
                    for n in (1, 2, 3):
                        m = ROAD_RE.fullmatch(row.get(f"road_{n}") or "")
                        if m:
                            tgt = int(m.group(1))
                            if tgt not in ids:
                                self.err(f"Stage {sid}: road_{n} leads to {tgt}, not a stage of chapter {ch}")
                            else:
                                targets.append(tgt)
                    if not targets:
                        self.err(f"Stage {sid}: no road leads on to a stage")
                    for tgt in targets:
                        visit(tgt, path + [sid])
                state[sid] = "done"

            visit(first, [])
            unreached = sorted(set(ids) - set(state))
            if unreached:
                self.err(f"Stage: chapter {ch} stages unreachable from the opener: {unreached}")
            if finals and not any(f in state for f in finals):
                self.err(f"Stage: chapter {ch} final boss is unreachable")
        for ch in chapters:
            if ch not in by_chapter:
                self.err(f"Chapter {ch}: no stages")
        # Spawns.
        for sid, rows in spawns.items():
            if sid not in seen:
                self.err(f"MonsterGroup: stage {sid} has no Stage row")
            taken = set()
            for r in rows:
                mon = monsters.get(r.get("monster_idx"))
                if mon is None:
                    self.err(f"MonsterGroup stage {sid}: monster {r.get('monster_idx')} does not exist")
                    continue
                pos = r.get("position")
                if not 0 <= (pos if pos is not None else -1) <= 6:
                    self.err(f"MonsterGroup stage {sid}: position {pos} outside 0..6")
                    continue
                lane = mon.get("pos_type") == 1
                if pos and (lane, pos) in taken:
                    self.err(f"MonsterGroup stage {sid}: two {'ground' if lane else 'sky'} monsters in slot {pos}")
                taken.add((lane, pos))
            if not any(r.get("position") for r in rows):
                self.err(f"MonsterGroup stage {sid}: every monster is queued (nothing on the field at start)")
        # Chapter 1 opener: the tutorial stage.
        for r in spawns.get(101, []):
            mon = monsters.get(r.get("monster_idx")) or {}
            if mon.get("pos_type") != 1 or mon.get("atk_type") != 1:
                self.err("MonsterGroup stage 101: the tutorial stage should hold ground melee monsters only")

    def check_balls(self):
        balls = self.t["Ball"]
        if not balls or balls[0].get("idx") != 0:
            self.err("Ball: the first row must be ball 0 (the road ball; the draw drops the first row)")
        idxs = [b.get("idx") for b in balls]
        if sorted(idxs) != list(range(18)):
            self.err(f"Ball: rows must be exactly 0..17, got {sorted(idxs)}")
        imgs = set()
        for b in balls:
            w = f"Ball {b.get('idx')}"
            img = b.get("img") or ""
            if "Ball" not in img:
                self.err(f"{w}: img '{img}' must contain 'Ball'")
            if img in imgs:
                self.err(f"{w}: img '{img}' used twice")
            imgs.add(img)
            self.sprite("Atlas_UI", img, w)
            for c in ("mass", "scale", "force"):
                if (b.get(c) or 0) <= 0:
                    self.err(f"{w}: {c} must be above 0")
            if (b.get("ratio") or 0) < 0:
                self.err(f"{w}: ratio is negative")
            for n in (1, 2, 3):
                for c in ("atk_", "cri_"):
                    if (b.get(f"{c}{n}") or 0) < 0:
                        self.err(f"{w}: {c}{n} is negative")
                v = b.get(f"abil_value_{n}") or 0
                if b.get("idx") == 12 and not 0 <= v <= 3:
                    self.err(f"{w}: copy count {v} must stay within 0..3 (2^n balls per shot)")
                if b.get("idx") == 13 and v < 1:
                    self.err(f"{w}: healing uses per stage must be at least 1 at level {n}")
                if b.get("idx") in (6, 8) and not 0 <= v < 100:
                    self.err(f"{w}: HP cost {v}% must be 0..99")
        for b in balls:
            if b.get("idx") == 0 and b.get("ratio") not in (0, None) and balls[0] is not b:
                self.err("Ball 0: the road ball must never be drawn")
        self.ball_imgs = imgs

    def check_relics_abilities(self):
        relics = self.t["Relic"]
        abilities = self.by("Ability", "type")
        ids = {r.get("idx") for r in relics}
        if ids != set(RELIC_WIRING):
            self.err(f"Relic: rows must be exactly the wired relics; extra {sorted(ids - set(RELIC_WIRING))}, "
                     f"missing {sorted(set(RELIC_WIRING) - ids)}")
        imgs = set()
        for r in relics:
            w = f"Relic {r.get('idx')}"
            img = r.get("img") or ""
            if "Ball" in img:
                self.err(f"{w}: img '{img}' must not contain 'Ball'")
            if img in imgs or img in self.ball_imgs:
                self.err(f"{w}: img '{img}' used twice")
            imgs.add(img)
            self.sprite("Atlas_UI", img, w)
            want = RELIC_WIRING.get(r.get("idx"))
            if want is not None and r.get("abil_type") != want:
                self.err(f"{w}: abil_type {r.get('abil_type')} but the relic acts as ability {want}")
            if r.get("abil_type") not in abilities:
                self.err(f"{w}: ability {r.get('abil_type')} has no Ability row")
            if (r.get("ratio") or 0) < 0:
                self.err(f"{w}: ratio is negative")
        self.relic_values = {r.get("idx"): r.get("value") or 0 for r in relics}
        # Count and cost relics need a value that makes sense on its own.
        for rid in (205, 206, 302):
            if self.relic_values.get(rid, 0) < 2:
                self.err(f"Relic {rid}: a 'every N hits' relic needs N >= 2")
        for t in abilities:
            if t in (0, -1, None):
                self.err("Ability: a row numbered 0 or -1 prints a line for every empty grade")
            elif t not in KNOWN_ABILITIES:
                self.err(f"Ability {t}: no code reads this ability")
        for t, r in abilities.items():
            icon = r.get("icon") or ""
            if icon and icon not in self.ball_imgs and icon not in imgs:
                self.err(f"Ability {t}: icon '{icon}' is neither a ball nor a relic img")
        self.abilities = abilities

    def check_chapters(self):
        self.check_contiguous("Chapter", "chapter")
        random = self.groups("Random", "idx")
        for r in self.t["Chapter"]:
            w = f"Chapter {r.get('chapter')}"
            for c in ("offline_scroll", "offline_equip"):
                if (r.get(c) or 0) < 1:
                    self.err(f"{w}: {c} must be at least 1 (it divides)")
            grp = r.get("offline_equip_random_group")
            if grp not in random:
                self.err(f"{w}: offline_equip_random_group {grp} has no Random rows")
            else:
                for row in random[grp]:
                    if row.get("reward_type") != EQUIP:
                        self.err(f"{w}: offline group {grp} holds a non-equipment row")
            for c in ("offline_coin", "offline_exp", "first_clear_exp", "clear_exp", "clear_scroll",
                      "fast_offline_equip_value"):
                if (r.get(c) or 0) < 0:
                    self.err(f"{w}: {c} is negative")
            self.sprite(f"Atlas_ChapterBG_{r.get('chapter')}", r.get("img"), w)
            self.sprite("Atlas_Chapter", f"Icon_Stage_{r.get('chapter')}", w)
        first = self.by("Chapter", "chapter").get(1)
        if first and (first.get("clear_exp") or 0) < 1:
            self.err("Chapter 1: clear_exp must be at least 1 (the shop and skill tabs unlock on experience)")

    def equipment_reward(self, where, idx, grade):
        if idx in (0, 99) or idx not in self.equip:
            self.err(f"{where}: equipment {idx} does not exist")
        if not 1 <= (grade or 0) <= MAX_GRANT_GRADE:
            self.err(f"{where}: grade {grade} outside 1..{MAX_GRANT_GRADE}")

    def concrete_reward(self, where, rtype, idx, grade, amount=1, allow_random_scroll=False):
        if rtype == GOODS:
            if idx not in range(5):
                self.err(f"{where}: goods index {idx} outside 0..4")
        elif rtype == EQUIP:
            self.equipment_reward(where, idx, grade)
            if amount != 1:
                self.err(f"{where}: equipment amount must be 1 (one item is granted whatever the amount)")
        elif rtype == SCROLL:
            if idx not in range(6) and not (allow_random_scroll and idx == 99):
                self.err(f"{where}: scroll kind {idx} outside 0..5")
        elif rtype == EXP:
            pass
        else:
            self.err(f"{where}: reward type {rtype} cannot be granted here")
        if (amount or 0) < 1:
            self.err(f"{where}: amount must be at least 1")

    def check_percent_groups(self, table, groups):
        for gid, rows in groups.items():
            total = sum((r.get("ratio") or Decimal(0)) for r in rows)
            if total != 100:
                self.err(f"{table} {gid}: ratios add up to {total}, not 100")
            for r in rows:
                if (r.get("ratio") or 0) < 0:
                    self.err(f"{table} {gid}: negative ratio")
                elif table == "Box" and not (r.get("ratio") or 0) > 0:
                    # The game refuses to load a box with a weight that is not above 0.
                    self.err(f"{table} {gid}: ratio must be above 0")

    def check_equipment(self):
        self.equip = self.by("Equipment", "idx")
        slots_of = {}
        for r in self.t["Equipment"]:
            idx, slot = r.get("idx"), r.get("equip_type")
            w = f"Equipment {idx}"
            if idx is None or idx < 1 or idx == 99:
                self.err(f"{w}: idx must be >= 1 and not 99")
            if slot not in range(6):
                self.err(f"{w}: equip_type {slot} outside 0..5")
                continue
            if idx > 10000 and idx != 10001 + 10000 * slot:
                self.err(f"{w}: special items are 10001 + 10000 x slot")
            if r.get("type") != (1 if slot < 3 else 2):
                self.err(f"{w}: type must be {1 if slot < 3 else 2} for slot {slot} (its stat goes there)")
            if r.get("grade_type") == 2 and (r.get("grade_value") or 0) < 1:
                self.err(f"{w}: grade_type 2 needs a grade_value")
            self.sprite("Atlas_UI", r.get("img"), w)
            if slot == 0:
                self.sprite("Skeleton", f"weapon_{idx}", w)
            level_sum = {}
            for g in (2, 3, 4, 7):
                t, v = r.get(f"a_g_{g}_t"), r.get(f"a_g_{g}_v")
                if (t is None) != (v is None):
                    self.err(f"{w}: grade {g} has an ability type without a value or the reverse")
                    continue
                if t is None:
                    continue
                if t not in self.abilities:
                    self.err(f"{w}: ability {t} has no Ability row")
                if t == 10023:
                    self.err(f"{w}: ability 10023 has no reader")
                if t in LINKED_COUNT_BONUS:
                    if v >= 0:
                        self.err(f"{w}: ability {t} raises a count or cost relic: use a negative value")
                    if self.relic_values.get(LINKED_COUNT_BONUS[t], 0) + v < 2:
                        self.err(f"{w}: ability {t} {v} takes relic {LINKED_COUNT_BONUS[t]} below 2")
                elif v < 1:
                    self.err(f"{w}: ability {t} value {v} must be at least 1")
                if t in BALL_LEVEL_ABILITIES:
                    level_sum[t] = level_sum.get(t, 0) + v
                    slots_of.setdefault(t, set()).add(slot)
            for t, total in level_sum.items():
                if total > 3:
                    self.err(f"{w}: ability {t} sets a ball level of {total} (balls stop at 3)")
        for t, slots in slots_of.items():
            if len(slots) > 1:
                self.err(f"Equipment: ball-level ability {t} on several slots {sorted(slots)}; levels would add "
                         "past 3")
        for k in range(6):
            if 10001 + 10000 * k not in self.equip:
                self.err(f"Equipment: special item {10001 + 10000 * k} missing")
        fb = self.define.get("first_buy_reward_equip")
        if fb is not None and int(fb) not in self.equip:
            self.err(f"Define: first_buy_reward_equip {int(fb)} is not an Equipment row")
        for name in EQUIP_UP_ORDER:
            rows = self.t[name]
            self.check_contiguous(name, "level")
            if len(rows) != 80:
                self.err(f"{name}: needs levels 1..80 (grade 7 caps at 80), has {len(rows)}")
            prev = None
            for r in rows:
                vals = [r.get(c) or 0 for c, _ in EQUIP_UP[3:]]
                if vals != sorted(vals):
                    self.err(f"{name} level {r.get('level')}: a higher grade gives less")
                if prev and any(a < b for a, b in zip(vals, prev)):
                    self.err(f"{name} level {r.get('level')}: stat drops from the level before")
                if (r.get("price_coin") or 0) < 0 or (r.get("price_scroll") or 0) < 0:
                    self.err(f"{name} level {r.get('level')}: negative price")
                prev = vals

    def check_boxes(self):
        boxes = self.groups("Box", "idx")
        for b in (101, 102, 103):
            if b not in boxes:
                self.err(f"Box {b}: missing")
        self.check_percent_groups("Box", boxes)
        for bid, rows in boxes.items():
            for r in rows:
                if r.get("reward_type") != EQUIP:
                    self.err(f"Box {bid}: every row must be equipment (openers grant rows as items)")
                self.equipment_reward(f"Box {bid}", r.get("reward_idx"), r.get("reward_grade"))
        if not any(r.get("reward_grade") == 4 for r in boxes.get(102, [])):
            self.err("Box 102: no grade-4 rows (the elite pool is empty)")
        if not any(r.get("reward_grade") == 4 and (r.get("reward_idx") or 0) > 10000 for r in boxes.get(103, [])):
            self.err("Box 103: no grade-4 special rows (the S-grade pool is empty)")

    def check_shop(self):
        shop = self.by("Shop", "idx")
        need = {**{i: (GOODS, 0) for i in range(1, 7)},
                101: (GOODS, 1), 102: (GOODS, 1), 103: (GOODS, 1),
                201: (BOX, 101), 202: (BOX, 102), 203: (BOX, 102), 204: (BOX, 103), 205: (BOX, 103)}
        for idx, (rtype, ridx) in need.items():
            r = shop.get(idx)
            if r is None:
                self.err(f"Shop {idx}: missing")
                continue
            if (r.get("reward_type"), r.get("reward_idx")) != (rtype, ridx):
                self.err(f"Shop {idx}: reward must be type {rtype} index {ridx}")
            if (r.get("reward_value") or 0) < 1:
                self.err(f"Shop {idx}: reward_value must be at least 1")
        for idx, r in shop.items():
            if r.get("price_type") not in (0, 2):
                self.err(f"Shop {idx}: price_type must be 0 (gems) or 2 (gold)")
            if (r.get("price_value") or 0) < 0:
                self.err(f"Shop {idx}: negative price")
        for idx in (203, 205):
            if shop.get(idx) and shop[idx].get("reward_value") != 10:
                self.notes.append(f"Shop {idx}: ten-draw offer with {shop[idx].get('reward_value')} draws")
        daily = self.by("ShopDaily", "idx")
        random = self.groups("Random", "idx")
        for slot in range(1, 7):
            r = daily.get(slot)
            if r is None:
                self.err(f"ShopDaily {slot}: missing")
                continue
            if slot == 1:
                if (r.get("reward_type"), r.get("reward_idx")) != (GOODS, 0) or (r.get("reward_value_max") or 0) < 1:
                    self.err("ShopDaily 1: must give gems (type 0, index 0, amount in reward_value_max)")
                continue
            grp = r.get("reward_idx")
            lo, hi = r.get("reward_value_min") or 0, r.get("reward_value_max") or 0
            if grp not in random:
                self.err(f"ShopDaily {slot}: Random group {grp} missing")
            if lo < 1 or hi <= lo:
                self.err(f"ShopDaily {slot}: amount range [{lo}, {hi}) is empty")
            if any(x.get("reward_type") == EQUIP for x in random.get(grp, [])) and (lo, hi) != (1, 2):
                self.err(f"ShopDaily {slot}: equipment slots must use the range [1, 2)")
        self.check_percent_groups("Random", random)
        for gid, rows in random.items():
            for r in rows:
                w = f"Random {gid}"
                self.concrete_reward(w, r.get("reward_type"), r.get("reward_idx"), r.get("reward_grade"))
                if r.get("price_type") not in (0, 2):
                    self.err(f"{w}: price_type must be 0 or 2")
                if (r.get("price_value") or 0) < 0:
                    self.err(f"{w}: negative price")
        packs = self.by("ShopChapterPack", "idx")
        for ch in self.by("Chapter", "chapter"):
            if ch not in packs:
                self.err(f"ShopChapterPack: no pack for chapter {ch}")
        for idx, r in packs.items():
            self.sprite("Atlas_UI", r.get("frame_img"), f"ShopChapterPack {idx}")
            for n in range(1, 5):
                self.concrete_reward(f"ShopChapterPack {idx} reward {n}", r.get(f"r_type_{n}"),
                                     r.get(f"r_idx_{n}"), 1, r.get(f"r_value_{n}"))
        for r in self.t["Shop"]:
            self.sprite("Atlas_UI", r.get("img"), f"Shop {r.get('idx')}")

    def check_progression(self):
        types = self.by("SkillTree_Type", "idx")
        if set(types) != set(range(1, 7)):
            self.err(f"SkillTree_Type: must hold exactly types 1..6, has {sorted(types)}")
        for idx, r in types.items():
            want = SKILL_WIRING.get(idx)
            if want is not None and r.get("abil_type") != want:
                self.err(f"SkillTree_Type {idx}: abil_type {r.get('abil_type')} but the skill acts as ability {want}")
            if (r.get("lv_max") or 0) < 1 or (r.get("value") or 0) < 1 or (r.get("ratio") or 0) < 1:
                self.err(f"SkillTree_Type {idx}: lv_max, value and ratio must be at least 1")
            self.sprite("Atlas_UI", r.get("img"), f"SkillTree_Type {idx}")
        self.check_contiguous("SkillTree_Level", "order")
        steps = self.t["SkillTree_Level"]
        total = sum(r.get("lv_max") or 0 for r in types.values())
        if len(steps) != total:
            self.err(f"SkillTree_Level: {len(steps)} steps but the skills hold {total} levels")
        max_level = len(self.t["Level"])
        prev = 0
        for r in steps:
            lv = r.get("limit_lv") or 0
            if lv < prev:
                self.err(f"SkillTree_Level {r.get('order')}: limit_lv goes down")
            if lv > max_level:
                self.err(f"SkillTree_Level {r.get('order')}: limit_lv {lv} above the level cap {max_level}")
            prev = lv
        if steps:
            first = steps[0]
            if first.get("limit_lv") != 1:
                self.err("SkillTree_Level 1: must need level 1 (the guided skill tutorial buys it)")
            gold = self.min_gold_to_first_boss()
            if gold is not None and (first.get("price_coin") or 0) > gold:
                self.err(f"SkillTree_Level 1: costs {first.get('price_coin')} gold, a first run to the first "
                         f"boss earns {gold}")
        levels = [r.get("level") for r in self.t["Gempass"]]
        if levels != sorted(set(levels)):
            self.err("Gempass: levels must be unique and ascending")
        for r in self.t["Gempass"]:
            if (r.get("level") or 0) > max_level:
                self.err(f"Gempass level {r.get('level')}: above the level cap")
            for n in (1, 2, 3):
                if r.get(f"r_idx_{n}") not in (0, 1):
                    self.err(f"Gempass level {r.get('level')}: reward {n} must be gems (0) or gold (1)")
                if (r.get(f"r_value_{n}") or 0) < 1:
                    self.err(f"Gempass level {r.get('level')}: reward {n} amount must be at least 1")

    def min_gold_to_first_boss(self):
        """Least gold the kills of chapter 1 give on any road from the opener to its first boss."""
        stages = [r for r in self.t["Stage"] if r.get("chapter") == 1]
        if not stages:
            return None
        ids = {r.get("stage"): r for r in stages}
        monsters = self.by("Monster", "idx")
        spawns = self.groups("MonsterGroup", "stage")

        def gold(sid):
            return sum((monsters.get(s.get("monster_idx")) or {}).get("kill_coin") or 0 for s in spawns.get(sid, []))

        memo = {}

        def best(sid, depth=0):
            if sid in memo or depth > 50:
                return memo.get(sid, 0)
            row = ids[sid]
            if row.get("name") in (99, 999):
                memo[sid] = gold(sid)
                return memo[sid]
            nxt = [int(m.group(1)) for n in (1, 2, 3)
                   if (m := ROAD_RE.fullmatch(row.get(f"road_{n}") or "")) and int(m.group(1)) in ids]
            memo[sid] = gold(sid) + (min(best(t, depth + 1) for t in nxt) if nxt else 0)
            return memo[sid]

        return best(stages[0].get("stage"))

    def check_seven_day(self):
        days = self.groups("SevenDay_MissionList", "day")
        if sorted(days) != list(range(1, 8)):
            self.err(f"SevenDay_MissionList: days must be 1..7, got {sorted(days)}")
        for day, rows in days.items():
            for pos, r in enumerate(rows, start=1):
                w = f"SevenDay_MissionList day {day} #{pos}"
                if r.get("order") != pos:
                    self.err(f"{w}: order {r.get('order')} must equal its position {pos}")
                if r.get("quest_type") not in QUEST_TYPES:
                    self.err(f"{w}: quest_type {r.get('quest_type')} reads nothing")
                if (r.get("value1") or 0) < 1:
                    self.err(f"{w}: target must be at least 1")
                if r.get("quest_type") == 7 and not 1 <= (r.get("value1") or 0) <= 11:
                    self.err(f"{w}: grade target must be a grade 1..11")
                self.keys_used.setdefault(f"str_sevenday_mission_desc_{r.get('quest_type')}", w)
        chests = self.groups("SevenDay_Reward", "order")
        if sorted(chests) != list(range(1, 9)):
            self.err(f"SevenDay_Reward: orders must be 1..8, got {sorted(chests)}")
        prev = -1
        for order in sorted(chests):
            point = chests[order][0].get("point") or 0
            if point <= prev:
                self.err(f"SevenDay_Reward {order}: points must rise strictly ({point} after {prev})")
            prev = point
            for r in chests[order]:
                self.concrete_reward(f"SevenDay_Reward {order}", r.get("reward_type"), r.get("reward_idx"),
                                     r.get("reward_grade"), r.get("reward_value"), allow_random_scroll=True)
        reachable = sum(r.get("reward_point") or 0 for r in self.t["SevenDay_MissionList"])
        if chests and reachable < (chests[max(chests)][0].get("point") or 0):
            self.err(f"SevenDay_Reward: the last chest needs more points than all missions give ({reachable})")

    def check_localization(self):
        data = self.load_json("assets/Data/Localization.json")
        if data is None:
            return
        loc = {}
        for i, row in enumerate(data if isinstance(data, list) else []):
            if not isinstance(row, dict) or not row.get("key"):
                self.err(f"Localization[{i}]: row without a key")
                continue
            if row["key"] in loc:
                self.err(f"Localization: key {row['key']} repeated")
            loc[row["key"]] = row
        for key in CODE_KEYS:
            self.keys_used.setdefault(key, "code")
        for key, where in sorted(self.keys_used.items()):
            row = loc.get(key)
            if row is None:
                self.err(f"Localization: key {key} (used by {where}) missing")
                continue
            for lang in ("ko", "en", "ja"):
                text = row.get(lang)
                if not isinstance(text, str) or not text.strip():
                    self.err(f"Localization {key}: no {lang} text")
        placeholder = re.compile(r"\{(\d+)(?::[^}]*)?\}")
        for key, row in loc.items():
            args = None
            for lang in ("ko", "en", "ja"):
                text = row.get(lang)
                if not isinstance(text, str):
                    continue
                stripped = text.replace("{{", "").replace("}}", "")
                if placeholder.sub("", stripped).count("{") or placeholder.sub("", stripped).count("}"):
                    self.err(f"Localization {key} ({lang}): stray brace")
                found = set(placeholder.findall(stripped))
                if args is None:
                    args = found
                elif found != args:
                    self.err(f"Localization {key}: placeholders differ between languages")
            if key in ONE_ARG_KEYS and args != {"0"}:
                self.err(f"Localization {key}: must hold exactly the placeholder {{0}}")
        # Ball descriptions that show a value must carry {0}.
        for b in self.t["Ball"]:
            for n in (1, 2, 3):
                k = b.get(f"abil_text_{n}")
                if k in loc and b.get(f"abil_value_{n}") and "{0}" not in loc[k].get("en", "") \
                        and b.get("idx") not in (13, 15):
                    self.notes.append(f"Ball {b.get('idx')} level {n}: text does not show its value")
        self.loc = loc

    def check_colors(self):
        data = self.load_json("assets/ColorData/ColorData.json")
        if data is None:
            return
        colors = data.get("Colors") if isinstance(data, dict) else None
        if not isinstance(colors, list) or not colors:
            self.err("ColorData: needs a non-empty 'Colors' list")
            return
        seen = set()
        for i, c in enumerate(colors):
            key, rgba = c.get("key") if isinstance(c, dict) else None, c.get("color") if isinstance(c, dict) else None
            if not isinstance(key, str) or not key:
                self.err(f"ColorData[{i}]: no key")
            elif key in seen:
                self.err(f"ColorData: key {key} repeated")
            seen.add(key)
            if not (isinstance(rgba, list) and len(rgba) == 4
                    and all(isinstance(v, (int, float)) and 0 <= v <= 1 for v in rgba)):
                self.err(f"ColorData {key}: color must be four numbers 0..1")

    def check_sprites(self):
        listed = set()
        path = os.path.join(self.root, "tools", "content", "SPRITES_NEEDED.txt")
        atlas = None
        if os.path.exists(path):
            with open(path, encoding="utf-8") as f:
                for line in f:
                    line = line.split("#", 1)[0].strip()
                    if line.startswith("[") and line.endswith("]"):
                        atlas = line[1:-1]
                    elif line:
                        listed.add((atlas, line))
        for (atl, name), where in sorted(self.sprites_used.items()):
            if (atl, name) not in listed:
                self.err(f"Sprite {atl}/{name} (used by {where}) is not listed in SPRITES_NEEDED.txt")
        # Against the real atlas indexes once they exist.
        atlas_dir = os.path.join(self.root, "assets", "Atlas")
        ui_like = {"Atlas_UI"}
        for atl in sorted({a for a, _ in self.sprites_used} - {"Skeleton"}):
            index = os.path.join(atlas_dir, atl + ".json")
            if not os.path.exists(index):
                (self.err if self.strict else self.notes.append)(f"Atlas {atl}: no index yet, sprites unchecked")
                continue
            try:
                with open(index, encoding="utf-8") as f:
                    data = json.load(f)
            except (OSError, ValueError) as e:
                self.err(f"Atlas {atl}: unreadable index ({e})")
                continue
            frames = data.get("sprites", data.get("frames", data)) if isinstance(data, dict) else data
            names = set(frames.keys()) if isinstance(frames, dict) else {
                f.get("name") for f in frames if isinstance(f, dict)}
            for (a, name), where in self.sprites_used.items():
                if (a == atl or (a in ui_like and atl in ui_like)) and name not in names:
                    self.err(f"Atlas {atl}: sprite {name} (used by {where}) missing")
        board_dir = os.path.join(self.root, "assets", "Prefabs", "Peg_Map")
        maps = {r.get("map_idx") for r in self.t["Stage"]}
        if os.path.isdir(board_dir):
            present = {os.path.splitext(f)[0] for f in os.listdir(board_dir)}
            for m in sorted(x for x in maps if x is not None):
                if f"Map_{m}" not in present:
                    self.err(f"Board Prefabs/Peg_Map/Map_{m} (used by Stage) missing")
        else:
            (self.err if self.strict else self.notes.append)("Boards: assets/Prefabs/Peg_Map not there yet")

    def run(self):
        self.load_tables()
        self.check_defines()
        self.check_levels()
        self.check_monsters()
        self.check_chapters()
        self.check_stages()
        self.check_balls()
        self.check_relics_abilities()
        self.check_equipment()
        self.check_boxes()
        self.check_shop()
        self.check_progression()
        self.check_seven_day()
        self.check_localization()
        self.check_colors()
        self.check_sprites()
        return not self.errors


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--root", default=os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..")))
    ap.add_argument("--strict-assets", action="store_true")
    args = ap.parse_args()
    c = Checker(args.root, args.strict_assets)
    ok = c.run()
    for n in c.notes:
        print("note:", n)
    for e in c.errors:
        print("error:", e)
    counts = ", ".join(f"{k} {len(v)}" for k, v in c.t.items())
    print(f"{'OK' if ok else 'FAILED'}: {len(c.errors)} errors; rows: {counts}; "
          f"localization {len(getattr(c, 'loc', {}))}")
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
