#!/usr/bin/env python3
"""The reference for the import benchmark: what a short script does with results CSVs of
many seasons (one league a file) -- read every row with the csv module, group the matches by season and team, and
count each team's record -- so import's time reads as a ratio to it."""
import collections
import csv
import sys


def main(paths):
    total = 0
    for path in paths:
        total += count(path)
    print(total)


def count(path):
    seasons = collections.defaultdict(lambda: collections.defaultdict(lambda: [0] * 5))
    with open(path, newline="", encoding="utf-8") as f:
        rows = csv.reader(f)
        header = next(rows)
        at = {name: i for i, name in enumerate(header)}
        season, home, away = at["Season"], at["Home"], at["Away"]
        hg, ag = at["HG"], at["AG"]
        for row in rows:
            teams = seasons[row[season]]
            h, a = int(row[hg]), int(row[ag])
            for team, scored, let in ((row[home], h, a), (row[away], a, h)):
                record = teams[team]
                record[0 if scored > let else 1 if scored == let else 2] += 1
                record[3] += scored
                record[4] += let
    return sum(len(teams) for teams in seasons.values())


if __name__ == "__main__":
    main(sys.argv[1:])
