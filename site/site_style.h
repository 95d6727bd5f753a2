// The one style sheet of the season site: light and dark by the reader's setting, print without
// the navigation; form strips in the programs' colours, with a letter each so no colour is needed.
#pragma once

#include <string_view>

// Holds the site's whole style sheet as one compile-time string. Colours are custom properties on
// :root, which the dark and print blocks redefine and the other rules read through var(). The
// print block must stay last: its :root has the same specificity as the dark one, so only its
// later place lets it win when a dark-mode reader prints. The heat map and form colours are fixed
// in every mode, because each background is paired with its own text colour. Class names such as
// h0 to h4, matches and draws must match those the chart code writes. The text must not contain
// the raw string's closing delimiter.
inline constexpr std::string_view kSiteStyle = R"css(:root {
  color-scheme: light dark;
  --text: #1b1b1b; --muted: #595959; --page: #ffffff; --link: #0b57d0;
  --rule: #c8c8c8; --head: #f0f0f0; --stripe: #f7f7f7;
  --bars: #767676; --draws: #008a00; --line: #0b57d0;
}
@media (prefers-color-scheme: dark) {
  :root {
    --text: #e6e6e6; --muted: #b0b0b0; --page: #121212; --link: #8ab4f8;
    --rule: #444444; --head: #1f1f1f; --stripe: #181818;
    --bars: #aaaaaa; --draws: #00aa00; --line: #8ab4f8;
  }
}
* { box-sizing: border-box; }
html { background: var(--page); color: var(--text); }
body {
  margin: 0 auto; max-width: 62rem; padding: 0 1rem 2rem;
  font: 16px/1.45 system-ui, sans-serif;
}
a { color: var(--link); }
header nav { padding: .75rem 0; border-bottom: 1px solid var(--rule); }
h1 { font-size: 1.75rem; margin: 1rem 0 .5rem; }
h1 .season { color: var(--muted); font-weight: normal; }
h2 { font-size: 1.3rem; margin: 1.5rem 0 .5rem; }
nav.seasons a { margin-right: 1rem; }
.muted, .note, footer { color: var(--muted); }
.note { font-size: .9rem; }
footer { border-top: 1px solid var(--rule); margin-top: 2rem; font-size: .85rem; }
.scroll { overflow-x: auto; max-width: 100%; }
table { border-collapse: collapse; margin: .25rem 0 .75rem; font-variant-numeric: tabular-nums; }
caption { text-align: left; font-weight: 600; padding: .25rem 0; white-space: nowrap; }
th, td { padding: .2rem .45rem; border-bottom: 1px solid var(--rule); white-space: nowrap; }
thead th { background: var(--head); text-align: right; }
thead th:nth-child(2), thead th[title^="Results"], .record thead th:nth-child(1), .record thead th:nth-child(2),
.meetings thead th:first-child, .strengths thead th:first-child,
.index thead th, .market thead th:first-child { text-align: left; }
td { text-align: right; }
td.text, td.strip { text-align: left; }
td.text { white-space: normal; }
th[scope=row] { text-align: left; font-weight: normal; }
tbody tr:nth-child(even) { background: var(--stripe); }
tfoot th, tfoot td { font-weight: 600; border-bottom: none; }
.pair { display: flex; flex-wrap: wrap; column-gap: 1.5rem; }
.pair th, .pair td { padding: .2rem .3rem; }
.form { display: inline-flex; flex-wrap: wrap; max-width: 24rem; gap: 1px; vertical-align: middle; }
.form span {
  display: inline-block; width: 1.05rem; text-align: center;
  font: 600 .7rem/1.1rem system-ui, sans-serif; border-radius: 2px;
}
.form .w { background: #ffff55; color: #000000; }
.form .d { background: #00aa00; color: #000000; }
.form .l { background: #aa0000; color: #ffffff; }
.form .o { background: #aa5500; color: #ffffff; }
.chart { display: block; width: 100%; max-width: 56rem; height: auto; margin: .5rem 0; }
.chart text { fill: currentColor; font: 14px system-ui, sans-serif; }
.chart .grid, .chart .axis { stroke: var(--rule); stroke-width: 1; }
.chart .line { fill: none; stroke: var(--line); stroke-width: 3; }
.chart .point { fill: var(--line); }
.chart .matches { fill: var(--bars); }
.chart .draws { fill: var(--draws); }
.key.matches { color: var(--bars); }
.key.draws { color: var(--draws); }
.heat-box { max-width: 28rem; }
.heat .h0 { fill: #f4f8ff; } .heat .h1 { fill: #cfe0fb; } .heat .h2 { fill: #9fc1f5; }
.heat .h3 { fill: #2f66b8; } .heat .h4 { fill: #16386e; }
.heat text.l0, .heat text.l1, .heat text.l2 { fill: #000000; }
.heat text.l3, .heat text.l4 { fill: #ffffff; }
ul.clubs { columns: 16rem; padding-left: 1.2rem; }
@media print {
  :root {
    --text: #000000; --muted: #333333; --page: #ffffff; --link: #000000;
    --rule: #999999; --head: #eeeeee; --stripe: #ffffff;
    --bars: #767676; --draws: #008a00; --line: #000000;
  }
  header, nav.seasons, footer { display: none; }
  body { max-width: none; padding: 0; font-size: 11pt; }
  a { text-decoration: none; }
  .scroll { overflow: visible; }
  h1, h2, caption { break-after: avoid-page; }
  tr, .chart { break-inside: avoid; }
  .form span, .key, .heat rect { print-color-adjust: exact; -webkit-print-color-adjust: exact; }
}
)css";
