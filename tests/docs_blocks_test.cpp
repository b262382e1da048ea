// The YAML blocks of README.md and docs/ are either a whole example file, shown as it stands
// (`yaml script examples/...`: the example tests run that file), or marked as an excerpt
// (`yaml fragment`). A block marked neither, one that has drifted from its file, or scene or
// script text in a block without a language, fails here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "support/temp_dir.h"

namespace sniper {
namespace {

namespace fs = std::filesystem;

std::string readFile(const fs::path& file) {
  std::ifstream in(file);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Whether a block's text reads as a scene or a script: a top-level key only they have.
bool looksLikeSceneOrScript(const std::string& body) {
  static const std::regex key(R"((^|\n)(scene|objects|steps|content|start|store):)");
  return std::regex_search(body, key);
}

std::vector<std::string> words(const std::string& s) {
  std::istringstream in(s);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// What is wrong with the YAML blocks of `doc` (named `name` in messages), one line each;
// example files are looked up under `root`.
std::vector<std::string> blockFaults(const fs::path& root, const fs::path& doc, const std::string& name) {
  std::vector<std::string> faults;
  std::istringstream in(readFile(doc));
  std::vector<std::string> lines;
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  for (size_t i = 0; i < lines.size(); ++i) {
    const size_t fence = lines[i].find("```");
    if (fence == std::string::npos || lines[i].find_first_not_of(' ') != fence) continue;
    const std::vector<std::string> info = words(lines[i].substr(fence + 3));
    std::string body;
    size_t end = i + 1;
    for (; end < lines.size() && lines[end].find("```") == std::string::npos; ++end) body += lines[end] + "\n";
    const std::string at = name + ":" + std::to_string(i + 1) + ": ";
    if (!info.empty() && info[0] == "yaml") {
      const bool fragment = info.size() == 2 && info[1] == "fragment";
      if (info.size() == 3 && info[1] == "script") {
        const fs::path file = root / info[2];
        if (info[2].rfind("examples/", 0) != 0)
          faults.push_back(at + info[2] + " is not under examples/, so no test runs it");
        else if (!fs::is_regular_file(file))
          faults.push_back(at + info[2] + " does not exist");
        else if (readFile(file) != body)
          faults.push_back(at + "the block differs from " + info[2]);
      } else if (!fragment) {
        faults.push_back(at + "a yaml block is marked neither 'script examples/FILE' nor 'fragment'");
      }
    } else if (info.empty() && looksLikeSceneOrScript(body)) {
      faults.push_back(at + "a scene or script block without 'yaml script examples/FILE' or 'yaml fragment'");
    }
    i = end;
  }
  return faults;
}

std::vector<fs::path> docFiles(const fs::path& root) {
  std::vector<fs::path> files{root / "README.md"};
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(root / "docs"))
    if (e.path().extension() == ".md") files.push_back(e.path());
  return files;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& l : lines) out += l + "\n";
  return out;
}

TEST(DocsBlocks, EveryYamlBlockIsAnExampleAsItStandsOrMarkedAFragment) {
  const fs::path root = SNIPER_SOURCE_DIR;
  std::vector<std::string> faults;
  for (const fs::path& doc : docFiles(root))
    for (std::string& f : blockFaults(root, doc, fs::relative(doc, root).string())) faults.push_back(std::move(f));
  EXPECT_TRUE(faults.empty()) << joined(faults);
}

TEST(DocsBlocks, ReportsUnmarkedDriftedAndUnrunBlocks) {
  testing::TempDir dir;
  const fs::path& root = dir.path();
  fs::create_directories(root / "examples");
  std::ofstream(root / "examples/a.yaml") << "steps:\n  - frames: 1\n";
  std::ofstream(root / "notes.yaml") << "steps: []\n";
  std::ofstream(root / "doc.md") << "Text\n\n"
                                    "```yaml script examples/a.yaml\nsteps:\n  - frames: 1\n```\n"  // the file: fine
                                    "```yaml script examples/a.yaml\nsteps:\n  - frames: 2\n```\n"  // line 7: drifted
                                    "```yaml\nsteps: []\n```\n"                                     // line 11: unmarked
                                    "```yaml fragment\n- frames: 1\n```\n"                          // fine
                                    "```yaml script notes.yaml\nsteps: []\n```\n"                   // line 17: not run
                                    "```yaml script examples/b.yaml\n```\n"                         // line 20: missing
                                    "```sh\nsniper run a.yaml\n```\n"                               // not YAML
                                    "```\nsteps:\n  - frames: 1\n```\n"                               // line 25: unlabelled script
                                    "```\n[   49.4 s]   tip: shown\n```\n";                           // plain text
  EXPECT_EQ(joined(blockFaults(root, root / "doc.md", "doc.md")),
            "doc.md:7: the block differs from examples/a.yaml\n"
            "doc.md:11: a yaml block is marked neither 'script examples/FILE' nor 'fragment'\n"
            "doc.md:17: notes.yaml is not under examples/, so no test runs it\n"
            "doc.md:20: examples/b.yaml does not exist\n"
            "doc.md:25: a scene or script block without 'yaml script examples/FILE' or 'yaml fragment'\n");
}

}  // namespace
}  // namespace sniper
