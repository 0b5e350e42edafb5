#!/usr/bin/env python3
"""Writes the game's design data from params.py and texts.py.

Outputs (relative to the repository root):
  assets/Data/<28 table resources>.json, assets/Data/Localization.json,
  assets/ColorData/ColorData.json, tools/content/SPRITES_NEEDED.txt

Usage: tools/content/generate.py [--root DIR]
Every cell is written as a JSON string, one row per line, so diffs stay readable.
"""

import argparse
import json
import math
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import params as P  # noqa: E402
import texts as T  # noqa: E402

EQUIP_SLOT_FILES = ["EquipUp_Weapon", "EquipUp_Gloves", "EquipUp_NeckLace", "EquipUp_Cap", "EquipUp_Armor",
                    "EquipUp_Shoes"]
GRADE_COLUMNS = ["value_normal", "value_great", "value_rare", "value_elite", "value_elite1", "value_elite2",
                 "value_ancient"]

# Reward codes.
GOODS, EXP, BOX, EQUIP, SCROLL = 0, 1, 2, 3, 4
GEM, GOLD, ENERGY, SILVER_KEY, GOLD_KEY = 0, 1, 2, 3, 4
PRICE_GEM, PRICE_GOLD = 0, 2


def cell(value):
    """The text form of a cell: integers plainly, decimals without exponent."""
    if value is None:
        return ""
    if isinstance(value, bool):
        raise TypeError("bool cell")
    if isinstance(value, int):
        return str(value)
    if isinstance(value, float):
        if value.is_integer():
            return f"{value:.1f}"
        text = f"{value:.6f}".rstrip("0")
        return text
    return str(value)


def rnd(x):
    """Round half up (Python's round() is banker's rounding)."""
    return int(math.floor(x + 0.5))


class Content:
    def __init__(self):
        self.tables = {}
        self.loc = {}
        self.sprites = {}  # atlas -> {name: source}

    # -- localization
    def text(self, key, entry, value=None):
        ko, en, ja = entry
        if isinstance(en, dict):
            en = en["one"] if value == 1 else en["other"]
        row = (ko, en, ja)
        if key in self.loc and self.loc[key] != row:
            raise ValueError(f"localization key {key} written twice with different texts")
        self.loc[key] = row
        return key

    def sprite(self, atlas, name, source):
        name = atlas_name(name)
        self.sprites.setdefault(atlas, {})
        self.sprites[atlas].setdefault(name, source)
        return name

    def table(self, name, columns, rows):
        out = []
        for row in rows:
            missing = [c for c in columns if c not in row]
            extra = [c for c in row if c not in columns]
            if missing or extra:
                raise ValueError(f"{name}: row {row} missing {missing} extra {extra}")
            out.append({c: cell(row[c]) for c in columns})
        self.tables[name] = out


def stage_id(chapter, slot):
    kind = slot[0]
    return P.STAGE_NUMBER[kind] + chapter * 100 + P.STAGE_K[slot]


def monster_idx(chapter, kind):
    return chapter * 100 + kind



# The placeholder atlases (tools/sprites) name pictures by kind rather than by row: map each row's picture
# onto the sprite drawn for it.
_MON_SLOTS = {"ground": list(range(1, 15)), "sky": list(range(15, 23)), "boss": list(range(23, 31))}


def atlas_name(name):
    import re
    m = re.fullmatch(r"Ball_(\d+)", name)
    if m:
        return f"Ball_{int(m.group(1)) + 1}"
    m = re.fullmatch(r"mon_(\d+)", name)
    if m:
        idx = int(m.group(1))
        chapter, kind = idx // 100, idx % 100
        k = P.MONSTER_KINDS.get(kind, {})
        cat = "boss" if k.get("role", "") in ("midboss", "boss", "final", "elite_boss") or kind >= 9 else \
            ("sky" if k.get("pos") == 2 else "ground")
        slots = _MON_SLOTS[cat]
        return f"mon_{slots[((chapter - 1) * 3 + kind) % len(slots)]}"
    m = re.fullmatch(r"relic_(\d+)", name)
    if m:
        order = sorted(T.RELIC_NAMES)
        idx = int(m.group(1))
        return f"relic_{order.index(idx) + 1}" if idx in order else name
    m = re.fullmatch(r"equip_[a-z]+_(\d+)", name)
    if m:
        return f"equip_{m.group(1)}"
    m = re.fullmatch(r"skill_(\d+)", name)
    if m:
        return f"Icon_Skill_{m.group(1)}"
    m = re.fullmatch(r"pack_frame_(\d+)", name)
    if m:
        return f"Pack_Frame_{m.group(1)}"
    if re.fullmatch(r"shop_\d+", name):
        return "Icon_Shop"
    m = re.fullmatch(r"chapter_(\d+)", name)
    if m:
        return f"BG_Chapter_{m.group(1)}"
    return name


def equip_slot(idx):
    return (idx // 10000 - 1) if idx > 10000 else (idx // 100 - 1)


def split_percent(total, weights, unit=0.25, least=0):
    """Shares of `total` percent in proportion to `weights`, each a multiple of `unit`
    (exact in binary floating point), adding up to exactly `total`. With `least`, every share gets at
    least that many units first (box rows: the game refuses a box weight of 0)."""
    units = rnd(total / unit)
    least = least if units >= least * len(weights) else 0
    free = units - least * len(weights)
    wsum = sum(weights)
    raw = [least + free * w / wsum for w in weights]
    parts = [int(math.floor(r)) for r in raw]
    order = sorted(range(len(raw)), key=lambda i: (-(raw[i] - parts[i]), i))
    for i in order[: units - sum(parts)]:
        parts[i] += 1
    return [p * unit for p in parts]


def normal_items():
    return sorted(i for i in P.EQUIPMENT if i < 10000)


def special_items():
    return sorted(i for i in P.EQUIPMENT if i > 10000)


def graded_rows(shares, items=None, least=0):
    """(item, grade, percent) over normal items, better tiers rarer inside each grade."""
    items = items or normal_items()
    rows = []
    for grade, percent in shares.items():
        ratios = split_percent(percent, [P.TIER_WEIGHT[i % 100] for i in items], least=least)
        rows += [(item, grade, r) for item, r in zip(items, ratios)]
    return rows


# ---------------------------------------------------------------- tables

def build_define(c):
    c.table("Define", ["idx", "value"], [{"idx": k, "value": v} for k, v in P.DEFINES.items()])
    c.table("Time", ["idx", "value"], [{"idx": k, "value": v} for k, v in P.TIMES.items()])


def build_levels(c):
    rows = []
    for level in range(1, P.LEVEL_COUNT + 1):
        every5 = level % 5 == 0
        rows.append({
            "level": level,
            "exp": rnd(P.LEVEL_EXP_BASE * P.LEVEL_EXP_GROWTH ** (level - 1)),
            "reward_gem": P.LEVEL_GEM_EVERY5 if every5 else P.LEVEL_GEM,
            "reward_energy": P.LEVEL_ENERGY_EVERY5 if every5 else P.LEVEL_ENERGY,
        })
    c.table("Level", ["level", "exp", "reward_gem", "reward_energy"], rows)


def build_monsters(c):
    rows = []
    for chapter in range(1, P.CHAPTER_COUNT + 1):
        m = P.chapter_mult(chapter)
        hp_scale = P.CHAPTER1_HP_SCALE if chapter == 1 else 1.0
        atk_scale = P.CHAPTER1_ATK_SCALE if chapter == 1 else 1.0
        for kind, k in P.MONSTER_KINDS.items():
            idx = monster_idx(chapter, kind)
            rows.append({
                "idx": idx, "atk_type": k["atk_type"], "pos_type": k["pos"],
                "name": T.MONSTER_NAMES[chapter][kind - 1],
                "atk_boundary": k["boundary"], "move_value": k["move_value"], "move_turn": k["move_turn"],
                "atk_turn": k["atk_turn"],
                "monster_hp": max(1, rnd(P.MONSTER_BASE_HP * m * k["hp"] * hp_scale)),
                "monster_atk": max(1, rnd(P.MONSTER_BASE_ATK * m * k["atk"] * atk_scale)),
                "kill_coin": rnd(k["coin"] * m), "kill_exp": rnd(k["exp"] * m),
                "img": c.sprite("Atlas_Monster", f"mon_{idx}", f"Monster {idx}"),
            })
    c.table("Monster", ["idx", "atk_type", "pos_type", "name", "atk_boundary", "move_value", "move_turn",
                        "atk_turn", "monster_hp", "monster_atk", "kill_coin", "kill_exp", "img"], rows)


def build_stages(c):
    stages, groups = [], []
    for chapter in range(1, P.CHAPTER_COUNT + 1):
        for st in P.STAGE_LAYOUT:
            sid = stage_id(chapter, st["slot"])
            roads = [r if r in ("relic", "fire") else f"stage_{stage_id(chapter, r)}" for r in st["roads"]]
            stages.append({
                "chapter": chapter, "stage": sid, "name": st["name"],
                "map_idx": 4 * (chapter - 1) + st["board"],
                "clear_reward_select": st["reward"],
                "clear_reward_relic": 1 if st["relic"] else None,
                "road_1": roads[0], "road_2": roads[1], "road_3": roads[2],
            })
            spawn = P.TUTORIAL_SPAWN if (chapter == 1 and st["slot"] == "N1") else P.SPAWNS[st["spawn"]]
            for kind, slot in spawn:
                groups.append({"stage": sid, "monster_idx": monster_idx(chapter, kind), "position": slot})
    c.table("Stage", ["chapter", "stage", "name", "map_idx", "clear_reward_select", "clear_reward_relic",
                      "road_1", "road_2", "road_3"], stages)
    c.table("MonsterGroup", ["stage", "monster_idx", "position"], groups)


def build_chapters(c):
    rows = []
    for ch in range(1, P.CHAPTER_COUNT + 1):
        m = P.chapter_mult(ch)
        rows.append({
            "chapter": ch, "energy_value": P.CHAPTER_ENERGY,
            "first_clear_exp": P.CHAPTER_FIRST_CLEAR_EXP * ch, "clear_exp": P.CHAPTER_CLEAR_EXP * ch,
            "clear_scroll": P.CHAPTER_CLEAR_SCROLL_BASE + ch,
            "name": c.text(f"str_chapter_name_{ch}", T.CHAPTER_NAMES[ch]),
            "img": c.sprite(f"Atlas_ChapterBG_{ch}", f"chapter_{ch}", f"Chapter {ch} battle background"),
            "offline_coin": rnd(P.OFFLINE_COIN_PER_MIN * m), "offline_exp": P.OFFLINE_EXP_PER_MIN * ch,
            "offline_scroll": P.OFFLINE_SCROLL_SECONDS[ch - 1], "offline_equip": P.OFFLINE_EQUIP_SECONDS[ch - 1],
            "offline_equip_random_group": 10 + ch, "fast_offline_equip_value": P.FAST_OFFLINE_EQUIP[ch - 1],
        })
        c.sprite("Atlas_Chapter", f"Icon_Stage_{ch}", f"Chapter {ch} icon (name built by the code)")
    c.table("Chapter", ["chapter", "energy_value", "first_clear_exp", "clear_exp", "clear_scroll", "name", "img",
                        "offline_coin", "offline_exp", "offline_scroll", "offline_equip",
                        "offline_equip_random_group", "fast_offline_equip_value"], rows)


def build_balls(c):
    rows = []
    cols = ["idx", "chapter_limit", "name", "img", "mass", "gravity", "bounce", "friction", "scale", "ratio",
            "force"]
    for n in (1, 2, 3):
        cols += [f"atk_{n}", f"cri_{n}", f"abil_value_{n}", f"abil_text_{n}"]
    for idx, (limit, ratio, atk, cri, abil) in P.BALLS.items():
        phys = dict(P.BALL_PHYSICS)
        if idx == 10:
            phys.update(P.BIG_BALL_PHYSICS)
        row = {"idx": idx, "chapter_limit": limit,
               "name": c.text(f"str_ball_name_{idx}", T.BALL_NAMES[idx]),
               "img": c.sprite("Atlas_UI", f"Ball_{idx}", f"Ball {idx}"),
               "ratio": ratio, **phys}
        for n in (1, 2, 3):
            descs = T.BALL_DESCS[idx]
            entry = descs.get(n, descs.get("all"))
            row[f"atk_{n}"] = atk[n - 1]
            row[f"cri_{n}"] = cri[n - 1]
            row[f"abil_value_{n}"] = abil[n - 1]
            row[f"abil_text_{n}"] = c.text(f"str_ball_desc_{idx}_{n}", entry, abil[n - 1])
        rows.append(row)
    c.table("Ball", cols, rows)


def build_relics(c):
    rows = []
    for idx, (abil, value, ratio) in P.RELICS.items():
        rows.append({"idx": idx, "name": c.text(f"str_relic_name_{idx}", T.RELIC_NAMES[idx]),
                     "img": c.sprite("Atlas_UI", f"relic_{idx}", f"Relic {idx}"),
                     "abil_type": abil, "value": value, "ratio": ratio})
    c.table("Relic", ["idx", "name", "img", "abil_type", "value", "ratio"], rows)


# Ability -> the card its info button opens (a ball or relic img); "" = none.
ABILITY_ICONS = {
    2: "relic_101", 5: "relic_104", 6: "relic_102", 8: "relic_207",
    101: "relic_105", 102: "relic_201", 103: "relic_202", 104: "relic_203", 105: "relic_205",
    106: "relic_206", 107: "relic_301", 108: "relic_302", 109: "relic_303", 110: "relic_106",
    111: "relic_107", 112: "relic_108", 113: "relic_114", 114: "relic_111", 115: "relic_112",
    116: "relic_113", 117: "relic_208",
    10001: "Ball_1", 10002: "Ball_3", 10003: "Ball_2", 10004: "Ball_4", 10005: "Ball_7",
    10006: "relic_104", 10007: "relic_206", 10008: "relic_202", 10009: "relic_303", 10014: "relic_302",
    10015: "Ball_1", 10016: "Ball_2", 10017: "Ball_5", 10018: "Ball_7", 10019: "Ball_6",
    10020: "relic_101", 10021: "relic_201", 10022: "relic_205", 10024: "relic_301", 10025: "relic_105",
    10026: "relic_110", 10027: "relic_109", 10028: "Ball_5", 10029: "Ball_6", 10030: "Ball_7",
    10031: "Ball_8", 10032: "Ball_9", 10033: "Ball_17", 10036: "Ball_6", 10037: "Ball_17", 10038: "Ball_17",
}


def build_abilities(c):
    rows = []
    for t in sorted(T.ABILITIES):
        rows.append({"type": t, "text": c.text(f"str_ability_{t}", T.ABILITIES[t]),
                     "icon": atlas_name(ABILITY_ICONS.get(t, ""))})
    c.table("Ability", ["type", "text", "icon"], rows)


def build_equipment(c):
    rows = []
    for idx in sorted(P.EQUIPMENT, key=lambda i: (equip_slot(i), i)):
        slot = equip_slot(idx)
        special = idx > 10000
        abil = P.EQUIPMENT[idx]
        row = {
            "grade_type": 2 if special else 1,
            "grade_value": (P.SPECIAL_ATK_BONUS if slot < 3 else P.SPECIAL_HP_BONUS) if special else 0,
            "type": 1 if slot < 3 else 2, "equip_type": slot, "idx": idx,
            "img": c.sprite("Atlas_UI", f"equip_{P.SLOTS[slot]}_{idx}", f"Equipment {idx}"),
            "name": c.text(f"str_equip_name_{idx}", T.EQUIPMENT_NAMES[idx]),
        }
        for g in (2, 3, 4, 7):
            t, v = abil.get(g, (None, None))
            row[f"a_g_{g}_t"], row[f"a_g_{g}_v"] = t, v
        rows.append(row)
        if slot == 0:
            c.sprite("Skeleton", f"weapon_{idx}", f"weapon attachment of item {idx}")
    cols = ["grade_type", "grade_value", "type", "equip_type", "idx", "img", "name"]
    for g in (2, 3, 4, 7):
        cols += [f"a_g_{g}_t", f"a_g_{g}_v"]
    c.table("Equipment", cols, rows)

    for slot, res in enumerate(EQUIP_SLOT_FILES):
        up = []
        for level in range(1, P.EQUIP_MAX_LEVEL + 1):
            row = {"level": level,
                   "price_coin": rnd(P.EQUIP_PRICE_BASE * P.EQUIP_PRICE_GROWTH ** (level - 1)),
                   "price_scroll": 1 + level // 4}
            base = (2 + level) if slot < 3 else (10 + 4 * level)
            for g, col in enumerate(GRADE_COLUMNS, start=1):
                row[col] = rnd(base * P.GRADE_MULT[g])
            up.append(row)
        c.table(res, ["level", "price_coin", "price_scroll"] + GRADE_COLUMNS, up)


def build_skills(c):
    rows = []
    for idx, (abil, value, lv_max, ratio) in P.SKILLS.items():
        rows.append({"idx": idx, "abil_type": abil, "value": value, "lv_max": lv_max, "ratio": ratio,
                     "img": c.sprite("Atlas_UI", f"skill_{idx}", f"Skill {idx}"),
                     "desc": c.text(f"str_skill_desc_{idx}", T.SKILL_DESCS[idx])})
    c.table("SkillTree_Type", ["idx", "abil_type", "value", "lv_max", "ratio", "img", "desc"], rows)
    steps = sum(s[2] for s in P.SKILLS.values())
    levels = []
    for n in range(1, steps + 1):
        price = P.SKILL_PRICE_BASE * P.SKILL_PRICE_GROWTH ** (n - 1)
        price = rnd(price) if price < 100 else rnd(price / 10) * 10
        limit = 1 + (n - 1) * (P.LEVEL_COUNT - 1) // (steps - 1)
        levels.append({"order": n, "limit_lv": limit, "price_coin": price})
    c.table("SkillTree_Level", ["order", "limit_lv", "price_coin"], levels)


def build_boxes(c):
    rows = []

    def add(box, entries):
        for item, grade, ratio in entries:
            rows.append({"idx": box, "reward_type": EQUIP, "reward_idx": item, "reward_grade": grade,
                         "ratio": ratio})

    add(101, graded_rows(P.BOX_SILVER, least=1))
    add(102, graded_rows(P.BOX_GOLD, least=1))
    specials = special_items()
    add(103, graded_rows(P.BOX_SPECIAL_NORMAL, least=1)
        + [(i, 4, r) for i, r in zip(specials, split_percent(P.BOX_SPECIAL_S, [1] * len(specials), least=1))])
    c.table("Box", ["idx", "reward_type", "reward_idx", "reward_grade", "ratio"], rows)


def build_shop(c):
    rows = []

    def add(idx, rtype, ridx, value, ptype, price, key):
        rows.append({"idx": idx, "reward_type": rtype, "reward_idx": ridx, "reward_value": value,
                     "price_type": ptype, "price_value": price, "purchase_key": key,
                     "img": c.sprite("Atlas_UI", f"shop_{idx}", f"Shop row {idx} (stored, not drawn by the code)"),
                     "name": c.text(f"str_shop_name_{idx}", T.SHOP_NAMES[idx])})

    for n, gems in enumerate(P.GEM_PACKS, start=1):
        add(n, GOODS, GEM, gems, PRICE_GEM, 0, f"gem_pack_{n}")
    for idx, (hours, price) in P.GOLD_CARDS.items():
        add(idx, GOODS, GOLD, hours, PRICE_GEM, price, "")
    for idx, (box, draws, price) in P.BOX_OFFERS.items():
        add(idx, BOX, box, draws, PRICE_GEM, price, "")
    c.table("Shop", ["idx", "reward_type", "reward_idx", "reward_value", "price_type", "price_value",
                     "purchase_key", "img", "name"], rows)

    daily = [{"idx": 1, "reward_type": GOODS, "reward_idx": GEM, "reward_value_min": P.DAILY_FREE_GEMS,
              "reward_value_max": P.DAILY_FREE_GEMS}]
    group_type = {1: EQUIP, 2: EQUIP, 3: SCROLL, 4: GOODS, 5: GOODS}
    for slot, (group, lo, hi) in P.DAILY_SLOTS.items():
        daily.append({"idx": slot, "reward_type": group_type[group], "reward_idx": group,
                      "reward_value_min": lo, "reward_value_max": hi})
    c.table("ShopDaily", ["idx", "reward_type", "reward_idx", "reward_value_min", "reward_value_max"], daily)


def build_random(c):
    name = c.text("str_random_name", T.RANDOM_NAME)
    rows = []

    def add(group, rtype, ridx, grade, ptype, price, ratio):
        rows.append({"idx": group, "reward_type": rtype, "reward_idx": ridx, "reward_grade": grade,
                     "price_type": ptype, "price_value": price, "ratio": ratio, "name": name})

    for group, shares in ((1, P.DAILY_GROUP_1), (2, P.DAILY_GROUP_2)):
        for item, grade, ratio in graded_rows(shares):
            add(group, EQUIP, item, grade, PRICE_GEM, P.DAILY_EQUIP_PRICE[grade], ratio)
    for kind, ratio in enumerate(split_percent(100, [1] * 6)):
        add(3, SCROLL, kind, 1, PRICE_GOLD, P.DAILY_SCROLL_GOLD, ratio)
    add(4, GOODS, SILVER_KEY, 1, PRICE_GEM, P.DAILY_SILVER_KEY_GEMS, 60.0)
    add(4, GOODS, GOLD_KEY, 1, PRICE_GEM, P.DAILY_GOLD_KEY_GEMS, 40.0)
    add(5, GOODS, ENERGY, 1, PRICE_GEM, P.DAILY_ENERGY_GEMS, 60.0)
    for kind, ratio in enumerate(split_percent(40, [1] * 6)):
        add(5, SCROLL, kind, 1, PRICE_GEM, P.DAILY_SCROLL_GEMS, ratio)
    for ch, shares in enumerate(P.OFFLINE_GRADE_SHARES, start=1):
        for item, grade, ratio in graded_rows(shares):
            add(10 + ch, EQUIP, item, grade, PRICE_GEM, 0, ratio)
    c.table("Random", ["idx", "reward_type", "reward_idx", "reward_grade", "price_type", "price_value", "ratio",
                       "name"], rows)


def build_packs(c):
    name = c.text("str_chapterpack_title", T.CHAPTER_PACK_TITLE)
    rows = []
    for ch in range(1, P.CHAPTER_COUNT + 1):
        rewards = [(GOODS, GEM, 300 * ch), (GOODS, GOLD, rnd(10 * P.chapter_mult(ch)) * 1000),
                   (GOODS, GOLD_KEY, 3 + ch), (SCROLL, (ch - 1) % 6, 30 * ch)]
        row = {"idx": ch, "name": name,
               "frame_img": c.sprite("Atlas_UI", f"pack_frame_{ch}", f"Chapter pack {ch} card background"),
               "purchase_key": f"chapter_pack_{ch}"}
        for n, (t, i, v) in enumerate(rewards, start=1):
            row[f"r_type_{n}"], row[f"r_idx_{n}"], row[f"r_value_{n}"] = t, i, v
        rows.append(row)
    cols = ["idx", "name", "frame_img", "purchase_key"]
    for n in range(1, 5):
        cols += [f"r_type_{n}", f"r_idx_{n}", f"r_value_{n}"]
    c.table("ShopChapterPack", cols, rows)


def build_gempass(c):
    rows = []
    for level in P.GEMPASS_LEVELS:
        every5 = level % 5 == 0
        rows.append({"level": level, "r_idx_1": GEM, "r_value_1": 50 if every5 else 20,
                     "r_idx_2": GOLD, "r_value_2": 2000 * level, "r_idx_3": GEM, "r_value_3": 100})
    c.table("Gempass", ["level", "r_idx_1", "r_idx_2", "r_idx_3", "r_value_1", "r_value_2", "r_value_3"], rows)


def build_seven_day(c):
    rows = []
    for day, missions in P.SEVEN_DAY.items():
        for order, (qt, target, gems, points) in enumerate(missions, start=1):
            rows.append({"day": day, "quest_type": qt, "value1": target, "order": order, "reward_gem": gems,
                         "reward_point": points})
    c.table("SevenDay_MissionList", ["day", "quest_type", "value1", "order", "reward_gem", "reward_point"], rows)
    chests = []
    for order, (points, rewards) in enumerate(P.SEVEN_DAY_CHESTS, start=1):
        for t, i, g, v in rewards:
            chests.append({"order": order, "point": points, "reward_type": t, "reward_idx": i, "reward_grade": g,
                           "reward_value": v})
    c.table("SevenDay_Reward", ["order", "point", "reward_type", "reward_idx", "reward_grade", "reward_value"],
            chests)


def build_gold_dungeon(c):
    # Loaded but read by nothing: one row keeps the resource present.
    c.table("Gold_Dungeon", ["level", "name", "bg", "map_idx", "mon_idx", "mon_hp", "base_gold", "hp_gold"],
            [{"level": 1, "name": c.text("str_gold_dungeon_name", ("골드 던전", "Gold Dungeon", "ゴールドダンジョン")),
              "bg": "chapter_1", "map_idx": 1, "mon_idx": 101, "mon_hp": 1000, "base_gold": 100, "hp_gold": 1}])


def build_texts(c):
    for key, entry in T.CODE.items():
        c.text(key, entry)
    for n, entry in T.SCROLLS.items():
        c.text(f"str_scroll_{n}", entry)
    for g, entry in T.GRADES.items():
        c.text(f"str_grade_{g}", entry)
    for q, entry in T.SEVEN_DAY_MISSIONS.items():
        c.text(f"str_sevenday_mission_desc_{q}", entry)
    for key, entry in T.UI.items():
        c.text(key, entry)


# Colour keys for labels and buttons (TextColorComponent / ButtonTextColorComponent).
COLORS = [
    ("white", "#FFFFFF"), ("black", "#000000"),
    ("text_default", "#FFFFFF"), ("text_dark", "#3B2A1A"), ("text_brown", "#6B4226"),
    ("text_gold", "#FFD600"), ("text_yellow", "#FFE66D"), ("text_green", "#5ECC3C"),
    ("text_blue", "#07ABFF"), ("text_red", "#FF4B4B"), ("text_gray", "#7B7B7B"), ("text_purple", "#FF81FD"),
    ("outline_dark", "#21263A"), ("outline_brown", "#4A2A12"), ("outline_green", "#2E7D1E"),
    ("outline_blue", "#0B5FA5"), ("outline_red", "#8A1C1C"), ("outline_yellow", "#8A6A00"),
    ("outline_gray", "#4A4A4A"),
    ("btn_green", "#FFFFFF"), ("btn_green_outline", "#2E7D1E"),
    ("btn_blue", "#FFFFFF"), ("btn_blue_outline", "#0B5FA5"),
    ("btn_yellow", "#FFFFFF"), ("btn_yellow_outline", "#8A6A00"),
    ("btn_red", "#FFFFFF"), ("btn_red_outline", "#8A1C1C"),
    ("btn_disable", "#C8C8C8"), ("btn_disable_outline", "#555555"),
    ("hp_green", "#00A61A"), ("shield_blue", "#00ADFF"), ("damage_red", "#E53935"),
    ("grade_1", "#7B7B7B"), ("grade_2", "#5ECC3C"), ("grade_3", "#07ABFF"), ("grade_4", "#FF81FD"),
    ("grade_5", "#FF81FD"), ("grade_6", "#FF81FD"), ("grade_7", "#FFD600"), ("grade_8", "#FFD600"),
    ("grade_9", "#FFD600"), ("grade_10", "#FFD600"), ("grade_11", "#FF3D3D"),
]


def rgba(hex_code):
    h = hex_code.lstrip("#")
    return [round(int(h[i:i + 2], 16) / 255.0, 4) for i in (0, 2, 4)] + [1.0]


# ---------------------------------------------------------------- output

def dump_rows(path, rows):
    with open(path, "w", encoding="utf-8") as f:
        f.write("[\n")
        f.write(",\n".join(json.dumps(r, ensure_ascii=False) for r in rows))
        f.write("\n]\n")


def write_all(c, root):
    data_dir = os.path.join(root, "assets", "Data")
    os.makedirs(data_dir, exist_ok=True)
    for name, rows in c.tables.items():
        dump_rows(os.path.join(data_dir, name + ".json"), rows)
    loc = [{"key": k, "ko": v[0], "en": v[1], "ja": v[2]} for k, v in sorted(c.loc.items())]
    dump_rows(os.path.join(data_dir, "Localization.json"), loc)

    color_dir = os.path.join(root, "assets", "ColorData")
    os.makedirs(color_dir, exist_ok=True)
    with open(os.path.join(color_dir, "ColorData.json"), "w", encoding="utf-8") as f:
        f.write('{\n  "Colors": [\n')
        f.write(",\n".join(f'    {{"key": "{k}", "color": {json.dumps(rgba(h))}}}' for k, h in COLORS))
        f.write("\n  ]\n}\n")

    lines = ["# Sprite names the design tables reference, by atlas (written by generate.py).",
             "# Balls use 'Ball_' (capital B): ability icons tell balls from relics by 'Ball' in the name.", ""]
    for atlas in sorted(c.sprites):
        lines.append(f"[{atlas}]")
        for name, source in sorted(c.sprites[atlas].items()):
            lines.append(f"{name}\t# {source}")
        lines.append("")
    with open(os.path.join(root, "tools", "content", "SPRITES_NEEDED.txt"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines))


def build():
    c = Content()
    build_define(c)
    build_levels(c)
    build_monsters(c)
    build_stages(c)
    build_balls(c)
    build_relics(c)
    build_abilities(c)
    build_chapters(c)
    build_boxes(c)
    build_shop(c)
    build_random(c)
    build_packs(c)
    build_seven_day(c)
    build_skills(c)
    build_gempass(c)
    build_equipment(c)
    build_gold_dungeon(c)
    build_texts(c)
    return c


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--root", default=os.path.abspath(os.path.join(os.path.dirname(__file__), "..", "..")))
    args = ap.parse_args()
    c = build()
    write_all(c, args.root)
    print(f"wrote {len(c.tables)} tables, {len(c.loc)} localization keys, "
          f"{sum(len(v) for v in c.sprites.values())} sprite names")


if __name__ == "__main__":
    main()
