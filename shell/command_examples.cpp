/*
 * Copies the installed sample seasons into a directory the user names. CopyExamples collects the
 * sample folders, makes the target folders directly, and gathers the files in one batch that is
 * placed at the end; on a failure the folders it made are removed again. The command finds the
 * source directory and prints what CopyExamples said to standard error.
 */
#include "shell/command_examples.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <vector>

#include "season/season_file.h"
#include "shell/bundled_data.h"
#include "system/safe_files.h"

namespace {

namespace fs = std::filesystem;

struct Folder {
  std::string name;
  std::vector<std::string> files;
};

// Goes one level deep: regular files directly inside a folder count, and a folder without any is
// dropped. A directory that cannot be opened gives no entries, so a missing `from` ends as an
// empty list.
std::vector<Folder> SampleFolders(const fs::path& from) {
  std::vector<Folder> folders;
  std::error_code code;
  for (const auto& entry : fs::directory_iterator(from, code)) {
    if (!entry.is_directory(code)) continue;
    Folder folder{entry.path().filename().string(), {}};
    for (const auto& file : fs::directory_iterator(entry.path(), code)) {
      if (file.is_regular_file(code)) folder.files.push_back(file.path().filename().string());
    }
    // Directory listings come in no fixed order; sorting here and below keeps the messages, and
    // the folder suggested at the end, the same on each run.
    std::sort(folder.files.begin(), folder.files.end());
    if (!folder.files.empty()) folders.push_back(std::move(folder));
  }
  std::sort(folders.begin(), folders.end(),
            [](const Folder& a, const Folder& b) { return a.name < b.name; });
  return folders;
}

std::string Reason(int error) {
  return error != 0 ? std::strerror(error) : "failed";
}

}  // namespace

int CopyExamples(const std::string& from, const std::string& to, std::string& said) {
  const std::vector<Folder> folders = SampleFolders(from);
  if (folders.empty()) {
    said += "the sample seasons are not installed (looked in " + Printable(from) + ")\n";
    return 1;
  }
  std::error_code code;
  const bool existed = fs::exists(to, code);
  if (existed && (!fs::is_directory(to, code) || !fs::is_empty(to, code))) {
    said += Printable(to) + ": exists and is not an empty directory; name a new one\n";
    return 1;
  }
  // Makes only the last part of the path, so its parent must exist.
  if (!existed && ::mkdir(to.c_str(), 0777) != 0) {
    said += Printable(to) + ": cannot be made (" + Reason(errno) + ")\n";
    return 1;
  }
  std::vector<std::string> made;
  // Takes back the folders, the target last and only if it was made here. rmdir removes empty
  // directories only, so anything else that has been put there stays.
  const auto undo = [&] {
    for (auto it = made.rbegin(); it != made.rend(); ++it) ::rmdir(it->c_str());
    if (!existed) ::rmdir(to.c_str());
  };
  {
    // One batch spans the files of all folders, so none is placed until the last has been read and
    // added.
    FileBatch batch;
    for (const Folder& folder : folders) {
      const std::string target = to + "/" + folder.name;
      if (::mkdir(target.c_str(), 0777) != 0) {
        said += Printable(target) + ": cannot be made (" + Reason(errno) + ")\n";
        undo();
        return 1;
      }
      made.push_back(target);
      for (const std::string& file : folder.files) {
        std::string bytes;
        const std::string source = from + "/" + folder.name + "/" + file;
        if (!ReadWholeFile(source, bytes)) {
          said += Printable(source) + ": cannot be read\n";
          undo();
          return 1;
        }
        const FileWriteResult added = batch.Add(target, file, bytes, Existing::kKeep);
        if (added.status != FileWrite::kWritten) {
          said += Printable(target + "/" + file) + ": cannot be written (" + Reason(added.error) +
                  ")\n";
          undo();
          return 1;
        }
      }
    }
    const FileWriteResult placed = batch.Commit();
    if (placed.status != FileWrite::kWritten) {
      said += Printable(to) + ": cannot be written (" + Reason(placed.error) + ")\n";
      undo();
      return 1;
    }
  }
  for (const Folder& folder : folders) {
    const auto seasons = std::count_if(folder.files.begin(), folder.files.end(),
                                       [](const std::string& f) { return f.starts_with("Year"); });
    said += Printable(to + "/" + folder.name) + ": " + std::to_string(seasons) +
            (seasons == 1 ? " season\n" : " seasons\n");
  }
  // front() is valid because an empty list returned at the start.
  said += "try: leaguestats -C " + Printable(to + "/" + folders.front().name) + "\n";
  return 0;
}

void AddExamplesCommand(CLI::App& app, CommandRunner& run) {
  auto to = std::make_shared<std::string>();
  CLI::App* command = AddCommand(app, run, "examples", [to] {
#ifdef LS_SOURCE_EXAMPLES
    const std::string from = BundledDirectory("examples", LS_SOURCE_EXAMPLES);
#else
    const std::string from = BundledDirectory("examples", nullptr);
#endif
    std::string said;
    const int status = CopyExamples(from, *to, said);
    // What went wrong in the command's voice; what was copied as it is.
    for (std::size_t at = 0, end; status != 0 && (end = said.find('\n', at)) != std::string::npos;
         at = end + 1) {
      // The prefix is 22 characters long, so the line end just found moves by 22; the next search
      // starts behind it. For "ab\n" the end goes from 2 to 24 and the search resumes at 25, the
      // end of the text.
      said.insert(at, "leaguestats examples: ");
      end += 22;
    }
    std::fputs(said.c_str(), stderr);
    return status;
  });
  BindOption(*command, "DIR", *to)->required();
}
