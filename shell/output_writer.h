// The output model of the analyst commands: a command declares its tables (named columns with
// the formats they appear in), hands the rows as they come, and adds the lines of its text
// (title, note) and the fields of its JSON document; this writer alone knows what a text
// table, RFC 4180 CSV and JSON look like. CSV and JSON rows are written as they arrive; a text
// table waits for its rows to know its widths.
#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

enum class OutputFormat { kText, kCsv, kJson };

using Json = nlohmann::ordered_json;

// A figure kept as the text it is shown with ("52.3"); JSON writes it as a number.
struct Decimal {
  std::string text;
};

// One cell: null (empty in text and CSV, null in JSON), text, a whole number, a decimal, a
// truth value (CSV true/false), or a real number (JSON's shortest form).
struct Cell {
  Cell() = default;
  Cell(std::nullptr_t) {}
  Cell(std::string text) : value(std::move(text)) {}
  Cell(const char* text) : value(std::string(text)) {}
  template <std::integral Number>
  Cell(Number number) : value(static_cast<long long>(number)) {}
  Cell(bool truth) : value(truth) {}
  Cell(double number) : value(number) {}
  Cell(Decimal decimal) : value(std::move(decimal)) {}

  std::variant<std::nullptr_t, std::string, long long, Decimal, bool, double> value;
};
using Row = std::vector<Cell>;

// Where a column or a table is written.
enum Shown : std::uint8_t {
  kInText = 1,
  kInCsv = 2,
  kInJson = 4,
  kInData = kInCsv | kInJson,
  kEverywhere = kInText | kInCsv | kInJson,
};

struct Column {
  std::string key;      // the CSV header and the JSON key
  std::string heading;  // the text table's header
  std::uint8_t shown = kEverywhere;
  bool right = false;  // text: aligned right, as numbers are
  std::string group;   // JSON: inside an object of this name; CSV: headed group_key
};

// A column of CSV and JSON only; of the text table only; of all three; of one format only.
Column DataColumn(std::string key, std::string group = {});
Column CsvColumn(std::string key);
Column JsonColumn(std::string key);
Column TextColumn(std::string heading, bool right = false);
Column AllColumn(std::string key, std::string heading, bool right = false);

struct Table {
  std::string json_key;  // the document's field that holds the rows
  std::vector<Column> columns;
  // JSON keys (a group by its name) in the order JSON writes them; empty: the columns' order.
  std::vector<std::string> json_order;
  std::uint8_t shown = kEverywhere;
};

class OutputWriter {
 public:
  OutputWriter(std::ostream& out, OutputFormat format, bool bom = false);
  OutputWriter(const OutputWriter&) = delete;
  OutputWriter& operator=(const OutputWriter&) = delete;

  // A line of the text output (a title, a blank line, the note); CSV and JSON leave it out.
  void Line(std::string_view text = {});
  // A field of the JSON document, in the order given; text and CSV leave it out.
  void Field(std::string_view key, const Json& value);

  // Output the command lays out itself (a forecast with its score grid): `document` makes the
  // JSON document's fields, `text` writes the text's lines; the writer calls the one its
  // format needs, and CSV neither.
  void Fields(const std::function<Json()>& document);
  void Text(const std::function<void(std::ostream&)>& text);

  // A table: its rows follow, then End. In CSV a table after the first comes after an empty
  // line, unless its header is the one just written: then its rows go on that table (a
  // table a league in text, one table of every league in CSV). In JSON its rows are the
  // array of the table's key.
  void Begin(const Table& table);
  void Add(const Row& row);
  // A line of the text table below its rows (a total), one text per text column.
  void AddTextOnly(std::vector<std::string> cells);
  void End();

  // JSON: an array of objects under `key`, each between BeginItem and EndItem, holding the
  // fields and tables given in between (a league with its teams). Text and CSV write what
  // the items hold as if they were not there.
  void BeginList(std::string_view key);
  void BeginItem();
  void EndItem();
  void EndList();

  // Closes the document and flushes; false when the output could not be written.
  bool Finish();
  // The same, and then `err` has been told why: "leaguestats CMD: cannot write the output: No
  // space left on device" (`who` is "leaguestats CMD").
  bool Finish(std::ostream& err, std::string_view who);

  // Rows as a JSON array, for a table nested in a field of another's rows.
  static Json RowsJson(const Table& table, const std::vector<Row>& rows);

 private:
  // A JSON object or array being written: its indent and how many entries it has so far.
  struct Level {
    std::size_t indent;
    std::size_t entries;
    bool array;
  };

  bool Writes(std::uint8_t shown) const;
  template <typename... Parts>
  void Put(const Parts&... parts);
  void OpenEntry();
  void OpenField(std::string_view key);
  void Open(bool array);
  void Close();
  void WriteTextTable();
  void LayOutJsonRow();
  std::string JsonRowText(const Row& row, std::size_t indent) const;

  // A row's JSON object as RowObject builds it, worked out once a table: its entries in order,
  // each a column or a group of columns, with their keys dumped.
  struct JsonEntry {
    std::string key;                                   // "key":
    int column = -1;                                   // -1: a group
    std::vector<std::pair<std::string, int>> members;  // a group's keys and columns
  };

  std::ostream& out_;
  int error_ = 0;  // errno of the first write that failed, 0 when none said why
  OutputFormat format_;
  bool bom_;
  bool started_ = false;    // CSV: anything written, the byte order mark first
  std::string csv_header_;  // the last table's, "" before the first
  const Table* table_ = nullptr;
  bool table_written_ = false;
  std::vector<Level> json_;  // the document, then what is open inside it
  std::vector<JsonEntry> json_row_;
  bool json_row_laid_out_ = false;  // false: keys that collide, RowObject builds each row
  std::vector<std::vector<std::string>> text_rows_;
};

// Output a command writes past the writer (a chart), written and flushed as the writer's:
// false when it could not be, and then `err` has been told why, as Finish tells it.
bool WriteOutput(std::ostream& out, std::string_view text, std::ostream& err, std::string_view who);

// Commands compare no format names: the option's value is parsed once, here.
OutputFormat ParseOutputFormat(std::string_view name);
