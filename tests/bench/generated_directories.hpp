// Large synthetic directory files for the benchmarks, made by tools/make-big-directory.py
// in a temporary folder of their own that is removed, with everything in it, afterwards.
// A benchmark that fails throws, so that the folder goes also then.
#pragma once

#include <sys/statvfs.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>

namespace voradial::bench {

// One directory file and the search whose answer stands on its very last line.
struct GeneratedDirectory {
  std::string folder;  // holds voradial.dat alone
  std::string file;
  double megabytes = 0;
  std::string area_code;  // 999: its area-code line is the file's last one
  std::string exchange;   // found on the last line
  std::string city;       // the answer, as the tool prints it (UTF-8)
};

class GeneratedDirectories {
 public:
  GeneratedDirectories() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "voradial-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
      std::perror("mkdtemp");
      std::exit(1);
    }
    root_ = pattern;
  }
  ~GeneratedDirectories() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  GeneratedDirectories(const GeneratedDirectories&) = delete;
  GeneratedDirectories& operator=(const GeneratedDirectories&) = delete;

  // A directory of about `megabytes` MB (seed 1), or none when the disk has no room for
  // it. Up to 100 MB the tool writes it (about 25 s for 100 MB); a larger one repeats the
  // lines of the 100 MB one before its last area code, then ends with that area code, so
  // the same search answers on its last line.
  std::optional<GeneratedDirectory> Make(int megabytes) {
    if (const auto made = made_.find(megabytes); made != made_.end()) return made->second;
    if (!RoomFor(megabytes)) return std::nullopt;
    const std::string folder = (root_ / ("mb" + std::to_string(megabytes))).string();
    std::filesystem::create_directories(folder);
    GeneratedDirectory made;
    if (megabytes <= 100) {
      made = Generate(folder, megabytes);
    } else {
      const std::optional<GeneratedDirectory> base = Make(100);
      if (!base) return std::nullopt;
      made = Repeat(*base, folder, megabytes / 100);
    }
    made_[megabytes] = made;
    return made;
  }

 private:
  bool RoomFor(int megabytes) const {
    struct statvfs disk {};
    if (::statvfs(root_.c_str(), &disk) != 0) return false;
    const double free_mb =
        static_cast<double>(disk.f_bavail) * static_cast<double>(disk.f_frsize) / 1e6;
    // The larger ones are made from a 100 MB one; a good margin stays free.
    return free_mb > 1.2 * megabytes + (megabytes > 100 ? 100 : 0) + 2000;
  }

  static GeneratedDirectory Generate(const std::string& folder, int megabytes) {
    GeneratedDirectory made;
    made.folder = folder;
    made.file = folder + "/voradial.dat";
    std::fprintf(stderr, "making a %d MB directory...\n", megabytes);
    const std::string command = "python3 '" TOOLS_DIR "/make-big-directory.py' '" + made.file +
                                "' " + std::to_string(megabytes) + " 1";
    std::unique_ptr<FILE, int (*)(FILE*)> tool(::popen(command.c_str(), "r"), ::pclose);
    std::string report;
    char chunk[4096];
    while (tool && std::fgets(chunk, sizeof chunk, tool.get()) != nullptr) report += chunk;
    std::istringstream lines(report);
    // query 999 983: found: CITY | area: 999 ENTRY | line N of N, the last line
    for (std::string line; std::getline(lines, line);) {
      if (line.rfind("query 999 ", 0) != 0 || line.find("the last line") == std::string::npos)
        continue;
      made.area_code = "999";
      made.exchange = line.substr(10, line.find(':') - 10);
      const auto city = line.find("found: ") + 7;
      made.city = line.substr(city, line.find(" | area: ") - city);
    }
    if (made.exchange.empty()) throw std::runtime_error("the tool made no directory:\n" + report);
    made.megabytes = static_cast<double>(std::filesystem::file_size(made.file)) / 1e6;
    return made;
  }

  static GeneratedDirectory Repeat(const GeneratedDirectory& base, const std::string& folder,
                                   int times) {
    std::fprintf(stderr, "making a %d MB directory from the 100 MB one...\n", times * 100);
    std::ifstream in(base.file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto last_area = bytes.rfind("\r\n#999 ") + 2;
    GeneratedDirectory made = base;
    made.folder = folder;
    made.file = folder + "/voradial.dat";
    std::ofstream out(made.file, std::ios::binary);
    for (int time = 0; time < times; ++time)
      out.write(bytes.data(), static_cast<std::streamsize>(last_area));
    out.write(bytes.data() + last_area, static_cast<std::streamsize>(bytes.size() - last_area));
    out.close();
    made.megabytes = static_cast<double>(std::filesystem::file_size(made.file)) / 1e6;
    return made;
  }

  std::filesystem::path root_;
  std::map<int, GeneratedDirectory> made_;
};

}  // namespace voradial::bench
