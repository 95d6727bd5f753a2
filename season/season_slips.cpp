#include "season/season_slips.h"

#include <algorithm>
#include <iterator>
#include <memory>

#include "season/season.h"
#include "season/season_file.h"
#include "season/season_format.h"
#include "season/season_mend.h"
#include "text/utf8.h"

namespace {

// Nobody reads past the first few hundred; the validation keeps the same cap.
constexpr std::size_t kMaxListed = 500;

// The kinds down to kTypedSeparator are what MendSeasonText mends. The later ones rest on a guess
// about what was meant, so they are mended only in the copy the rules read and reported to the
// user.
enum class SlipKind {
  kByteOrderMark,
  kLineEnds,
  kTrailingBlanks,
  kTabAfterLetter,
  kTypedSeparator,
  kColonInScore,
  kMissingBlankLine,
  kBlankBeforeResults,
};

struct Slip {
  SlipKind kind;
  std::size_t line = 0, column = 0;  // editor line and column
  std::size_t count = 0;             // blanks, colons, lone line ends
  std::size_t total = 0;             // line ends in all
  int league = 0;
  bool lf = false;       // the first lone line end is an LF
  bool refusal = false;  // one of the slips the program refuses
};

std::string Count(std::size_t n, const char* what) {
  return std::to_string(n) + " " + what + (n == 1 ? "" : "s");
}

// Built only for the slips that are listed.
std::string SlipReason(const Slip& s) {
  const std::string league = "league " + std::to_string(s.league);
  switch (s.kind) {
    case SlipKind::kByteOrderMark:
      return "UTF-8 byte order mark at the start of the file (--fix mends this)";
    case SlipKind::kLineEnds: {
      // Equal counts mean that no line ends in CR LF. With 3 lone ends among 100 the text says "3
      // of 100 are not CR LF".
      std::string reason =
          s.count == s.total ? std::string(s.lf ? "line ends are LF only" : "line ends are CR only")
                             : "mixed line ends: " + std::to_string(s.count) + " of " +
                                   std::to_string(s.total) + " are not CR LF";
      if (s.lf) reason += "; an LF alone is read as a character, not a line end";
      return reason + "; season files end lines with CR LF (--fix mends this)" +
             (s.lf ? "; the findings below read the file with its LF lines as lines" : "");
    }
    case SlipKind::kTrailingBlanks:
      return Count(s.count, "blank") + " at the end of the line (--fix mends this)";
    case SlipKind::kTabAfterLetter:
      return "a tab after the team letter: a space separates the letter from the name (--fix "
             "mends this)";
    case SlipKind::kTypedSeparator:
      return "'-' or '=' typed for a separator line: the format's separator is the code page "
             "437 line character 0xC4 (--fix mends this)";
    case SlipKind::kColonInScore:
      return std::string("a colon typed in a score") +
             (s.count > 1 ? " (" + std::to_string(s.count) + " on this line)" : "") +
             ": a match group is two letters and two score characters, as ab21";
    case SlipKind::kMissingBlankLine:
      return "a blank line is missing before " + league + "'s name line?";
    case SlipKind::kBlankBeforeResults:
      return "a blank line between the team lines and the results of " + league +
             "? a blank line ends a league";
  }
  return {};
}

bool IsScoreChar(char c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z');
}
// Only the second character decides; the first may be anything.
bool IsTeamLike(std::string_view t) {
  return t.size() >= 2 && t[1] == ' ';
}
// Every other line that is not empty, separators and one-character lines included.
bool IsResultLike(std::string_view t) {
  return !t.empty() && !IsTeamLike(t);
}

// The file read as if its slips were mended: its lines, and where each came from.
struct SlipScan {
  std::vector<Slip> slips;
  std::string text;                      // CR LF lines
  std::vector<std::size_t> from;         // editor line of each line of `text`, 0 for one put in
  // Views into the bytes given to ScanSlips, which must outlive the scan.
  std::vector<std::string_view> editor;  // the file's lines as an editor shows them
  // Editor lines whose colons in scores were taken out, with the byte columns, ascending.
  std::vector<std::pair<std::size_t, std::vector<std::size_t>>> colons;
};

// One line once its own slips are mended, as a piece of SlipScan's buffer.
struct FixedLine {
  std::size_t start, length;
};

SlipScan ScanSlips(std::string_view bytes) {
  SlipScan scan;
  std::string_view text = bytes.substr(0, std::min(bytes.find('\x1a'), bytes.size()));
  if (DropByteOrderMark(text)) scan.slips.push_back({SlipKind::kByteOrderMark, 1, 1});

  // Lines as an editor sees them: CR LF, CR and LF alone all end a line.
  Slip ends{SlipKind::kLineEnds};
  std::vector<std::string_view>& editor = scan.editor;
  for (std::size_t start = 0, i = 0; start < text.size(); start = i) {
    const std::size_t end = FindLineEnd(text, start);
    editor.push_back(text.substr(start, end - start));
    if (end == text.size()) break;
    ++ends.total;
    const bool crlf = text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n';
    if (!crlf && ends.count++ == 0) {
      ends.line = editor.size();
      ends.column = EditorColumn(editor.back(), editor.back().size() + 1);
      ends.lf = text[end] == '\n';
    }
    i = end + (crlf ? 2 : 1);
  }
  if (ends.count > 0) scan.slips.push_back(ends);

  // Line by line: the slips that keep a line where it is.
  std::string fixed;
  fixed.reserve(text.size());
  std::vector<FixedLine> lines;
  lines.reserve(editor.size());
  std::string t;
  LineMender mender;
  for (std::size_t i = 0; i < editor.size(); ++i) {
    const std::size_t n = i + 1;
    t.assign(editor[i]);
    const LineMend mend = mender.Mend(t);
    if (mend.tab) scan.slips.push_back({SlipKind::kTabAfterLetter, n, EditorColumn(editor[i], 2)});
    if (mend.blanks > 0) {
      // Columns of the line as it was: a tab mended to a space keeps every column.
      Slip slip{SlipKind::kTrailingBlanks, n, EditorColumn(editor[i], mend.kept + 1), mend.blanks};
      slip.refusal = !IsTeamLike(t);
      scan.slips.push_back(slip);
    }
    if (mend.separator) scan.slips.push_back({SlipKind::kTypedSeparator, n, 1});
    if (!t.empty()) {
      if (t.size() > 3 && IsResultLike(t) && t[0] != kSeparatorChar &&
          t.find(':') != std::string::npos) {
        std::vector<std::size_t> colons;
        for (std::size_t j = 3; j + 1 < t.size(); ++j) {
          if (t[j] == ':' && IsScoreChar(t[j - 1]) && IsScoreChar(t[j + 1]))
            colons.push_back(j + 1);
        }
        if (!colons.empty()) {
          scan.slips.push_back(
              {SlipKind::kColonInScore, n, EditorColumn(t, colons[0]), colons.size()});
          for (auto c = colons.rbegin(); c != colons.rend(); ++c) t.erase(*c - 1, 1);
          scan.colons.emplace_back(n, std::move(colons));
        }
      }
    }
    lines.push_back({fixed.size(), t.size()});
    fixed += t;
  }
  auto line_text = [&](std::size_t k) -> std::string_view {
    return k < lines.size() ? std::string_view(fixed).substr(lines[k].start, lines[k].length)
                            : std::string_view();
  };

  // The slips that move lines: a blank line missing between leagues, one too many before a
  // league's results.
  scan.text.reserve(fixed.size() + 2 * lines.size() + 2);
  auto emit = [&](std::string_view line, std::size_t from) {
    scan.text.append(line);
    scan.text.append("\r\n");
    scan.from.push_back(from);
  };
  auto starts_results = [&](std::size_t k) {
    const std::string_view line = line_text(k);
    return IsResultLike(line) && line[0] == '0';
  };
  int league = 0;
  bool open = false, results = false;
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const std::string_view line = line_text(k);
    if (line.empty()) {
      if (open && !results) {
        std::size_t next = k;
        while (next < lines.size() && line_text(next).empty()) ++next;
        if (starts_results(next)) {
          scan.slips.push_back({SlipKind::kBlankBeforeResults, k + 1, 0, 0, 0, league});
          k = next - 1;  // the blank lines go: the league goes on with its results
          continue;
        }
      }
      open = false;
      emit(line, k + 1);
      continue;
    }
    if (!open) {
      ++league;
      open = true;
      results = false;
    } else if (IsTeamLike(line) && results) {
      std::size_t next = k + 1;
      while (next < lines.size() && IsTeamLike(line_text(next))) ++next;
      if (starts_results(next)) {
        ++league;
        scan.slips.push_back({SlipKind::kMissingBlankLine, k + 1, 0, 0, 0, league});
        emit("", 0);
        results = false;
      }
    }
    results = results || !IsTeamLike(line);
    emit(line, k + 1);
  }
  return scan;
}

// The program's verdict on the bytes as they are, and its first refusal.
struct Verdict {
  bool refused = false;
  SeasonProblem first;
};

// Judges the bytes unmended, as the program would meet them. The store's text and index are
// replaced, so anything still needed from the text before must already be taken.
Verdict ProgramVerdict(Season& store, std::string_view bytes) {
  store.SeasonFile.bytes.assign(bytes);
  store.SeasonFile.IndexLines();
  const std::vector<SeasonProblem> found =
      ValidateSeasonRules(store, store.SeasonFile, ValidationMode::kFirstRefusal);
  Verdict verdict;
  for (const SeasonProblem& p : found) {
    // Findings that are not refusals are passed over and do not make the file refused.
    if (p.severity != Severity::kRefusal) continue;
    verdict.refused = true;
    verdict.first = p;
    break;
  }
  return verdict;
}

// Matches the note by its wording, which has to agree with the one FinishListing writes.
bool IsMoreNote(const SeasonProblem& p) {
  return p.line == 0 && p.reason.ends_with(" more problems are not listed");
}

// Every problem of `file` with its column as an editor counts it.
void ToEditorColumns(const SeasonFile& file, std::vector<SeasonProblem>& problems) {
  for (SeasonProblem& p : problems) {
    if (p.line == 0 || p.column == 0) continue;
    // The whole line is asked for, since the default cut at 255 characters would give wrong
    // columns further on.
    p.column = EditorColumn(file.LineText(p.line, file.bytes.size()), p.column);
  }
}

void FinishListing(CheckListing& listing) {
  std::vector<SeasonProblem>& problems = listing.problems;
  std::erase_if(problems, IsMoreNote);
  std::stable_sort(problems.begin(), problems.end(), [](const auto& a, const auto& b) {
    return a.line != b.line ? a.line < b.line : a.column < b.column;
  });
  // The summary also counts what was never listed. With 700 problems in all and 500 kept, the note
  // says 200 more.
  const std::size_t all = listing.summary.refusals + listing.summary.warnings;
  if (problems.size() > kMaxListed) problems.resize(kMaxListed);
  if (all > problems.size()) {
    problems.push_back({Severity::kWarning,
                        0,
                        0,
                        "",
                        std::to_string(all - problems.size()) + " more problems are not listed",
                        {}});
  }
}

std::string_view FirstLine(std::string_view text) {
  return text.substr(0, std::min(text.find_first_of("\r\n"), text.size()));
}

// `prefix` must be in lower case, as only the text's letters are lowered.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
  if (text.size() < prefix.size()) return false;
  for (std::size_t i = 0; i < prefix.size(); ++i) {
    char c = text[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != prefix[i]) return false;
  }
  return true;
}

// Judges by the first 4096 bytes. The zip and PDF signatures come before the test for a zero byte,
// since such files can hold zeros and would otherwise be called binary data. The loose comma count
// comes last, after the formats with a known header, and leaves out team-like lines, whose names
// may hold commas.
std::string LooksLike(std::string_view bytes) {
  const std::string_view head = bytes.substr(0, 4096);
  if (head.starts_with("PK\x03\x04"))
    return "looks like a zip archive (a spreadsheet?), not a season file; save the results as CSV "
           "and use leaguestats import";
  if (head.starts_with("%PDF")) return "looks like a PDF document, not a season file";
  if (head.find('\0') != std::string_view::npos) return "looks like binary data, not a season file";
  std::string_view text = head;
  DropByteOrderMark(text);
  text.remove_prefix(std::min(text.find_first_not_of(" \t\r\n"), text.size()));
  if (StartsWithNoCase(text, "<!doctype html") || StartsWithNoCase(text, "<html")) {
    return "looks like an HTML page, not a season file; save the results as CSV and use "
           "leaguestats import";
  }
  if (text.starts_with('{') || text.starts_with('[')) {
    return head.find("\"matches\"") != std::string_view::npos
               ? "looks like an openfootball JSON file; use leaguestats import"
               : "looks like a JSON file, not a season file; leaguestats import reads "
                 "openfootball JSON";
  }
  const std::string_view line = FirstLine(text);
  if (line.starts_with("Div,Date,") || line.starts_with("Country,League,Season,") ||
      (line.find("HomeTeam") != std::string_view::npos &&
       line.find("AwayTeam") != std::string_view::npos)) {
    return "looks like a football-data.co.uk CSV; use leaguestats import";
  }
  if (line.starts_with("Date,Visitor,")) {
    return "looks like a hockey-reference schedule CSV; use leaguestats import";
  }
  if (std::count(line.begin(), line.end(), ',') >= 3 && !IsTeamLike(line)) {
    return "looks like a CSV file, not a season file; leaguestats import reads results CSV "
           "files";
  }
  return "";
}

// The store the rules fill while check reads a file, kept from file to file as the program
// keeps its one store from season to season: a season's store is too large to build for every
// file (and every input of the fuzz target).
Season& ScratchSeason() {
  thread_local const std::unique_ptr<Season> store = std::make_unique<Season>();
  return *store;
}

}  // namespace

// Counts a UTF-8 sequence as one column and a byte outside one as a column of its own. In "aéb",
// of 4 bytes, byte column 4 is the b: the a brings the column to 2, the é to 3.
std::size_t EditorColumn(std::string_view line, std::size_t byte_column) {
  if (byte_column == 0) return 0;
  const std::size_t stop = std::min(byte_column - 1, line.size());
  // Positions beyond the line's end add one column each, so a place just after the text can be
  // named.
  std::size_t column = 1 + (byte_column - 1 - stop);
  const std::string_view part = line.substr(0, stop);
  for (std::size_t i = 0; i < stop; ++column) {
    const std::size_t ascii = SkipAscii(part, i);
    column += ascii - i;
    i = ascii;
    // Leaves before the loop's ++column, which stands for a character beyond ASCII.
    if (i == stop) break;
    char32_t code = 0;
    const std::size_t n = Utf8SequenceLength(part, i, code);
    i += n > 1 ? n : 1;
  }
  return column;
}

std::string OtherFileKind(std::string_view bytes) {
  const std::string kind = LooksLike(bytes);
  if (kind.empty()) return kind;
  // A likeness alone proves nothing: bytes the program accepts are a season, whatever they
  // resemble.
  return ProgramVerdict(ScratchSeason(), bytes).refused ? kind : "";
}

// The paths part on two questions: whether the scan found slips and whether the program refuses
// the original bytes. The summary is filled along with the list, and FinishListing needs both
// complete.
CheckListing ListSeasonProblems(std::string_view bytes) {
  CheckListing listing;
  Season* const store = &ScratchSeason();
  SeasonFile& file = store->SeasonFile;
  SeasonSummary& summary = listing.summary;

  // A refused file of another kind gets one refusal and its description instead of a list, as
  // findings line by line would say nothing useful about it.
  if (!LooksLike(bytes).empty()) {
    const Verdict verdict = ProgramVerdict(*store, bytes);
    if (verdict.refused) {
      listing.other = LooksLike(bytes);
      listing.refused = true;
      summary.refusals = 1;
      return listing;
    }
  }
  SlipScan scan = ScanSlips(bytes);
  auto every_problem = [&](std::string_view text, SeasonSummary& counts) {
    file.bytes.assign(text);
    file.IndexLines();
    return ValidateSeasonRules(*store, file, ValidationMode::kEveryProblem, &counts);
  };
  if (scan.slips.empty()) {
    listing.problems = every_problem(bytes, summary);
    // Must follow every_problem directly, while `file` still holds the text the columns refer to.
    ToEditorColumns(file, listing.problems);
    listing.refused = summary.refusals > 0;
    FinishListing(listing);
    return listing;
  }

  const Verdict verdict = ProgramVerdict(*store, bytes);
  listing.refused = verdict.refused;

  std::vector<Slip>& slips = scan.slips;
  if (!verdict.refused) {
    // It loads: the rules' findings stand as they are, and the slips they do not name are
    // warnings beside them.
    listing.problems = every_problem(bytes, summary);
    ToEditorColumns(file, listing.problems);
    std::erase_if(slips, [](const Slip& s) {
      return s.kind != SlipKind::kTrailingBlanks && s.kind != SlipKind::kTabAfterLetter &&
             s.kind != SlipKind::kTypedSeparator;
    });
    // The program accepted the file, so no slip in it can count as a refusal.
    for (Slip& s : slips) s.refusal = false;
  } else {
    // The findings of the file read as if every slip were mended: what is left once the cause
    // is named.
    SeasonSummary counts;
    // These findings carry lines and columns of the mended text; the loop below takes them back to
    // the editor's.
    std::vector<SeasonProblem> found = every_problem(scan.text, counts);
    for (SeasonProblem& p : found) {
      if (p.line == 0 || p.line > scan.from.size()) continue;
      // A finding on a blank line that was put in moves to the next line that exists in the file.
      std::size_t k = p.line - 1;
      while (scan.from[k] == 0 && k + 1 < scan.from.size()) ++k;  // a blank put in
      p.line = scan.from[k];
      if (p.column == 0 || p.line == 0) continue;
      std::size_t column = p.column;
      const auto colons =
          std::lower_bound(scan.colons.begin(), scan.colons.end(), p.line,
                           [](const auto& entry, std::size_t line) { return entry.first < line; });
      if (colons != scan.colons.end() && colons->first == p.line) {
        // Puts back the colons taken out, in ascending order as each shifts the next comparison.
        // With colons at 4 and 9, column 8 of "ab21cd03" becomes 9, then 10, the 3 of
        // "ab2:1cd0:3"; column 7 becomes 8 and stops there.
        for (const std::size_t colon : colons->second) column += colon <= column ? 1 : 0;
      }
      // Measured on the untouched line, because the byte column now counts its colons again.
      p.column = EditorColumn(scan.editor[p.line - 1], column);
    }
    listing.problems = std::move(found);
    summary = counts;
    for (Slip& s : slips) {
      // Trailing blanks keep the mark from the scan, line ends refuse only when the first lone one
      // is an LF, and the other kinds refuse.
      s.refusal =
          s.kind != SlipKind::kTrailingBlanks ? s.kind != SlipKind::kLineEnds || s.lf : s.refusal;
    }
  }

  // Slips first where they share a place with a finding: the sort keeps this order.
  std::vector<SeasonProblem> named;
  for (const Slip& s : slips) {
    // Counted before the cap is tested, so the totals hold even for slips that are not listed.
    ++(s.refusal ? summary.refusals : summary.warnings);
    if (named.size() >= kMaxListed) continue;
    named.push_back({s.refusal ? Severity::kRefusal : Severity::kWarning,
                     s.line,
                     s.column,
                     "",
                     SlipReason(s),
                     {}});
  }
  listing.problems.insert(listing.problems.begin(), std::make_move_iterator(named.begin()),
                          std::make_move_iterator(named.end()));
  // Neither a slip nor a finding in the mended text accounts for the refusal, so the program's own
  // first one is listed; a refused file is never shown without a refusal.
  if (verdict.refused && summary.refusals == 0) {
    listing.problems.push_back(verdict.first);
    summary.refusals = 1;
  }
  FinishListing(listing);
  return listing;
}
