#!/usr/bin/env python3
"""Writes content/weaponsettings/*.json and content/levels/*.json.

The JSON files are the source of truth and are committed; this script is how they were made, and
rerunning it rewrites them byte for byte. Change the tables here, run it, commit both.

Units: scene units (about a metre), seconds, degrees. The battle's formulas these numbers feed:
  drop(d)   = maxOffsetInTop * (d / maxDistance) ** (2 * bulletParametr), constant past maxDistance
  drift(d)  = sin(windAngle - yaw) * drop(d) / windKoff, to the right for a positive sine
  dial      = dialAngleTick degrees per click; gravity 0..20 clicks, wind 18 +- 18 clicks
  range     = 100 % of damage up to startKoffDamageDistance, falling linearly to
              koffDamageDistance * 100 % at endKoffDamageDistance
  recoil(t) = P * (1 - ((T - t) / T) ** (2 q)), rising while t < timeBottom, returning after
"""
import json
import math
import os

HERE = os.path.dirname(os.path.abspath(__file__))
BUNDLE = os.path.join(HERE, "weaponsettings")
LEVELS = os.path.join(HERE, "levels")


def r(value, digits=3):
    return round(float(value), digits)


def spread(first, last, count=7, digits=3):
    """count values from first to last, evenly."""
    return [r(first + (last - first) * i / (count - 1), digits) for i in range(count)]


# ---------------------------------------------------------------------------------------------
# Guns. One table per gun type; lists run over gun numbers 0..6 (gun 0 is the starter gun).
# Close range guns fight up to ~120 units, mid up to ~300, long range across 300..560 and more.

TYPES = [
    {  # gun type 0: close range, file prefix "1_"
        "names": ["Pika .22", "Marten .22", "Lynx CQ", "Badger CQ", "Wolverine CQ", "Jackal SD", "Viper SD"],
        "price": [1000, 2500, 5000, 9000, 15000, 24000, 36000],
        "unlockLevel": [1, 2, 4, 6, 9, 13, 17],
        "maxDistance": 400.0, "bulletParametr": [1.0] * 7,
        "maxOffsetInTop": spread(1.6, 1.0),
        "timePauseFire": spread(0.45, 0.25), "timeReload": spread(2.6, 2.0),
        "bulletNumber": [8, 10, 10, 12, 15, 15, 20],
        "sensitivity": 0.9, "smoothTouchSpeed": 0.6,
        "timeFireOffset": 0.35, "parametrMoveFire": spread(2.5, 1.9), "koffOffsetTop": 1.0,
        "offsetAirX": spread(0.35, 0.23), "speedAir": spread(0.5, 0.35),
        "startKoffDamageDistance": 60.0, "endKoffDamageDistance": spread(140, 170, digits=0),
        "koffDamageDistance": 0.4,
        "damage": [34, 38, 42, 46, 50, 55, 60], "damageRndRange": [4, 4, 5, 5, 5, 6, 6],
        "dialAngleTick": 0.05, "windKoff": spread(8.0, 10.0, digits=2),
        "maximumWear": [100, 110, 120, 130, 140, 150, 160],
        "distances": [25, 50, 75, 100, 125, 150],
        "caliber": "22",
        "none": {0: "MAGAZINE", 3: "STOCK"},
    },
    {  # gun type 1: mid range, file prefix "2_"
        "names": ["Fieldmark 7.62", "Harrier 7.62", "Longbow DMR", "Sentinel DMR", "Warden DMR",
                  "Hunter-M 7.62", "Falcon DMR"],
        "price": [1500, 4000, 7500, 13000, 21000, 32000, 48000],
        "unlockLevel": [1, 3, 5, 8, 11, 15, 19],
        "maxDistance": 700.0, "bulletParametr": [1.0] * 7,
        "maxOffsetInTop": spread(5.0, 3.8),
        "timePauseFire": spread(1.0, 0.7), "timeReload": spread(3.0, 2.5),
        "bulletNumber": [5, 5, 6, 8, 8, 10, 10],
        "sensitivity": 0.75, "smoothTouchSpeed": 0.5,
        "timeFireOffset": 0.45, "parametrMoveFire": spread(3.5, 2.7), "koffOffsetTop": 1.0,
        "offsetAirX": spread(0.25, 0.16), "speedAir": spread(0.35, 0.22),
        "startKoffDamageDistance": 150.0, "endKoffDamageDistance": spread(320, 380, digits=0),
        "koffDamageDistance": 0.5,
        "damage": [48, 52, 56, 61, 65, 70, 75], "damageRndRange": [5, 5, 6, 6, 7, 7, 8],
        "dialAngleTick": 0.05, "windKoff": spread(3.0, 4.0, digits=2),
        "maximumWear": [120, 130, 140, 150, 160, 170, 180],
        "distances": [50, 100, 150, 200, 250, 300, 350],
        "caliber": "762",
        "none": {1: "TRIGGER", 4: "MAGAZINE"},
    },
    {  # gun type 2: long range, file prefix "3_"
        "names": ["Anvil .50", "Bastion .50", "Citadel .50", "Tempest .338", "Glacier .338",
                  "Monolith .50", "Zenith .50"],
        "price": [2000, 5500, 10000, 17000, 28000, 42000, 60000],
        "unlockLevel": [1, 5, 7, 10, 13, 17, 21],
        "maxDistance": 1000.0, "bulletParametr": [1.1, 1.1, 1.1, 1.05, 1.05, 1.0, 1.0],
        "maxOffsetInTop": spread(16.0, 11.0),
        "timePauseFire": spread(2.0, 1.4), "timeReload": spread(4.0, 3.2),
        "bulletNumber": [4, 5, 5, 5, 6, 7, 8],
        "sensitivity": 0.6, "smoothTouchSpeed": 0.4,
        "timeFireOffset": 0.6, "parametrMoveFire": spread(5.0, 3.8), "koffOffsetTop": 1.0,
        "offsetAirX": spread(0.18, 0.10), "speedAir": spread(0.25, 0.14),
        "startKoffDamageDistance": 400.0, "endKoffDamageDistance": spread(800, 950, digits=0),
        "koffDamageDistance": 0.6,
        "damage": [70, 76, 82, 88, 95, 102, 110], "damageRndRange": [6, 6, 7, 8, 8, 9, 10],
        "dialAngleTick": 0.04, "windKoff": spread(2.0, 2.6, digits=2),
        "maximumWear": [150, 160, 175, 185, 200, 210, 220],
        "distances": [100, 200, 300, 400, 500, 600, 700, 800],
        "caliber": "50",
        "none": {0: "TRIGGER", 2: "MAGAZINE", 5: "STOCK"},
    },
]

LINES = ["STOCK", "TRIGGER", "MAGAZINE", "SCOPE", "BARREL"]
# What a line costs against the others (the scope and the barrel are the prized ones).
LINE_PRICE = {"STOCK": 0.8, "TRIGGER": 1.0, "MAGAZINE": 0.9, "SCOPE": 1.2, "BARREL": 1.2}

UPDATE_FIELDS = [
    ("flNone", bool), ("priceUpdate", int), ("maxDistance", int), ("timePauseFire", float),
    ("bulletNumber", int), ("maxOffsetInTop", float), ("bulletParametr", float), ("timeReload", float),
    ("sensitivity", float), ("smoothTouchSpeed", float), ("timeFireOffset", float),
    ("parametrMoveFire", float), ("koffOffsetTop", float), ("timeBottom", float), ("offsetAirX", float),
    ("offsetAirY", float), ("offsetAirMaxX", float), ("offsetAirMaxY", float), ("speedAir", float),
    ("speedAirKoff", float), ("speedAirAttenuation", float), ("startKoffDamageDistance", float),
    ("endKoffDamageDistance", float), ("koffDamageDistance", float), ("damage", float),
    ("damageRndRange", float), ("dialAngleTick", float), ("windKoff", float),
]


def drop(gun, d):
    if d >= gun["maxDistance"]:
        return gun["maxOffsetInTop"]
    return gun["maxOffsetInTop"] * (d / gun["maxDistance"]) ** (2 * gun["bulletParametr"])


def clicks(offset, d, tick):
    return int(round(math.degrees(math.atan2(offset, d)) / tick))


def tables(gun, distances):
    """The scope overlay's range tables: gravity clicks, and wind clicks for wind at 30, 60 and
    90 degrees across the line of fire. Line breaks are a backslash and an n, as the overlay wants."""
    tick, koff = gun["dialAngleTick"], gun["windKoff"]
    rows = [(d, drop(gun, d)) for d in distances]
    def column(title, cells):
        return "\\n".join([title] + cells)
    wind = [column("W%d" % a, [str(clicks(math.sin(math.radians(a)) * dr / koff, d, tick)) for d, dr in rows])
            for a in (30, 60, 90)]
    return {
        "tablePDA": column("Dist  Drop", ["%-5d %.2f" % (d, dr) for d, dr in rows]),
        "tableDist": column("Dist", [str(d) for d, _ in rows]),
        "tableGrav": column("Grav", [str(clicks(dr, d, tick)) for d, dr in rows]),
        "tableWind1": wind[0], "tableWind2": wind[1], "tableWind3": wind[2],
    }


def time_bottom(T, q):
    # The kick climbs until the curve is a little past half its height, then returns: the view
    # settles a touch above where it was, as a rifle does.
    return r(T * (1 - 0.5 ** (1 / (2 * q))) * 1.1, 3)


def make_gun(t, g):
    kind = TYPES[t]
    pick = lambda key: kind[key][g] if isinstance(kind[key], list) else kind[key]
    x = pick("offsetAirX")
    y = r(x * 0.75)
    max_y = r(y * 2.5)
    T, q = kind["timeFireOffset"], kind["koffOffsetTop"]
    gun = {
        "nameWeapon": kind["names"][g],
        "price": kind["price"][g],
        "maxDistance": kind["maxDistance"],
        "maxOffsetInTop": pick("maxOffsetInTop"),
        "bulletParametr": pick("bulletParametr"),
        "pathSprite": "gun_%d_%d" % (t + 1, g),
        "pathGrid": "grid_%d" % (t + 1),
        "audioFire": "fire_%d_%d" % (t + 1, g),
        "tablePDA": "",
        "pathPDA": "pda_%d" % (t + 1),
        "timePauseFire": pick("timePauseFire"),
        "timeReload": pick("timeReload"),
        "bulletNumber": pick("bulletNumber"),
        "sensitivity": kind["sensitivity"],
        "smoothTouchSpeed": kind["smoothTouchSpeed"],
        "timeFireOffset": T,
        "parametrMoveFire": pick("parametrMoveFire"),
        "koffOffsetTop": q,
        "timeBottom": time_bottom(T, q),
        "offsetAirX": x,
        "offsetAirY": y,
        "offsetAirMaxX": r(x * 2.5),
        "offsetAirMaxY": max_y,
        "speedAir": pick("speedAir"),
        "speedAirKoff": 2.0,
        # The sway settles back from its post-shot maximum in 1.5 seconds on both axes.
        "speedAirAttenuation": r((max_y - y) / 1.5),
        "startKoffDamageDistance": kind["startKoffDamageDistance"],
        "endKoffDamageDistance": pick("endKoffDamageDistance"),
        "koffDamageDistance": kind["koffDamageDistance"],
        "damage": float(pick("damage")),
        "damageRndRange": float(pick("damageRndRange")),
        "dialAngleTick": kind["dialAngleTick"],
        "windKoff": pick("windKoff"),
        "maximumWear": pick("maximumWear"),
        "unlockLevel": kind["unlockLevel"][g],
    }
    t_all = tables(gun, kind["distances"])
    gun["tablePDA"] = t_all["tablePDA"]
    for key in ("tableDist", "tableGrav", "tableWind1", "tableWind2", "tableWind3"):
        gun[key] = t_all[key]
    gun["UPDATE"] = make_update(gun, kind["none"].get(g))
    return gun


def line_values(gun, line, n):
    """Absolute values of one line at level n (1..3). The lines touch different figures, and none
    touches the ballistics, so the gun's range tables stay true whatever is bought."""
    if line == "STOCK":  # steadier: a smaller kick and less sway after a shot
        return {"parametrMoveFire": r(gun["parametrMoveFire"] * (1 - 0.08 * n)),
                "offsetAirMaxX": r(gun["offsetAirMaxX"] * (1 - 0.08 * n)),
                "offsetAirMaxY": r(gun["offsetAirMaxY"] * (1 - 0.08 * n))}
    if line == "TRIGGER":  # faster follow-up shots
        return {"timePauseFire": r(gun["timePauseFire"] * (1 - 0.07 * n))}
    if line == "MAGAZINE":  # more cartridges, quicker to change
        base = gun["bulletNumber"]
        return {"bulletNumber": base + max(n, int(math.ceil(base * 0.2 * n))),
                "timeReload": r(gun["timeReload"] * (1 - 0.06 * n))}
    if line == "SCOPE":  # a calmer reticle
        return {"speedAir": r(gun["speedAir"] * (1 - 0.08 * n)),
                "offsetAirX": r(gun["offsetAirX"] * (1 - 0.06 * n)),
                "offsetAirY": r(gun["offsetAirY"] * (1 - 0.06 * n))}
    if line == "BARREL":  # harder hitting, and farther before the damage falls off
        return {"damage": float(round(gun["damage"] * (1 + 0.06 * n))),
                "startKoffDamageDistance": r(gun["startKoffDamageDistance"] * (1 + 0.05 * n), 1),
                "endKoffDamageDistance": r(gun["endKoffDamageDistance"] * (1 + 0.05 * n), 1)}
    raise ValueError(line)


def line_price(gun, line, n):
    base = gun["price"] * LINE_PRICE[line]
    level1 = int(round(base * 0.15 / 50.0)) * 50
    level2 = int(round(base * 0.30 / 50.0)) * 50
    if n == 1:
        return max(level1, 100)
    if n == 2:
        return max(level2, 200)
    return int(math.ceil(level2 / 400.0)) + 3  # crystals


def empty_entry():
    return {name: (False if kind is bool else 0 if kind is int else 0.0) for name, kind in UPDATE_FIELDS}


def make_update(gun, none_line):
    update = {}
    for n in (1, 2, 3):
        level = {}
        for line in LINES:
            entry = empty_entry()
            if line == none_line:
                entry["flNone"] = n == 1
            else:
                entry["priceUpdate"] = line_price(gun, line, n)
                entry.update(line_values(gun, line, n))
            level[line] = entry
        update["LEVEL%d" % n] = level
    return update


# ---------------------------------------------------------------------------------------------
# Camouflages. 4, 5 and 6 are the ones the battle treats specially (reload time halved; no
# misfire or jam; the score table stays closed when the wearer is put out of play); the others
# change the look only. A price of 0 dollars means the price is in crystals.

CAMOS = [
    ("Standard", "Стандарт", 0, 0,
     "The issue uniform. Free and never runs out. Looks only: no effect in battle.",
     "Стандартная форма. Бесплатно и без ограничений. Только внешний вид: в бою ничего не меняет."),
    ("Woodland", "Лес", 800, 0,
     "Green and brown forest pattern. Looks only: no effect in battle.",
     "Зелёно-коричневый лесной узор. Только внешний вид: в бою ничего не меняет."),
    ("Desert", "Пустыня", 800, 0,
     "Sand and stone pattern. Looks only: no effect in battle.",
     "Узор песка и камня. Только внешний вид: в бою ничего не меняет."),
    ("Urban", "Город", 1200, 0,
     "Grey concrete pattern. Looks only: no effect in battle.",
     "Серый бетонный узор. Только внешний вид: в бою ничего не меняет."),
    ("Quickhand", "Быстрые руки", 0, 40,
     "Assault vest with spare magazines at hand: reloading takes half the time.",
     "Разгрузка с запасными магазинами под рукой: перезарядка вдвое быстрее."),
    ("Armorer", "Оружейник", 0, 50,
     "A gunsmith's care: your rifle never misfires or jams, however worn it is.",
     "Забота оружейника: винтовка не даёт осечек и не заклинивает, как бы ни была изношена."),
    ("Arctic", "Арктика", 1500, 0,
     "White winter pattern. When you are put out of play, the score table does not open: "
     "you keep your view of the field.",
     "Белый зимний узор. Когда вас выводят из игры, таблица счёта не открывается: "
     "поле боя остаётся перед глазами."),
    ("Night", "Ночь", 0, 25,
     "Black and dark blue night pattern. Looks only: no effect in battle.",
     "Чёрно-синий ночной узор. Только внешний вид: в бою ничего не меняет."),
]

# ---------------------------------------------------------------------------------------------
# Skills: 5 tiers of stealth, tactics and mechanics. A tier costs 1, 2, 3, 5, 7 points, so a line
# reaches levels 1..5 at 1, 3, 6, 11 and 18 points. Tactics and mechanics give what the battle
# applies: relocation wait 12, 12, 10, 10, 7 s by tactics level; misfire / jam clearing 4/6 s from
# 1 point, 3/5 s from 6, 2/4 s from 18. Stealth is the game server's: the scope glint and the
# shot sound other players see and hear drop to 85, 70, 55, 40, 25 percent by stealth level.

SKILL_COSTS = [1, 2, 3, 5, 7]
SKILLS = [
    ("Stealth I", "Скрытность I",
     "Your scope glint and shot sound reach other players at 85% strength.",
     "Блик прицела и звук выстрела доходят до других игроков на 85%."),
    ("Stealth II", "Скрытность II",
     "Your scope glint and shot sound reach other players at 70% strength.",
     "Блик прицела и звук выстрела доходят до других игроков на 70%."),
    ("Stealth III", "Скрытность III",
     "Your scope glint and shot sound reach other players at 55% strength.",
     "Блик прицела и звук выстрела доходят до других игроков на 55%."),
    ("Stealth IV", "Скрытность IV",
     "Your scope glint and shot sound reach other players at 40% strength.",
     "Блик прицела и звук выстрела доходят до других игроков на 40%."),
    ("Stealth V", "Скрытность V",
     "Your scope glint and shot sound reach other players at 25% strength.",
     "Блик прицела и звук выстрела доходят до других игроков на 25%."),
    ("Tactics I", "Тактика I",
     "You can change position again after 12 seconds instead of 15.",
     "Сменить позицию снова можно через 12 секунд вместо 15."),
    ("Tactics II", "Тактика II",
     "Prepares the next tier; the wait between position changes stays 12 seconds.",
     "Готовит следующий уровень; ожидание между сменами позиции остаётся 12 секунд."),
    ("Tactics III", "Тактика III",
     "You can change position again after 10 seconds.",
     "Сменить позицию снова можно через 10 секунд."),
    ("Tactics IV", "Тактика IV",
     "Prepares the next tier; the wait between position changes stays 10 seconds.",
     "Готовит следующий уровень; ожидание между сменами позиции остаётся 10 секунд."),
    ("Tactics V", "Тактика V",
     "You can change position again after 7 seconds.",
     "Сменить позицию снова можно через 7 секунд."),
    ("Mechanics I", "Механика I",
     "Clearing a misfire takes 4 seconds instead of 5; a jam still takes 6.",
     "Устранение осечки занимает 4 секунды вместо 5; заклинивание по-прежнему 6."),
    ("Mechanics II", "Механика II",
     "Prepares the next tier; a misfire takes 4 seconds, a jam 6.",
     "Готовит следующий уровень; осечка устраняется за 4 секунды, заклинивание за 6."),
    ("Mechanics III", "Механика III",
     "Clearing a misfire takes 3 seconds, a jam 5.",
     "Осечка устраняется за 3 секунды, заклинивание за 5."),
    ("Mechanics IV", "Механика IV",
     "Prepares the next tier; a misfire takes 3 seconds, a jam 5.",
     "Готовит следующий уровень; осечка устраняется за 3 секунды, заклинивание за 5."),
    ("Mechanics V", "Механика V",
     "Clearing a misfire takes 2 seconds, a jam 4.",
     "Осечка устраняется за 2 секунды, заклинивание за 4."),
]

# ---------------------------------------------------------------------------------------------
# Leagues and ranges, row 3 * league + range. Unlock levels rise with the league and the range;
# the other four columns are the servers' (experience factor, experience per battle and per
# kill, dollars per kill).

LEAGUE_UNLOCK = [[1, 3, 5], [8, 10, 12], [15, 18, 21]]
LEAGUE_REWARD = [  # kofXP, staticBonusXP, killBonusXP, dollarsForKill
    (1.0, 50.0, 25.0, 100), (1.25, 75.0, 35.0, 150), (1.5, 100.0, 50.0, 200)]
RANGE_KOF = [1.0, 1.1, 1.2]

# Exchange offers: crystals paid, dollars given; bigger offers give more per crystal.
OFFERS = [(10, 2000), (25, 5500), (50, 12000), (100, 26000), (250, 70000), (500, 150000)]

# Experience: level 2 at 100, each next level needs a little more. 60 thresholds make levels
# 2..61; the last is far above anything a season of play reaches.
def xp_thresholds(count=60):
    total, rows = 0, []
    for k in range(count):
        total += 100 + 60 * k + 4 * k * k
        rows.append({"XP": total, "LEVEL": k + 2})
    return rows


# ---------------------------------------------------------------------------------------------
# Firing positions: a ring around the field per level, each facing the middle, with a little
# variety in distance and height so no two duels are alike. All within +-300 units.

LEVEL_SHAPES = [
    # scene, positions, ring radius, radius jitter, height range
    ("Level_00", 10, 52.0, 6.0, 4.0),     # close: 30..110 units apart
    ("Level_01", 10, 135.0, 12.0, 12.0),  # mid: 80..290 units apart
    ("Level_02", 10, 265.0, 15.0, 30.0),  # long: 160..560 units apart
]
# Fixed pseudo-random offsets in [-1, 1], so the layouts never change by accident.
JITTER = [0.3, -0.8, 0.6, -0.1, 0.9, -0.5, 0.2, -0.9, 0.7, -0.3]
HEIGHT = [0.2, 0.7, 0.0, 1.0, 0.4, 0.9, 0.1, 0.6, 0.3, 0.8]


def make_level(name, count, radius, jitter, height):
    positions = []
    for i in range(count):
        angle = 2 * math.pi * i / count + 0.15 * JITTER[(i + 3) % len(JITTER)]
        rad = radius + jitter * JITTER[i % len(JITTER)]
        x, z = rad * math.sin(angle), rad * math.cos(angle)
        yaw = math.degrees(math.atan2(-x, -z)) % 360.0
        positions.append({"x": r(x, 2), "y": r(height * HEIGHT[i % len(HEIGHT)], 2), "z": r(z, 2),
                          "yaw": r(yaw, 1)})
    return {"level": name, "eyeHeight": 1.6, "positions": positions}


# ---------------------------------------------------------------------------------------------

def write(path, record):
    with open(path, "w", encoding="utf-8", newline="\n") as out:
        json.dump(record, out, ensure_ascii=False, indent=2)
        out.write("\n")


def main():
    os.makedirs(BUNDLE, exist_ok=True)
    os.makedirs(LEVELS, exist_ok=True)
    for t in range(3):
        for g in range(7):
            write(os.path.join(BUNDLE, "%d_%d.json" % (t + 1, g)), make_gun(t, g))
    for c, (name, name_ru, price, crystals, en, ru) in enumerate(CAMOS):
        write(os.path.join(BUNDLE, "camo_%d.json" % c),
              {"name": name, "nameRU": name_ru, "price": price, "priceCrystal": crystals,
               "descriptionEN": en, "descriptionRU": ru})
    write(os.path.join(BUNDLE, "skills.json"),
          {"SkillParameters": [{"name": n, "nameRU": nr, "description": d, "descriptionRU": dr,
                                "priceInfo": SKILL_COSTS[i % 5]}
                               for i, (n, nr, d, dr) in enumerate(SKILLS)]})
    rows = []
    for league in range(3):
        kof, static, kill, dollars = LEAGUE_REWARD[league]
        for rng in range(3):
            rows.append({"kofXP": r(kof * RANGE_KOF[rng]), "staticBonusXP": static,
                         "killBonusXP": kill, "dollarsForKill": dollars,
                         "unlockLevel": LEAGUE_UNLOCK[league][rng]})
    write(os.path.join(BUNDLE, "levelKofBonus.json"), {"LevelType": rows})
    write(os.path.join(BUNDLE, "priceCrystalUSD.json"),
          {"PriceCrystalUSD": [{"USD": usd, "Number": n} for n, usd in OFFERS]})
    write(os.path.join(BUNDLE, "LevelXP.json"), {"LevelXP": xp_thresholds()})
    for shape in LEVEL_SHAPES:
        write(os.path.join(LEVELS, shape[0] + ".json"), make_level(*shape))


if __name__ == "__main__":
    main()
