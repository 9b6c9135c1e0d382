// Pictures of the program's screens for the documentation: runs the real program on a
// pseudo-terminal over the sample directory, brings it to each screen and writes that
// screen as SVG.
//
//   screen_pictures OUTPUT_DIR DIRECTORY_FILE
//
// writes menu.svg, found.svg, not-found.svg, listing-pause.svg and error-report.svg.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>

#include "screen_svg.hpp"
#include "terminal_harness.hpp"

namespace {

using namespace voradial::harness;

// A directory of its own for one run, removed afterwards.
class Scratch {
 public:
  Scratch() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "voradial-pictures-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ~Scratch() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

struct Picture {
  const char* name;
  bool with_directory;
  // Brings the program to the screen; false when it does not get there.
  std::function<bool(TerminalSession&)> reach;
};

bool Menu(TerminalSession& s) {
  return s.WaitFor([&] { return s.TextAt(7, 10, 15) == "Your Choice  ? " && s.CursorVisible(); });
}

bool Search(TerminalSession& s, const std::string& area, const std::string& exchange) {
  if (!Menu(s)) return false;
  s.Type("1\r");
  if (!s.WaitForText(5, 1, "###")) return false;
  s.Type(area + "\r");
  if (!s.WaitForText(5, 5, "###")) return false;
  s.Type(exchange + "\r");
  return true;
}

const Picture kPictures[] = {
    {"menu", true, Menu},
    {"found", true,
     [](TerminalSession& s) {
       return Search(s, "201", "200") && s.WaitFor([&] {
         return s.RowText(10, true) == "You may reach this exchange through Telvora!";
       });
     }},
    {"not-found", true,
     [](TerminalSession& s) {
       return Search(s, "201", "999") &&
              s.WaitForText(8, 1, "We're sorry! That exchange is not currently supported!");
     }},
    {"listing-pause", true,
     [](TerminalSession& s) {
       if (!Menu(s)) return false;
       s.Type("2\r");
       return s.WaitForRowText(23, "<<< Press Any Key For More >>>");
     }},
    {"error-report", false,
     [](TerminalSession& s) {
       return Search(s, "201", "200") && s.WaitForRowText(8, "Hit any key to return to system");
     }},
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: screen_pictures OUTPUT_DIR DIRECTORY_FILE\n";
    return 2;
  }
  const std::filesystem::path output = argv[1];
  const std::filesystem::path directory_file = argv[2];
  std::filesystem::create_directories(output);
  int status = 0;
  for (const Picture& picture : kPictures) {
    Scratch scratch;
    if (picture.with_directory)
      std::filesystem::copy_file(directory_file, scratch.Path() / "voradial.dat");
    SessionOptions options;
    options.argv = {VORADIAL_BINARY};
    options.working_directory = scratch.Path().string();
    TerminalSession session(options);
    if (!picture.reach(session) || !session.Quiet(std::chrono::milliseconds(200))) {
      std::cerr << picture.name << ": the screen did not come\n" << session.Dump();
      status = 1;
      continue;
    }
    const std::filesystem::path file = output / (std::string(picture.name) + ".svg");
    std::ofstream(file, std::ios::binary) << ScreenSvg(session);
    std::cout << file.string() << "\n";
  }
  return status;
}
