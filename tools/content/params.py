"""Balance parameters of the game's design data.

Everything a designer re-tunes lives here; generate.py turns it into the tables
under assets/Data. Numbers are plain Python values; the generator formats them.
"""

# ---------------------------------------------------------------- player & run

CHARACTER_HP = 100
CHARACTER_ATK = 5
HP_HEAL_PERCENT = 20  # stage-clear heal choice

# ---------------------------------------------------------------- chapters

CHAPTER_COUNT = 5
CHAPTER_GROWTH = 1.65  # monster strength multiplier per chapter


def chapter_mult(chapter):
    return CHAPTER_GROWTH ** (chapter - 1)


CHAPTER_FIRST_CLEAR_EXP = 150  # x chapter
CHAPTER_CLEAR_EXP = 40  # x chapter; also granted on every failed run
CHAPTER_CLEAR_SCROLL_BASE = 3  # + chapter
OFFLINE_COIN_PER_MIN = 2  # x chapter multiplier
OFFLINE_EXP_PER_MIN = 1  # x chapter
OFFLINE_SCROLL_SECONDS = [1800, 1650, 1500, 1350, 1200]
OFFLINE_EQUIP_SECONDS = [3600, 3300, 3000, 2700, 2400]
FAST_OFFLINE_EQUIP = [2, 3, 3, 4, 4]
CHAPTER_ENERGY = 5  # stored only; the real cost is the define energy_stage_use

# Offline equipment draws: grade shares (percent) per chapter.
OFFLINE_GRADE_SHARES = [
    {1: 85, 2: 15},
    {1: 70, 2: 27, 3: 3},
    {1: 55, 2: 38, 3: 7},
    {1: 40, 2: 48, 3: 12},
    {1: 30, 2: 52, 3: 18},
]

# ---------------------------------------------------------------- monsters

MONSTER_BASE_HP = 55  # x chapter multiplier
MONSTER_BASE_ATK = 5  # x chapter multiplier
# Chapter 1 is the first run without equipment: its monsters are a little softer.
CHAPTER1_HP_SCALE = 0.85
CHAPTER1_ATK_SCALE = 0.9

# Roster kinds, one monster row per kind and chapter (idx = chapter*100 + kind).
# atk_type 1 melee / 2 ranged; pos 1 ground / 2 sky.
MONSTER_KINDS = {
    1: dict(role="grunt", atk_type=1, pos=1, boundary=1, move_value=1, move_turn=1, atk_turn=1,
            hp=1.0, atk=1.0, coin=3, exp=2),
    2: dict(role="runner", atk_type=1, pos=1, boundary=1, move_value=2, move_turn=1, atk_turn=1,
            hp=0.7, atk=0.8, coin=3, exp=2),
    3: dict(role="tank", atk_type=1, pos=1, boundary=1, move_value=1, move_turn=2, atk_turn=1,
            hp=2.0, atk=0.9, coin=6, exp=4),
    4: dict(role="brute", atk_type=1, pos=1, boundary=1, move_value=1, move_turn=1, atk_turn=2,
            hp=1.4, atk=1.8, coin=6, exp=4),
    5: dict(role="archer", atk_type=2, pos=1, boundary=4, move_value=1, move_turn=2, atk_turn=2,
            hp=0.8, atk=0.8, coin=4, exp=3),
    6: dict(role="caster", atk_type=2, pos=1, boundary=6, move_value=1, move_turn=2, atk_turn=3,
            hp=0.7, atk=1.3, coin=5, exp=3),
    7: dict(role="flyer", atk_type=1, pos=2, boundary=1, move_value=1, move_turn=1, atk_turn=1,
            hp=0.6, atk=0.7, coin=3, exp=2),
    8: dict(role="sky shooter", atk_type=2, pos=2, boundary=5, move_value=1, move_turn=2, atk_turn=2,
            hp=0.7, atk=0.9, coin=4, exp=3),
    9: dict(role="mid-boss", atk_type=1, pos=1, boundary=1, move_value=1, move_turn=2, atk_turn=2,
            hp=5.0, atk=1.6, coin=25, exp=15),
    10: dict(role="final boss", atk_type=1, pos=1, boundary=2, move_value=1, move_turn=2, atk_turn=2,
             hp=8.0, atk=1.7, coin=50, exp=30),
}

# ---------------------------------------------------------------- stages

# One chapter's road graph, in file order (the first row opens the chapter).
# kind: N normal, E elite, B mid-boss, R rest, F final boss. Ids: normal c*100+k,
# elite 10000+c*100+k, boss 1000000+c*100+k (the id picks the road's danger icon).
# reward: 1 new ball, 2 ball upgrade. relic: relic choice after the reward.
# roads: "N3" etc. name slots of the same chapter; "relic" / "fire" as is.
# board: 1..4 = the chapter's four boards (chapter c uses Map_{4(c-1)+board}).
STAGE_LAYOUT = [
    dict(slot="N1", name=1, reward=1, relic=False, roads=["N2", "E2", "relic"], board=1, spawn="N1"),
    dict(slot="N2", name=2, reward=2, relic=False, roads=["N3", "E3", "fire"], board=2, spawn="N2"),
    dict(slot="E2", name=2, reward=1, relic=True, roads=["N3", "E3", "fire"], board=3, spawn="E2"),
    dict(slot="N3", name=3, reward=1, relic=False, roads=["N4", "E4", "relic"], board=1, spawn="N3"),
    dict(slot="E3", name=3, reward=2, relic=True, roads=["N4", "E4", "relic"], board=3, spawn="E3"),
    dict(slot="N4", name=4, reward=2, relic=False, roads=["B5", "B5", "fire"], board=2, spawn="N4"),
    dict(slot="E4", name=4, reward=1, relic=True, roads=["B5", "B5", "fire"], board=3, spawn="E4"),
    dict(slot="B5", name=99, reward=1, relic=True, roads=["N6", "E6", "relic"], board=4, spawn="B5"),
    dict(slot="N6", name=6, reward=2, relic=False, roads=["N7", "E7", "fire"], board=1, spawn="N6"),
    dict(slot="E6", name=6, reward=1, relic=True, roads=["N7", "E7", "fire"], board=3, spawn="E6"),
    dict(slot="N7", name=7, reward=1, relic=False, roads=["N8", "E8", "relic"], board=2, spawn="N7"),
    dict(slot="E7", name=7, reward=2, relic=True, roads=["N8", "E8", "relic"], board=3, spawn="E7"),
    dict(slot="N8", name=8, reward=2, relic=False, roads=["R9", "R9", "fire"], board=1, spawn="N8"),
    dict(slot="E8", name=8, reward=1, relic=True, roads=["R9", "R9", "fire"], board=3, spawn="E8"),
    dict(slot="R9", name=9, reward=2, relic=True, roads=["F", "F", "F"], board=2, spawn="R9"),
    dict(slot="F", name=999, reward=1, relic=False, roads=["fire", "fire", "fire"], board=4, spawn="F"),
]
STAGE_NUMBER = {"N": 0, "E": 10000, "B": 1000000, "R": 0, "F": 1000000}
STAGE_K = {"N1": 1, "N2": 2, "E2": 2, "N3": 3, "E3": 3, "N4": 4, "E4": 4, "B5": 5, "N6": 6, "E6": 6,
           "N7": 7, "E7": 7, "N8": 8, "E8": 8, "R9": 9, "F": 10}

# Spawn lists: (monster kind, slot); slot 0 = queued, enters at slot 6.
SPAWNS = {
    "N1": [(1, 4), (1, 6), (2, 0)],
    "N2": [(1, 4), (5, 6), (2, 5), (1, 0)],
    "E2": [(3, 4), (1, 5), (7, 5), (2, 0), (1, 0)],
    "N3": [(1, 3), (5, 5), (2, 6), (7, 4), (1, 0)],
    "E3": [(4, 4), (3, 5), (8, 6), (1, 0), (7, 0)],
    "N4": [(2, 4), (4, 5), (5, 6), (1, 0), (8, 0)],
    "E4": [(3, 3), (4, 5), (6, 6), (7, 4), (2, 0), (8, 0)],
    "B5": [(1, 3), (9, 4), (5, 6), (7, 5), (1, 0)],
    "N6": [(1, 3), (3, 5), (6, 6), (7, 4), (2, 0)],
    "E6": [(4, 3), (3, 4), (6, 6), (8, 5), (7, 0), (2, 0)],
    "N7": [(2, 4), (4, 5), (5, 6), (8, 5), (1, 0), (1, 0)],
    "E7": [(3, 3), (4, 4), (6, 6), (7, 5), (8, 0), (3, 0)],
    "N8": [(1, 3), (4, 4), (5, 6), (7, 4), (2, 0), (6, 0)],
    "E8": [(3, 3), (4, 4), (5, 5), (6, 6), (7, 4), (8, 6), (4, 0)],
    "R9": [(1, 4), (5, 6), (7, 5)],
    "F": [(1, 3), (10, 4), (6, 6), (8, 5), (2, 0), (7, 0)],
}
# The tutorial stage (chapter 1, first stage): a few slow grunts and nothing in the sky.
TUTORIAL_SPAWN = [(1, 4), (1, 6), (1, 0)]

# ---------------------------------------------------------------- balls

# idx: (chapter_limit, ratio, atk L1-3, cri L1-3, ability value L1-3)
BALLS = {
    0: (99, 0, (1, 1, 1), (1, 1, 1), (0, 0, 0)),  # ROAD: never drawn
    1: (1, 100, (3, 4, 5), (7, 9, 12), (0, 0, 0)),  # NORMAL
    2: (1, 100, (4, 5, 7), (8, 10, 13), (0, 0, 0)),  # SPEAR
    3: (1, 100, (3, 4, 5), (6, 8, 10), (1, 2, 3)),  # SHURIKEN: pierce count
    4: (2, 100, (2, 3, 4), (12, 15, 20), (0, 0, 0)),  # PUNCH
    5: (1, 100, (3, 4, 5), (7, 9, 11), (1, 2, 2)),  # ICE: freeze turns
    6: (2, 60, (6, 8, 10), (12, 15, 19), (5, 4, 3)),  # FIRE: HP cost %
    7: (2, 60, (2, 3, 4), (5, 6, 8), (1, 2, 3)),  # SPARK: neighbours
    8: (3, 60, (4, 5, 6), (8, 10, 12), (5, 4, 3)),  # VAMPIRE: HP cost %
    9: (2, 60, (2, 3, 4), (5, 6, 8), (8, 6, 5)),  # BOMB: contacts per bomb
    10: (3, 40, (5, 6, 8), (10, 12, 15), (0, 0, 0)),  # BIG
    11: (3, 40, (3, 4, 5), (7, 8, 10), (1, 2, 2)),  # TRAP: trap turns
    12: (4, 40, (1, 2, 2), (3, 4, 5), (1, 2, 3)),  # COPY: copies (keep <= 3)
    13: (3, 40, (2, 3, 4), (4, 5, 6), (1, 2, 3)),  # HEALING: uses per stage (>= 1)
    14: (4, 40, (3, 4, 5), (6, 8, 10), (20, 30, 40)),  # BILND: blind amount
    15: (4, 40, (4, 5, 6), (8, 10, 12), (2, 3, 4)),  # MAGMA: burn turns
    16: (5, 20, (0, 0, 0), (15, 20, 26), (0, 0, 0)),  # ONLY_CRI
    17: (99, 0, (4, 5, 6), (9, 11, 14), (0, 0, 0)),  # METEOR: equipment only
}
BALL_PHYSICS = dict(mass=1.0, gravity=1.0, bounce=0.6, friction=0.0, scale=1.0, force=350.0)
BIG_BALL_PHYSICS = dict(mass=2.0, scale=1.6, force=700.0)  # twice the mass, same launch speed

# ---------------------------------------------------------------- relics

# idx: (ability type, value, ratio). The effect is wired by relic number; the ability
# type only picks the description, so it must match the wiring.
RELICS = {
    101: (2, 30, 100), 102: (6, 2, 100), 103: (7, 4, 100), 104: (5, 20, 100),
    105: (101, 20, 100), 106: (110, 1, 100), 107: (111, 1, 100), 108: (112, 1, 100),
    109: (10027, 2, 100), 110: (10026, 1, 100), 111: (114, 1, 100), 112: (115, 10, 100),
    113: (116, 1, 100), 114: (113, 10, 100),
    201: (102, 1, 60), 202: (103, 50, 60), 203: (104, 1, 60), 204: (5, 30, 60),
    205: (105, 10, 60), 206: (106, 15, 60), 207: (8, 2, 60), 208: (117, 1, 60),
    301: (107, 2, 30), 302: (108, 5, 30), 303: (109, 10, 30),
}

# ---------------------------------------------------------------- levels

LEVEL_COUNT = 40
LEVEL_EXP_BASE = 40
LEVEL_EXP_GROWTH = 1.18
LEVEL_GEM, LEVEL_GEM_EVERY5 = 30, 50
LEVEL_ENERGY, LEVEL_ENERGY_EVERY5 = 5, 10

# ---------------------------------------------------------------- skills

# idx: (ability type, value per level, lv_max, ratio)
SKILLS = {
    1: (2, 10, 10, 100),  # max HP
    2: (1, 2, 10, 100),  # attack
    3: (4, 2, 10, 50),  # clear heal %
    4: (3, 1, 10, 50),  # defence
    5: (9, 5, 10, 100),  # monster gold %
    6: (10, 5, 10, 100),  # monster exp %
}
SKILL_PRICE_BASE = 30
SKILL_PRICE_GROWTH = 1.115

# ---------------------------------------------------------------- equipment

GRADE_MULT = {1: 1.0, 2: 1.3, 3: 1.7, 4: 2.2, 5: 2.6, 6: 3.0, 7: 4.0}
EQUIP_MAX_LEVEL = 80
EQUIP_PRICE_BASE = 60
EQUIP_PRICE_GROWTH = 1.09
SPECIAL_ATK_BONUS = 5
SPECIAL_HP_BONUS = 25

SLOTS = ["weapon", "gloves", "necklace", "cap", "armor", "shoes"]

# Abilities unlocked by grade: idx: {grade: (ability, value)}. Slot = idx // 100 - 1
# for normal items; specials are 10001 + 10000 * slot.
EQUIPMENT = {
    101: {2: (1, 3), 3: (10001, 3), 4: (10015, 2), 7: (1, 10)},
    102: {2: (1, 4), 3: (10003, 3), 4: (10016, 2), 7: (10016, 1)},
    103: {2: (1, 5), 3: (10011, 2), 4: (10005, 4), 7: (1, 15)},
    104: {2: (1, 6), 3: (10036, 1), 4: (10011, 3), 7: (1, 20)},
    10001: {2: (1, 5), 3: (10038, 30), 4: (10033, 1), 7: (10037, 20)},
    201: {2: (7, 1), 3: (10002, 3), 4: (10028, 1), 7: (7, 3)},
    202: {2: (7, 1), 3: (10004, 4), 4: (10017, 2), 7: (10028, 1)},
    203: {2: (7, 2), 3: (10012, 2), 4: (10028, 1), 7: (10017, 2)},
    204: {2: (7, 2), 3: (10004, 6), 4: (10012, 2), 7: (7, 5)},
    20001: {2: (7, 2), 3: (10028, 1), 4: (10017, 3), 7: (10012, 3)},
    301: {2: (9, 5), 3: (10, 5), 4: (10031, 1), 7: (9, 15)},
    302: {2: (10, 5), 3: (10010, 5), 4: (9, 10), 7: (10, 15)},
    303: {2: (9, 8), 3: (10038, 30), 4: (10037, 20), 7: (10031, 1)},
    304: {2: (10, 8), 3: (10010, 5), 4: (10031, 1), 7: (10010, 5)},
    30001: {2: (9, 10), 3: (10037, 20), 4: (10038, 50), 7: (10, 20)},
    401: {2: (4, 3), 3: (10020, 20), 4: (10029, 1), 7: (4, 7)},
    402: {2: (4, 3), 3: (10013, 10), 4: (10019, 2), 7: (10013, 10)},
    403: {2: (4, 4), 3: (10029, 1), 4: (10019, 2), 7: (10020, 40)},
    404: {2: (4, 5), 3: (10013, 15), 4: (10020, 30), 7: (4, 10)},
    40001: {2: (4, 5), 3: (10029, 1), 4: (10019, 3), 7: (10013, 20)},
    501: {2: (3, 1), 3: (10025, 10), 4: (10034, 30), 7: (3, 3)},
    502: {2: (3, 1), 3: (10034, 20), 4: (3, 2), 7: (10034, 20)},
    503: {2: (3, 2), 3: (10035, 1), 4: (10025, 10), 7: (3, 4)},
    504: {2: (3, 2), 3: (10034, 30), 4: (10035, 1), 7: (10034, 20)},
    50001: {2: (3, 3), 3: (10035, 1), 4: (10034, 50), 7: (10025, 20)},
    # Relics 205/206/302/303 count hits or cost HP: their linked bonuses are negative.
    601: {2: (10006, 10), 3: (10032, 1), 4: (10030, 1), 7: (10006, 20)},
    602: {2: (10024, 1), 3: (10018, 2), 4: (10030, 1), 7: (10007, -5)},
    603: {2: (10006, 15), 3: (10026, 1), 4: (10032, 1), 7: (10022, -4)},
    604: {2: (10008, 20), 3: (10018, 2), 4: (10030, 1), 7: (10014, -2)},
    60001: {2: (10006, 20), 3: (10021, 1), 4: (10026, 1), 7: (10009, -5)},
}

# ---------------------------------------------------------------- boxes (percent per grade)

BOX_SILVER = {1: 80, 2: 20}  # box 101
BOX_GOLD = {2: 60, 3: 32, 4: 8}  # box 102; its grade-4 rows are the elite pool
BOX_SPECIAL_NORMAL = {3: 60, 4: 36}  # box 103 over normal items
BOX_SPECIAL_S = 4  # box 103, grade-4 specials: the S-grade pool
# Weight of item tier n = 1..4 inside one grade (better items are rarer).
TIER_WEIGHT = {1: 4, 2: 3, 3: 2, 4: 1}

# ---------------------------------------------------------------- shop

GEM_PACKS = [100, 300, 550, 1200, 2500, 6500]  # shop rows 1..6 (display only)
GOLD_CARDS = {101: (2, 50), 102: (8, 180), 103: (24, 500)}  # hours of idle gold, gem price
BOX_OFFERS = {201: (101, 1, 60), 202: (102, 1, 150), 203: (102, 10, 1350),
              204: (103, 1, 300), 205: (103, 10, 2700)}  # box, draws, gem price

DAILY_FREE_GEMS = 20
# Random groups of the daily shop (slot -> group, amount range [min, max)).
DAILY_SLOTS = {2: (1, 1, 2), 3: (2, 1, 2), 4: (3, 5, 16), 5: (4, 1, 3), 6: (5, 5, 16)}
DAILY_EQUIP_PRICE = {1: 50, 2: 120, 3: 300}  # gems per item by grade
DAILY_GROUP_1 = {1: 70, 2: 30}
DAILY_GROUP_2 = {2: 70, 3: 30}
DAILY_SCROLL_GOLD = 80  # gold per scroll (group 3)
DAILY_SILVER_KEY_GEMS, DAILY_GOLD_KEY_GEMS = 40, 100
DAILY_ENERGY_GEMS, DAILY_SCROLL_GEMS = 4, 10

DISCOUNT_WEIGHTS = {20: 30, 30: 25, 40: 20, 50: 12, 60: 7, 70: 4, 80: 2}

GEMPASS_LEVELS = range(2, LEVEL_COUNT + 1)

# ---------------------------------------------------------------- seven-day event

# (quest type, target, gems, points) in order within each day.
SEVEN_DAY = {
    1: [(1, 1, 30, 10), (3, 3, 30, 10), (9, 50, 30, 10), (12, 1, 30, 10), (101, 3, 30, 10)],
    2: [(1, 2, 30, 10), (2, 1, 50, 15), (4, 3, 30, 10), (10, 5000, 40, 10), (201, 3, 30, 10)],
    3: [(1, 3, 30, 10), (3, 6, 40, 10), (9, 200, 40, 15), (14, 3, 30, 10), (102, 2, 40, 15)],
    4: [(1, 4, 30, 10), (2, 2, 60, 20), (13, 3, 50, 15), (202, 4, 40, 15), (11, 500, 40, 10)],
    5: [(1, 5, 30, 10), (3, 10, 50, 15), (4, 10, 50, 15), (7, 2, 60, 20), (203, 6, 50, 15)],
    6: [(1, 6, 30, 10), (9, 600, 60, 15), (2, 3, 80, 20), (103, 2, 60, 20), (8, 10, 60, 20), (205, 2, 60, 15)],
    7: [(1, 7, 50, 10), (3, 15, 80, 20), (104, 1, 100, 20), (204, 6, 80, 20), (10, 50000, 100, 20),
        (206, 1, 100, 20), (207, 1, 100, 20)],
}
# Point chests: (points, [(type, idx, grade, amount), ...]).
SEVEN_DAY_CHESTS = [
    (20, [(0, 0, 1, 50)]),
    (40, [(0, 1, 1, 2000)]),
    (70, [(0, 4, 1, 1), (0, 0, 1, 50)]),
    (100, [(4, 99, 1, 10)]),
    (140, [(0, 0, 1, 100), (0, 3, 1, 2)]),
    (180, [(0, 4, 1, 2)]),
    (230, [(0, 0, 1, 200), (4, 99, 1, 20)]),
    (300, [(3, 10001, 4, 1)]),
]

# ---------------------------------------------------------------- defines

DEFINES = {
    "character_hp": CHARACTER_HP,
    "character_atk": CHARACTER_ATK,
    "hp_hilling": HP_HEAL_PERCENT,
    "energy_max": 30,
    "energy_stage_use": 5,
    "energy_charge_time": 600,
    "energy_charge_value": 1,  # the away catch-up always adds 1 per interval
    "bomb_atk": 30,  # relics 202 and 112 lower it by 20 together: keep it above 20
    "energy_get_gem_price": 50,
    "energy_get_gem_value": 15,
    "energy_get_gem_dailycnt": 3,  # a new profile starts with 3 either way
    "energy_get_ads_value": 10,
    "energy_get_ads_dailycnt": 3,
    "refresh_pin_value": 2,
    "critical_pin_value": 2,
    "ads_shop_box1_cooltime": 4,
    "ads_shop_box2_cooltime": 24,
    "offline_open_chapter": 1,
    "offline_max_time": 43200,
    "quick_offline_open_chapter": 2,
    "quick_offline_cnt": 3,
    "quick_offline_energy_value": 10,
    "quick_offline_ads": 1,
    **{f"discount_percent_{p}": w for p, w in DISCOUNT_WEIGHTS.items()},
    "sevenday_open_chapter": 1,
    "first_buy_reward_equip": 104,
    "first_buy_reward_gem": 300,
    "first_buy_reward_gold": 10000,
}
TIMES = {"shop_s_pack": "2030-12-31-23-59-59"}
