#!/usr/bin/env python3
"""Rough Monte-Carlo of chapter runs over the generated tables (a balance check).

It follows the battle rules closely where they decide who wins (targeting, monster
moves, attack countdowns, reload turns, bombs, heal and ball choices, roads) and
abstracts the board: each shot hits a random number of pegs that shrinks as pegs
break and recovers when a refresh peg is hit.

Usage: tools/content/simulate.py [--runs N] [--chapter C] [--atk A] [--hp H] [--hits H] [--seed S]
With no --atk/--hp the chapter's expected gear profile (GEAR below) is used;
chapter 1 expects none (the first run).
"""

import argparse
import json
import os
import random

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))

BOARD_PEGS = 50  # normal pegs on a board
BOARD_BOMBS = 5
AIM_ACCURACY = 0.75  # chance the road ball lands in the exit the player aims for
FRESH_HITS = 10  # mean pegs hit by a shot on a full board (falls to 2 on an empty one)


def load(name):
    with open(os.path.join(ROOT, "assets", "Data", name + ".json"), encoding="utf-8") as f:
        return json.load(f)


def ints(row, *cols):
    return [int(row[c]) for c in cols]


class Tables:
    def __init__(self):
        self.define = {r["idx"]: float(r["value"]) for r in load("Define")}
        self.monsters = {int(r["idx"]): r for r in load("Monster")}
        self.groups = {}
        for r in load("MonsterGroup"):
            self.groups.setdefault(int(r["stage"]), []).append((int(r["monster_idx"]), int(r["position"])))
        self.stages = {}
        self.first_stage = {}
        for r in load("Stage"):
            ch = int(r["chapter"])
            self.stages[(ch, int(r["stage"]))] = r
            self.first_stage.setdefault(ch, int(r["stage"]))
        self.balls = [r for r in load("Ball")]
        self.ball = {int(r["idx"]): r for r in self.balls}
        self.relics = [r for r in load("Relic")]


class Monster:
    def __init__(self, row, slot):
        self.row = row
        self.sky = int(row["pos_type"]) != 1
        self.slot = slot
        self.hp = int(row["monster_hp"])
        self.move_turn = int(row["move_turn"])
        self.atk_turn = int(row["atk_turn"])
        self.freeze = 0
        self.trap = 0
        self.blind = 0

    @property
    def alive(self):
        return self.slot > 0 and self.hp > 0


class Run:
    def __init__(self, t, rng, chapter, bonus_atk, bonus_hp, verbose=False):
        self.t, self.rng, self.chapter = t, rng, chapter
        self.max_hp = int(t.define["character_hp"]) + bonus_hp
        self.hp = self.max_hp
        self.atk = int(t.define["character_atk"]) + bonus_atk
        self.balls = [[1, 1], [1, 1], [2, 1]]
        self.relics = {}
        self.gold = self.exp = 0
        self.verbose = verbose
        self.stages_cleared = 0

    # -- relic helpers
    def rv(self, idx):
        return self.relics.get(idx, 0)

    def ball_atk(self, kind, level, crit):
        row = self.t.ball[kind]
        v = int(row[f"cri_{level}" if crit else f"atk_{level}"])
        v += self.rv(103 if crit else 102) + self.rv(207)
        return v

    def heal(self, amount):
        self.hp = min(self.max_hp, self.hp + max(0, amount))

    def hurt(self, dmg, state):
        if state["dodge"] > 0:
            state["dodge"] -= 1
            return
        if state["reload"] and 113 in self.relics:
            return
        absorbed = min(state["shield"], dmg)
        state["shield"] -= absorbed
        self.hp -= dmg - absorbed

    # -- one stage
    def play_stage(self, stage_row):
        t, rng = self.t, self.rng
        mons = [Monster(t.monsters[i], pos) for i, pos in t.groups[int(stage_row["stage"])]]
        state = {"shield": self.rv(105) * self.max_hp // 100, "dodge": self.rv(111), "reload": False}
        pegs_on, bombs_left, bombs_armed = BOARD_PEGS, BOARD_BOMBS, 0
        queue = [b[:] for b in self.balls]
        rng.shuffle(queue)
        turns = 0
        while True:
            turns += 1
            if turns > 200:
                return False
            kind, level = queue.pop(0)
            # the shot
            mean = 2 + (FRESH_HITS - 2) * pegs_on / BOARD_PEGS
            hits = max(0, min(pegs_on, round(rng.gauss(mean, mean * 0.35))))
            p_crit = 1 - (1 - 2 / max(pegs_on, 2)) ** hits
            crit = rng.random() < p_crit
            p_refresh = 1 - (1 - 2 / max(pegs_on, 2)) ** hits
            pegs_on -= hits
            if rng.random() < p_refresh:
                pegs_on = BOARD_PEGS
            bomb_hits = sum(1 for _ in range(hits) if rng.random() < 0.08 * (bombs_left > 0))
            exploded = 0
            for _ in range(bomb_hits):
                if bombs_armed > 0:
                    bombs_armed -= 1
                    bombs_left -= 1
                    exploded += 1
                elif bombs_left - bombs_armed > 0:
                    bombs_armed += 1
            if self.rv(110):
                exploded += bombs_armed
                bombs_left -= bombs_armed
                bombs_armed = 0
            # bombs
            bomb = int(t.define["bomb_atk"]) + self.rv(104) + self.rv(204)
            for _ in range(exploded):
                for m in mons:
                    if m.alive:
                        m.hp -= bomb
            # self-cost
            ab = [int(self.t.ball[kind][f"abil_value_{n}"]) for n in (1, 2, 3)][level - 1]
            if kind in (6, 8):
                self.hp -= ab * self.max_hp // 100
                if self.hp <= 0:
                    return False
            dmg = self.ball_atk(kind, level, crit) * hits + self.atk
            alive = [m for m in mons if m.alive]
            if kind == 13:
                self.heal(self.ball_atk(kind, level, crit) * hits)
            elif alive and dmg > 0:
                if kind == 10:
                    alive = [m for m in alive if not m.sky] or []
                if alive:
                    target = min(alive, key=lambda m: (m.slot, m.sky))
                    victims = [target]
                    pierce = {3: ab, 10: 10, 15: 1 if level == 1 else 2}.get(kind, 0)
                    if kind == 11 and level >= 3:
                        pierce = 10
                    if 203 in self.relics and pierce == 0:
                        pierce = 10
                    if not target.sky and pierce:
                        behind = sorted((m for m in mons if m.alive and not m.sky and m.slot > target.slot),
                                        key=lambda m: m.slot)
                        victims += behind[:pierce]
                    carry = kind in (11,) and level >= 3 or (203 in self.relics and kind not in (3, 10, 15))
                    left = dmg
                    for v in victims:
                        hit = left if carry else dmg
                        before = v.hp
                        v.hp -= hit
                        if kind == 8:
                            self.heal(min(hit, before))
                        if kind == 5 and not v.sky and (level >= 2 or crit):
                            v.freeze += ab
                        if kind == 11 and not v.sky:
                            v.trap += ab
                        if carry:
                            left -= before
                            if left < 1:
                                break
            for m in mons:
                if m.slot > 0 and m.hp <= 0:
                    self.gold += int(m.row["kill_coin"])
                    self.exp += int(m.row["kill_exp"])
                    m.slot = -1
            self.monster_phase(mons, state)
            if self.hp <= 0:
                return False
            if not any(m.slot >= 0 for m in mons):
                return True
            # next turn
            for m in mons:
                m.freeze = max(0, m.freeze - 1)
                m.trap = max(0, m.trap - 1)
            if not queue:
                queue = [b[:] for b in self.balls]
                rng.shuffle(queue)
                if 114 in self.relics:
                    self.heal(self.rv(114) * self.max_hp // 100)
                state["reload"] = True
                self.monster_phase(mons, state)
                state["reload"] = False
                if self.hp <= 0:
                    return False
                if not any(m.slot >= 0 for m in mons):
                    return True
                for m in mons:
                    m.freeze = max(0, m.freeze - 1)
                    m.trap = max(0, m.trap - 1)

    def monster_phase(self, mons, state):
        ready = [m for m in mons if m.alive and m.freeze == 0]
        ready.sort(key=lambda m: (m.slot, m.sky))
        for m in ready:
            if self.hp <= 0 or not m.alive:
                continue
            row = m.row
            in_range = int(row["atk_boundary"]) >= m.slot
            if m.slot > 1:
                self.move(m, mons)
            if in_range:
                m.atk_turn -= 1
                if m.atk_turn <= 0:
                    m.atk_turn = int(row["atk_turn"])
                    if not (m.blind > 0 and self.rng.randint(1, 100) < m.blind):
                        self.hurt(int(row["monster_atk"]), state)
        for sky in (False, True):
            if not any(m.slot == 6 and m.sky == sky for m in mons):
                queued = [m for m in mons if m.slot == 0 and m.sky == sky]
                if queued:
                    queued[0].slot = 6

    def move(self, m, mons):
        m.move_turn -= 1
        if m.move_turn > 0 or m.trap > 0:
            return
        m.move_turn = int(m.row["move_turn"])
        taken = {o.slot for o in mons if o is not m and o.sky == m.sky and o.slot > 0}
        step = int(m.row["move_value"])
        if step <= 0:
            return
        for cand in range(m.slot - step, m.slot):
            cand = max(1, cand)
            if cand not in taken:
                m.slot = cand
                return
        if m.slot > 2 and m.slot - 2 not in taken:
            m.slot -= 2

    # -- between stages
    def choose_reward(self, select):
        heal = int(self.t.define["hp_hilling"]) * self.max_hp // 100
        if self.hp < self.max_hp * 0.5:
            self.heal(heal)
            return
        if select == 1:
            cands = [b for b in self.t.balls[1:] if int(b["chapter_limit"]) <= self.chapter]
            offer = []
            for _ in range(3):
                total = sum(int(b["ratio"]) for b in cands)
                if total < 1:
                    break
                r = self.rng.randint(1, total)
                acc = 0
                for b in cands:
                    acc += int(b["ratio"])
                    if acc >= r:
                        offer.append(b)
                        cands.remove(b)
                        break
            if offer:
                best = max(offer, key=lambda b: int(b["atk_1"]) + int(b["cri_1"]) * 0.4)
                self.balls.append([int(best["idx"]), 1])
        else:
            up = [b for b in self.balls if b[1] < 3]
            if up:
                b = max(up, key=lambda b: int(self.t.ball[b[0]][f"atk_{b[1] + 1}"]))
                b[1] += 1
            elif self.hp < self.max_hp:
                self.heal(heal)

    def choose_relic(self):
        cands = [r for r in self.t.relics if int(r["idx"]) not in self.relics]
        if not cands:
            return
        r = self.rng.choice(cands[:])
        idx, value = int(r["idx"]), int(r["value"])
        self.relics[idx] = value
        if idx == 101:
            self.max_hp += value
            self.hp += value

    def take_road(self, stage_row):
        relic_taken = False
        roads = [stage_row["road_1"], stage_row["road_2"], stage_row["road_3"]]
        stage_roads = [i for i, r in enumerate(roads) if r.startswith("stage_")]
        for _ in range(20):
            if "relic" in roads and not relic_taken and self.rng.random() < 0.5:
                want = roads.index("relic")
            elif self.hp > self.max_hp * 0.7 and len(stage_roads) > 1:
                want = stage_roads[1]
            else:
                want = stage_roads[0]
            got = want if self.rng.random() < AIM_ACCURACY else self.rng.randrange(3)
            road = roads[got]
            if road == "relic" and not relic_taken:
                relic_taken = True
                self.choose_relic()
            elif road in ("fire", "relic"):
                if 108 not in self.relics:
                    self.hp -= 5
                if self.hp <= 0:
                    return None
            else:
                return int(road[len("stage_"):])
        return int(roads[stage_roads[0]][len("stage_"):])

    def play(self):
        stage = self.t.first_stage[self.chapter]
        while True:
            row = self.t.stages[(self.chapter, stage)]
            if not self.play_stage(row):
                return False, row
            self.stages_cleared += 1
            if int(row["name"]) == 999:
                return True, row
            self.choose_reward(int(row["clear_reward_select"]))
            if row["clear_reward_relic"]:
                self.choose_relic()
            nxt = self.take_road(row)
            if nxt is None:
                return False, row
            stage = nxt


# Expected equipment + skill bonus (attack, HP) of a player who first tries each chapter.
GEAR = {1: (0, 0), 2: (20, 100), 3: (60, 250), 4: (130, 550), 5: (260, 1050)}


def simulate(t, chapter, atk, hp, runs, seed):
    rng = random.Random(seed)
    wins, hp_left, gold, exp, stages = 0, [], [], [], {}
    for _ in range(runs):
        run = Run(t, rng, chapter, atk, hp)
        won, row = run.play()
        gold.append(run.gold)
        exp.append(run.exp)
        if won:
            wins += 1
            hp_left.append(run.hp / run.max_hp)
        else:
            stages[int(row["name"])] = stages.get(int(row["name"]), 0) + 1
    print(f"chapter {chapter}, +{atk} atk, +{hp} hp: cleared {100 * wins / runs:.1f}% of {runs} runs")
    if hp_left:
        print(f"  HP left on clear: mean {100 * sum(hp_left) / len(hp_left):.0f}%")
    print(f"  run gold mean {sum(gold) / runs:.0f} (min {min(gold)}), run exp mean {sum(exp) / runs:.0f}")
    if stages:
        print("  defeats by stage number: " + ", ".join(f"{k}: {v}" for k, v in sorted(stages.items())))
    return wins / runs


def main():
    global FRESH_HITS
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--runs", type=int, default=2000)
    ap.add_argument("--chapter", type=int, default=1)
    ap.add_argument("--atk", type=int, default=None, help="attack from equipment and skills")
    ap.add_argument("--hp", type=int, default=None, help="HP from equipment and skills")
    ap.add_argument("--hits", type=float, default=FRESH_HITS, help="mean pegs hit on a full board")
    ap.add_argument("--seed", type=int, default=1)
    ap.add_argument("--all", action="store_true", help="every chapter with its gear profile")
    args = ap.parse_args()
    FRESH_HITS = args.hits
    t = Tables()
    for chapter in (sorted(GEAR) if args.all else [args.chapter]):
        atk = GEAR[chapter][0] if args.atk is None else args.atk
        hp = GEAR[chapter][1] if args.hp is None else args.hp
        simulate(t, chapter, atk, hp, args.runs, args.seed)


if __name__ == "__main__":
    main()
