// Builds a man page from a Markdown guide, so the guide stays the one text: the headings,
// paragraphs, lists, tables and code blocks such a guide uses, written as man(7) in ASCII
// (other characters as \[uXXXX]).
//
//   markdown_to_man GUIDE.md PAGE.5 NAME SECTION DATE VERSION "one-line description"
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Code points of UTF-8 text; a byte that starts no valid sequence stands for itself.
std::vector<char32_t> Decode(std::string_view text) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    const int length = byte < 0x80         ? 1
                       : (byte >> 5) == 6  ? 2
                       : (byte >> 4) == 14 ? 3
                       : (byte >> 3) == 30 ? 4
                                           : 0;
    char32_t c = length == 1   ? byte
                 : length == 2 ? byte & 0x1F
                 : length == 3 ? byte & 0x0F
                               : byte & 0x07;
    bool valid = length > 0 && i + length <= text.size();
    for (int k = 1; valid && k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      valid = (next & 0xC0) == 0x80;
      c = (c << 6) | (next & 0x3F);
    }
    if (!valid) {
      out.push_back(byte);
      ++i;
    } else {
      out.push_back(c);
      i += static_cast<std::size_t>(length);
    }
  }
  return out;
}

// Text as roff: backslashes and other characters escaped, nothing read as a request.
std::string Escape(std::string_view text) {
  std::string out;
  for (char32_t c : Decode(text)) {
    if (c == '\\') {
      out += "\\e";
    } else if (c == '-') {
      out += "\\-";
    } else if (c >= 0x20 && c < 0x7F) {
      out += static_cast<char>(c);
    } else {
      char buffer[16];
      std::snprintf(buffer, sizeof buffer, "\\[u%04X]", static_cast<unsigned>(c));
      out += buffer;
    }
  }
  if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
  return out;
}

// `code` and **strong** in bold; the rest as text.
std::string Inline(std::string_view text) {
  std::string out;
  while (!text.empty()) {
    const bool code = text.starts_with('`'), strong = text.starts_with("**");
    if (code || strong) {
      const std::string_view mark = code ? "`" : "**";
      const std::size_t end = text.find(mark, mark.size());
      if (end != std::string_view::npos) {
        std::string span = Escape(text.substr(mark.size(), end - mark.size()));
        // Code keeps its blanks: one at a line's end would start the next line with a blank,
        // which breaks the sentence there.
        if (code) {
          for (std::size_t at = 0; (at = span.find(' ', at)) != std::string::npos; at += 2) {
            span.replace(at, 1, "\\ ");
          }
        }
        out += "\\fB" + span + "\\fR";
        text.remove_prefix(end + mark.size());
        continue;
      }
    }
    const std::size_t next = text.find_first_of("`*", 1);
    out += Escape(text.substr(0, next));
    text.remove_prefix(next == std::string_view::npos ? text.size() : next);
  }
  if (out.starts_with("\\&") || out.empty() || (out[0] != '.' && out[0] != '\'')) return out;
  return "\\&" + out;
}

std::string_view Trim(std::string_view text) {
  const std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::size_t Width(std::string_view text) {
  return Decode(text).size();
}

// A Markdown table as aligned columns in a literal block (the separator row left out).
void WriteTable(std::ostream& out, const std::vector<std::string>& rows) {
  std::vector<std::vector<std::string>> cells;
  std::vector<std::size_t> widths;
  for (const std::string& row : rows) {
    std::string_view rest = Trim(row);
    if (rest.find_first_not_of("|-: ") == std::string_view::npos) continue;
    rest.remove_prefix(1);
    std::vector<std::string> line;
    for (std::size_t bar; (bar = rest.find('|')) != std::string_view::npos;
         rest.remove_prefix(bar + 1)) {
      std::string cell(Trim(rest.substr(0, bar)));
      std::erase(cell, '`');
      if (widths.size() <= line.size()) widths.push_back(0);
      widths[line.size()] = std::max(widths[line.size()], Width(cell));
      line.push_back(cell);
    }
    cells.push_back(line);
  }
  out << ".EX\n";
  for (const auto& line : cells) {
    std::string text;
    for (std::size_t i = 0; i < line.size(); ++i) {
      text += line[i];
      if (i + 1 < line.size()) text += std::string(widths[i] - Width(line[i]) + 2, ' ');
    }
    out << Escape(text) << "\n";
  }
  out << ".EE\n";
}

// Running text in lines of at most 80 bytes where spaces allow, none starting a request.
void WriteText(std::ostream& out, const std::string& text) {
  std::size_t start = 0;
  while (text.size() - start > 80) {
    std::size_t cut = text.rfind(' ', start + 80);
    while (cut != std::string::npos && cut > start &&
           (text[cut + 1] == '.' || text[cut + 1] == '\'' || text[cut + 1] == ' ' ||
            (cut > 0 && text[cut - 1] == '\\'))) {
      cut = text.rfind(' ', cut - 1);
    }
    if (cut == std::string::npos || cut <= start) break;
    out << text.substr(start, cut - start) << "\n";
    start = cut + 1;
  }
  out << text.substr(start) << "\n";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 8) {
    std::cerr << "usage: markdown_to_man GUIDE.md PAGE NAME SECTION DATE VERSION DESCRIPTION\n";
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  if (!in) {
    std::cerr << argv[1] << ": cannot read\n";
    return 1;
  }
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  std::ostringstream out;
  std::string name = argv[3], upper;
  for (char ch : name) upper += static_cast<char>(ch >= 'a' && ch <= 'z' ? ch - 32 : ch);
  out << ".TH " << Escape(upper) << " " << argv[4] << " " << argv[5] << " \"leaguestats " << argv[6]
      << "\" \"File Formats\"\n.SH NAME\n"
      << Escape(name) << " \\- " << Escape(argv[7]) << "\n"
      << ".SH DESCRIPTION\n";  // the guide's opening, before its first section
  bool paragraph = false;      // within running text: a new paragraph needs .PP first
  bool fresh = true;           // right after a heading, which starts a paragraph itself
  const auto start_block = [&] {
    if (!fresh) out << ".PP\n";
    fresh = false;
  };
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string& line = lines[i];
    const std::string_view text = Trim(line);
    if (text.empty()) {
      paragraph = false;
    } else if (line.starts_with("# ")) {
      // The guide's own title: the page has its NAME line.
    } else if (line.starts_with("## ")) {
      std::string heading = line.substr(3);
      for (char& ch : heading) ch = static_cast<char>(ch >= 'a' && ch <= 'z' ? ch - 32 : ch);
      out << ".SH " << Inline(heading) << "\n";
      paragraph = false;
      fresh = true;
    } else if (line.starts_with("### ")) {
      out << ".SS " << Inline(line.substr(4)) << "\n";
      paragraph = false;
      fresh = true;
    } else if (text.starts_with("<!--")) {
      while (i < lines.size() && lines[i].find("-->") == std::string::npos) ++i;
    } else if (text.starts_with("```")) {
      start_block();
      out << ".EX\n";
      for (++i; i < lines.size() && !Trim(lines[i]).starts_with("```"); ++i) {
        out << Escape(lines[i]) << "\n";
      }
      out << ".EE\n";
      paragraph = false;
    } else if (text.starts_with('|')) {
      std::vector<std::string> rows;
      for (; i < lines.size() && Trim(lines[i]).starts_with('|'); ++i) rows.push_back(lines[i]);
      --i;
      start_block();
      WriteTable(out, rows);
      paragraph = false;
    } else if (text.starts_with("- ")) {
      out << ".IP \\(bu 2\n";
      WriteText(out, Inline(text.substr(2)));
      paragraph = true;
      fresh = false;
    } else if (text.size() > 2 && text[0] >= '0' && text[0] <= '9' && text.substr(1, 2) == ". ") {
      out << ".IP " << text[0] << ". 4\n";
      WriteText(out, Inline(text.substr(3)));
      paragraph = true;
      fresh = false;
    } else {
      // A line indented under a list item goes on with it; anything else is running text.
      if (!paragraph && !line.starts_with("  ")) start_block();
      WriteText(out, Inline(text));
      paragraph = true;
      fresh = false;
    }
  }
  std::ofstream(argv[2], std::ios::binary) << out.str();
  return 0;
}
