#!/usr/bin/env python3
"""Breaks the shipped data one rule at a time and checks that validate.py notices.

Usage: tools/content/selftest.py   (exit status 0 when every fault is caught)
"""

import json
import os
import shutil
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "..", ".."))
sys.path.insert(0, HERE)

import validate  # noqa: E402


def first(rows, **match):
    return next(r for r in rows if all(r[k] == v for k, v in match.items()))


def move_road_ball(d):
    d["Ball"].append(d["Ball"].pop(0))


def road_to_other_chapter(d):
    first(d["Stage"], stage="101")["road_1"] = "stage_201"


def road_loop(d):
    first(d["Stage"], stage="102")["road_1"] = "stage_101"


def bad_map(d):
    first(d["Stage"], stage="101")["map_idx"] = "21"


def box_short(d):
    first(d["Box"], idx="101")["ratio"] = "0.5"


def box_zero_weight(d):
    rows = [r for r in d["Box"] if r["idx"] == "101"]
    rows[1]["ratio"] = str(float(rows[1]["ratio"]) + float(rows[0]["ratio"]))
    rows[0]["ratio"] = "0"


def box_goods(d):
    first(d["Box"], idx="102")["reward_type"] = "0"


def drop_ja(d):
    del first(d["Localization"], key="str_stage_boss")["ja"]


def missing_table_key(d):
    d["Localization"] = [r for r in d["Localization"] if r["key"] != "str_relic_name_101"]


def monster_no_hp(d):
    d["Monster"][0]["monster_hp"] = "0"


def weak_bomb(d):
    first(d["Define"], idx="bomb_atk")["value"] = "20"


def bare_number(d):
    d["Level"][0]["exp"] = 40


def missing_column(d):
    del d["Relic"][3]["ratio"]


def float_in_int(d):
    d["Level"][1]["exp"] = "47.0"


def ball_level_four(d):
    first(d["Equipment"], idx="101")["a_g_7_t"] = "10015"


def order_mismatch(d):
    first(d["SevenDay_MissionList"], day="3", order="2")["order"] = "5"


def bad_date(d):
    d["Time"][0]["value"] = "31-12-2030"


def relic_wrong_ability(d):
    first(d["Relic"], idx="203")["abil_type"] = "5"


def daily_empty_range(d):
    first(d["ShopDaily"], idx="4")["reward_value_max"] = "5"


def positive_count_bonus(d):
    first(d["Equipment"], idx="603")["a_g_7_v"] = "4"


def copy_too_many(d):
    first(d["Ball"], idx="12")["abil_value_3"] = "4"


def reward_select_zero(d):
    first(d["Stage"], stage="103")["clear_reward_select"] = "0"


def lane_clash(d):
    rows = [r for r in d["MonsterGroup"] if r["stage"] == "102"]
    rows[1]["position"] = rows[0]["position"]


def chapter_gap(d):
    first(d["Chapter"], chapter="3")["chapter"] = "7"


def placeholder_mismatch(d):
    first(d["Localization"], key="str_stage_number")["ko"] = "스테이지"


CASES = [
    (move_road_ball, "first row must be ball 0"),
    (road_to_other_chapter, "not a stage of chapter 1"),
    (road_loop, "roads loop"),
    (bad_map, "map_idx 21"),
    (box_short, "not 100"),
    (box_zero_weight, "ratio must be above 0"),
    (box_goods, "every row must be equipment"),
    (drop_ja, "str_stage_boss: no ja text"),
    (missing_table_key, "str_relic_name_101 (used by Relic"),
    (monster_no_hp, "monster_hp must be at least 1"),
    (weak_bomb, "bomb_atk must be above 20"),
    (bare_number, "cell is not a string"),
    (missing_column, "missing column ratio"),
    (float_in_int, "is not a 32-bit integer"),
    (ball_level_four, "ability 10015 sets a ball level of"),
    (order_mismatch, "must equal its position"),
    (bad_date, "neither yyyy-MM-dd"),
    (relic_wrong_ability, "acts as ability 104"),
    (daily_empty_range, "amount range [5, 5) is empty"),
    (positive_count_bonus, "use a negative value"),
    (copy_too_many, "copy count 4"),
    (reward_select_zero, "clear_reward_select must be 1 or 2"),
    (lane_clash, "two ground monsters in slot"),
    (chapter_gap, "chapter must run"),
    (placeholder_mismatch, "placeholders differ"),
]


def load_all():
    d = {}
    for name in list(validate.SCHEMA) + ["Localization"]:
        with open(os.path.join(ROOT, "assets", "Data", name + ".json"), encoding="utf-8") as f:
            d[name] = json.load(f)
    return d


def write_tree(tmp, d):
    data = os.path.join(tmp, "assets", "Data")
    os.makedirs(data, exist_ok=True)
    for name, rows in d.items():
        with open(os.path.join(data, name + ".json"), "w", encoding="utf-8") as f:
            json.dump(rows, f, ensure_ascii=False)
    shutil.copytree(os.path.join(ROOT, "assets", "ColorData"), os.path.join(tmp, "assets", "ColorData"),
                    dirs_exist_ok=True)
    os.makedirs(os.path.join(tmp, "tools", "content"), exist_ok=True)
    shutil.copy(os.path.join(HERE, "SPRITES_NEEDED.txt"), os.path.join(tmp, "tools", "content"))


def errors_for(d):
    with tempfile.TemporaryDirectory() as tmp:
        write_tree(tmp, d)
        c = validate.Checker(tmp, strict_assets=False)
        c.run()
        return c.errors


def main():
    failed = 0
    base = errors_for(load_all())
    if base:
        print("shipped data does not pass:", base[:5])
        return 1
    for mutate, expected in CASES:
        d = load_all()
        mutate(d)
        errs = errors_for(d)
        if not any(expected in e for e in errs):
            failed += 1
            print(f"MISSED {mutate.__name__}: wanted '{expected}', got {errs[:3]}")
    print(f"{len(CASES) - failed}/{len(CASES)} faults caught")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
