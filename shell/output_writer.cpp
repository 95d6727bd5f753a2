#include "shell/output_writer.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <sstream>

#include "shell/command_line.h"
#include "shell/csv_field.h"
#include "text/output_text.h"
#include "text/visible_text.h"

namespace {

template <class... F>
struct Overload : F... {
  using F::operator()...;
};
// clang 14 deduces no aggregate's template arguments by itself.
template <class... F>
Overload(F...) -> Overload<F...>;

// Every JSON value is dumped alike; text that is no valid UTF-8 is replaced, never thrown on,
// and what could act on a terminal is a \u escape (JsonVisible).
std::string Dump(const Json& value) {
  return JsonVisible(value.dump(2, ' ', false, Json::error_handler_t::replace));
}

// A value dumped at the top level, moved in by `indent` spaces as it stands inside the document.
std::string Indented(const Json& value, std::size_t indent) {
  const std::string dumped = Dump(value);
  std::string out;
  out.reserve(dumped.size() + dumped.size() / 8);
  // Line by line: a byte at a time cost a growth check for every byte of the document.
  std::size_t start = 0;
  for (std::size_t end; (end = dumped.find('\n', start)) != std::string::npos; start = end + 1) {
    out.append(dumped, start, end + 1 - start);
    out.append(indent, ' ');
  }
  out.append(dumped, start);
  return out;
}

Json CellJson(const Cell& cell) {
  return std::visit(
      Overload{[](std::nullptr_t) { return Json(nullptr); },
               [](const std::string& text) { return Json(text); },  // escaped by Dump
               [](long long number) { return Json(number); },
               [](const Decimal& d) { return Json(std::strtod(d.text.c_str(), nullptr)); },
               [](bool truth) { return Json(truth); }, [](double number) { return Json(number); }},
      cell.value);
}

// A cell as the text table and CSV show it; CSV quotes its text where RFC 4180 needs it.
std::string CellText(const Cell& cell, bool csv) {
  return std::visit(Overload{[](std::nullptr_t) { return std::string(); },
                             [csv](const std::string& text) {
                               return csv ? CsvField(OutputText(text)) : OutputText(text);
                             },
                             [](long long number) { return std::to_string(number); },
                             [](const Decimal& d) { return d.text; },
                             [](bool truth) { return std::string(truth ? "true" : "false"); },
                             [](double number) { return Dump(Json(number)); }},
                    cell.value);
}

// A CSV cell onto its line. Most cells are printable ASCII that needs neither the escaping
// rule nor quotes, and numbers: those go on as they are, with no string of their own.
void AppendCsvCell(std::string& line, const Cell& cell) {
  if (const auto* text = std::get_if<std::string>(&cell.value)) {
    const bool plain = std::all_of(text->begin(), text->end(), [](char ch) {
      return ch >= 0x20 && ch <= 0x7E && ch != ',' && ch != '"';
    });
    line += plain ? *text : CsvField(OutputText(*text));
  } else if (const auto* number = std::get_if<long long>(&cell.value)) {
    char digits[24];
    line.append(digits, std::to_chars(digits, digits + sizeof digits, *number).ptr);
  } else {
    line += CellText(cell, true);
  }
}

// Text as Dump writes it. Most text is printable ASCII that no escape touches: quoted as it
// is, with no JSON value of its own.
void AppendJsonString(std::string& out, std::string_view text) {
  const bool plain = std::all_of(text.begin(), text.end(), [](char ch) {
    return ch >= 0x20 && ch <= 0x7E && ch != '"' && ch != '\\';
  });
  if (plain) {
    out += '"';
    out += text;
    out += '"';
  } else {
    out += Dump(Json(text));
  }
}

// A cell as its JSON value is dumped.
void AppendJsonCell(std::string& out, const Row& row, int column) {
  const auto c = static_cast<std::size_t>(column);
  if (c >= row.size() || std::holds_alternative<std::nullptr_t>(row[c].value)) {
    out += "null";
  } else if (const auto* text = std::get_if<std::string>(&row[c].value)) {
    AppendJsonString(out, *text);
  } else if (const auto* number = std::get_if<long long>(&row[c].value)) {
    char digits[24];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, *number).ptr);
  } else if (const auto* truth = std::get_if<bool>(&row[c].value)) {
    out += *truth ? "true" : "false";
  } else {
    out += Dump(CellJson(row[c]));
  }
}

// The order in which RowObject puts a table's JSON columns, calling put(c) for each.
template <typename Put>
void ForEachJsonColumn(const Table& table, const Put& put) {
  if (table.json_order.empty()) {
    for (std::size_t c = 0; c < table.columns.size(); ++c) {
      if (table.columns[c].shown & kInJson) put(c);
    }
    return;
  }
  for (const std::string& name : table.json_order) {
    for (std::size_t c = 0; c < table.columns.size(); ++c) {
      const Column& column = table.columns[c];
      if ((column.shown & kInJson) && (column.group.empty() ? column.key : column.group) == name) {
        put(c);
      }
    }
  }
}

Json RowObject(const Table& table, const Row& row) {
  Json object = Json::object();
  const auto put = [&](std::size_t c) {
    const Column& column = table.columns[c];
    Json value = c < row.size() ? CellJson(row[c]) : Json(nullptr);
    if (column.group.empty()) {
      object[column.key] = std::move(value);
    } else {
      object[column.group][column.key] = std::move(value);
    }
  };
  ForEachJsonColumn(table, put);
  return object;
}

// Characters, not bytes: the cells are UTF-8.
std::size_t Length(std::string_view utf8) {
  std::size_t n = 0;
  for (char ch : utf8) n += (static_cast<unsigned char>(ch) & 0xC0) != 0x80;
  return n;
}

std::uint8_t Mask(OutputFormat format) {
  switch (format) {
    case OutputFormat::kText:
      return kInText;
    case OutputFormat::kCsv:
      return kInCsv;
    case OutputFormat::kJson:
      return kInJson;
  }
  return 0;
}

}  // namespace

Column DataColumn(std::string key, std::string group) {
  return {std::move(key), {}, kInData, false, std::move(group)};
}

Column CsvColumn(std::string key) {
  return {std::move(key), {}, kInCsv, false, {}};
}

Column JsonColumn(std::string key) {
  return {std::move(key), {}, kInJson, false, {}};
}

Column TextColumn(std::string heading, bool right) {
  return {{}, std::move(heading), kInText, right, {}};
}

Column AllColumn(std::string key, std::string heading, bool right) {
  return {std::move(key), std::move(heading), kEverywhere, right, {}};
}

OutputFormat ParseOutputFormat(std::string_view name) {
  if (name == "csv") return OutputFormat::kCsv;
  if (name == "json") return OutputFormat::kJson;
  return OutputFormat::kText;
}

OutputWriter::OutputWriter(std::ostream& out, OutputFormat format, bool bom)
    : out_(out), format_(format), bom_(bom) {
  json_.push_back({0, 0, false});
}

// A failed write says why only in errno, which later calls may change: it is kept at once. A
// stream that failed writes nothing more, so the first reason stays.
template <typename... Parts>
void OutputWriter::Put(const Parts&... parts) {
  if (!out_) return;
  errno = 0;
  (out_ << ... << parts);
  if (!out_) error_ = errno;
}

bool OutputWriter::Writes(std::uint8_t shown) const {
  return (shown & Mask(format_)) != 0;
}

void OutputWriter::Line(std::string_view text) {
  if (format_ == OutputFormat::kText) Put(OutputText(text), '\n');
}

// A new entry of the object or array open: after its opening or the entry before.
void OutputWriter::OpenEntry() {
  Level& level = json_.back();
  Put(level.entries++ > 0 ? "," : level.array ? "[" : "{", '\n');
  Put(std::string(level.indent + 2, ' '));
}

void OutputWriter::OpenField(std::string_view key) {
  OpenEntry();
  Put(Dump(Json(key)), ": ");
}

void OutputWriter::Open(bool array) {
  json_.push_back({json_[json_.size() - 1].indent + 2, 0, array});
}

// As a dump closes: "[]" and "{}" when empty, else the bracket on a line of its own.
void OutputWriter::Close() {
  const Level level = json_.back();
  json_.pop_back();
  if (level.entries == 0) {
    Put(level.array ? "[]" : "{}");
  } else {
    Put('\n', std::string(level.indent, ' '), (level.array ? ']' : '}'));
  }
}

void OutputWriter::Field(std::string_view key, const Json& value) {
  if (format_ != OutputFormat::kJson) return;
  OpenField(key);
  Put(Indented(value, json_.back().indent + 2));
}

void OutputWriter::Fields(const std::function<Json()>& document) {
  if (format_ != OutputFormat::kJson) return;
  const Json built = document();
  for (const auto& [key, value] : built.items()) Field(key, value);
}

void OutputWriter::Text(const std::function<void(std::ostream&)>& text) {
  if (format_ != OutputFormat::kText) return;
  std::ostringstream lines;
  text(lines);
  const std::string written = lines.str();
  for (std::size_t at = 0; at < written.size();) {
    const std::size_t end = std::min(written.find('\n', at), written.size());
    Line(std::string_view(written).substr(at, end - at));
    at = end + 1;
  }
}

void OutputWriter::BeginList(std::string_view key) {
  if (format_ != OutputFormat::kJson) return;
  OpenField(key);
  Open(true);
}

void OutputWriter::BeginItem() {
  if (format_ != OutputFormat::kJson) return;
  OpenEntry();
  Open(false);
}

void OutputWriter::EndItem() {
  if (format_ == OutputFormat::kJson) Close();
}

void OutputWriter::EndList() {
  if (format_ == OutputFormat::kJson) Close();
}

void OutputWriter::Begin(const Table& table) {
  table_ = &table;
  table_written_ = Writes(table.shown);
  if (!table_written_) return;
  switch (format_) {
    case OutputFormat::kText:
      text_rows_.clear();
      text_rows_.emplace_back();
      for (const Column& column : table.columns) {
        if (column.shown & kInText) text_rows_.back().push_back(OutputText(column.heading));
      }
      break;
    case OutputFormat::kCsv: {
      if (!started_ && bom_) Put("\xEF\xBB\xBF");
      started_ = true;
      std::string header;
      for (const Column& column : table.columns) {
        if (!(column.shown & kInCsv)) continue;
        if (!header.empty()) header += ',';
        header += column.group.empty() ? column.key : column.group + "_" + column.key;
      }
      if (header == csv_header_) break;       // more rows of the table just written
      if (!csv_header_.empty()) Put("\r\n");  // a block of its own after an empty line
      csv_header_ = header;
      Put(header, "\r\n");  // RFC 4180 line ends
      break;
    }
    case OutputFormat::kJson:
      OpenField(table.json_key);
      Open(true);
      LayOutJsonRow();
      break;
  }
}

// As RowObject puts the columns into an object: a key met again keeps its place and takes the
// later column; a group gathers its columns where it first appears.
void OutputWriter::LayOutJsonRow() {
  json_row_.clear();
  json_row_laid_out_ = true;
  const auto entry = [&](const std::string& key, bool group) -> JsonEntry* {
    std::string dumped;
    AppendJsonString(dumped, key);
    dumped += ": ";
    for (JsonEntry& e : json_row_) {
      if (e.key != dumped) continue;
      if ((e.column < 0) != group) json_row_laid_out_ = false;  // a group and a column alike
      return &e;
    }
    return &json_row_.emplace_back(JsonEntry{dumped, group ? -1 : 0, {}});
  };
  ForEachJsonColumn(*table_, [&](std::size_t c) {
    const Column& column = table_->columns[c];
    if (column.group.empty()) {
      entry(column.key, false)->column = static_cast<int>(c);
      return;
    }
    auto& members = entry(column.group, true)->members;
    std::string dumped;
    AppendJsonString(dumped, column.key);
    dumped += ": ";
    const auto same = std::find_if(members.begin(), members.end(),
                                   [&](const auto& m) { return m.first == dumped; });
    if (same != members.end()) {
      same->second = static_cast<int>(c);
    } else {
      members.emplace_back(dumped, static_cast<int>(c));
    }
  });
}

// The row as Indented(RowObject(...), indent) writes it, without building its JSON value.
std::string OutputWriter::JsonRowText(const Row& row, std::size_t indent) const {
  if (json_row_.empty()) return "{}";
  std::string text = "{\n";
  for (std::size_t e = 0; e < json_row_.size(); ++e) {
    const JsonEntry& entry = json_row_[e];
    if (e > 0) text += ",\n";
    text.append(indent + 2, ' ');
    text += entry.key;
    if (entry.column >= 0) {
      AppendJsonCell(text, row, entry.column);
      continue;
    }
    text += "{\n";
    for (std::size_t m = 0; m < entry.members.size(); ++m) {
      if (m > 0) text += ",\n";
      text.append(indent + 4, ' ');
      text += entry.members[m].first;
      AppendJsonCell(text, row, entry.members[m].second);
    }
    text += '\n';
    text.append(indent + 2, ' ');
    text += '}';
  }
  text += '\n';
  text.append(indent, ' ');
  text += '}';
  return text;
}

void OutputWriter::Add(const Row& row) {
  if (!table_written_) return;
  const std::vector<Column>& columns = table_->columns;
  switch (format_) {
    case OutputFormat::kText: {
      std::vector<std::string>& cells = text_rows_.emplace_back();
      for (std::size_t c = 0; c < columns.size() && c < row.size(); ++c) {
        if (columns[c].shown & kInText) cells.push_back(CellText(row[c], false));
      }
      break;
    }
    case OutputFormat::kCsv: {
      std::string line;
      bool first = true;
      for (std::size_t c = 0; c < columns.size(); ++c) {
        if (!(columns[c].shown & kInCsv)) continue;
        if (!first) line += ',';
        first = false;
        if (c < row.size()) AppendCsvCell(line, row[c]);
      }
      line += "\r\n";
      Put(line);
      break;
    }
    case OutputFormat::kJson:
      OpenEntry();
      Put(json_row_laid_out_ ? JsonRowText(row, json_.back().indent + 2)
                             : Indented(RowObject(*table_, row), json_.back().indent + 2));
      break;
  }
}

void OutputWriter::AddTextOnly(std::vector<std::string> cells) {
  if (!table_written_ || format_ != OutputFormat::kText) return;
  for (std::string& cell : cells) cell = OutputText(cell);
  text_rows_.push_back(std::move(cells));
}

void OutputWriter::End() {
  if (table_written_) {
    if (format_ == OutputFormat::kText) WriteTextTable();
    if (format_ == OutputFormat::kJson) Close();
  }
  table_ = nullptr;
  table_written_ = false;
}

void OutputWriter::WriteTextTable() {
  std::vector<std::size_t> width;
  for (const auto& row : text_rows_) {
    if (width.size() < row.size()) width.resize(row.size(), 0);
    for (std::size_t c = 0; c < row.size(); ++c) width[c] = std::max(width[c], Length(row[c]));
  }
  std::vector<bool> right;
  for (const Column& column : table_->columns) {
    if (column.shown & kInText) right.push_back(column.right);
  }
  right.resize(width.size(), false);
  for (const auto& row : text_rows_) {
    std::string line;
    for (std::size_t c = 0; c < row.size(); ++c) {
      const std::string pad(width[c] - Length(row[c]), ' ');
      if (c > 0) line += "  ";
      line += right[c] ? pad + row[c] : row[c] + pad;
    }
    while (!line.empty() && line.back() == ' ') line.pop_back();
    Put(line, "\n");
  }
  text_rows_.clear();
}

bool OutputWriter::Finish() {
  if (format_ == OutputFormat::kJson) {
    while (!json_.empty()) Close();
    Put('\n');
  }
  if (out_) {
    errno = 0;
    out_.flush();
    if (!out_) error_ = errno;
  }
  return static_cast<bool>(out_);
}

bool OutputWriter::Finish(std::ostream& err, std::string_view who) {
  if (Finish()) return true;
  err << OutputNotWritten(who, error_) << '\n';
  return false;
}

bool WriteOutput(std::ostream& out, std::string_view text, std::ostream& err,
                 std::string_view who) {
  // A stream that had failed already no longer knows why.
  const bool good = static_cast<bool>(out);
  errno = 0;
  out << text << std::flush;
  const int error = good ? errno : 0;
  if (out) return true;
  err << OutputNotWritten(who, error) << '\n';
  return false;
}

Json OutputWriter::RowsJson(const Table& table, const std::vector<Row>& rows) {
  Json array = Json::array();
  for (const Row& row : rows) array.push_back(RowObject(table, row));
  return array;
}
