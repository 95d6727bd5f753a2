#!/usr/bin/env python3
"""The market in `odds --backtest`, worked out apart from the program: the seasons are imported
with leaguestats, then the market's probabilities are read straight from the downloads (the
average price over many bookmakers where the file has one, else the mean price of the bookmakers
the match has; the margin taken out in proportion) and scored with the ranked probability score;
the market's over/under 2.5 goals likewise, scored with the Brier score and the log loss.
Each season's figures must equal the backtest's. Every bet of the value test is then checked by
hand against the download: its price, the rule that chose it, and its profit.

Usage: market_reference.py LEAGUESTATS FIXTURES_DIR"""
import csv
import json
import math
import os
import subprocess
import sys
import tempfile

BOOKMAKERS = ["PS", "P", "B365", "WH", "LB", "IW", "BW", "VC", "GB", "SB", "SJ", "SO", "SY", "BS"]
FILES = ["E0_2001-02.csv", "E0_2005-06.csv", "E0_2006-07.csv"]


def price(row, code):
    try:
        value = float(row.get(code) or "")
    except ValueError:
        return None
    return value if value > 1 else None


def triple(row, prefix):
    prices = [price(row, prefix + o) for o in "HDA"]
    return prices if all(prices) else None


def market(row):
    for prefix in ("PSC", "AvgC", "B365C", "Avg", "BbAv"):
        found = triple(row, prefix)
        if found:
            return found
    books = [t for t in (triple(row, b) for b in BOOKMAKERS) if t]
    if not books:
        return None
    return [sum(b[k] for b in books) / len(books) for k in range(3)]


def over_under(row):
    """The market's chance of over 2.5 goals, margin taken out in proportion, or None."""
    for prefix in ("PC", "AvgC", "B365C", "Avg", "BbAv"):
        over, under = price(row, prefix + ">2.5"), price(row, prefix + "<2.5")
        if over and under:
            return (1 / over) / (1 / over + 1 / under)
    books = [(price(row, b + ">2.5"), price(row, b + "<2.5")) for b in BOOKMAKERS]
    books = [b for b in books if b[0] and b[1]]
    if not books:
        return None
    over = sum(b[0] for b in books) / len(books)
    under = sum(b[1] for b in books) / len(books)
    return (1 / over) / (1 / over + 1 / under)


def rps(p, outcome):
    o = [0.0, 0.0, 0.0]
    o[outcome] = 1.0
    first = p[0] - o[0]
    second = p[0] + p[1] - o[0] - o[1]
    return (first * first + second * second) / 2


def day_of(text):
    d, m, y = text.split("/")
    y = int(y)
    y = y + (1900 if y >= 69 else 2000) if y < 100 else y
    return "%04d-%02d-%02d" % (y, int(m), int(d))


def main():
    program, fixtures = sys.argv[1], sys.argv[2]
    failures = []
    with tempfile.TemporaryDirectory() as work:
        for name in FILES:
            subprocess.run([program, "import", os.path.join(fixtures, name)], cwd=work,
                           check=True, capture_output=True)
        run = subprocess.run([program, "odds", "--backtest", "--format", "json"], cwd=work,
                             check=True, capture_output=True, text=True)
        got = json.loads(run.stdout)["market"]

    by_date = {}
    mine = {}
    checked_totals = 0
    for name in FILES:
        with open(os.path.join(fixtures, name), encoding="latin-1", newline="") as f:
            rows = [r for r in csv.DictReader(f) if r.get("FTHG")]
        year = max(int(day_of(r["Date"])[:4]) for r in rows)
        total = 0.0
        totals = []  # (Brier, log loss) of the market's over 2.5 per priced match
        for r in rows:
            hg, ag = int(r["FTHG"]), int(r["FTAG"])
            outcome = 0 if hg > ag else 1 if hg == ag else 2
            by_date.setdefault(day_of(r["Date"]), []).append((r, hg, ag, outcome))
            prices = market(r)
            implied = [1 / x for x in prices]
            booked = sum(implied)
            total += rps([x / booked for x in implied], outcome)
            over = over_under(r)
            if over is not None:
                happened = 1.0 if hg + ag > 2 else 0.0
                totals.append(((over - happened) ** 2,
                               -math.log(over if happened else 1 - over)))
        mine[year] = (len(rows), total / len(rows), totals)

    for season in got["seasons"]:
        count, figure, totals = mine[season["year"]]
        theirs = season["market"]
        if theirs["forecasts"] != count or abs(theirs["rps"] - figure) > 1e-9:
            failures.append("%d: the backtest's market RPS %.6f of %d matches, the files' %.6f "
                            "of %d" % (season["year"], theirs["rps"], theirs["forecasts"],
                                       figure, count))
        over = season.get("over_2_5", {}).get("market")
        if not totals:
            if over is not None:
                failures.append("%d: an over/under market where the file has none"
                                % season["year"])
            continue
        brier = sum(t[0] for t in totals) / len(totals)
        log_loss = sum(t[1] for t in totals) / len(totals)
        if over is None or over["forecasts"] != len(totals) or \
                abs(over["brier"] - brier) > 1e-9 or abs(over["log_loss"] - log_loss) > 1e-9:
            failures.append("%d: the backtest's over 2.5 market %s, the files' %d matches, Brier "
                            "%.6f, log loss %.6f" % (season["year"], over, len(totals), brier,
                                                     log_loss))
        else:
            checked_totals += 1
    if len(got["seasons"]) != len(FILES):
        failures.append("%d seasons compared, not %d" % (len(got["seasons"]), len(FILES)))

    # The value test, bet by bet: the price is one bookmaker's (Bet365 in these files, else the
    # first bookmaker the match has), the outcome the one of the largest edge, at least 0.05.
    test = got["value_test"]
    profit = 0.0
    outcomes = ["home_win", "draw", "away_win"]
    for bet in test["list"]:
        candidates = [(r, hg, ag, o) for (r, hg, ag, o) in by_date.get(bet["date"], [])
                      if hg == bet["home_goals"] and ag == bet["away_goals"]]
        k = outcomes.index(bet["outcome"])
        matched = None
        for r, hg, ag, o in candidates:
            offered = next((t for t in (triple(r, b) for b in ["B365"] + BOOKMAKERS) if t), None)
            if offered and all(abs(offered[j] - bet["prices"][j]) < 1e-9 for j in range(3)):
                matched = (offered, o)
        if matched is None:
            failures.append("no match of %s %s with that price" % (bet["date"], bet["home"]))
            continue
        offered, outcome = matched
        edges = [bet["model"][j] * offered[j] - 1 for j in range(3)]
        if edges[k] < 0.05 or edges[k] < max(edges):
            failures.append("%s %s: the rule would not take this bet" % (bet["date"], bet["home"]))
        expected = offered[k] - 1 if outcome == k else -1.0
        if abs(expected - bet["profit"]) > 1e-9 or bet["stake"] != 1 or \
                abs(offered[k] - bet["price"]) > 1e-9:
            failures.append("%s %s: profit %s, by hand %s" % (bet["date"], bet["home"],
                                                              bet["profit"], expected))
        profit += expected
    if abs(profit - test["profit"]) > 1e-6 or len(test["list"]) != test["bets"]:
        failures.append("the bets add up to %.4f, the test says %.4f" % (profit, test["profit"]))

    for failure in failures:
        print(failure)
    if checked_totals == 0:
        failures.append("no season's over/under market was checked")
    print("%d seasons (%d with over/under), %d bets checked"
          % (len(got["seasons"]), checked_totals, len(test["list"])))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
