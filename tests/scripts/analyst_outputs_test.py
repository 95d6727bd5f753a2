#!/usr/bin/env python3
"""The scripted outputs as an analysis tool reads them: every CSV output through the csv
module and every JSON output through json, each checked against its documented columns and
types; then the bundled football seasons against the source matches they were made from.

Usage: analyst_outputs_test.py LEAGUESTATS FIXTURES
"""
import collections
import csv
import io
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import unicodedata

LEAGUESTATS, FIXTURES = sys.argv[1], sys.argv[2]
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
    return condition


def run(directory, *args):
    env = dict(os.environ, XDG_CONFIG_HOME=os.path.join(directory, ".config"), HOME=directory)
    done = subprocess.run([LEAGUESTATS, "-C", directory, *args], capture_output=True, env=env)
    if done.returncode != 0:
        raise SystemExit(f"leaguestats {' '.join(args)}: status {done.returncode}: "
                         f"{done.stderr.decode(errors='replace')}")
    return done.stdout


# Column types: int, float, str, bool ("true"/"false" in CSV), a set of words, and None after
# a type where a value may be missing (empty in CSV, null in JSON).
SEASON = re.compile(r"^\d{4}/\d{2}$")
RECORD = ["played", "won", "drawn", "lost", "goals_for", "goals_against", "points"]
MATCHES = ([("year", int), ("season", "season"), ("league", str), ("league_letter", str),
            ("round", str), ("order", int), ("home", str), ("away", str)] +
           [(f"{side}_{field}", kind) for side in ("home", "away")
            for field, kind in (("name", str), ("short_name", str), ("club", (str, None)),
                                ("letter", str))] +
           [("home_goals", int), ("away_goals", int), ("home_score", int), ("away_score", int),
            ("extra", bool), ("outcome", {"H", "D", "A"}), ("home_points", int),
            ("away_points", int)])
EXPORT_CSV = ([("year", int), ("season", "season"), ("league_letter", str),
               ("league_name", str), ("sport", {"football", "hockey"}), ("team_letter", str),
               ("name", str), ("short_name", str)] +
              [(f"{group}_{field}", int) for group in ("home", "away", "total")
               for field in RECORD] +
              [("form", "form"), ("rank", (int, None)), ("percentage", (float, None)),
               ("club", (str, None)), ("position", int), ("goal_difference", int)])
HISTORY = ([("year", int), ("season", "season"), ("league", str), ("position", int),
            ("teams", int)] + [(field, int) for field in RECORD] +
           [("name", str), ("short_name", str), ("club", (str, None))])
HISTORY_TOTALS = ([("seasons", int)] + [(field, int) for field in RECORD] +
                  [("name", str), ("short_name", str), ("club", (str, None))])
H2H = ([("year", int), ("season", "season"), ("league", str), ("round", str), ("home", str),
        ("away", str), ("home_goals", int), ("away_goals", int), ("extra", bool)] +
       [(f"{side}_{field}", kind) for side in ("home", "away")
        for field, kind in (("name", str), ("short_name", str), ("club", (str, None)))])
H2H_SUMMARY = ([("split", {"all", "home", "away"}), ("team", str), ("opponent", str)] +
               [(field, int) for field in ("matches", "won", "drawn", "lost", "goals_for",
                                           "goals_against", "points", "opponent_points")])


def csv_value_ok(text, kind):
    if isinstance(kind, tuple):
        return text == "" or csv_value_ok(text, kind[0])
    if kind is int:
        return re.fullmatch(r"-?\d+", text) is not None
    if kind is float:
        return re.fullmatch(r"-?\d+(\.\d+)?", text) is not None
    if kind is bool:
        return text in ("true", "false")
    if kind == "season":
        return SEASON.match(text) is not None
    if kind == "form":
        return re.fullmatch(r"[WDL]*", text) is not None
    if isinstance(kind, set):
        return text in kind
    return text != ""


def json_value_ok(value, kind):
    if isinstance(kind, tuple):
        return value is None or json_value_ok(value, kind[0])
    if kind is int:
        return isinstance(value, int) and not isinstance(value, bool)
    if kind is float:
        return isinstance(value, (int, float)) and not isinstance(value, bool)
    if kind is bool:
        return isinstance(value, bool)
    if kind == "season":
        return isinstance(value, str) and SEASON.match(value) is not None
    if kind == "form":
        return isinstance(value, str) and re.fullmatch(r"[WDL]*", value) is not None
    if isinstance(kind, set):
        return value in kind
    return isinstance(value, str) and value != ""


def read_csv_blocks(data, what, bom=False):
    """The blocks of a CSV output (separated by an empty row), each a list of dicts."""
    text = data.decode("utf-8-sig" if bom else "utf-8")
    check(not text.startswith("\ufeff") or bom, f"{what}: a byte order mark unasked")
    check("\n" not in text.replace("\r\n", ""), f"{what}: a line end other than CR LF")
    blocks, rows = [], []
    for row in csv.reader(io.StringIO(text, newline="")):
        if row:
            rows.append(row)
        else:
            blocks.append(rows)
            rows = []
    blocks.append(rows)
    return [[dict(zip(b[0], r)) for r in b[1:]] if b else [] for b in blocks], \
           [b[0] if b else [] for b in blocks]


def check_csv(data, what, schemas, bom=False):
    blocks, headers = read_csv_blocks(data, what, bom)
    check(len(blocks) == len(schemas), f"{what}: {len(blocks)} blocks, not {len(schemas)}")
    for rows, header, schema in zip(blocks, headers, schemas):
        check(header == [name for name, _ in schema], f"{what}: columns {header}")
        check(len(rows) > 0, f"{what}: no rows")
        for row in rows:
            for name, kind in schema:
                if not check(csv_value_ok(row.get(name, ""), kind),
                             f"{what}: {name}={row.get(name)!r} in {row}"):
                    return blocks
    return blocks


def check_json_items(items, what, schema):
    check(len(items) > 0, f"{what}: no items")
    for item in items:
        check(list(item) == [name for name, _ in schema] or
              set(item) >= {name for name, _ in schema}, f"{what}: keys {list(item)}")
        for name, kind in schema:
            if not check(json_value_ok(item.get(name), kind), f"{what}: {name}={item.get(name)!r}"):
                return


def fold(name):
    text = unicodedata.normalize("NFKD", name.lower())
    return [t for t in re.split(r"[^a-z0-9]+", "".join(c for c in text if c.isascii())) if t]


def pair_names(season_names, source_names):
    """Each season name's source name: the one sharing most of its words (a word of the season
    may be cut, "Wand." for "Wanderers"); None when that does not pair them one to one."""
    scores = []
    for s in season_names:
        for o in source_names:
            words = fold(o)
            score = sum(len(t) * (2 if t in words else 1) for t in fold(s)
                        if any(w.startswith(t) for w in words))
            scores.append((score, s, o))
    paired, used = {}, set()
    for score, s, o in sorted(scores, reverse=True):
        if score > 0 and s not in paired and o not in used:
            paired[s] = o
            used.add(o)
    return paired if len(paired) == len(season_names) == len(source_names) else None


def table(rows):
    """name -> [won, drawn, lost, goals for, goals against] from (home, away, hg, ag) rows."""
    teams = collections.defaultdict(lambda: [0, 0, 0, 0, 0])
    for home, away, hg, ag in rows:
        for team, gf, ga in ((home, hg, ag), (away, ag, hg)):
            t = teams[team]
            t[0 if gf > ga else 1 if gf == ga else 2] += 1
            t[3] += gf
            t[4] += ga
    return teams


SOURCE_OF_LEAGUE = ["en.1", "en.2", "de.1", "de.2", "es.1", "it.1", "fr.1", "nl.1", "pt.1",
                    "at.1"]


def main():
    work = tempfile.mkdtemp(prefix="lsanalyst-")
    try:
        for name in sorted(os.listdir(os.path.join(FIXTURES, "examples", "football"))):
            shutil.copy(os.path.join(FIXTURES, "examples", "football", name), work)
        years = [2022, 2023, 2024]

        # Every output, every format: columns and types.
        matches_csv = check_csv(run(work, "matches", "--all"), "matches csv", [MATCHES])[0]
        check_json_items(json.loads(run(work, "matches", "--all", "--format", "json"))["matches"],
                         "matches json", MATCHES)
        check_csv(run(work, "matches", "--bom", "--points", "3-1-0"), "matches csv --bom",
                  [MATCHES], bom=True)
        for year in years:
            check_csv(run(work, "export", "--year", str(year), "--format", "csv"),
                      f"export {year} csv", [EXPORT_CSV])
        check_csv(run(work, "export", "--format", "csv", "--bom"), "export csv --bom",
                  [EXPORT_CSV], bom=True)
        for team in ("Dortmund", "Arsenal"):
            check_csv(run(work, "history", team, "--format", "csv"), "history csv", [HISTORY])
            check_csv(run(work, "history", team, "--format", "csv", "--totals", "--points",
                          "3-1-0"), "history csv --totals", [HISTORY, HISTORY_TOTALS])
            doc = json.loads(run(work, "history", team, "--format", "json"))
            check_json_items(doc["seasons"], "history json", HISTORY)
            check_json_items([doc["total"]], "history json total", [(f, int) for f in RECORD])
            check(doc["points_rule"] is None, "history json: points_rule")
        check_csv(run(work, "h2h", "Dortmund", "Bayern", "--format", "csv"), "h2h csv", [H2H])
        check_csv(run(work, "h2h", "Dortmund", "Bayern", "--format", "csv", "--summary", "--bom"),
                  "h2h csv --summary", [H2H, H2H_SUMMARY], bom=True)
        doc = json.loads(run(work, "h2h", "Dortmund", "Bayern", "--format", "json",
                             "--points", "3-1-0"))
        check(doc["points_rule"] == "3-1-0", "h2h json: points_rule")
        check_json_items(doc["matches"], "h2h json", H2H)
        for split in (doc["summary"], doc["summary"]["home"], doc["summary"]["away"]):
            check(all(isinstance(split[k], int) for k in ("matches", "drawn")) and
                  all(len(split[k]) == 2 for k in ("won", "goals", "points")), "h2h summary")

        exports = {y: json.loads(run(work, "export", "--year", str(y))) for y in years}
        three = {y: json.loads(run(work, "export", "--year", str(y), "--points", "3-1-0"))
                 for y in years}
        for y in years:
            check_json_items([t for l in exports[y]["leagues"] for t in l["teams"]],
                             f"export {y} json",
                             [("letter", str), ("name", str), ("short_name", str),
                              ("club", (str, None)), ("position", int),
                              ("goal_difference", int), ("form", "form"),
                              ("rank", (int, None)), ("percentage", (float, None))])
            check(exports[y]["points_rule"] is None and three[y]["points_rule"] == "3-1-0",
                  f"export {y}: points_rule")

        # The rows of `matches` summed per team are export's records.
        sums = collections.defaultdict(lambda: [0] * 7)
        for r in matches_csv:
            for side, other in (("home", "away"), ("away", "home")):
                s = sums[(int(r["year"]), r["league_letter"], r[f"{side}_letter"])]
                gf, ga = int(r[f"{side}_goals"]), int(r[f"{other}_goals"])
                won = (r["outcome"] == "H") == (side == "home") and r["outcome"] != "D"
                s[0] += 1
                s[1 if won else 2 if r["outcome"] == "D" else 3] += 1
                s[4] += gf
                s[5] += ga
                s[6] += int(r[f"{side}_points"])
        teams_checked = 0
        for y in years:
            for league in exports[y]["leagues"]:
                for team in league["teams"]:
                    t = team["total"]
                    want = [t[f] for f in RECORD]
                    got = sums[(y, league["letter"], team["letter"])]
                    check(got == want, f"{y} {league['name']} {team['name']}: {got} != {want}")
                    teams_checked += 1

        # Match for match with the sources, teams paired by their names.
        source = collections.defaultdict(list)
        with open(os.path.join(FIXTURES, "sources", "openfootball-matches.tsv"),
                  encoding="utf-8", newline="") as f:
            for row in csv.DictReader(f, delimiter="\t"):
                if row["round"].startswith("Matchday "):
                    source[(int(row["season"][:4]) + 1, row["source"])].append(row)
        ours = collections.defaultdict(list)
        for r in matches_csv:
            ours[(int(r["year"]), SOURCE_OF_LEAGUE[ord(r["league_letter"]) - ord("a")])].append(r)
        agreed = rounds_agreed = positions = 0
        for key in sorted(source):
            mine, theirs = ours[key], source[key]
            names = pair_names(sorted({r["home_name"] for r in mine} | {r["away_name"] for r in mine}),
                               sorted({r["team1"] for r in theirs} | {r["team2"] for r in theirs}))
            if not check(names is not None, f"{key}: teams not paired by name"):
                continue
            mine_set = collections.Counter(
                (names[r["home_name"]], names[r["away_name"]], int(r["home_goals"]),
                 int(r["away_goals"])) for r in mine)
            theirs_set = collections.Counter(
                (r["team1"], r["team2"], int(r["ft1"]), int(r["ft2"])) for r in theirs)
            check(mine_set == theirs_set,
                  f"{key}: {sum((mine_set - theirs_set).values())} rows not in the source, "
                  f"{sum((theirs_set - mine_set).values())} source rows missing")
            agreed += sum((mine_set & theirs_set).values())
            round_of = {(r["team1"], r["team2"]): int(r["round"].split()[1]) for r in theirs}
            rounds_agreed += sum(round_of.get((names[r["home_name"]], names[r["away_name"]]))
                                 == int(r["round"]) for r in mine)

            # With three points a win, export's positions are the source's final table.
            y, src = key
            letter = chr(ord("a") + SOURCE_OF_LEAGUE.index(src))
            league = next(l for l in three[y]["leagues"] if l["letter"] == letter)
            computed = table((r["team1"], r["team2"], int(r["ft1"]), int(r["ft2"])) for r in theirs)
            keys = {n: (3 * w + d, gf - ga, gf) for n, (w, d, l, gf, ga) in computed.items()}
            by_position = sorted(league["teams"], key=lambda t: t["position"])
            expected = sorted(keys, key=lambda n: keys[n], reverse=True)
            for place, (team, wanted) in enumerate(zip(by_position, expected), 1):
                got = keys[names[team["name"]]]
                check(team["position"] == place and got == keys[wanted] and
                      (names[team["name"]] == wanted or
                       sum(k == keys[wanted] for k in keys.values()) > 1),
                      f"{y} {league['name']} position {place}: {team['name']} {got}, "
                      f"the source's table has {wanted} {keys[wanted]}")
                check(team["total"]["points"] == got[0], f"{y} {team['name']}: points")
                positions += 1
        print(f"{len(matches_csv)} matches, {agreed} agree with the source, "
              f"{rounds_agreed} in the source's round; {teams_checked} team records summed; "
              f"{positions} positions by 3-1-0 as the source's tables in {len(source)} leagues")
    finally:
        shutil.rmtree(work, ignore_errors=True)
    for message in failures[:30]:
        print("FAIL:", message)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
