#pragma once
// Runs the real executable headless, each run with a data folder of its own, and reads what it
// leaves: exit status, stderr, dumps and screenshots.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace fdtest {

namespace fs = std::filesystem;

// "d250.json" for ("d", 250, ".json"): a file per frame. Appended rather than added up, which
// GCC 12 at -O2 misreads as an overlapping copy.
inline std::string FrameFile(const char* prefix, int frame, const char* suffix) {
  std::string name = prefix;
  name += std::to_string(frame);
  name += suffix;
  return name;
}

inline std::string ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class HeadlessRunner : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("fd_runner_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs the game with the arguments; returns its exit status, stderr in err_.
  // Each run gets a data folder of its own unless told to share one.
  // The game starts as the desktop store release by default, but most scenarios were written
  // for the phone release (its stick, hint hand, adverts, prices): a run whose arguments name
  // no release gets --release 6. A desktop scenario passes --release 10 itself.
  int Run(const std::string& args, const std::string& dataName = "") {
    const fs::path errFile = dir_ / "stderr.txt";
    const std::string data = dataName.empty() ? "data" + std::to_string(++runs_) : dataName;
    const std::string release =
        argsAsGiven_ || args.find("--release") != std::string::npos ? "" : " --release 6";
    const std::string cmd = prefix_ + "'" + FD_EXE_PATH + "' " + args + release +
                            " --data-dir '" + (dir_ / data).string() + "' 2>'" +
                            errFile.string() + "' >/dev/null";
    const int rc = std::system(cmd.c_str());
    err_ = ReadAll(errFile);
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
  }
  std::string P(const char* name) const {
    std::string quoted = "'";  // appended: GCC 12 misreads `"'" + string` at -O2
    quoted += (dir_ / name).string();
    quoted += '\'';
    return quoted;
  }

  fs::path dir_;
  std::string err_;
  int runs_ = 0;
  // Put before the executable in every run's command (a time limit, another user).
  std::string prefix_;
  // Runs take their arguments as given, with no release added: the game's own default.
  bool argsAsGiven_ = false;
};

// The dump of a run, parsed.
inline nlohmann::ordered_json ReadDump(const std::filesystem::path& p) {
  return nlohmann::ordered_json::parse(ReadAll(p));
}

// The first instance of the kind in a dump, or nullptr.
inline const nlohmann::ordered_json* FindInstance(const nlohmann::ordered_json& dump,
                                                  const std::string& kind) {
  for (const auto& rec : dump["instances"])
    if (rec["kind"] == kind) return &rec;
  return nullptr;
}

// Every instance of the kind in a dump, in dump order.
inline std::vector<const nlohmann::ordered_json*> FindAll(const nlohmann::ordered_json& dump,
                                                          const std::string& kind) {
  std::vector<const nlohmann::ordered_json*> out;
  for (const auto& rec : dump["instances"])
    if (rec["kind"] == kind) out.push_back(&rec);
  return out;
}

// The first button with the ID (and, when given, the caption) that is not hiding.
inline const nlohmann::ordered_json* FindButton(const nlohmann::ordered_json& dump,
                                                const std::string& id,
                                                const std::string& text = "") {
  for (const auto& rec : dump["instances"])
    if (rec["kind"] == "Button" && rec["ID"] == id && !rec.value("hide", false) &&
        (text.empty() || rec["text"] == text))
      return &rec;
  return nullptr;
}

// An instance's world point as pixels of the 1280 x 720 window, through the camera's view.
inline std::string WindowPoint(const nlohmann::ordered_json& dump,
                               const nlohmann::ordered_json& rec) {
  const auto& view = (*FindInstance(dump, "Camera"))["view"];
  const double l = view[0], t = view[1], r = view[2], b = view[3];
  const long wx = std::lround((rec["x"].get<double>() - l) / (r - l) * 1280);
  const long wy = std::lround((rec["y"].get<double>() - t) / (b - t) * 720);
  return std::to_string(wx) + " " + std::to_string(wy);
}

// Script lines: a left click at the window point; a key pressed and released a frame later.
inline std::string ClickLine(int frame, const std::string& at) {
  return std::to_string(frame) + " mouse move " + at + "\n" + std::to_string(frame) +
         " mouse down left " + at + "\n" + std::to_string(frame + 1) + " mouse up left " + at +
         "\n";
}
inline std::string KeyLine(int frame, const char* key) {
  return std::to_string(frame) + " key down " + key + "\n" + std::to_string(frame + 1) +
         " key up " + key + "\n";
}

}  // namespace fdtest
