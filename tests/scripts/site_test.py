#!/usr/bin/env python3
"""The season site as its readers get it: every page's figures against `export` and `history`
for the same season, file names that stay in the site's folder, names from a file escaped, the
second run that leaves unchanged pages alone, tidy's verdict on every page, and pages rendered
in headless Chromium at 1000 px (nothing wider than the window, no cell cut, no blank page).
tidy and Chromium are skipped, with a word, where they are not installed.

Usage: site_test.py LEAGUESTATS FIXTURES
"""
import html.parser
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png_rows import read_png  # noqa: E402

LEAGUESTATS, FIXTURES = os.path.abspath(sys.argv[1]), os.path.abspath(sys.argv[2])
failures = []
PAGE_NAME = re.compile(r"^[a-z0-9-]+\.(html|css)$")


def check(condition, message):
    if not condition:
        failures.append(message)
    return condition


def run(directory, *args, status=0):
    env = dict(os.environ, XDG_CONFIG_HOME=os.path.join(directory, ".config"), HOME=directory)
    done = subprocess.run([LEAGUESTATS, "-C", directory, *args], capture_output=True, env=env)
    if done.returncode != status:
        raise SystemExit(f"leaguestats {' '.join(args)}: status {done.returncode}: "
                         f"{done.stderr.decode(errors='replace')}")
    return done


class Tables(html.parser.HTMLParser):
    """Every table of a page as its caption and rows of cell texts, and the page's h1."""

    def __init__(self):
        super().__init__()
        self.tables, self.h1, self.cell, self.caption, self.in_h1 = [], "", None, None, False

    def handle_starttag(self, tag, attrs):
        if tag == "table":
            self.tables.append({"class": dict(attrs).get("class", ""), "caption": "", "rows": []})
        elif tag == "tr" and self.tables:
            self.tables[-1]["rows"].append([])
        elif tag in ("td", "th") and self.tables:
            self.cell = ""
        elif tag == "caption":
            self.caption = ""
        elif tag == "h1":
            self.in_h1 = True

    def handle_endtag(self, tag):
        if tag in ("td", "th") and self.cell is not None:
            self.tables[-1]["rows"][-1].append(self.cell.strip())
            self.cell = None
        elif tag == "caption":
            self.tables[-1]["caption"], self.caption = self.caption, None
        elif tag == "h1":
            self.in_h1 = False

    def handle_data(self, data):
        if self.cell is not None:
            self.cell += data
        if self.caption is not None:
            self.caption += data
        if self.in_h1:
            self.h1 += data


def parse(path):
    parser = Tables()
    with open(path, encoding="utf-8") as f:
        parser.feed(f.read())
    return parser


RECORD = ["played", "won", "drawn", "lost", "goals_for", "goals_against"]
# A page's column headers and the fields they show.
FIELDS = {"P": "played", "W": "won", "D": "drawn", "L": "lost", "OTL": "overtime_lost",
          "GF": "goals_for", "GA": "goals_against", "GD": "goal_difference", "Pts": "points"}


def figures(header, group):
    """The fields of a record under the page's headers, the goal difference worked out."""
    values = dict(group, goal_difference=group["goals_for"] - group["goals_against"])
    return [values.get(FIELDS[h], 0) for h in header if h in FIELDS]


def shown(header, row):
    return [int(v) for h, v in zip(header, row) if h in FIELDS]


def check_against_export(seasons, site):
    """Each league page's three tables hold the positions, names, records, points and form of
    `export --points era`, and its first table the rows of `table` for the league."""
    pages = 0
    for name in sorted(os.listdir(seasons)):
        year = re.fullmatch(r"Year(\d{4})\.txt", name)
        if not year:
            continue
        export = json.loads(run(seasons, "export", "--format", "json", "--year", year[1],
                                "--points", "era").stdout)
        for number, league in enumerate(export["leagues"], 1):
            page = os.path.join(site, f"season-{year[1]}-{number}.html")
            if not check(os.path.exists(page), f"{page}: missing"):
                continue
            pages += 1
            tables = [t for t in parse(page).tables if t["class"] == "standings"]
            if not check(len(tables) == 3, f"{page}: {len(tables)} standings tables"):
                continue
            header = tables[0]["rows"][0]
            check(header[:6] == ["Pos", "Team", "P", "W", "D", "L"] and
                  header[-5:] == ["GF", "GA", "GD", "Pts", "Form"], f"{page}: headers {header}")
            total, home, away = (t["rows"][1:] for t in tables)
            by_name = {row[1]: row for row in total}
            for team in league["teams"]:
                row = by_name.get(team["name"])
                if not check(row is not None, f"{page}: no row for {team['name']}"):
                    continue
                check(int(row[0]) == team["position"] and
                      shown(header, row) == figures(header, team["total"]),
                      f"{page}: {team['name']}: {row[:-1]} against export {team['total']}")
                form = row[-1].replace(" ", "")
                if "OTL" in header:
                    # A game settled after regulation is W or O here, a draw in export's form;
                    # the strip's letters are the table's own counts.
                    counts = dict(zip(header, row))
                    check([form.count(c) for c in "WDLO"] ==
                          [int(counts[h]) for h in ("W", "D", "L", "OTL")],
                          f"{page}: {team['name']}: form {form} against the row {row[:-1]}")
                    check(all(f == e or (f in "WO" and e == "D")
                              for f, e in zip(form, team["form"])) and
                          len(form) == len(team["form"]),
                          f"{page}: {team['name']}: form {form!r} against {team['form']!r}")
                else:
                    check(form == team["form"],
                          f"{page}: {team['name']}: form {form!r} against {team['form']!r}")
            for rows, split, t in ((home, "home", tables[1]), (away, "away", tables[2])):
                got = sorted((r[1], shown(t["rows"][0], r)) for r in rows)
                want = sorted((team["short_name"], figures(t["rows"][0], team[split]))
                              for team in league["teams"])
                check(got == want, f"{page}: the {split} table differs from export")
                places = [int(r[0]) for r in rows]
                check(places == list(range(1, len(rows) + 1)), f"{page}: {split} places {places}")
            table = json.loads(run(seasons, "table", "--year", year[1], "--league",
                                   chr(ord("a") + number - 1), "--format", "json",
                                   "--points", "era").stdout)["leagues"][0]["teams"]
            got = [[int(r[0]), r[1]] + shown(header, r) for r in total]
            want = [[t["position"], t["name"]] + figures(header, t) for t in table]
            check(got == want, f"{page}: the table differs from `table`: {got[:2]} {want[:2]}")
    check(pages > 0, "no league page compared")
    return pages


def check_clubs_against_history(seasons, site, count):
    """A club page's record is `history --points era` of that club, season by season."""
    clubs = sorted(n for n in os.listdir(site) if n.startswith("club-"))[:count]
    for name in clubs:
        page = parse(os.path.join(site, name))
        record = [t for t in page.tables if t["class"] == "record"][0]
        header = record["rows"][0]
        history = json.loads(run(seasons, "history", page.h1, "--format", "json",
                                 "--points", "era").stdout)
        want = [[s["season"], s["league"], s["position"], s["teams"]] + figures(header, s)
                for s in history["seasons"]]
        got = [[r[0], r[1], int(r[2]), int(r[3])] + shown(header, r) for r in record["rows"][1:-1]]
        check(got == want, f"{name}: record {got} against history {want}")


def page_bytes(site):
    out = {}
    for name in os.listdir(site):
        with open(os.path.join(site, name), "rb") as f:
            out[name] = (f.read(), os.stat(os.path.join(site, name)).st_ino)
    return out


def check_incremental(work):
    """A second run writes nothing; a changed season rewrites its pages, not another's."""
    seasons = os.path.join(work, "seasons")
    shutil.copytree(os.path.join(FIXTURES, "examples", "football"), seasons)
    site = os.path.join(work, "site")
    first = run(seasons, "site", site).stderr.decode()
    check(re.search(r" 0 unchanged", first), f"first run: {first}")
    before = page_bytes(site)
    second = run(seasons, "site", site).stderr.decode()
    check(re.search(r": 0 pages written", second), f"second run: {second}")
    check(page_bytes(site) == before, "the second run changed a page")
    # One score of the latest season's last league changes: 1-1 becomes 2-1 somewhere.
    path = os.path.join(seasons, "Year2024.txt")
    with open(path, "rb") as f:
        data = f.read()
    leagues = data.split(b"\r\n\r\n")
    last = leagues[-1]
    lines = last.split(b"\r\n")
    for i in range(len(lines) - 1, 0, -1):
        line = lines[i]
        match = re.search(rb"([a-x]{2})(\d)\2", line[2:])
        if line[:1].isdigit() and match:
            at = 2 + match.start() + 2
            lines[i] = line[:at] + bytes([line[at] + 1 if line[at] < ord("9") else ord("0")]) + \
                line[at + 1:]
            break
    leagues[-1] = b"\r\n".join(lines)
    with open(path, "wb") as f:
        f.write(b"\r\n\r\n".join(leagues))
    third = run(seasons, "site", site).stderr.decode()
    after = page_bytes(site)
    changed = sorted(n for n in after if after[n] != before.get(n))
    league = f"season-2024-{len(leagues)}.html"
    check(league in changed, f"{league} not rewritten: {changed}")
    check(not any(n.startswith(("season-2022", "season-2023", "odds-2022", "odds-2023"))
                  for n in changed), f"pages of unchanged seasons rewritten: {changed}")
    check(len(changed) < len(after) // 4, f"{len(changed)} of {len(after)} pages rewritten")
    check(f"{len(changed)} pages written" in third or f"{len(changed)} page written" in third,
          f"third run says {third!r}, {len(changed)} changed")


def check_hostile_names(work):
    """Names that look like markup or paths stay text and file names stay in the folder."""
    seasons = os.path.join(work, "hostile")
    os.makedirs(seasons)
    lines = ["L <i>Liga</i>&", "a <script>x</script>", "b ../../Evil\"'", "c Ok;<b>Full</b>",
             "01ab21ba00ca12ac33bc10cb01"]
    with open(os.path.join(seasons, "Year2020.txt"), "wb") as f:
        f.write("".join(line + "\r\n" for line in lines).encode("cp437"))
    out = os.path.join(work, "out")
    run(seasons, "site", out)
    check(sorted(os.listdir(work)) == ["hostile", "out"],
          f"written outside the site: {os.listdir(work)}")
    check(sorted(os.listdir(seasons)) == ["Year2020.txt"], f"written beside the seasons")
    for name in os.listdir(out):
        check(PAGE_NAME.match(name), f"page name {name!r}")
        with open(os.path.join(out, name), encoding="utf-8") as f:
            text = f.read()
        for raw in ("<script", "<i>", "<b>", "Evil\"", "Evil'"):
            check(raw not in text, f"{name}: {raw!r} unescaped")
    with open(os.path.join(out, "season-2020-1.html"), encoding="utf-8") as f:
        text = f.read()
    check("&lt;script&gt;x&lt;/script&gt;" in text and "../../Evil&quot;&#39;" in text,
          "escaped names missing from the league page")


def check_market(work):
    """Where a season's archive has prices, its odds page sets the model beside the market,
    and what happened is the season's own shares of home wins, draws and away wins."""
    seasons = os.path.join(work, "market")
    run(work, "import", "-o", seasons, os.path.join(FIXTURES, "market", "E0_2006-07.csv"))
    site = os.path.join(work, "market-site")
    run(seasons, "site", site)
    tables = [t for t in parse(os.path.join(site, "odds-2007-1.html")).tables
              if t["class"] == "market"]
    if not check(len(tables) == 1, "no market table on the odds page"):
        return
    rows = {r[0].split(":")[0]: [float(v.rstrip("%")) for v in r[1:]] for r in tables[0]["rows"][1:]}
    check(sorted(rows) == ["Goal model", "Market", "What happened"], f"market rows {sorted(rows)}")
    for label, values in rows.items():
        check(abs(sum(values) - 100) < 0.2, f"{label}: {values} do not add up")
    matches = json.loads(run(seasons, "matches", "--format", "json").stdout)["matches"]
    shares = [100 * sum(m["outcome"] == o for m in matches) / len(matches) for o in "HDA"]
    check([round(v, 1) for v in shares] == rows["What happened"],
          f"what happened {rows['What happened']} against {shares}")
    with open(os.path.join(site, "odds-2007-1.html"), encoding="utf-8") as f:
        check(f"over the {len(matches)} matches with prices" in f.read(), "priced matches")


def check_terminal_charts():
    """history --chart and matches --chart through the real binary: within 80 columns, the
    figures beside the bars, no control character."""
    seasons = os.path.join(FIXTURES, "examples", "football")
    history = run(seasons, "history", "arsenal", "--chart").stdout.decode()
    rates = run(seasons, "matches", "--chart", "--all").stdout.decode()
    rounds = run(seasons, "matches", "--chart", "--year", "2023", "--league", "a").stdout.decode()
    for name, text in (("history", history), ("matches --all", rates), ("matches", rounds)):
        for line in text.splitlines():
            check(len(line) <= 80, f"{name} --chart: {len(line)} columns: {line}")
            check(not re.search(r"[\x00-\x1f\x7f]", line), f"{name} --chart: a control: {line!r}")
    check(re.search(r"^2021/22 ENG Premier +5/20 \u2588+", history, re.M), history)
    check(re.search(r"^2021/22 ENG Premier +380 +88 +23\.2% \u2588+", rates, re.M), rates)
    check(len(re.findall(r"^\d\d ", rounds, re.M)) >= 38, rounds)


def luminance(colour):
    channels = [int(colour[i:i + 2], 16) / 255 for i in (1, 3, 5)]
    linear = [c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4 for c in channels]
    return 0.2126 * linear[0] + 0.7152 * linear[1] + 0.0722 * linear[2]


def contrast(a, b):
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


def check_contrast(site):
    """Every text colour of the style sheet on every ground it stands on, light, dark and in
    print, at 4.5:1 or more; the bars of the charts at 3:1 against the page."""
    with open(os.path.join(site, "site.css"), encoding="utf-8") as f:
        css = f.read()
    schemes = [dict(re.findall(r"--([a-z]+): (#[0-9a-f]{6})", block))
               for block in re.findall(r":root \{(.*?)\}", css, re.S)]
    check(len(schemes) == 3, f"{len(schemes)} colour schemes in site.css")
    for scheme in schemes:
        for text in ("text", "muted", "link"):
            for ground in ("page", "head", "stripe"):
                ratio = contrast(scheme[text], scheme[ground])
                check(ratio >= 4.5, f"{text} on {ground}: {ratio:.2f} in {scheme}")
        for bar in ("bars", "draws", "line"):
            check(contrast(scheme[bar], scheme["page"]) >= 3, f"{bar} on the page in {scheme}")
    pairs = re.findall(r"\.form \.[a-z] \{ background: (#[0-9a-f]{6}); color: (#[0-9a-f]{6}); \}", css)
    heat = dict(re.findall(r"\.heat \.h(\d) \{ fill: (#[0-9a-f]{6}); \}", css))
    dark_labels = re.search(r"text\.l2 \{ fill: (#[0-9a-f]{6})", css)[1]
    light_labels = re.search(r"text\.l4 \{ fill: (#[0-9a-f]{6})", css)[1]
    pairs += [(heat[k], dark_labels) for k in "012"] + [(heat[k], light_labels) for k in "34"]
    check(len(pairs) == 9, f"{len(pairs)} coloured cells")
    for ground, text in pairs:
        check(contrast(ground, text) >= 4.5, f"{text} on {ground}: {contrast(ground, text):.2f}")


def check_links(site):
    """Every link of every page leads to a page of the site, and every page is reached from
    the index or from a page it links to."""
    pages = [n for n in os.listdir(site) if n.endswith(".html")]
    reached, queue = {"index.html"}, ["index.html"]
    links_of = {}
    for name in pages:
        with open(os.path.join(site, name), encoding="utf-8") as f:
            text = f.read()
        links_of[name] = re.findall(r'href="([^"]*)"', text)
        for link in links_of[name]:
            check(link == "site.css" or link in pages, f"{name}: a link to {link!r}, no page")
    while queue:
        for link in links_of.get(queue.pop(), []):
            if link not in reached and link in links_of:
                reached.add(link)
                queue.append(link)
    check(reached == set(pages), f"pages no link reaches: {sorted(set(pages) - reached)[:5]}")


def check_tidy(site):
    tidy = shutil.which("tidy")
    if not tidy:
        print("tidy not installed: the HTML check is skipped")
        return
    for name in sorted(os.listdir(site)):
        if not name.endswith(".html"):
            continue
        done = subprocess.run([tidy, "-q", "-e", os.path.join(site, name)], capture_output=True,
                              text=True)
        errors = [line for line in done.stderr.splitlines() if " - Error: " in line]
        check(done.returncode < 2 and not errors, f"tidy: {name}: {done.stderr.strip()}")


# Measures what a reader would see, written into the page for --dump-dom to read back.
PROBE = """<script>
(function () {
  var root = document.documentElement, cut = [], wide = [];
  document.querySelectorAll("th, td, caption, h1, h2, p").forEach(function (e) {
    if (e.scrollWidth > e.clientWidth + 1) cut.push(e.tagName + ": " + e.textContent.slice(0, 40));
  });
  document.querySelectorAll("table, svg").forEach(function (e) {
    var box = e.getBoundingClientRect();
    if (box.right > window.innerWidth + 0.5 || box.width < 50 || box.height < 20)
      wide.push(e.tagName + " " + Math.round(box.left) + "-" + Math.round(box.right) + "x" +
                Math.round(box.height));
  });
  var facts = {width: root.scrollWidth, height: root.scrollHeight,
               text: document.body.innerText.length, cut: cut, wide: wide};
  var out = document.createElement("pre");
  out.id = "probe";
  out.textContent = JSON.stringify(facts);
  document.body.appendChild(out);
})();
</script>"""


def chromium(*args):
    return subprocess.run(["chromium", "--headless=new", "--no-sandbox", "--disable-gpu",
                           "--hide-scrollbars", "--no-first-run", "--mute-audio", *args],
                          capture_output=True, timeout=120)


def check_browser(site, work, names):
    if not shutil.which("chromium"):
        print("chromium not installed: the browser check is skipped")
        return
    probe_dir = os.path.join(work, "probe")
    shutil.copytree(site, probe_dir)
    for name in names:
        path = os.path.join(probe_dir, name)
        with open(path, encoding="utf-8") as f:
            text = f.read()
        with open(path, "w", encoding="utf-8") as f:
            f.write(text.replace("</body>", PROBE + "\n</body>"))
        done = chromium("--window-size=1000,900", "--dump-dom", "file://" + path)
        found = re.search(r'<pre id="probe">(.*?)</pre>', done.stdout.decode(errors="replace"))
        if not check(found, f"{name}: the browser gave no measure ({done.stderr[-300:]!r})"):
            continue
        facts = json.loads(html.unescape(found[1]))
        check(facts["width"] <= 1000, f"{name}: {facts['width']} px wide at 1000 px")
        check(facts["text"] > 200 and facts["height"] > 400, f"{name}: nearly empty: {facts}")
        check(not facts["cut"], f"{name}: cut: {facts['cut'][:5]}")
        check(not facts["wide"], f"{name}: beyond the window or squeezed: {facts['wide'][:5]}")
        shot = os.path.join(work, name + ".png")
        chromium("--window-size=1000,1000", "--screenshot=" + shot,
                 "file://" + os.path.join(site, name))
        if not check(os.path.exists(shot), f"{name}: no screenshot"):
            continue
        rows = read_png(shot)
        background = rows[0][0]
        # Rows that hold anything but the page's colour, in each quarter of the window.
        inked = [sum(1 for px in row[::4] if px != background) for row in rows]
        quarters = [sum(inked[q * len(rows) // 4:(q + 1) * len(rows) // 4]) for q in range(4)]
        check(all(q > 0 for q in quarters[:3]), f"{name}: blank parts of the page: {quarters}")
        check(len({px for row in rows[::7] for px in row[::7]}) > 8, f"{name}: hardly any colour")


def main():
    work = tempfile.mkdtemp(prefix="site-test-")
    try:
        seasons = os.path.join(FIXTURES, "examples", "football")
        site = os.path.join(work, "football")
        run(seasons, "site", site)
        for name in os.listdir(site):
            check(PAGE_NAME.match(name), f"page name {name!r}")
        compared = check_against_export(seasons, site)
        check_clubs_against_history(seasons, site, 12)
        hockey = os.path.join(work, "hockey")
        run(os.path.join(FIXTURES, "examples", "hockey"), "site", hockey)
        check_against_export(os.path.join(FIXTURES, "examples", "hockey"), hockey)
        check_incremental(work)
        check_hostile_names(os.path.join(work, "h"))
        check_market(work)
        check_terminal_charts()
        check_tidy(site)
        check_contrast(site)
        check_links(site)
        check_links(hockey)
        check_tidy(hockey)
        check_browser(site, work, ["index.html", "season-2024-1.html", "season-2022-2.html",
                                   "odds-2024-1.html", "club-arsenalfc.html"])
        print(f"{compared} league pages compared")
    finally:
        shutil.rmtree(work, ignore_errors=True)
    for failure in failures:
        print("FAIL:", failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
