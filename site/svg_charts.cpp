/*
 * Builds each chart as one string of SVG markup, with no state kept between calls. A chart
 * function first derives its scales from the largest values in its data, then opens the picture,
 * appends shapes and labels, and closes it. Later elements paint over earlier ones, so the order
 * of the appends matters. Shapes carry class names instead of colours, and the style sheet must
 * know those names. Caller text goes into the markup exactly as given.
 */
#include "site/svg_charts.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

// One decimal is enough for drawing units and keeps the markup short: 12.34 becomes 12.3. The
// decimal sign follows the C numeric locale, and SVG needs it to be a point.
std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", value);
  return text;
}

// Leaves the svg element open, so the caller must append the closing tag. With a viewBox and no
// fixed size, the picture scales to the width the style sheet gives it.
std::string Open(const ChartText& text, int width, int height, const char* css_class) {
  // The title and description are the picture's name and words for a screen reader (the
  // first <title> child names an SVG of role img).
  return "<svg class=\"chart " + std::string(css_class) + "\" viewBox=\"0 0 " +
         std::to_string(width) + " " + std::to_string(height) + "\" role=\"img\">\n<title>" +
         text.title + "</title>\n<desc>" + text.description + "</desc>\n";
}

// The y is the text's baseline, not its middle, which is why callers add about 5 to centre a label
// on a line or cell. With "end" the text finishes at x, as labels left of a plot need.
std::string Label(double x, double y, const std::string& text, const char* anchor = "middle") {
  return "<text x=\"" + Number(x) + "\" y=\"" + Number(y) + "\" text-anchor=\"" + anchor + "\">" +
         text + "</text>\n";
}

}  // namespace

// Points must come in year order: the first and last give the range of years, and the line is
// joined between neighbours in the list.
std::string PlaceChart(const ChartText& text, const std::vector<PlacePoint>& points) {
  constexpr int kWidth = 900, kHeight = 320, kLeft = 56, kRight = 48, kTop = 20, kBottom = 44;
  // Starting at 2 keeps places - 1 above zero for the division in y, even with no points or a
  // league of one.
  int places = 2;
  for (const PlacePoint& p : points) places = std::max({places, p.teams, p.position});
  const int first = points.empty() ? 0 : points.front().year;
  const int span = points.empty() ? 0 : points.back().year - first;
  // The plot is 796 units wide, so with seasons from 2000 to 2004 the year 2001 stands at 56 + 796
  // * 1 / 4 = 255. A single year has no span to divide by and goes to the middle, 454.
  const auto x = [&](const PlacePoint& p) {
    return span > 0 ? kLeft + double(kWidth - kLeft - kRight) * (p.year - first) / span
                    : (kLeft + kWidth - kRight) / 2.0;
  };
  // SVG's y grows downwards, so place 1 lands at 20 and the last place at 276.
  const auto y = [&](int position) {
    return kTop + double(kHeight - kTop - kBottom) * (position - 1) / (places - 1);
  };
  std::string svg = Open(text, kWidth, kHeight, "places");
  // Grid lines at the first place, every fifth and the last.
  for (int p = 1; p <= places; p = p == 1 ? 5 : p + 5 > places && p < places ? places : p + 5) {
    svg += "<line class=\"grid\" x1=\"" + std::to_string(kLeft) + "\" x2=\"" +
           std::to_string(kWidth - kRight) + "\" y1=\"" + Number(y(p)) + "\" y2=\"" + Number(y(p)) +
           "\"/>\n";
    svg += Label(kLeft - 8, y(p) + 5, std::to_string(p), "end");
  }
  std::string path;
  for (std::size_t i = 0; i < points.size(); ++i) {
    // Both tests are needed: a missed season or a change of league starts a new stretch with M,
    // and the gap stays visible.
    const bool joined = i > 0 && points[i].league == points[i - 1].league &&
                        points[i].year == points[i - 1].year + 1;
    path += (joined ? " L" : " M") + Number(x(points[i])) + " " + Number(y(points[i].position));
  }
  // The substr drops the space that leads the first command. A season with no neighbour adds only
  // an M, which draws no line, so its circle alone shows it.
  if (!path.empty()) svg += "<path class=\"line\" d=\"" + path.substr(1) + "\"/>\n";
  double labelled = -1e9;  // where the last season label stands: labels never touch
  for (const PlacePoint& p : points) {
    svg += "<circle class=\"point\" cx=\"" + Number(x(p)) + "\" cy=\"" + Number(y(p.position)) +
           "\" r=\"5\"/>\n";
    // With 20 seasons in a row the points stand about 41.9 apart, so every second one gets a
    // label.
    if (x(p) - labelled >= 72) {
      svg += Label(x(p), kHeight - 16, p.label);
      labelled = x(p);
    }
  }
  return svg + "</svg>\n";
}

std::string RoundChart(const ChartText& text, const std::vector<RoundBar>& bars) {
  constexpr int kWidth = 900, kHeight = 260, kLeft = 40, kRight = 8, kTop = 12, kBottom = 40;
  // At least 1, so that unit never divides by zero when there are no bars or no matches.
  int most = 1;
  for (const RoundBar& b : bars) most = std::max(most, b.matches);
  const double slot = bars.empty() ? 0 : double(kWidth - kLeft - kRight) / bars.size();
  const double unit = double(kHeight - kTop - kBottom) / most;
  std::string svg = Open(text, kWidth, kHeight, "rounds");
  svg += "<line class=\"axis\" x1=\"" + std::to_string(kLeft) + "\" x2=\"" +
         std::to_string(kWidth - kRight) + "\" y1=\"" + std::to_string(kHeight - kBottom) +
         "\" y2=\"" + std::to_string(kHeight - kBottom) + "\"/>\n";
  svg += Label(kLeft - 6, kHeight - kBottom - unit * most + 5, std::to_string(most), "end");
  svg += Label(kLeft - 6, kHeight - kBottom + 5, "0", "end");
  // Labels as many as fit without touching: one in every few slots when the slots are narrow.
  std::size_t longest = 1;
  // The size is in bytes, so an escaped or multi-byte character counts more than once, which can
  // only space the labels wider.
  for (const RoundBar& b : bars) longest = std::max(longest, b.label.size());
  const double room = 8.0 * static_cast<double>(longest) + 10;
  // With 34 rounds a slot is about 25.1 wide and a two-character label needs 26, so every second
  // round is labelled. Without bars the slot is 0 and must not be divided by.
  const std::size_t every =
      slot > 0 ? std::max<std::size_t>(1, static_cast<std::size_t>(std::ceil(room / slot))) : 1;
  for (std::size_t i = 0; i < bars.size(); ++i) {
    // The bar takes the middle 70% of its slot, leaving 15% free on either side.
    const double left = kLeft + slot * i + slot * 0.15, width = slot * 0.7;
    const double base = kHeight - kBottom;
    svg += "<rect class=\"matches\" x=\"" + Number(left) + "\" y=\"" +
           Number(base - unit * bars[i].matches) + "\" width=\"" + Number(width) + "\" height=\"" +
           Number(unit * bars[i].matches) + "\"/>\n";
    // Drawn after the matches and from the same base, so it covers the lower part of that bar and
    // is not stacked on top. With 9 matches at most, 3 draws cover about 69 of the 208 units.
    if (bars[i].draws > 0) {
      svg += "<rect class=\"draws\" x=\"" + Number(left) + "\" y=\"" +
             Number(base - unit * bars[i].draws) + "\" width=\"" + Number(width) + "\" height=\"" +
             Number(unit * bars[i].draws) + "\"/>\n";
    }
    if (i % every == 0) svg += Label(left + width / 2, kHeight - kBottom + 18, bars[i].label);
  }
  return svg + "</svg>\n";
}

// The grid is read row by row, home goals first, and must hold at least size * size values; its
// length is not checked here.
std::string HeatMap(const ChartText& text, const std::vector<double>& grid, int size) {
  constexpr int kCell = 64, kLeft = 56, kTop = 44;
  const int width = kLeft + kCell * size + 8, height = kTop + kCell * size + 8;
  double most = 0;
  // Shades are relative to the largest chance in this grid, so the same shade can mean different
  // chances on two maps.
  for (double p : grid) most = std::max(most, p);
  std::string svg = Open(text, width, height, "heat");
  svg += Label(kLeft + kCell * size / 2.0, 16, "Away goals");
  for (int g = 0; g < size; ++g) {
    svg += Label(kLeft + kCell * (g + 0.5), kTop - 8, std::to_string(g));
    svg += Label(kLeft - 10, kTop + kCell * (g + 0.5) + 5, std::to_string(g), "end");
  }
  // The rotation turns about the text's own anchor point, so it stays centred beside the rows.
  svg += "<text x=\"14\" y=\"" + Number(kTop + kCell * size / 2.0) +
         "\" text-anchor=\"middle\" transform=\"rotate(-90 14 " +
         Number(kTop + kCell * size / 2.0) + ")\">Home goals</text>\n";
  for (int h = 0; h < size; ++h) {
    for (int a = 0; a < size; ++a) {
      const double p = grid[static_cast<std::size_t>(h * size + a)];
      // Five steps of shade, so the labels keep their contrast on every step.
      const int level = most > 0 ? std::clamp(static_cast<int>(p / most * 5), 0, 4) : 0;
      // With a largest chance of 0.12, a cell of 0.06 gives 2.5 and so level 2; the largest itself
      // gives 5 and is clamped to 4. Cells are drawn 2 units short of their pitch to leave a gap.
      svg += "<rect class=\"h" + std::to_string(level) + "\" x=\"" +
             std::to_string(kLeft + kCell * a) + "\" y=\"" + std::to_string(kTop + kCell * h) +
             "\" width=\"" + std::to_string(kCell - 2) + "\" height=\"" +
             std::to_string(kCell - 2) + "\"/>\n";
      // The text takes the same level as its cell, so the style sheet can switch from black to
      // white on the dark shades. The - 1 centres it on the shortened cell.
      svg += "<text class=\"l" + std::to_string(level) + "\" x=\"" +
             Number(kLeft + kCell * a + kCell / 2.0 - 1) + "\" y=\"" +
             Number(kTop + kCell * h + kCell / 2.0 + 5) + "\" text-anchor=\"middle\">" +
             Number(100 * p) + "</text>\n";
    }
  }
  return svg + "</svg>\n";
}
