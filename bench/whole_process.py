#!/usr/bin/env python3
"""Whole-process figures of the commands a user waits for, each as a ratio to its rival
measured in the same run (the cases run in turn, round after round, and each figure is the
median of its rounds):

  register   history over one season file / --version (what the club register costs)
  history    history and h2h over 46 and 256 season files / cat of the same files; and
             over 256 files of ten leagues each, with their match archives beside them
             and without
  odds       odds HOME AWAY over 256 files / over 46 (the newest 46 of the same seasons)
  matches    matches --all peak memory over 256 files / over 46
  import     the Python csv script (bench/import_reference.py) / import, over 46 seasons of
             one league (1.2 MB) and over ten files of 256 seasons each (about 60 MB)

The seasons are made from the tests' real season (tests/fixtures/import/de.1.json and
at.1.json), shifted a year at a time. Usage:

  bench/whole_process.py build/leaguestats [--before OLD_BINARY] [--rounds N]
                         [--only import] [--small FILE] [--big FILE ...]

With --before, every figure is given for both binaries, in the same run. --only import
measures the imports alone; --small and --big import those files in place of the made ones."""
import argparse
import json
import os
import pathlib
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

HERE = pathlib.Path(__file__).resolve().parent
FIXTURES = HERE.parent / "tests" / "fixtures" / "import"


def write_csv(source, seasons, path, country, league):
    """`seasons` copies of the real season, the last ending in 2155 (a season file's last
    year), each a year before the next; matches before 1900 are left out."""
    matches = json.loads(source.read_text(encoding="utf-8"))["matches"]
    last_year = int(max(m["date"] for m in matches)[:4])
    with open(path, "w", encoding="utf-8", newline="") as f:
        f.write("Country,League,Season,Date,Time,Home,Away,HG,AG,Res\n")
        for s in range(seasons):
            shift = 2155 - last_year - (seasons - 1 - s)
            label = f"{last_year - 1 + shift}/{last_year + shift}"
            for m in matches:
                year, month, day = map(int, m["date"].split("-"))
                year += shift
                if year < 1900:
                    continue
                if month == 2 and day == 29:
                    day = 28
                if "ft" not in m.get("score", {}):
                    continue
                home, away = m["score"]["ft"]
                result = "H" if home > away else "A" if home < away else "D"
                f.write(f"{country},{league},{label},{day:02d}/{month:02d}/{year},"
                        f"{m.get('time', '15:00')},{m['team1']},{m['team2']},{home},{away},"
                        f"{result}\n")


def run(argv, stdout=subprocess.DEVNULL):
    """Wall time and peak memory (KiB) of one process. The memory comes from time(1): a child
    of this script would count this script's own pages from before its exec."""
    with tempfile.NamedTemporaryFile("r") as peak:
        start = time.perf_counter()
        status = subprocess.run(["/usr/bin/time", "-q", "-f", "%M", "-o", peak.name] + argv,
                                stdout=stdout, stderr=subprocess.DEVNULL).returncode
        seconds = time.perf_counter() - start
        return seconds, int(peak.read().split()[-1]), status


def measure(cases, rounds):
    times = {name: [] for name, _, _ in cases}
    memory = {name: 0 for name, _, _ in cases}
    for _ in range(rounds):
        for name, argv, before in cases:
            if before:
                before()
            seconds, kib, _ = run(argv)
            times[name].append(seconds)
            memory[name] = max(memory[name], kib)
    return {name: statistics.median(t) for name, t in times.items()}, memory


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("leaguestats")
    parser.add_argument("--before", help="an older binary, measured in the same run")
    parser.add_argument("--rounds", type=int, default=9)
    parser.add_argument("--only", choices=["import"], help="only these figures")
    parser.add_argument("--small", help="the file of the small import")
    parser.add_argument("--big", nargs="+", help="the files of the big import")
    args = parser.parse_args()
    binaries = {"now": os.path.abspath(args.leaguestats)}
    if args.before:
        binaries["before"] = os.path.abspath(args.before)

    work = pathlib.Path(tempfile.mkdtemp(prefix="ls-whole-"))
    try:
        small = work / "de46.csv"
        write_csv(FIXTURES / "de.1.json", 46, small, "Germany", "Bundesliga")
        big = []
        for k in range(10):
            source = FIXTURES / ("de.1.json" if k % 2 == 0 else "at.1.json")
            path = work / f"league{k}.csv"
            write_csv(source, 256, path, "Country", f"League {k}")
            big.append(str(path))
        reads = big[:2]  # the folders to read are made from these
        if args.small:
            small = pathlib.Path(args.small).resolve()
        if args.big:
            big = [str(pathlib.Path(p).resolve()) for p in args.big]
        # The folders to read: two leagues a season (the two real ones), 256 seasons.
        made = work / "s256"
        subprocess.run([binaries["now"], "import", "-o", str(made)] + reads, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        seasons = sorted(p for p in made.iterdir() if p.name.endswith(".txt"))
        folders = {}
        for count in (1, 46, 256):
            folder = work / f"f{count}"
            folder.mkdir()
            for p in seasons[-count:]:
                shutil.copy(p, folder / p.name)
            folders[count] = folder
        cat = {n: ["cat"] + [str(p) for p in sorted(folders[n].iterdir())] for n in (46, 256)}
        # Ten leagues a season: the big import, once with its archives and once without.
        wide = work / "w256"
        subprocess.run([binaries["now"], "import", "-o", str(wide)] + big, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        folders["w256"] = wide
        folders["w256bare"] = work / "w256bare"
        folders["w256bare"].mkdir()
        for p in wide.glob("Year????.txt"):
            shutil.copy(p, folders["w256bare"] / p.name)
        cat["w256"] = ["cat"] + [str(p) for p in sorted(wide.glob("Year????.txt"))]

        def fresh(path):
            return lambda: shutil.rmtree(path, ignore_errors=True)

        cases = [("cat46", cat[46], None), ("cat256", cat[256], None),
                 ("catw256", cat["w256"], None),
                 ("python1", [sys.executable, str(HERE / "import_reference.py"), str(small)], None),
                 ("python64", [sys.executable, str(HERE / "import_reference.py")] + big, None)]
        for tag, binary in binaries.items():
            c = lambda n: [binary, "-C", str(folders[n])]
            cases += [
                (f"{tag} version", [binary, "--version"], None),
                (f"{tag} history1", c(1) + ["history", "bayern"], None),
                (f"{tag} history46", c(46) + ["history", "bayern"], None),
                (f"{tag} history256", c(256) + ["history", "bayern"], None),
                (f"{tag} h2h46", c(46) + ["h2h", "bayern", "dortmund"], None),
                (f"{tag} h2h256", c(256) + ["h2h", "bayern", "dortmund"], None),
                (f"{tag} historyw256", c("w256") + ["history", "bayern"], None),
                (f"{tag} h2hw256", c("w256") + ["h2h", "bayern", "dortmund"], None),
                (f"{tag} historyw256bare", c("w256bare") + ["history", "bayern"], None),
                (f"{tag} h2hw256bare", c("w256bare") + ["h2h", "bayern", "dortmund"], None),
                (f"{tag} odds46", c(46) + ["odds", "bayern", "dortmund"], None),
                (f"{tag} odds256", c(256) + ["odds", "bayern", "dortmund"], None),
                (f"{tag} matches46", c(46) + ["matches", "--all"], None),
                (f"{tag} matches256", c(256) + ["matches", "--all"], None),
                (f"{tag} import1", [binary, "import", "-o", str(work / "i1"), str(small)],
                 fresh(work / "i1")),
                (f"{tag} import64", [binary, "import", "-o", str(work / "i64")] + big,
                 fresh(work / "i64")),
            ]
        if args.only == "import":
            cases = [c for c in cases if "python" in c[0] or "import" in c[0]]
        times, memory = measure(cases, args.rounds)

        def say_imports(tag, t):
            print(f"{tag}: Python script / import, {small.stat().st_size / 1e6:.1f} MB        "
                  f"{times['python1'] / t('import1'):.2f}")
            size = sum(os.path.getsize(p) for p in big) / 1e6
            print(f"{tag}: Python script / import, {size:.0f} MB         "
                  f"{times['python64'] / t('import64'):.2f}")

        print(f"{'case':24s} {'median ms':>10s} {'peak MiB':>9s}")
        for name in times:
            print(f"{name:24s} {times[name] * 1000:10.2f} {memory[name] / 1024:9.1f}")
        print()
        for tag in binaries:
            t = lambda n: times[f"{tag} {n}"]
            if args.only == "import":
                say_imports(tag, t)
                continue
            print(f"{tag}: register: history on 1 file / --version  {t('history1') / t('version'):.2f}")
            for n in (46, 256):
                print(f"{tag}: history / cat over {n} files           "
                      f"{t(f'history{n}') / times[f'cat{n}']:.2f}")
                print(f"{tag}: h2h / cat over {n} files               "
                      f"{t(f'h2h{n}') / times[f'cat{n}']:.2f}")
            for n, label in (("w256", "with"), ("w256bare", "without")):
                for command in ("history", "h2h"):
                    print(f"{tag}: {command} / cat, 256 files of 10 leagues, {label} archives "
                          f"{t(f'{command}{n}') / times['catw256']:.2f}")
            print(f"{tag}: odds over 256 / over 46 files          {t('odds256') / t('odds46'):.2f}")
            m = lambda n: memory[f"{tag} matches{n}"]
            print(f"{tag}: matches peak memory 256 / 46 files     {m(256) / m(46):.2f}"
                  f"  ({m(46) / 1024:.1f} -> {m(256) / 1024:.1f} MiB)")
            say_imports(tag, t)
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
